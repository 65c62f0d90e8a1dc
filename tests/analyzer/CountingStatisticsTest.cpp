// Counting statistics against hand-worked cases, and the "value ± uncertainty" format.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "statistics/CountingStatistics.h"

namespace {

struct Counts {
    int32_t First; // channel of the first count
    std::vector<int32_t> Values;
};

struct RegionCase {
    const char* Name;
    Counts Spectrum;
    int32_t Low, High;
    double LiveSeconds;
    int64_t Gross;
    double Background, Net, NetSigma;
    std::optional<double> NetRate, NetRateSigma;
    std::optional<double> Centroid, CentroidSigma;
};

SpectrumCounters Build(const Counts& counts) {
    SpectrumCounters spectrum{};
    int32_t channel = counts.First;
    for (int32_t value : counts.Values)
        spectrum[static_cast<size_t>(channel++)] = value;
    return spectrum;
}

void ExpectClose(std::optional<double> actual, std::optional<double> expected, const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-9 * std::max(1.0, std::abs(*expected))) << what;
    }
}

class RegionStatisticsTest : public testing::TestWithParam<RegionCase> {};

TEST_P(RegionStatisticsTest, MatchesTheHandWorkedFigures) {
    const RegionCase& c = GetParam();
    const SpectrumStatistics statistics =
        ComputeCountingStatistics(Build(c.Spectrum), RegionBounds{c.Low, c.High}, c.LiveSeconds, 0.0);
    ASSERT_TRUE(statistics.Region);
    const RegionStatistics& region = *statistics.Region;
    EXPECT_EQ(region.Gross, c.Gross);
    EXPECT_DOUBLE_EQ(region.Background, c.Background);
    EXPECT_DOUBLE_EQ(region.Net, c.Net);
    EXPECT_NEAR(region.NetSigma, c.NetSigma, 1e-9);
    ExpectClose(region.NetRate, c.NetRate, "net rate");
    ExpectClose(region.NetRateSigma, c.NetRateSigma, "sigma of the net rate");
    ExpectClose(region.Centroid, c.Centroid, "centroid");
    ExpectClose(region.CentroidSigma, c.CentroidSigma, "sigma of the centroid");
}

