// The Gaussian peak fit: exact recovery of noiseless peaks, and the regions that give no fit.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "analyzer/PeakFit.h"

namespace {

struct Peak {
    double B0, B1, Height, Centroid, Sigma; // line at the first channel, slope, A, mu, s
};

// The counts a peak gives at channels low .. low + channels - 1, without noise.
std::vector<double> Sample(const Peak& peak, int32_t low, int channels) {
    std::vector<double> counts(static_cast<size_t>(channels));
    for (int k = 0; k < channels; ++k) {
        const double i = low + k;
        const double d = i - peak.Centroid;
        counts[static_cast<size_t>(k)] =
            peak.B0 + peak.B1 * k + peak.Height * std::exp(-d * d / (2.0 * peak.Sigma * peak.Sigma));
    }
    return counts;
}

struct NoiselessCase {
    const char* Name;
    Peak Truth;
    int32_t Low;
    int Channels;
};

class NoiselessPeakTest : public testing::TestWithParam<NoiselessCase> {};

TEST_P(NoiselessPeakTest, RecoversCentroidWidthAndHeightExactly) {
    const NoiselessCase& c = GetParam();
    const std::optional<PeakFit> fit = FitPeak(Sample(c.Truth, c.Low, c.Channels), c.Low);
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->Centroid, c.Truth.Centroid, 1e-6);
    EXPECT_NEAR(fit->Sigma, c.Truth.Sigma, 1e-6);
    EXPECT_NEAR(fit->Height, c.Truth.Height, 1e-6);
    EXPECT_NEAR(fit->BackgroundAtLow, c.Truth.B0, 1e-6);
    EXPECT_NEAR(fit->BackgroundSlope, c.Truth.B1, 1e-6);
    EXPECT_NEAR(fit->Fwhm, 2.3548 * c.Truth.Sigma, 1e-6);
    EXPECT_NEAR(fit->Area, c.Truth.Height * c.Truth.Sigma * std::sqrt(2.0 * std::numbers::pi), 1e-5);
    EXPECT_NEAR(fit->ChiSquarePerDegree, 0.0, 1e-9); // the model passes through every count
    EXPECT_GT(fit->CentroidSigma, 0.0);
    EXPECT_GT(fit->FwhmSigma, 0.0);
    EXPECT_GT(fit->AreaSigma, 0.0);
    EXPECT_NEAR(fit->CountsAt(c.Truth.Centroid),
                c.Truth.B0 + c.Truth.B1 * (c.Truth.Centroid - c.Low) + c.Truth.Height, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Peaks, NoiselessPeakTest,
    testing::Values(NoiselessCase{"OnASlope", {20.0, 0.3, 500.0, 130.4, 4.2}, 100, 61},
                    NoiselessCase{"WithoutBackground", {0.0, 0.0, 1000.0, 50.25, 2.0}, 30, 41},
                    NoiselessCase{"SevenChannels", {5.0, 1.0, 100.0, 13.1, 1.5}, 10, 7},
                    NoiselessCase{"WideOnAFallingBackground", {800.0, -2.5, 3000.0, 1010.7, 22.0}, 900, 200},
                    NoiselessCase{"OffCentre", {40.0, 0.0, 200.0, 205.0, 3.0}, 200, 31}),
    [](const testing::TestParamInfo<NoiselessCase>& info) { return std::string(info.param.Name); });

struct NoFitCase {
    const char* Name;
    std::vector<double> Counts;
};

const std::vector<double> TopBeyondTheEnd{13, 19, 21,  18,  14,  14,  17,  24,  23,  37,
                                          53, 95, 101, 144, 229, 311, 400, 523, 642, 648};

std::vector<double> OneChannelAlone() {
    std::vector<double> counts(30, 0.0);
    counts[12] = 100.0;
    return counts;
}

class NoFitTest : public testing::TestWithParam<NoFitCase> {};

TEST_P(NoFitTest, GivesNoFigures) {
    EXPECT_FALSE(FitPeak(GetParam().Counts, 100));
}

INSTANTIATE_TEST_SUITE_P(
    Regions, NoFitTest,
    testing::Values(
        // Six channels of a clear peak: one channel short of the seven a fit needs.
        NoFitCase{"SixChannels", Sample({5.0, 0.0, 100.0, 102.5, 1.0}, 100, 6)},
        // The right flank of a peak centred at 90: the fit ends with its centre outside and its
        // area negative.
        NoFitCase{"FlankOfAPeakBeforeTheRegion", Sample({10.0, 0.0, 400.0, 90.0, 6.0}, 100, 20)},
        // The rising flank of a peak whose top lies just beyond the region's end (Poisson counts
        // of a peak at 120.8, s = 4.4, on 15 a channel): the fit converges with a positive area
        // but its centre at 120.9, outside 100..119.
        NoFitCase{"CentreJustBeyondTheRegion", TopBeyondTheEnd},
        // A dip below a flat background: the Gaussian's area comes out negative.
        NoFitCase{"NegativeArea", Sample({100.0, 0.0, -50.0, 110.0, 3.0}, 100, 21)},
        // A flat background: no peak to find, the centroid and width are undetermined.
        NoFitCase{"FlatBackground", std::vector<double>(30, 50.0)},
        NoFitCase{"NothingCounted", std::vector<double>(30, 0.0)},
        // All counts in one channel: height, centre and width are no longer separately fixed.
        NoFitCase{"OneChannelAlone", OneChannelAlone()}),
    [](const testing::TestParamInfo<NoFitCase>& info) { return std::string(info.param.Name); });

TEST(PeakFitTest, TheSameFlankWithThePeaksTopAddedIsFitted) {
    // The counts of CentreJustBeyondTheRegion and the eight channels after them: the fit is
    // refused there for where its centre lies, not for want of convergence.
    std::vector<double> counts = TopBeyondTheEnd;
    for (double count : {728.0, 740.0, 713.0, 653.0, 568.0, 470.0, 370.0, 278.0})
        counts.push_back(count);
    const std::optional<PeakFit> fit = FitPeak(counts, 100);
    ASSERT_TRUE(fit);
    EXPECT_GT(fit->Centroid, 119.0);
    EXPECT_NEAR(fit->Centroid, 120.8, 3.0 * fit->CentroidSigma);
    EXPECT_GT(fit->Area, 0.0);
}

TEST(PeakFitTest, SevenChannelsAreEnoughAndTheSpectrumsRegionIsFitted) {
    // The same peak as the six-channel case, one channel more.
    EXPECT_TRUE(FitPeak(Sample({5.0, 0.0, 100.0, 102.5, 1.0}, 100, 7), 100));
    SpectrumCounters spectrum{};
    const std::vector<double> counts = Sample({0.0, 0.0, 1000.0, 2005.0, 2.0}, 2000, 11);
    for (size_t k = 0; k < counts.size(); ++k)
        spectrum[2000 + k] = static_cast<int32_t>(std::lround(counts[k]));
    const std::optional<PeakFit> fit = FitPeak(spectrum, 2000, 2010);
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->Low, 2000);
    EXPECT_NEAR(fit->Centroid, 2005.0, 0.01); // whole counts: rounding leaves a trace
    EXPECT_FALSE(FitPeak(spectrum, 2000, 2005));
    EXPECT_FALSE(FitPeak(spectrum, 4090, 4097)); // beyond the counters
    EXPECT_FALSE(FitPeak(spectrum, 2010, 2000)); // crossed
}

