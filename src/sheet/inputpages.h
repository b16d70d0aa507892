#pragma once
// The input sheet's two pages of the document window: TabSheet3
// "必要軸組長さ" and TabSheet4 "軸組長さ", every field at its place with its
// default, and the Enter key of the first length fields.

namespace tarvik {

class Form2;

void setupInputPages(Form2 &form);

} // namespace tarvik
