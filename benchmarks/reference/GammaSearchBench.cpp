// How long a search of the gamma-line table keeps the user waiting: the whole list through the
// three filters, the grid rebuilt and painted. Goal: under 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include "localization/Language.h"
#include "reference/GammaFilter.h"
#include "reference/Generg.h"

namespace {

// The filter alone over the whole list (all filters empty: every line passes).
void BM_FilterWholeList(benchmark::State& state) {
    const GammaLineList& list = BuiltInGammaLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Filter({}));
    state.counters["lines"] = list.Count();
}
BENCHMARK(BM_FilterWholeList)->Unit(benchmark::kMillisecond);

// The filter alone with a text in every field, so every line is compared three times.
void BM_FilterThreeTexts(benchmark::State& state) {
    const GammaLineList& list = BuiltInGammaLines();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.Filter({"1", "9", "b-"}));
}
BENCHMARK(BM_FilterThreeTexts)->Unit(benchmark::kMillisecond);

// What the user waits for after pressing the search button: the wait notice painted, the whole
// list filtered, the grid rebuilt, and the grid painted with its new rows.
void SearchThroughWindow(benchmark::State& state, const QString& nuclide) {
    TGamEnergy window;
    window.show();
    QCoreApplication::processEvents();
    window.Edit3->setText(nuclide);
    for (auto _ : state) {
        window.Button2Click();
        window.StringGrid1->viewport()->repaint();
    }
    state.counters["rows"] = window.RowCount();
}

void BM_SearchWindowWholeList(benchmark::State& state) {
    SearchThroughWindow(state, {});
}
BENCHMARK(BM_SearchWindowWholeList)->Unit(benchmark::kMillisecond);

void BM_SearchWindowCo60(benchmark::State& state) {
    SearchThroughWindow(state, "co-60");
}
BENCHMARK(BM_SearchWindowCo60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SelectLanguage(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
