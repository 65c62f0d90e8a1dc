#pragma once
// Shared fixtures of the engine tests: an analyzer that records the history's call-outs, and
// the engine put into its start-up state with chosen sources in place.
#include <initializer_list>
#include <vector>

#include "engine/AnalyzerState.h"
#include "engine/EngineLifecycle.h"
#include "engine/Random.h"
#include "engine/Sources.h"

class RecordingAnalyzer final : public AnalyzerState {
public:
    std::vector<int32_t> MarkedChannels;
    int TooCloseReports = 0;

    RecordingAnalyzer() {
        ChannelOffset = 120.0;
        ChannelGain = 1200.0;
        ResolutionCoefficient = 20.0;
    }

    // Front face `distance` cm from the sources on the axis, as the bench places it.
    void PlaceDetector(double distance, double radius = 3.0, double halfLength = 3.0) {
        Geometry = DetectorGeometry{0.0, 0.0, distance + halfLength, halfLength, radius};
    }

    void MarkChannel(int32_t channel) override { MarkedChannels.push_back(channel); }
    void ReportSourceTooClose() override { ++TooCloseReports; }

    long long SpectrumSum() const {
        long long sum = 0;
        for (int32_t n : Spectrum) {
            sum += n;
        }
        return sum;
    }
};

// Start-up state (defaults, nothing enabled), then the listed sources in front of the shield.
inline void StartEngineWith(std::initializer_list<SourceIndex> enabled, uint64_t seed = 1) {
    EngineStartup();
    SeedRandom(seed);
    for (SourceIndex index : enabled) {
        Sources[index].Enabled = true;
    }
    RecomputeTotalActivity();
}
