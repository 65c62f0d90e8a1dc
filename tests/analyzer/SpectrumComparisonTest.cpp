// The comparison spectrum without a window: where its channels lie on the analyzer's axis, which
// of them the shown range holds, the scaling factor and the line drawn. Expected values are worked
// out by hand in the comments.
#include <gtest/gtest.h>

#include <algorithm>

#include "analyzer/SpectrumComparison.h"

namespace {

SpectrumCounters EmptyAnalyzer() {
    SpectrumCounters spectrum{};
    spectrum.fill(0);
    return spectrum;
}

struct PositionCase {
    int64_t Channel, Channels;
    double Position;
};

class ComparisonPositionTest : public testing::TestWithParam<PositionCase> {};

TEST_P(ComparisonPositionTest, StretchesTheSpectrumOverTheAnalyzersAxis) {
    const PositionCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ComparisonPosition(c.Channel, c.Channels), c.Position);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComparisonPositionTest,
                         testing::Values(PositionCase{1, 4096, 1.0}, // the analyzer's own width
                                         PositionCase{2001, 8192,
                                                      1000.5},            // two channels per analyzer channel
                                         PositionCase{250, 1024, 1000.0}, // four analyzer channels apart
                                         PositionCase{16383, 16384, 4095.75}, PositionCase{255, 256, 4080.0},
                                         PositionCase{500, 1000, 2048.0})); // a width that is no power of two

struct SpanCase {
    const char* Name;
    int64_t Channels;
    int32_t Low, High;
    int64_t First, Last;
};

class ComparisonSpanTest : public testing::TestWithParam<SpanCase> {};

TEST_P(ComparisonSpanTest, HoldsTheChannelsOverTheDrawnAnalyzerChannels) {
    const SpanCase& c = GetParam();
    const ComparisonSpan span = ComparisonChannelsShown(c.Channels, c.Low, c.High);
    EXPECT_EQ(span.First, c.First);
    EXPECT_EQ(span.Last, c.Last);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComparisonSpanTest,
    testing::Values(
        // Channel 4096 is never drawn: 0..4095.
        SpanCase{"same_width_full_range", 4096, 0, 4096, 0, 4095},
        // 768·2 = 1536 at 768; 2049 lies at 1024.5 < 1025, 2050 at 1025 is past the last drawn channel.
        SpanCase{"double_width_zoomed", 8192, 768, 1024, 1536, 2049},
        // Channel 0 lies at 0 < 1; channel 1 at 4.096.
        SpanCase{"odd_width_from_one", 1000, 1, 4096, 1, 999},
        // 3840·256/4096 = 240; the last channel 255 at 4080.
        SpanCase{"narrow_last_block", 256, 3840, 4096, 240, 255},
        // Channel 63 at 1008 lies in 1000..1010; 64 at 1024 does not.
        SpanCase{"one_channel_in_a_small_range", 256, 1000, 1010, 63, 63},
        // 63 at 1008 lies below 1009, 64 at 1024 above 1015: nothing.
        SpanCase{"none_between_two_channels", 256, 1009, 1015, 64, 63}),
    [](const testing::TestParamInfo<SpanCase>& info) { return std::string(info.param.Name); });

TEST(ComparisonScale, LiveTimesOnBothSidesGiveTheirRatio) {
    const std::vector<double> counts(1024, 7);
    SpectrumCounters analyzer = EmptyAnalyzer();
    analyzer[100] = 40;
    const ComparisonFactor factor = ComparisonScale(counts, 10.0, analyzer, 2.5, 0, 4096);
    EXPECT_EQ(factor.How, ComparisonScaling::LiveTime);
    EXPECT_DOUBLE_EQ(factor.Factor, 0.25); // 2.5 s / 10 s
}

TEST(ComparisonScale, WithoutALiveTimeTheCountsInTheShownRangeAgree) {
    SpectrumCounters analyzer = EmptyAnalyzer();
    analyzer[100] = 30;
    analyzer[200] = 10;
    analyzer[4096] = 1000; // never drawn, never summed
    std::vector<double> counts(8192, 0);
    counts[200] = 5;   // at 100
    counts[8191] = 15; // at 4095.5: over the last drawn channel
    // The file has no live time: 40 / 20.
    ComparisonFactor factor = ComparisonScale(counts, std::nullopt, analyzer, 3.0, 0, 4096);
    EXPECT_EQ(factor.How, ComparisonScaling::EqualCounts);
    EXPECT_DOUBLE_EQ(factor.Factor, 2.0);
    // Zoomed to 0..256: 40 against 5 (channel 8191 lies outside).
    factor = ComparisonScale(counts, std::nullopt, analyzer, 3.0, 0, 256);
    EXPECT_DOUBLE_EQ(factor.Factor, 8.0);
    // The analyzer has no live time (never acquired, or opened from a table): the same rule.
    factor = ComparisonScale(counts, 12.0, analyzer, 0.0, 0, 4096);
    EXPECT_EQ(factor.How, ComparisonScaling::EqualCounts);
    EXPECT_DOUBLE_EQ(factor.Factor, 2.0);
}

TEST(ComparisonScale, NoCountsInTheRangeOnOneSideLeavesItUnscaled) {
    SpectrumCounters analyzer = EmptyAnalyzer();
    std::vector<double> counts(4096, 3);
    ComparisonFactor factor = ComparisonScale(counts, std::nullopt, analyzer, 0.0, 0, 4096);
    EXPECT_EQ(factor.How, ComparisonScaling::Unscaled);
    EXPECT_DOUBLE_EQ(factor.Factor, 1.0);
    analyzer[10] = 4;
    factor = ComparisonScale(std::vector<double>(4096, 0), std::nullopt, analyzer, 0.0, 0, 4096);
    EXPECT_EQ(factor.How, ComparisonScaling::Unscaled);
}

