// Region figures: gross, trapezoid background, net and the background-corrected centroid.
#include <gtest/gtest.h>

#include "analyzer/RegionFigures.h"

namespace {

SpectrumCounters Flat(int32_t low, int32_t high, int32_t count) {
    SpectrumCounters spectrum{};
    for (int32_t i = low; i <= high; ++i)
        spectrum[static_cast<size_t>(i)] = count;
    return spectrum;
}

TEST(RegionFiguresTest, FlatStretchHasNetOfOneChannelAndPositionAtTheLowBound) {
    const SpectrumCounters spectrum = Flat(0, 40, 7);
    const auto figures = ComputeRegionFigures(spectrum, 10, 20);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->Gross, 7 * 11);      // c (R - L + 1)
    EXPECT_EQ(figures->Background, 7 * 10); // c (R - L): the trapezoid over the width
    EXPECT_EQ(figures->Net, 7);
    EXPECT_DOUBLE_EQ(figures->PeakPosition, 10.0);
    EXPECT_EQ(FormatPeakPosition(figures->PeakPosition), QString("      10.000"));
}

TEST(RegionFiguresTest, FlatStretchFromChannelZeroCannotGiveAPosition) {
    const auto figures = ComputeRegionFigures(Flat(0, 40, 7), 0, 20);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->Net, 7);
    EXPECT_DOUBLE_EQ(figures->PeakPosition, 0.0);
    EXPECT_FALSE(FormatPeakPosition(figures->PeakPosition));
}

TEST(RegionFiguresTest, IsolatedPeakIsThePlainCentroid) {
    SpectrumCounters spectrum{};
    spectrum[104] = 10;
    spectrum[105] = 30;
    const auto figures = ComputeRegionFigures(spectrum, 100, 110);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->Background, 0);
    EXPECT_EQ(figures->Gross, 40);
    EXPECT_EQ(figures->Net, 40);
    // 100 + (10 * 4 + 30 * 5) / 40
    EXPECT_DOUBLE_EQ(figures->PeakPosition, 104.75);
    EXPECT_EQ(FormatPeakPosition(figures->PeakPosition), QString("     104.750"));
}

TEST(RegionFiguresTest, SlopedBackgroundIsRemovedFromTheMoment) {
    // Counts 10, 12, 30, 16, 18 over channels 0..4: the line through the ends is 10, 12, 14, 16, 18.
    SpectrumCounters spectrum{};
    const int32_t counts[] = {10, 12, 30, 16, 18};
    for (int i = 0; i < 5; ++i)
        spectrum[static_cast<size_t>(i)] = counts[i];
    const auto figures = ComputeRegionFigures(spectrum, 0, 4);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->Gross, 86);
    EXPECT_EQ(figures->Background, 56); // (10 + 18) * 4 / 2
    EXPECT_EQ(figures->Net, 30);
    EXPECT_DOUBLE_EQ(figures->BackgroundAt(2, 0), 14.0);
    // Only channel 2 lies above the line, by 16, at distance 2: 32 / 30.
    EXPECT_NEAR(figures->PeakPosition, 32.0 / 30.0, 1e-12);
    EXPECT_EQ(FormatPeakPosition(figures->PeakPosition), QString("       1.067"));
}

TEST(RegionFiguresTest, HighEndCountsGiveNegativeNetAndNoPosition) {
    SpectrumCounters spectrum = Flat(200, 210, 10);
    spectrum[200] = 50;
    spectrum[210] = 50;
    const auto figures = ComputeRegionFigures(spectrum, 200, 210);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->Gross, 50 + 50 + 9 * 10);
    EXPECT_EQ(figures->Background, 500);
    EXPECT_EQ(figures->Net, 190 - 500);
    EXPECT_DOUBLE_EQ(figures->PeakPosition, -1.0);
    EXPECT_FALSE(FormatPeakPosition(figures->PeakPosition));
}

TEST(RegionFiguresTest, OneChannelRegionHasNoFigures) {
    EXPECT_FALSE(ComputeRegionFigures(Flat(0, 10, 3), 5, 5));
}

TEST(RegionFiguresTest, RegionReachingTheLastCounterReadsOnlyTheSpectrum) {
    SpectrumCounters spectrum{};
    spectrum[4096] = 4;
    spectrum[4095] = 2;
    const auto figures = ComputeRegionFigures(spectrum, 4090, 4096);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->Gross, 6);
    EXPECT_EQ(figures->Background, 12); // (0 + 4) * 6 / 2
}

} // namespace