// Each sigma below is worked from N written as a sum of independent Poisson counts,
// N = sum_{L<i<R} c_i + (1 - w/2)(cL + cR), w = R - L, so var N = sum_{L<i<R} c_i + (1 - w/2)^2 (mL + mR),
// with mL and mR the means of the end channels' neighbours, two either side within the spectrum.
INSTANTIATE_TEST_SUITE_P(
    HandWorked, RegionStatisticsTest,
    testing::Values(
        // Eleven channels of 7 within a flat stretch of 7: G = 77, B = (7 + 7) 10 / 2 = 70,
        // N = 7 = 63 - 4 (14); the ends' neighbours read 7, so sigma^2 = 63 + 16 (14) = 287.
        // Nothing lies above the line: no centroid.
        RegionCase{"FlatBackground",
                   {8, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
                   10,
                   20,
                   2.0,
                   77,
                   70.0,
                   7.0,
                   std::sqrt(287.0),
                   3.5,
                   std::sqrt(287.0) / 2.0,
                   std::nullopt,
                   std::nullopt},
        // 10 counts in 104 and 30 in 105, empty ends: N = G = 40, sigma = sqrt(40);
        // centroid 100 + (10 * 4 + 30 * 5) / 40 = 104.75; dm/dc = (i - 4.75) / 40, so
        // var = (10 * 0.75^2 + 30 * 0.25^2) / 40^2 = 7.5 / 1600.
        RegionCase{"IsolatedPeak",
                   {104, {10, 30}},
                   100,
                   110,
                   4.0,
                   40,
                   0.0,
                   40.0,
                   std::sqrt(40.0),
                   10.0,
                   std::sqrt(40.0) / 4.0,
                   104.75,
                   std::sqrt(7.5) / 40.0},
        // 10, 40, 20, 19 over 0..3: B = (10 + 19) 3 / 2 = 43.5 exactly (the region boxes show 43),
        // N = 45.5 = 60 - 0.5 (29). Channel 0's neighbours within the spectrum are 40 and 20,
        // channel 3's 40, 20, 0 and 0: mL = 30, mR = 15, sigma^2 = 60 + 0.25 (45) = 71.25.
        // The line is 10, 13, 16, 19: above it 27 and 4, W = 31, m = 35/31; the inner levers
        // i - m are -4/31 and 27/31, so dm/dc1 = -4/961, dm/dc2 = 27/961; through the line
        // dm/dcL = -(2 (-4/31) + 1 (27/31)) / (3 * 31) = -19/2883 and
        // dm/dcR = -(1 (-4/31) + 2 (27/31)) / (3 * 31) = -50/2883. With 2883 = 3 * 961, and the
        // ends' variances mL and mR:
        // var = (9 (40 * 16 + 20 * 729) + 30 * 361 + 15 * 2500) / 2883^2 = 185310 / 2883^2.
        RegionCase{"PeakOnASlopeWithAHalfCountOfBackground",
                   {0, {10, 40, 20, 19}},
                   0,
                   3,
                   0.5,
                   89,
                   43.5,
                   45.5,
                   std::sqrt(71.25),
                   91.0,
                   std::sqrt(71.25) / 0.5,
                   35.0 / 31.0,
                   std::sqrt(185310.0) / 2883.0},
        // Two channels wide: the ends weigh 1 - 1 = 0 in N = 12, so sigma^2 = 12. The one count
        // above the line (12 - 6) sits on its own channel: the centroid's derivatives all vanish
        // and its sigma would be 0, so none is shown.
        RegionCase{"EndsWeighNothingAtWidthTwo",
                   {0, {5, 12, 7}},
                   0,
                   2,
                   1.0,
                   24,
                   12.0,
                   12.0,
                   std::sqrt(12.0),
                   12.0,
                   std::sqrt(12.0),
                   std::nullopt,
                   std::nullopt},
        // Ends far above the middle: N = 115 - 200 = -85 = 15 - 1 (100). The ends' neighbours are
        // the middle's 5s and, beyond R, two empty channels: mL = 5, mR = 2.5, sigma^2 = 15 + 7.5.
        RegionCase{"NegativeNet",
                   {0, {50, 5, 5, 5, 50}},
                   0,
                   4,
                   1.0,
                   115,
                   200.0,
                   -85.0,
                   std::sqrt(22.5),
                   -85.0,
                   std::sqrt(22.5),
                   std::nullopt,
                   std::nullopt},
        // The line at 10; below it -10 at 1, 2 and 3, above it +60 at 4: W = 30 but
        // m = (-10 - 20 - 30 + 240) / 30 = 6, beyond 0..5: no centroid, though N = 90 - 50 = 40
        // = 70 + (1 - 5/2) 20 stands well above its sigma: mL = (0 + 0) / 2, mR = (0 + 70 + 0 + 0) / 4,
        // sigma^2 = 70 + 2.25 (17.5) = 109.375.
        RegionCase{"CentroidOutsideTheRegion",
                   {0, {10, 0, 0, 0, 70, 10}},
                   0,
                   5,
                   1.0,
                   90,
                   50.0,
                   40.0,
                   std::sqrt(109.375),
                   40.0,
                   std::sqrt(109.375),
                   std::nullopt,
                   std::nullopt},
        // Both ends read 0 among channels of 2, a peak of 30 at 15: B = 0, N = G = 46. Their own
        // counts would give sigma^2 = 46; their neighbours' mean of 2 gives 46 + 16 (2 + 2) = 110.
        // The centroid: 10 + (2 (1 + 2 + 3 + 4 + 6 + 7 + 8 + 9) + 30 * 5) / 46 = 15; the inner
        // levers i - 15 give sum lever^2 c = 120, the ends dm/dcL = 6/46 and dm/dcR = -6/46 through
        // the line (sum (20 - i) / 10 (i - 15) = -6 over the inner channels), so
        // var = (120 + 36 (2) + 36 (2)) / 46^2.
        RegionCase{"EndChannelsThatReadZero",
                   {8, {2, 2, 0, 2, 2, 2, 2, 30, 2, 2, 2, 2, 0, 2, 2}},
                   10,
                   20,
                   1.0,
                   46,
                   0.0,
                   46.0,
                   std::sqrt(110.0),
                   46.0,
                   std::sqrt(110.0),
                   15.0,
                   std::sqrt(264.0) / 46.0},
        // A region of one channel: no trapezoid, N = G = 9, sigma = 3.
        RegionCase{
            "OneChannel", {7, {9, 16}}, 7, 7, 1.0, 9, 0.0, 9.0, 3.0, 9.0, 3.0, std::nullopt, std::nullopt},
        // One channel wide: B = (9 + 16) / 2 = 12.5, N = (9 + 16) / 2; the ends' neighbours are
        // 16 for channel 7 and 9 for channel 8 among empty ones, mL = 4, mR = 2.25, so
        // sigma^2 = (1 / 4)(6.25). Both channels lie on the line.
        RegionCase{"OneChannelWide",
                   {7, {9, 16}},
                   7,
                   8,
                   1.0,
                   25,
                   12.5,
                   12.5,
                   1.25,
                   12.5,
                   1.25,
                   std::nullopt,
                   std::nullopt},
        // Nothing counted and no live time yet: zeros, and no rates.
        RegionCase{"EmptyChannels",
                   {0, {}},
                   100,
                   200,
                   0.0,
                   0,
                   0.0,
                   0.0,
                   0.0,
                   std::nullopt,
                   std::nullopt,
                   std::nullopt,
                   std::nullopt}),
    [](const testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.Name); });

