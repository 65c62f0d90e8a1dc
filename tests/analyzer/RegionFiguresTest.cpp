// Region figures: gross, trapezoid background, net and the background-corrected centroid.
#include <gtest/gtest.h>

#include <vector>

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

TEST(RegionFiguresTest, BackgroundIsTruncatedNotRounded) {
    // Trapezoids whose area (cL + cR)(R - L)/2 ends in .5: the half is dropped, never rounded up.
    struct Case {
        std::vector<int32_t> Counts; // channels 0, 1, ...
        int32_t Background;
        int32_t Net;
    };
    for (const Case& c : {Case{{10, 20, 30, 17}, 40, 37},      // 27 * 3 / 2 = 40.5
                          Case{{101, 0}, 50, 51},              // 101 * 1 / 2 = 50.5
                          Case{{3, 9, 9, 9, 9, 4}, 17, 26}}) { // 7 * 5 / 2 = 17.5
        SpectrumCounters spectrum{};
        for (size_t i = 0; i < c.Counts.size(); ++i)
            spectrum[i] = c.Counts[i];
        const auto figures = ComputeRegionFigures(spectrum, 0, static_cast<int32_t>(c.Counts.size()) - 1);
        ASSERT_TRUE(figures);
        EXPECT_EQ(figures->Background, c.Background) << c.Counts.size() << " channels";
        EXPECT_EQ(figures->Net, c.Net) << c.Counts.size() << " channels";
    }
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
