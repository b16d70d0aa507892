// Google Benchmark: the full calculation, the checklist text, the checklist
// page and one paint of the preview, on an in-memory sheet of a typical house.
// The preview needs a printer: run with CUPS_SERVER pointing at one (the
// bench script starts scripts/test-printer.sh).

#include "benchsheet.h"

#include "calc/existinglength.h"
#include "calc/requiredlength.h"
#include "calc/sideportion.h"
#include "core/fonts.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "report/checklistpage.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "sheet/memorysheet.h"
#include "sheet/project.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using namespace tarvik;

// "全ての計算を実行" without its message boxes: the required length, then the
// existing length and the four verdicts.
void FullCalculation(benchmark::State &state)
{
    MemorySheet sheet;
    bench::fillHouse(sheet);
    int verdicts = 0;
    for (auto _ : state) {
        CalcRequiredLength(sheet);
        CalcExistingLength(sheet, [&](const QString &) { ++verdicts; });
    }
    benchmark::DoNotOptimize(verdicts);
}
BENCHMARK(FullCalculation)->Unit(benchmark::kMicrosecond);

// "壁率比計算" without its notice: the eight side portions of a house typed
// as expressions, read exactly and checked.
void SidePortionCheck(benchmark::State &state)
{
    SidePortionGrid grid;
    const char *const areas[] = {"2.73*9.10", "1.82*9.10", "2.73*7.28", "2.73*7.28"};
    const char *const existing[] = {"1.82*1.5+0.91*2.0+3.64*2.0", "9.10*1.5+0.91*(2.0+1.5)",
                                    "3.64*2.0+1.82×1.5", "(2.73+0.91)*2.0÷1"};
    for (int row = 0; row < kSidePortionRows; ++row) {
        grid.cells[row][kSideArea] = QString::fromUtf8(areas[row % 4]);
        grid.cells[row][kSideExisting] = QString::fromUtf8(existing[row % 4]);
    }
    for (auto _ : state) {
        SidePortionResult result =
            CheckSidePortions(grid, QStringLiteral("0.29"), QStringLiteral("0.15"));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(SidePortionCheck)->Unit(benchmark::kMicrosecond);

void ChecklistText(benchmark::State &state)
{
    MemorySheet sheet;
    bench::fillHouse(sheet);
    for (auto _ : state) {
        QStringList lines = ChecklistLines(Project{.sheet = sheet});
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(ChecklistText)->Unit(benchmark::kMicrosecond);

void ChecklistPage(benchmark::State &state)
{
    MemorySheet sheet;
    bench::fillHouse(sheet);
    for (auto _ : state) {
        RecordedPage page(QSize(2480, 3508), 300);
        PageCanvas canvas(page);
        DrawChecklist(canvas, Project{.sheet = sheet});
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(ChecklistPage)->Unit(benchmark::kMicrosecond);

// One paint of the preview panel at zoom 200 with the checklist page
// recorded on it. The panel is the sheet at twice its true size (about 1600 x
// 2260 pixels); a paint covers what is exposed: a full-HD screen's worth of
// it, or the whole panel.
void previewPaint(benchmark::State &state, QSize exposed)
{
    if (!printerInstalled()) {
        state.SkipWithError("no printer: set CUPS_SERVER");
        return;
    }
    MemorySheet sheet;
    bench::fillHouse(sheet);
    CalcRequiredLength(sheet);
    CalcExistingLength(sheet, [](const QString &) {});
    TPrevX panel;
    panel.OpenPage();
    DrawChecklist(*panel.PageCanvas(), Project{.sheet = sheet});
    panel.ClosePage();
    panel.SetZoomScale(200);
    panel.resize(panel.panelSize());
    const QRegion region(QRect(QPoint(0, 0), exposed.boundedTo(panel.size())));
    QImage target(panel.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        panel.render(&target, QPoint(), region);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void PreviewPaintZoom200(benchmark::State &state)
{
    previewPaint(state, QSize(1920, 1080));
}
BENCHMARK(PreviewPaintZoom200)->Unit(benchmark::kMillisecond);

void PreviewPaintZoom200WholePanel(benchmark::State &state)
{
    previewPaint(state, QSize(100000, 100000));
}
BENCHMARK(PreviewPaintZoom200WholePanel)->Unit(benchmark::kMillisecond);

// The printer check every paint makes.
void PrinterCheck(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(printerInstalled());
}
BENCHMARK(PrinterCheck)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    fonts::installSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