TEST(CountingStatisticsTest, WholeSpectrumCountsChannelsUpTo4095AndItsRatePerLiveSecond) {
    SpectrumCounters spectrum{};
    spectrum[0] = 36;
    spectrum[4095] = 64;
    spectrum[4096] = 1000; // never counted by the engine, not part of the spectrum's total
    const SpectrumStatistics statistics = ComputeCountingStatistics(spectrum, std::nullopt, 0.5, 0.75);
    EXPECT_EQ(statistics.TotalCounts, 100);
    EXPECT_DOUBLE_EQ(statistics.LiveSeconds, 0.5);
    EXPECT_DOUBLE_EQ(statistics.RealSeconds, 0.75);
    ASSERT_TRUE(statistics.TotalRate && statistics.TotalRateSigma);
    EXPECT_DOUBLE_EQ(*statistics.TotalRate, 200.0);
    EXPECT_DOUBLE_EQ(*statistics.TotalRateSigma, 20.0); // sqrt(100) / 0.5
    EXPECT_FALSE(statistics.Region);
}

TEST(CountingStatisticsTest, BoundsCrossedOrOutsideTheCountersGiveNoRegion) {
    const SpectrumCounters spectrum{};
    for (RegionBounds bounds : {RegionBounds{20, 10}, RegionBounds{-1, 10}, RegionBounds{4000, 4097}}) {
        EXPECT_FALSE(ComputeCountingStatistics(spectrum, bounds, 1.0, 1.0).Region)
            << bounds.Low << ".." << bounds.High;
    }
    EXPECT_TRUE(ComputeCountingStatistics(spectrum, RegionBounds{0, 4096}, 1.0, 1.0).Region);
}

TEST(CountingStatisticsTest, NoCentroidWhenTheCountsAboveTheLineDoNotSumAboveZero) {
    // The line lies at 10 throughout; 10, 0, 10, 5, 10 leave -10, 0, -5 inside: W = -15.
    const SpectrumCounters spectrum = Build({0, {10, 0, 10, 5, 10}});
    const auto region = ComputeCountingStatistics(spectrum, RegionBounds{0, 4}, 1.0, 1.0).Region;
    ASSERT_TRUE(region);
    EXPECT_FALSE(region->Centroid);
    EXPECT_FALSE(region->CentroidSigma);
}

