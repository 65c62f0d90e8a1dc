// Photon histories per second on one core, as the analyzer runs them, and the interpolation alone.
// items_per_second is histories (or interpolations) per second; counts_per_second the counts the
// spectrum gains, which is what a run of the batch tool waits for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/ChannelScale.h"
#include "engine/DetectorType.h"
#include "engine/EngineLifecycle.h"
#include "engine/History.h"
#include "engine/InteractionData.h"
#include "engine/PhotonHistory.h"
#include "engine/Random.h"
#include "engine/Sources.h"

namespace {

class BenchAnalyzer final : public AnalyzerState {
public:
    void MarkChannel(int32_t channel) override {
        benchmark::DoNotOptimize(channel);
        ++Counts;
    }
    void ReportSourceTooClose() override {}
    int64_t Counts = 0;
};

// The analyzer's defaults (radius and half-length 3 cm, scintillator), front face `distance` cm
// from the sources, with one source in front of the shield, in the chosen physics model.
void RunHistories(benchmark::State& state, SourceIndex source, double distance,
                  PhysicsModel model = PhysicsModel::Specified) {
    EngineStartup();
    SeedRandom(12345);
    Sources[source].Enabled = true;
    RecomputeTotalActivity();
    BenchAnalyzer analyzer;
    analyzer.Geometry = DetectorGeometry{0.0, 0.0, distance + 3.0, 3.0, 3.0};
    analyzer.ResolutionCoefficient = ResolutionCoefficientOf(DetectorType::Scintillator);
    analyzer.ChannelOffset = AnalyzerChannelOffset;
    analyzer.ChannelGain = AnalyzerChannelGain;
    analyzer.Physics = model;
    for (auto _ : state) {
        TrackHistory(analyzer);
        // Keep the 32-bit counters far from overflow in long runs.
        if (analyzer.Spectrum[914] > (1 << 30)) {
            analyzer.Spectrum.fill(0);
        }
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["counts_per_second"] =
        benchmark::Counter(static_cast<double>(analyzer.Counts), benchmark::Counter::kIsRate);
    Sources[source].Enabled = false;
    RecomputeTotalActivity();
}

void Cs137At26cm(benchmark::State& state) {
    RunHistories(state, Cs137Source, 26.0);
}
void Cs137At1_5cm(benchmark::State& state) {
    RunHistories(state, Cs137Source, 1.5);
}
void Co60At1_5cm(benchmark::State& state) {
    RunHistories(state, Co60Source, 1.5);
}
void MixtureAt1_5cm(benchmark::State& state) {
    RunHistories(state, UnknownSource, 1.5);
}
// The same set-ups in the realistic model: one history is one decay, all its photons followed
// over the whole sphere through the detector, the shield and the bench.
void RealisticCs137At26cm(benchmark::State& state) {
    RunHistories(state, Cs137Source, 26.0, PhysicsModel::Realistic);
}
void RealisticCs137At1_5cm(benchmark::State& state) {
    RunHistories(state, Cs137Source, 1.5, PhysicsModel::Realistic);
}
void RealisticCo60At1_5cm(benchmark::State& state) {
    RunHistories(state, Co60Source, 1.5, PhysicsModel::Realistic);
}
void RealisticMixtureAt1_5cm(benchmark::State& state) {
    RunHistories(state, UnknownSource, 1.5, PhysicsModel::Realistic);
}

// Energies as the transport meets them: the lines, the annihilation energy and a seeded spread
// of scattered energies from 10 keV to 2.754 MeV.
std::vector<double> TransportEnergies() {
    std::vector<double> energies{0.662, 1.17, 1.33, 1.368, 1.642, 2.167, 2.754, 0.511};
    SeedRandom(99);
    while (energies.size() < 4096) {
        energies.push_back(0.01 + 2.744 * UniformRandom());
    }
    return energies;
}

void InterpolateCoefficientsAlone(benchmark::State& state) {
    BuildWorkingTable();
    const std::vector<double> energies = TransportEnergies();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(InterpolateCoefficients(energies[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}

// The plain upward search from row 0, for comparison with the interval search the
// interpolation uses.
void UpwardIntervalSearch(benchmark::State& state) {
    BuildWorkingTable();
    const std::vector<double> energies = TransportEnergies();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindIntervalLinear(energies[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}

void FastIntervalSearch(benchmark::State& state) {
    BuildWorkingTable();
    const std::vector<double> energies = TransportEnergies();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindInterval(energies[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(Cs137At26cm);
BENCHMARK(Cs137At1_5cm);
BENCHMARK(Co60At1_5cm);
BENCHMARK(MixtureAt1_5cm);
BENCHMARK(RealisticCs137At26cm);
BENCHMARK(RealisticCs137At1_5cm);
BENCHMARK(RealisticCo60At1_5cm);
BENCHMARK(RealisticMixtureAt1_5cm);
BENCHMARK(InterpolateCoefficientsAlone);
BENCHMARK(UpwardIntervalSearch);
BENCHMARK(FastIntervalSearch);

BENCHMARK_MAIN();
