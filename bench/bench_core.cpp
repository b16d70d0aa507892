// Google Benchmark: the full calculation, the checklist text, the checklist
// page and one paint of the preview, on an in-memory sheet of a typical house.
// The preview needs a printer: run with CUPS_SERVER pointing at one (the
// bench script starts scripts/test-printer.sh).

#include "benchsheet.h"

#include "calc/existinglength.h"
#include "calc/requiredlength.h"
#include "core/fonts.h"
#include "preview/appprinter.h"
#include "preview/prevx.h"
#include "report/checklistpage.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "sheet/memorysheet.h"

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

void ChecklistText(benchmark::State &state)
{
    MemorySheet sheet;
    bench::fillHouse(sheet);
    for (auto _ : state) {
        QStringList lines = ChecklistLines(sheet);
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
        DrawChecklist(canvas, sheet);
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(ChecklistPage)->Unit(benchmark::kMicrosecond);

// One paint of the whole preview panel at zoom 200 with the checklist page
// recorded on it (the panel is the sheet at twice its true size).
void PreviewPaintZoom200(benchmark::State &state)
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
    DrawChecklist(*panel.PageCanvas(), sheet);
    panel.ClosePage();
    panel.SetZoomScale(200);
    panel.resize(panel.panelSize());
    QImage target(panel.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        panel.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["width"] = panel.width();
    state.counters["height"] = panel.height();
}
BENCHMARK(PreviewPaintZoom200)->Unit(benchmark::kMillisecond);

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