// A flat 7 a channel with a bump of x at 15: N = 7 + x, sigma^2 = 63 + x + 16 (14). The bump
// of 47 gives N = 54 against 3 sigma = 54.8, no centroid; the bump of 49 gives N = 56 against
// 55.0, and the centroid at the bump.
TEST(CountingStatisticsTest, NoCentroidForANetAreaWithinThreeSigmasOfZero) {
    for (const auto& [bump, shown] : {std::pair{47, false}, std::pair{49, true}}) {
        SpectrumCounters spectrum = Build({8, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}});
        spectrum[15] += bump;
        const auto region = ComputeCountingStatistics(spectrum, RegionBounds{10, 20}, 1.0, 1.0).Region;
        ASSERT_TRUE(region);
        EXPECT_DOUBLE_EQ(region->Net, 7.0 + bump);
        EXPECT_NEAR(region->NetSigma, std::sqrt(287.0 + bump), 1e-12);
        EXPECT_EQ(region->Centroid.has_value(), shown) << bump;
        EXPECT_EQ(region->CentroidSigma.has_value(), shown) << bump;
        if (shown) {
            EXPECT_DOUBLE_EQ(*region->Centroid, 15.0);
        }
    }
}

TEST(CountingStatisticsTest, DeadTimeIsTheShareOfRealTimeNotLive) {
    const SpectrumCounters spectrum{};
    const SpectrumStatistics behind = ComputeCountingStatistics(spectrum, std::nullopt, 0.5, 0.75);
    ASSERT_TRUE(behind.DeadTimePercent);
    EXPECT_NEAR(*behind.DeadTimePercent, 100.0 / 3.0, 1e-12); // a third of 0.75 s was not live
    const SpectrumStatistics onTime = ComputeCountingStatistics(spectrum, std::nullopt, 2.0, 2.0);
    ASSERT_TRUE(onTime.DeadTimePercent);
    EXPECT_EQ(*onTime.DeadTimePercent, 0.0);
    EXPECT_FALSE(ComputeCountingStatistics(spectrum, std::nullopt, 0.0, 0.0).DeadTimePercent);
    // A file's live time without its real time, and a run of 10 s added to it: no negative share.
    EXPECT_FALSE(ComputeCountingStatistics(spectrum, std::nullopt, 12.0, 10.0).DeadTimePercent);
}

struct FormatCase {
    const char* Name;
    double Value, Uncertainty;
    const char* Text;
};

class FormatWithUncertaintyTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatWithUncertaintyTest, TwoSignificantFiguresAndTheValueToTheSamePlace) {
    EXPECT_EQ(FormatWithUncertainty(GetParam().Value, GetParam().Uncertainty).toStdString(),
              std::string(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FormatWithUncertaintyTest,
    testing::Values(FormatCase{"Units", 1234.5, 35.2, "1235 \u00B1 35"},
                    FormatCase{"Tens", 5432.0, 123.0, "5430 \u00B1 120"},
                    FormatCase{"Thousandths", 0.1234, 0.0123, "0.123 \u00B1 0.012"},
                    FormatCase{"OneDecimal", 100.0, 1.0, "100.0 \u00B1 1.0"},
                    FormatCase{"RoundingCarriesIntoTheNextDecade", 88.5, 9.96, "89 \u00B1 10"},
                    FormatCase{"HalfRoundsAwayFromZero", 3.5, 10.33, "4 \u00B1 10"},
                    FormatCase{"Negative", -85.0, 22.69, "-85 \u00B1 23"},
                    FormatCase{"NoNegativeZero", -0.001, 0.5, "0.00 \u00B1 0.50"},
                    FormatCase{"Centroid", 104.75, 0.068465, "104.750 \u00B1 0.068"},
                    FormatCase{"NoUncertainty", 12.5, 0.0, "12.5 \u00B1 0"},
                    FormatCase{"NothingCounted", 0.0, 0.0, "0 \u00B1 0"},
                    FormatCase{"LargeFiguresRoundToCleanMultiples", 1.23e20, 4.56e18,
                               "123000000000000000000 \u00B1 4600000000000000000"},
                    FormatCase{"InfiniteValue", std::numeric_limits<double>::infinity(), 1.0, "\u2014"},
                    FormatCase{"InfiniteUncertainty", 5.0, std::numeric_limits<double>::infinity(), "\u2014"},
                    FormatCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), 1.0, "\u2014"},
                    FormatCase{"UncertaintyNotANumber", 5.0, std::numeric_limits<double>::quiet_NaN(),
                               "\u2014"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.Name); });

} // namespace
