// tarvik-check: checks Tarvik project files in batch, prints their checklist
// and renders the checklist page to PDF, on the program's own core.

#include "cli/checktool.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    // The tool never shows a window; drawing the page needs fonts only.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return tarvik::cli::run(QGuiApplication::arguments());
}
