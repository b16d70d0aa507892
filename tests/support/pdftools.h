#pragma once
// The tests read the PDFs they write with poppler's tools (pdfinfo,
// pdftotext, pdftoppm). Built for Windows and run under Wine, the tests have
// no such Windows programs: the checks that need them are skipped there, and
// the Windows build's PDFs are compared with the Linux build's outside the
// suite (scripts/windows/compare-with-linux.sh).

#include <QTest>

#ifdef Q_OS_WIN
#define TARVIK_NEEDS_PDF_TOOLS() QSKIP("poppler's tools are no Windows programs here")
#else
#define TARVIK_NEEDS_PDF_TOOLS() \
    do {                         \
    } while (false)
#endif
