#pragma once
// What every fuzzer shares: the Qt application the fonts need, and a sheet
// filled from the fuzzer's bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

namespace tarvik {
class FieldStore;
}

namespace tarvik::fuzz {

// Creates the one QGuiApplication (offscreen platform) with the program's
// font fall-backs. Call from LLVMFuzzerInitialize.
void initGuiApplication();

// A folder for the fuzzers' files, on a memory file system where there is
// one (saving syncs the file to disk, which would dominate every run).
QString scratchFolder();

// Fills every edit, value box, grid cell, the list, the radio choice and the
// totals' colours of sheet from input: texts as code page 932 bytes of any
// length.
void fillSheet(FuzzedDataProvider &input, FieldStore &sheet);

} // namespace tarvik::fuzz
