// The batch tool's analyzer: the engine's history counts into it, block by block.
#include "tools/SpectrumRun.h"

#include <charconv>

#include "engine/Data.h"
#include "engine/Random.h"

namespace {

// The analyzer state the engine writes during a history. Its 32-bit counters are emptied into
// the 64-bit totals after every block, so that no counter can overflow however long the run.
class BatchAnalyzer final : public AnalyzerState {
public:
    bool SourceTooClose = false;

    void MarkChannel(int32_t) override {}
    void ReportSourceTooClose() override { SourceTooClose = true; }
};

// Far below 2^31 counts per block, and a progress call every few hundredths of a second.
constexpr uint64_t HistoriesPerBlock = uint64_t{1} << 20;

void EnableSources(SpectrumSource source) {
    for (SourceRecord& record : Sources) {
        record.Enabled = false;
    }
    switch (source) {
    case SpectrumSource::Cs137:
        Sources[Cs137Source].Enabled = true;
        break;
    case SpectrumSource::Co60:
        Sources[Co60Source].Enabled = true;
        break;
    case SpectrumSource::Unknown:
        Sources[UnknownSource].Enabled = true;
        break;
    case SpectrumSource::All:
        for (SourceRecord& record : Sources) {
            record.Enabled = true;
        }
        break;
    }
    RecomputeTotalActivity();
}

} // namespace

SpectrumTotals RunSpectrum(const SpectrumOptions& options, const SpectrumProgress& progress) {
    EngineStartup(); // seeds from the clock
    if (options.Seed) {
        SeedRandom(*options.Seed);
    }
    EnableSources(options.Source);

    BatchAnalyzer analyzer;
    analyzer.Geometry.CentreX = 0.0;
    analyzer.Geometry.CentreY = 0.0;
    analyzer.Geometry.CentreZ = options.DistanceCm + options.HalfLengthCm;
    analyzer.Geometry.HalfLength = options.HalfLengthCm;
    analyzer.Geometry.Radius = options.RadiusCm;
    analyzer.ResolutionCoefficient = options.ResolutionCoefficient;
    analyzer.ChannelOffset = 120.0;
    analyzer.ChannelGain = 1200.0;

    SpectrumTotals totals;
    totals.HistoriesPerPass = static_cast<uint64_t>(TotalActivity) + 1;
    while (totals.Histories < options.Histories && !analyzer.SourceTooClose) {
        const uint64_t block = std::min(HistoriesPerBlock, options.Histories - totals.Histories);
        uint64_t reached = 0;
        uint64_t run = 0;
        while (run < block) {
            const HistoryEnd end = TrackPhotonHistory(analyzer);
            ++run;
            if (end == HistoryEnd::Counted || end == HistoryEnd::NothingDeposited) {
                ++reached;
            } else if (end == HistoryEnd::SourceTooClose) {
                break;
            }
        }
        totals.Histories += run;
        totals.ReachedCrystal += reached;
        for (std::size_t c = 0; c < analyzer.Spectrum.size(); ++c) {
            totals.Counts[c] += static_cast<uint64_t>(analyzer.Spectrum[c]);
            totals.Recorded += static_cast<uint64_t>(analyzer.Spectrum[c]);
            analyzer.Spectrum[c] = 0;
        }
        if (progress) {
            progress(totals.Histories);
        }
    }
    totals.SourceTooClose = analyzer.SourceTooClose;
    return totals;
}

std::string FormatSpectrum(const SpectrumTotals& totals) {
    std::string text = "channel,counts\n";
    text.reserve(text.size() + totals.Counts.size() * 12);
    char buffer[48];
    for (std::size_t c = 0; c < totals.Counts.size(); ++c) {
        char* p = std::to_chars(buffer, buffer + sizeof buffer, c).ptr;
        *p++ = ',';
        p = std::to_chars(p, buffer + sizeof buffer, totals.Counts[c]).ptr;
        *p++ = '\n';
        text.append(buffer, p);
    }
    return text;
}