TEST(RegionFitMemoTest, FitsAgainOnlyWhenTheRegionOrOneOfItsCountsChanges) {
    SpectrumCounters spectrum{};
    const auto place = [&](double centroid) {
        const std::vector<double> counts = Sample({10.0, 0.0, 500.0, centroid, 3.0}, 1000, 31);
        for (size_t k = 0; k < counts.size(); ++k)
            spectrum[1000 + k] = static_cast<int32_t>(std::lround(counts[k]));
    };
    place(1015.0);
    RegionFitMemo memo;
    const auto centroid = [&](int32_t low, int32_t high) {
        const std::optional<PeakFit>& fit = memo.Fit(spectrum, low, high);
        return fit ? fit->Centroid : -1.0;
    };
    EXPECT_NEAR(centroid(1000, 1030), 1015.0, 0.01);
    spectrum[3000] = 777; // outside the region: the same fit
    EXPECT_NEAR(centroid(1000, 1030), 1015.0, 0.01);
    place(1016.0);
    EXPECT_NEAR(centroid(1000, 1030), 1016.0, 0.01);
    spectrum[1030] += 1; // the last channel counts too
    const std::optional<PeakFit> direct = FitPeak(spectrum, 1000, 1030);
    ASSERT_TRUE(direct);
    EXPECT_EQ(centroid(1000, 1030), direct->Centroid);
    EXPECT_EQ(centroid(1000, 1005), -1.0); // six channels: no fit
    EXPECT_EQ(centroid(1030, 1000), -1.0); // crossed bounds
}

} // namespace