TEST(ComparisonScale, CountsBeyondAnyIntegerSumStillGiveAFactor) {
    SpectrumCounters analyzer = EmptyAnalyzer();
    analyzer[0] = 1;
    const std::vector<double> counts(16384, UINT64_MAX);
    const ComparisonFactor factor = ComparisonScale(counts, std::nullopt, analyzer, 0.0, 0, 4096);
    EXPECT_EQ(factor.How, ComparisonScaling::EqualCounts);
    EXPECT_GT(factor.Factor, 0.0);
    EXPECT_LT(factor.Factor, 1e-20);
}

TEST(ComparisonTrace, OneVertexPerChannelWhereEachHasItsColumn) {
    // 256 channels over the full range at 1/16 pixel per analyzer channel: channel c in column c.
    std::vector<double> counts(256);
    for (std::size_t c = 0; c < counts.size(); ++c)
        counts[c] = c % 7;
    const PlotMapping map{0, 1.0 / 16.0, 1.0, 100};
    const std::vector<TraceVertex> trace = ComparisonTrace(counts, 2.0, map, 0, 4096);
    ASSERT_EQ(trace.size(), 256u);
    EXPECT_EQ(trace[0], (TraceVertex{0, 100}));
    EXPECT_EQ(trace[10], (TraceVertex{10, 94}));   // 10 % 7 = 3 counts × 2 = 6 pixels up
    EXPECT_EQ(trace[255], (TraceVertex{255, 94})); // 255 % 7 = 3 as well
}

TEST(ComparisonTrace, ChannelsSharingAColumnRunOverAllTheirRows) {
    // 1024 channels at 1/16 pixel per analyzer channel: four channels a column.
    std::vector<double> counts(1024, 0);
    counts[0] = 5;
    counts[1] = 50;
    counts[2] = 20;
    counts[3] = 10;
    counts[4] = 10; // column 1 starts at the row where column 0 ended
    const PlotMapping map{0, 1.0 / 16.0, 1.0, 100};
    const std::vector<TraceVertex> trace = ComparisonTrace(counts, 1.0, map, 0, 4096);
    ASSERT_GE(trace.size(), 6u);
    // Column 0: first 95, up to 50, down to 95, last 90.
    EXPECT_EQ(trace[0], (TraceVertex{0, 95}));
    EXPECT_EQ(trace[1], (TraceVertex{0, 50}));
    EXPECT_EQ(trace[2], (TraceVertex{0, 95}));
    EXPECT_EQ(trace[3], (TraceVertex{0, 90}));
    // Column 1: 10, 0, 0, 0 — first 90, down to 100 (its bottom), last 100.
    EXPECT_EQ(trace[4], (TraceVertex{1, 90}));
    EXPECT_EQ(trace[5], (TraceVertex{1, 100}));
}

TEST(ComparisonTrace, FollowsTheRangeAndKeepsRowsNearThePicture) {
    // 8192 channels zoomed to 1000..1256 at 453/256 pixels per analyzer channel.
    std::vector<double> counts(8192, 0);
    counts[2000] = 1000000; // at 1000: column 0, far above a full scale of 100
    counts[2001] = 50;      // at 1000.5: column trunc(0.5 · 453/256) = 0
    counts[2100] = 20;      // at 1050: column trunc(50 · 453/256) = 88
    const PlotMapping map{1000, 453.0 / 256.0, 2.9, 289};
    const std::vector<TraceVertex> trace = ComparisonTrace(counts, 1.0, map, 1000, 1256);
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), (TraceVertex{0, -1}));   // kept one row above the picture
    EXPECT_EQ(trace[1], (TraceVertex{0, 289 - 145})); // 50 × 2.9 = 145
    const auto at88 = std::find(trace.begin(), trace.end(), TraceVertex{88, 289 - 58}); // 20 × 2.9 = 58
    EXPECT_NE(at88, trace.end());
    for (const TraceVertex& vertex : trace) {
        EXPECT_GE(vertex.Column, 0);
        EXPECT_LE(vertex.Column, 453);
        EXPECT_GE(vertex.Row, -1);
        EXPECT_LE(vertex.Row, 290);
    }
}

TEST(ComparisonTrace, LogarithmicRowsAsThePointsHave) {
    // Two decades over 100 pixels, a bitmap of 99 rows; 1024 channels at 1/4 pixel per analyzer
    // channel: channel c in column c.
    std::vector<double> counts(1024, 0);
    counts[10] = 10; // one decade: 50 pixels up, row 49
    counts[11] = 1;  // 1 lies on the bottom row like 0
    PlotMapping map{0, 0.25, 0.0, 99};
    map.Decades = 2.0;
    map.PlotHeight = 100.0;
    const std::vector<TraceVertex> trace = ComparisonTrace(counts, 1.0, map, 0, 4096);
    ASSERT_EQ(trace.size(), 1024u);
    EXPECT_EQ(trace[9], (TraceVertex{9, 99}));
    EXPECT_EQ(trace[10], (TraceVertex{10, 49}));
    EXPECT_EQ(trace[11], (TraceVertex{11, 99}));
}

TEST(ComparableChannelCounts, From64To65536) {
    EXPECT_FALSE(IsComparableChannelCount(63));
    EXPECT_TRUE(IsComparableChannelCount(64));
    EXPECT_TRUE(IsComparableChannelCount(4096));
    EXPECT_TRUE(IsComparableChannelCount(65536));
    EXPECT_FALSE(IsComparableChannelCount(65537));
}

} // namespace
