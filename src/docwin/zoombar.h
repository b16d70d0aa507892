#pragma once
// The zoom bar TopPnl above the pages: "ZoomUP" and "ZoomDoun" ask the
// preview panel PrevX for its scale plus or minus 10, the list ComboBox1 asks
// for the chosen scale. The panel itself ignores scales outside 25..200. The
// buttons do not move the list; the list shows the last scale chosen from it.
//
// "前頁" and "次頁" turn the panel's pages, the label PageLabel shows "n / N"
// while the document has more than one page.
//
// The bar shows only while the preview page is active, and only the user's
// switching of pages applies that rule (PageControl1Change).

namespace tarvik {
class Form2;
} // namespace tarvik

namespace tarvik::docwin {

// Builds the bar, sets the panel's scale to 50 with the list on "50".
void setupZoomBar(Form2 &form);
// Shows and enables the bar exactly when the preview page is active.
void PageControl1Change(Form2 &form);

} // namespace tarvik::docwin
