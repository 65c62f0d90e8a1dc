// Runs N photon histories on the analyzer's path (Cs-137, front face 1.5 cm, default crystal and
// scintillator, seed 5) and nothing else, so that valgrind's callgrind can count the instructions
// a history costs. It uses only what every version of the engine offers, so it can be built from
// any commit's engine sources and two commits compared on a busy machine: instruction counts do
// not depend on the load. The commands are in docs/performance.md ("Instructions per history").
#include <cstdint>
#include <cstdlib>

// Older engines declare everything in engine/Data.h.
#if __has_include("engine/Data.h")
#include "engine/Data.h"
#else
#include "engine/EngineLifecycle.h"
#include "engine/PhotonHistory.h"
#include "engine/Sources.h"
#endif
#include "engine/Random.h"

namespace {

class QuietAnalyzer final : public AnalyzerState {
public:
    void MarkChannel(int32_t) override {}
    void ReportSourceTooClose() override {}
};

} // namespace

int main(int argc, char** argv) {
    const long histories = argc > 1 ? std::atol(argv[1]) : 300000;
    EngineStartup();
    SeedRandom(5);
    Sources[Cs137Source].Enabled = true;
    RecomputeTotalActivity();
    QuietAnalyzer analyzer;
    analyzer.Geometry = DetectorGeometry{0.0, 0.0, 1.5 + 3.0, 3.0, 3.0};
    analyzer.ResolutionCoefficient = 20.0;
    // The analyzer's channel scale, written out because older engines have no header naming it.
    analyzer.ChannelOffset = 120.0;
    analyzer.ChannelGain = 1200.0;
    for (long i = 0; i < histories; ++i)
        TrackPhoton(analyzer);
    // The spectrum's sum leaves the histories no way to be optimised away.
    int64_t sum = 0;
    for (const int32_t count : analyzer.Spectrum)
        sum += count;
    EngineShutdown();
    return sum == 0 ? 1 : 0;
}
