// The batch run: exact 64-bit totals across blocks, repeatability and the too-close refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/Data.h"
#include "engine/Random.h"
#include "tools/SpectrumRun.h"

namespace {

SpectrumOptions Options(SpectrumSource source, uint64_t histories, double distance, uint64_t seed) {
    SpectrumOptions o;
    o.Source = source;
    o.Histories = histories;
    o.DistanceCm = distance;
    o.Seed = seed;
    return o;
}

class PlainAnalyzer final : public AnalyzerState {
public:
    void MarkChannel(int32_t) override {}
    void ReportSourceTooClose() override {}
};

// More histories than one block holds: the totals equal a plain run of the engine with the same
// seed, geometry and source, counted straight into one analyzer.
TEST(SpectrumRun, TotalsEqualAPlainEngineRunAcrossBlocks) {
    const uint64_t histories = (uint64_t{1} << 20) + 12345;
    const SpectrumTotals totals = RunSpectrum(Options(SpectrumSource::Co60, histories, 5.0, 17));
    EXPECT_FALSE(totals.SourceTooClose);
    EXPECT_EQ(totals.Histories, histories);

    EngineStartup();
    SeedRandom(17);
    Sources[Co60Source].Enabled = true;
    RecomputeTotalActivity();
    PlainAnalyzer analyzer;
    analyzer.Geometry = DetectorGeometry{0.0, 0.0, 8.0, 3.0, 3.0};
    analyzer.ResolutionCoefficient = 20.0;
    analyzer.ChannelOffset = 120.0;
    analyzer.ChannelGain = 1200.0;
    uint64_t reached = 0;
    for (uint64_t n = 0; n < histories; ++n) {
        const HistoryEnd end = TrackPhotonHistory(analyzer);
        reached += (end == HistoryEnd::Counted || end == HistoryEnd::NothingDeposited) ? 1 : 0;
    }
    for (int c = 0; c < SpectrumChannels; ++c) {
        ASSERT_EQ(totals.Counts[c], static_cast<uint64_t>(analyzer.Spectrum[c])) << "channel " << c;
    }
    EXPECT_EQ(totals.ReachedCrystal, reached);
    EXPECT_EQ(totals.Recorded, std::accumulate(totals.Counts.begin(), totals.Counts.end(), uint64_t{0}));
    EXPECT_GT(totals.Recorded, 0u);
    EXPECT_LE(totals.Recorded, totals.ReachedCrystal);
}

TEST(SpectrumRun, ReportsProgressAfterEveryBlockWithTheHistoriesRunSoFar) {
    const uint64_t block = uint64_t{1} << 20;
    std::vector<uint64_t> reports;
    RunSpectrum(Options(SpectrumSource::Cs137, 2 * block + 5, 26.0, 4),
                [&reports](uint64_t done) { reports.push_back(done); });
    EXPECT_EQ(reports, (std::vector<uint64_t>{block, 2 * block, 2 * block + 5}));
}

TEST(SpectrumRun, SameSeedGivesTheSameText) {
    const SpectrumOptions o = Options(SpectrumSource::All, 20000, 1.5, 99);
    const std::string first = FormatSpectrum(RunSpectrum(o));
    EXPECT_EQ(FormatSpectrum(RunSpectrum(o)), first);
    EXPECT_NE(FormatSpectrum(RunSpectrum(Options(SpectrumSource::All, 20000, 1.5, 100))), first);
}

TEST(SpectrumRun, FormatsAHeaderAndEveryChannel) {
    SpectrumTotals totals;
    totals.Counts[0] = 5;
    totals.Counts[914] = 18446744073709551615u;
    const std::string text = FormatSpectrum(totals);
    EXPECT_EQ(text.rfind("channel,counts\n0,5\n1,0\n", 0), 0u);
    EXPECT_NE(text.find("\n914,18446744073709551615\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4098);
    EXPECT_EQ(text.substr(text.size() - 8), "\n4096,0\n");
}

TEST(SpectrumRun, APassIsTheTotalActivityOfTheSourcesOutPlusOne) {
    const SpectrumTotals totals = RunSpectrum(Options(SpectrumSource::All, 10, 26.0, 3));
    EXPECT_EQ(totals.HistoriesPerPass, static_cast<uint64_t>(TotalActivity) + 1);
    EXPECT_GT(TotalActivity, 0);
}

TEST(SpectrumRun, StopsAtTheFirstHistoryWhenTheSourcesTouchTheFrontFace) {
    const SpectrumTotals totals = RunSpectrum(Options(SpectrumSource::Cs137, 1000000, 0.0, 1));
    EXPECT_TRUE(totals.SourceTooClose);
    EXPECT_EQ(totals.Histories, 1u);
    EXPECT_EQ(totals.Recorded, 0u);
}

} // namespace
