// The Gaussian peak fit: exact recovery of noiseless peaks, the regions that give no fit and why,
// its chi^2 and degrees of freedom, and the same answer for the same counts.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "statistics/PeakFit.h"

namespace {

struct Peak {
    double B0, B1, Height, Centroid, Sigma; // line at the first channel, slope, A, mu, s

    double Area() const { return Height * Sigma * std::sqrt(2.0 * std::numbers::pi); }
};

double NormalBelow(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

// The counts a peak gives at channels low .. low + channels - 1, without noise: the line at the
// channel plus the Gaussian's counts over the channel's width, i - 1/2 .. i + 1/2, as an analyzer
// fills whole channels.
std::vector<double> Sample(const Peak& peak, int32_t low, int channels) {
    std::vector<double> counts(static_cast<size_t>(channels));
    for (int k = 0; k < channels; ++k) {
        const double i = low + k;
        const double share = NormalBelow((i + 0.5 - peak.Centroid) / peak.Sigma) -
                             NormalBelow((i - 0.5 - peak.Centroid) / peak.Sigma);
        counts[static_cast<size_t>(k)] = peak.B0 + peak.B1 * k + peak.Area() * share;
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
    EXPECT_NEAR(fit->Area, c.Truth.Area(), 1e-5);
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
                    NoiselessCase{"OffCentre", {40.0, 0.0, 200.0, 205.0, 3.0}, 200, 31},
                    // A semiconductor's peak, a channel wide: sampled at the channel centres it
                    // would come out 4 % too wide.
                    NoiselessCase{"SemiconductorWithNothingUnder", {0.0, 0.0, 1200.0, 500.3, 0.976}, 490, 21},
                    // A clean peak in a region five times its FWHM, and one cut on its right flank.
                    NoiselessCase{"FiveTimesItsWidth", {0.0, 0.0, 150.0, 500.3, 9.77}, 443, 115},
                    NoiselessCase{"CutOnOneFlank", {0.0, 0.0, 150.0, 540.3, 9.77}, 470, 76}),
    [](const testing::TestParamInfo<NoiselessCase>& info) { return std::string(info.param.Name); });

struct NoFitCase {
    const char* Name;
    std::vector<double> Counts;
    FitRefusal Reason;
};

const std::vector<double> TopBeyondTheEnd{13, 19, 21,  18,  14,  14,  17,  24,  23,  37,
                                          53, 95, 101, 144, 229, 311, 400, 523, 642, 648};

std::vector<double> OneChannelAlone() {
    std::vector<double> counts(30, 0.0);
    counts[12] = 100.0;
    return counts;
}

// Fifty a channel with Poisson noise from a fixed seed: a region without a peak.
std::vector<double> FlatNoise() {
    std::mt19937_64 random(11);
    std::vector<double> counts(71);
    for (double& count : counts)
        count = std::poisson_distribution<int>(50.0)(random);
    return counts;
}

class NoFitTest : public testing::TestWithParam<NoFitCase> {};

TEST_P(NoFitTest, GivesNoFiguresAndSaysWhy) {
    const PeakFitOutcome outcome = FitPeakOutcome(GetParam().Counts, 100);
    EXPECT_FALSE(outcome.Fit);
    ASSERT_TRUE(outcome.Refusal);
    EXPECT_EQ(*outcome.Refusal, GetParam().Reason) << FitRefusalEnglish(*outcome.Refusal);
    EXPECT_FALSE(FitPeak(GetParam().Counts, 100));
}

INSTANTIATE_TEST_SUITE_P(
    Regions, NoFitTest,
    testing::Values(
        // Six channels of a clear peak: one channel short of the seven a fit needs.
        NoFitCase{"SixChannels", Sample({5.0, 0.0, 100.0, 102.5, 1.0}, 100, 6), FitRefusal::TooFewChannels},
        // The right flank of a peak centred at 90: the best shape has its centre outside.
        NoFitCase{"FlankOfAPeakBeforeTheRegion", Sample({10.0, 0.0, 400.0, 90.0, 6.0}, 100, 20),
                  FitRefusal::CentreOutside},
        // The rising flank of a peak whose top lies just beyond the region's end (Poisson counts
        // of a peak at 120.8, s = 4.4, on 15 a channel): its centre comes out beyond 119.
        NoFitCase{"CentreJustBeyondTheRegion", TopBeyondTheEnd, FitRefusal::CentreOutside},
        // A dip below a flat background: no peak stands above the line.
        NoFitCase{"NegativeArea", Sample({100.0, 0.0, -50.0, 110.0, 3.0}, 100, 21),
                  FitRefusal::NoSignificantPeak},
        // A flat background, with and without noise: no peak to find.
        NoFitCase{"FlatBackground", std::vector<double>(30, 50.0), FitRefusal::NoSignificantPeak},
        NoFitCase{"FlatNoise", FlatNoise(), FitRefusal::NoSignificantPeak},
        NoFitCase{"NothingCounted", std::vector<double>(30, 0.0), FitRefusal::NoSignificantPeak},
        // All counts in one channel: a width below a channel, which no channel can show.
        NoFitCase{"OneChannelAlone", OneChannelAlone(), FitRefusal::NarrowerThanChannel},
        // A broad bump across the whole region: wider than the region itself.
        NoFitCase{"WiderThanTheRegion", Sample({0.0, 0.0, 500.0, 115.0, 20.0}, 100, 31),
                  FitRefusal::WiderThanRegion}),
    [](const testing::TestParamInfo<NoFitCase>& info) { return std::string(info.param.Name); });

// A centre half a channel beyond either end is refused; half a channel inside is shown.
TEST(PeakFitTest, TheCentreMustLieWithinTheRegionsChannels) {
    struct {
        double Centroid;
        bool Shown;
    } const cases[] = {{130.5, false}, {129.5, true}, {100.5, true}, {99.5, false}};
    for (const auto& c : cases) {
        const PeakFitOutcome outcome =
            FitPeakOutcome(Sample({5.0, 0.0, 400.0, c.Centroid, 2.0}, 100, 31), 100);
        EXPECT_EQ(outcome.Fit.has_value(), c.Shown) << c.Centroid;
        if (!c.Shown) {
            ASSERT_TRUE(outcome.Refusal) << c.Centroid;
            EXPECT_EQ(*outcome.Refusal, FitRefusal::CentreOutside) << c.Centroid;
        }
    }
}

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
    const struct {
        int32_t Low, High;
        FitRefusal Reason;
    } refused[] = {{2000, 2005, FitRefusal::TooFewChannels},
                   {4090, 4097, FitRefusal::OutsideTheSpectrum},
                   {-1, 20, FitRefusal::OutsideTheSpectrum},
                   {2010, 2000, FitRefusal::TooFewChannels}}; // crossed
    for (const auto& r : refused) {
        const PeakFitOutcome outcome = FitPeakOutcome(spectrum, r.Low, r.High);
        EXPECT_FALSE(outcome.Fit) << r.Low << ".." << r.High;
        ASSERT_TRUE(outcome.Refusal) << r.Low << ".." << r.High;
        EXPECT_EQ(*outcome.Refusal, r.Reason) << r.Low << ".." << r.High;
    }
}

// The likelihood-ratio chi^2 of a noisy peak, worked here from the fitted figures alone, and its
// degrees of freedom: the channels less the five parameters.
TEST(PeakFitTest, ChiSquareIsThePoissonDevianceOverChannelsLessFive) {
    const Peak truth{30.0, -0.2, 150.0, 120.4, 3.5};
    std::mt19937_64 random(5);
    std::vector<double> counts = Sample(truth, 100, 41);
    for (double& count : counts)
        count = std::poisson_distribution<int>(count)(random);
    const std::optional<PeakFit> fit = FitPeak(counts, 100);
    ASSERT_TRUE(fit);
    const Peak fitted{fit->BackgroundAtLow, fit->BackgroundSlope, fit->Height, fit->Centroid, fit->Sigma};
    const std::vector<double> expected = Sample(fitted, 100, 41);
    double deviance = 0.0;
    for (size_t k = 0; k < counts.size(); ++k) {
        const double n = counts[k], f = expected[k];
        deviance += 2.0 * (f - n + (n > 0.0 ? n * std::log(n / f) : 0.0));
    }
    EXPECT_NEAR(fit->ChiSquare, deviance, 1e-6 * deviance);
    EXPECT_EQ(fit->Degrees, 36);
    EXPECT_NEAR(fit->ChiSquarePerDegree, deviance / 36.0, 1e-6);
    // A model that describes the counts: chi^2 near its degrees of freedom, not near zero.
    EXPECT_GT(fit->ChiSquare, 10.0);
    EXPECT_LT(fit->ChiSquare, 80.0);
    EXPECT_GT(fit->LikelihoodRatio, fit->Evidence);
    EXPECT_GT(fit->Evidence, SignificantEvidence);
}

// The same counts give the same fit to the last bit, and a peak that has been fitted once stays
// fitted while its counts grow: the starts come from the counts, not from chance or the last fit.
TEST(PeakFitTest, AGrowingPeakOnceFittedStaysFittedAndTheSameCountsGiveTheSameFit) {
    const Peak rate{0.02, 0.0, 1.0, 500.3, 9.77}; // counts per step: a clean Cs-137-like peak
    std::mt19937_64 random(99);
    SpectrumCounters spectrum{};
    const std::vector<double> perStep = Sample(rate, 443, 115);
    bool fittedBefore = false;
    int fitted = 0;
    for (int step = 1; step <= 400; ++step) {
        for (size_t k = 0; k < perStep.size(); ++k)
            spectrum[443 + k] += std::poisson_distribution<int32_t>(perStep[k])(random);
        const PeakFitOutcome outcome = FitPeakOutcome(spectrum, 443, 557);
        if (fittedBefore) {
            ASSERT_TRUE(outcome.Fit) << "step " << step << ": " << FitRefusalEnglish(*outcome.Refusal);
        }
        fittedBefore = fittedBefore || outcome.Fit.has_value();
        fitted += outcome.Fit ? 1 : 0;
        if (step % 50 == 0) {
            const PeakFitOutcome again = FitPeakOutcome(spectrum, 443, 557);
            ASSERT_EQ(again.Fit.has_value(), outcome.Fit.has_value());
            if (outcome.Fit) {
                EXPECT_EQ(again.Fit->Centroid, outcome.Fit->Centroid);
                EXPECT_EQ(again.Fit->FwhmSigma, outcome.Fit->FwhmSigma);
                EXPECT_EQ(again.Fit->ChiSquare, outcome.Fit->ChiSquare);
            }
        }
    }
    EXPECT_GT(fitted, 380); // shown from the first few dozen counts on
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
    ASSERT_TRUE(memo.Outcome(spectrum, 1000, 1005).Refusal);
    EXPECT_EQ(*memo.Outcome(spectrum, 1000, 1005).Refusal, FitRefusal::TooFewChannels);
    EXPECT_EQ(centroid(1030, 1000), -1.0); // crossed bounds
}

} // namespace
