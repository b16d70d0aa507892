// Google Benchmark: the checklist text and the checklist page on an in-memory
// sheet of a typical house.

#include "benchsheet.h"

#include "core/fonts.h"
#include "report/checklistpage.h"
#include "report/checklisttext.h"
#include "report/recordedpage.h"
#include "sheet/memorysheet.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace tarvik;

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
