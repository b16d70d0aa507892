#pragma once
// The preview panel PrevX: a document of recorded pages drawn in the
// printer's own pixels, shown as a sheet of paper at ZoomScale percent of its
// true size and printed 1:1 on the program's printer.
//
//   OpenPage() ─> PageCanvas() draws ─> ClosePage() ─> paint / PrintPages()
//
// A page has the printer's printable size in device pixels, its origin at the
// printable area's top-left corner, and converts font points with the
// printer's vertical resolution; its mark area keeps 5 mm off the paper's
// edges. Each OpenPage() starts over with one page; NewPage() or a drawing
// that goes on to a new page (PageCanvas::newPage) adds the next page to the
// document. The panel shows one page, PageNo; ShowPage (and SetPageNo, Page Up
// and Page Down) page through the document.

#include "report/recordedpage.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik {

class TPrevX : public QWidget {
    Q_OBJECT
    // Preview scale in percent of true size; only 25..200 is accepted.
    Q_PROPERTY(int ZoomScale READ ZoomScale WRITE SetZoomScale)
    // The print job's title.
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    // The page shown, 1..PageCount.
    Q_PROPERTY(int PageNo READ PageNo WRITE SetPageNo NOTIFY pagesChanged)

public:
    static constexpr int kMinZoom = 25;
    static constexpr int kMaxZoom = 200;

    explicit TPrevX(QWidget *parent = nullptr);
    ~TPrevX() override;

    int ZoomScale() const { return FZoomScale; }
    // Stores a value within 25..200 that differs from the current one and
    // repaints; any other value is ignored.
    void SetZoomScale(int value);
    QString Title() const { return FTitle; }
    void SetTitle(const QString &value) { FTitle = value; }

    // Starts a new document of one empty page and opens its canvas. Throws
    // PrinterError when no printer is installed; the old pages then remain.
    void OpenPage();
    // The open page's canvas, or nullptr when no page is open.
    tarvik::PageCanvas *PageCanvas() const { return FPageCanvas.get(); }
    // Finishes the open page and opens the next one of the same document.
    // Does nothing while no page is open.
    void NewPage();
    // Finishes the open page, shows the document's first page and repaints.
    void ClosePage();
    // Shows page value when 1 <= value <= PageCount; otherwise nothing.
    void SetPageNo(int value);
    // Sets the first page to print when 1 <= value <= page count.
    void SetFromPage(int value);
    // Shows the page of that number when 1 <= number <= page count and it is
    // not the one shown; any other number is ignored.
    void ShowPage(int number);
    // Prints pages FromPage..min(PageCount, ToPage) on the program's printer,
    // each replayed 1:1 at the printable area's origin, in one job titled
    // Title. Throws PrinterError when no printer is installed.
    void PrintPages();

    // Tells the panel that the user has just been shown the missing printer
    // (a command's own error): its paints do not show it again until the
    // panel is shown or zoomed anew.
    void MissingPrinterReported();

    int PageNo() const { return FPageNo; }
    int PageCount() const { return FPageCount; }
    int FromPage() const { return FFromPage; }
    int ToPage() const { return FToPage; }
    int PrinterPixelsY() const { return FPrinterPixelsY; }
    // The page with the 1-based number, or nullptr.
    const RecordedPage *Page(int number) const;

    // The panel's size for the current zoom and printer: the sheet plus a
    // 10-pixel rim on every side. Empty when no printer is installed.
    QSize panelSize() const;
    QSize sizeHint() const override;

signals:
    // The page shown or the number of pages changed.
    void pagesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The printer's sheet, margins and printable area on screen.
    struct ScreenSheet {
        int PW, PH; // the whole sheet
        int OX, OY; // the unprintable margin at the left and top
        int HR, VR; // the printable area
    };
    ScreenSheet screenSheet() const;
    // Gives the panel the size of the sheet at the current zoom.
    void followSheetSize();
    // Shows the missing printer in the error box once the paint is over;
    // once for each time the panel is shown or zoomed, not for every repaint.
    void reportMissingPrinter();
    // A new page of the open document, made like its first.
    RecordedPage &addPage();

    std::vector<std::unique_ptr<RecordedPage>> FPages;
    int FPrinterPixelsY = 0;
    int FPageNo = 1;
    int FPageCount = 0;
    int FFromPage = 1;
    int FToPage = 9999;
    QString FTitle;
    int FZoomScale = kMinZoom;
    // Declared after FPages: the canvas records into a page, which must
    // outlive it.
    std::unique_ptr<tarvik::PageCanvas> FPageCanvas;

    bool missingPrinterReported_ = false;
    // The printing system's answer to "is a printer installed?", asked again
    // after each show, zoom change and page change; the repaints in between
    // (scrolling, uncovering) reuse it, as asking costs milliseconds.
    std::optional<bool> printerSeen_;
};

} // namespace tarvik
