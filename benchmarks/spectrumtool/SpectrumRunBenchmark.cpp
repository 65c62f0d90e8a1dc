// The batch tool's whole run, Cs-137 with the front face 1.5 cm from the sources, on 1, 2, ...
// threads. items_per_second is histories per second of wall-clock time (UseRealTime), so the
// ratio of two rows is the speedup the threads bring.
#include <benchmark/benchmark.h>

#include <thread>

#include "spectrumtool/SpectrumRun.h"

namespace {

// Eight blocks of 2^20 histories: enough for two threads to share evenly, about a second on one
// core.
constexpr uint64_t Histories = 8 * HistoriesPerBlock;

void Cs137At1_5cmThreads(benchmark::State& state) {
    SpectrumOptions options;
    options.Source = SpectrumSource::Cs137;
    options.Histories = Histories;
    options.DistanceCm = 1.5;
    options.Seed = 2026;
    options.Threads = static_cast<unsigned>(state.range(0));
    uint64_t recorded = 0;
    for (auto _ : state) {
        recorded += RunSpectrum(options).Recorded;
    }
    benchmark::DoNotOptimize(recorded);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * Histories));
}

} // namespace

BENCHMARK(Cs137At1_5cmThreads)
    ->ArgName("threads")
    ->DenseRange(1, static_cast<int>(std::max(2u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
