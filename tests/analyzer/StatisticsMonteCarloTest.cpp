// Do the reported uncertainties describe the real scatter? A fixed peak on a sloping background
// is resampled with Poisson noise a few thousand times; for the net area, the moment centroid and
// the fit's centroid, FWHM and area, the standard deviation of the estimates over the replicas
// must match the sigma each replica reports, and the pulls (estimate - truth) / sigma must centre
// on zero.
//
// Tolerances: with M = 3000 replicas the sample standard deviation has a relative standard error
// of 1 / sqrt(2 (M - 1)) = 1.3 %, so the 10 % band on SD / sigma is over 7 standard errors wide;
// what it catches is a formula that leaves out a term (the end channels counted twice in the net
// area's sigma, the background line's noise in the centroid's). The mean pull has a standard error
// of 1 / sqrt(M) = 0.018; the band of +-0.1 is 5.5 of them, room for the O(1/N) bias of a ratio
// and for the net area's sigma being estimated from the same counts as N.
//
// The clear peak's counts (36 to 360 a channel) are too high for the fit's criterion to show: a
// fit weighted by the data's own counts (Neyman's chi^2) passes there too, its bias taken up by
// the fitted background. The faint peak, a few counts a channel in its tails, is where the
// criterion matters: weights 1 / y_i give an FWHM scatter 15 % above its reported sigma there and
// an area pull of +0.15, where the maximum-likelihood fit stays within 2 % and 0.07.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "analyzer/CountingStatistics.h"
#include "analyzer/PeakFit.h"

namespace {

constexpr int Replicas = 3000;
constexpr int32_t Low = 100, High = 160; // 61 channels, the peak's centre +-6 sigma
// A narrow region on the peak's flanks: here the end channels, counted in G and setting B, weigh
// most, and a sigma that counts them twice is about 30 % too large (on the wide region 3 %).
constexpr int32_t NarrowLow = 126, NarrowHigh = 134;

struct Peak {
    double B0, B1; // background at Low, counts per channel
    double Height, Mu, S;

    double Expected(int32_t channel) const {
        const double d = channel - Mu;
        return B0 + B1 * (channel - Low) + Height * std::exp(-d * d / (2.0 * S * S));
    }
};

constexpr Peak ClearPeak{60.0, -0.4, 300.0, 130.3, 5.0};
constexpr Peak FaintPeak{6.0, -0.04, 60.0, 130.3, 5.0}; // 6 counts at Low down to 3.6 at High

// One figure's estimates and reported sigmas over the replicas.
struct Scatter {
    const char* Name;
    double Truth;
    std::vector<double> Estimates, Sigmas;

    double StandardDeviation() const {
        double mean = 0.0;
        for (double e : Estimates)
            mean += e;
        mean /= static_cast<double>(Estimates.size());
        double sum = 0.0;
        for (double e : Estimates)
            sum += (e - mean) * (e - mean);
        return std::sqrt(sum / static_cast<double>(Estimates.size() - 1));
    }
    // The reported sigma, averaged as a variance.
    double ReportedSigma() const {
        double sum = 0.0;
        for (double s : Sigmas)
            sum += s * s;
        return std::sqrt(sum / static_cast<double>(Sigmas.size()));
    }
    double MeanPull() const {
        double sum = 0.0;
        for (size_t k = 0; k < Estimates.size(); ++k)
            sum += (Estimates[k] - Truth) / Sigmas[k];
        return sum / static_cast<double>(Estimates.size());
    }
    void ExpectMatches() const {
        const double ratio = StandardDeviation() / ReportedSigma();
        const double pull = MeanPull();
        std::printf("%-16s SD %.4g, reported sigma %.4g, SD/sigma %.3f, mean pull %+.3f\n", Name,
                    StandardDeviation(), ReportedSigma(), ratio, pull);
        EXPECT_NEAR(ratio, 1.0, 0.10) << Name;
        EXPECT_NEAR(pull, 0.0, 0.10) << Name;
    }
};

// The fit's three figures over the replicas.
struct FitScatter {
    Scatter Mu, Fwhm, Area;
    int Failed = 0;

    explicit FitScatter(const Peak& peak)
        : Mu{"fit centroid", peak.Mu, {}, {}}, Fwhm{"fit FWHM", 2.3548 * peak.S, {}, {}},
          Area{"fit area", peak.Height * peak.S * std::sqrt(2.0 * std::numbers::pi), {}, {}} {}

    void Add(const SpectrumCounters& spectrum) {
        const std::optional<PeakFit> fit = FitPeak(spectrum, Low, High);
        if (!fit) {
            ++Failed;
            return;
        }
        Mu.Estimates.push_back(fit->Centroid);
        Mu.Sigmas.push_back(fit->CentroidSigma);
        Fwhm.Estimates.push_back(fit->Fwhm);
        Fwhm.Sigmas.push_back(fit->FwhmSigma);
        Area.Estimates.push_back(fit->Area);
        Area.Sigmas.push_back(fit->AreaSigma);
    }
    void ExpectMatches() const {
        std::printf("fits             %d of %d replicas gave none\n", Failed, Replicas);
        for (const Scatter* figure : {&Mu, &Fwhm, &Area})
            figure->ExpectMatches();
    }
};

void Resample(const Peak& peak, std::mt19937_64& random, SpectrumCounters& spectrum) {
    for (int32_t i = Low; i <= High; ++i)
        spectrum[static_cast<size_t>(i)] = std::poisson_distribution<int32_t>(peak.Expected(i))(random);
}

TEST(StatisticsMonteCarloTest, ReportedSigmasMatchTheScatterOfPoissonReplicas) {
    // The truths: the net area and the moment centroid of the expected counts (what the two
    // estimators give without noise, by their definitions: G - B, and the mean channel of what
    // lies above the line through the end channels), and the fit's own parameters.
    const Peak& peak = ClearPeak;
    double gross = 0.0;
    for (int32_t i = Low; i <= High; ++i)
        gross += peak.Expected(i);
    const double trueNet = gross - (peak.Expected(Low) + peak.Expected(High)) * (High - Low) / 2.0;
    double above = 0.0, moment = 0.0;
    for (int32_t i = Low; i <= High; ++i) {
        const double line =
            peak.Expected(Low) + (peak.Expected(High) - peak.Expected(Low)) * (i - Low) / (High - Low);
        above += peak.Expected(i) - line;
        moment += (peak.Expected(i) - line) * i;
    }
    Scatter net{"net area N", trueNet, {}, {}};
    Scatter centroid{"moment centroid", moment / above, {}, {}};
    double narrowGross = 0.0;
    for (int32_t i = NarrowLow; i <= NarrowHigh; ++i)
        narrowGross += peak.Expected(i);
    Scatter narrowNet{"narrow N",
                      narrowGross - (peak.Expected(NarrowLow) + peak.Expected(NarrowHigh)) *
                                        (NarrowHigh - NarrowLow) / 2.0,
                      {},
                      {}};
    FitScatter fit(peak);

    std::mt19937_64 random(20261216);
    SpectrumCounters spectrum{};
    for (int r = 0; r < Replicas; ++r) {
        Resample(peak, random, spectrum);
        const auto region = ComputeCountingStatistics(spectrum, RegionBounds{Low, High}, 1.0, 1.0).Region;
        ASSERT_TRUE(region && region->Centroid && region->CentroidSigma);
        net.Estimates.push_back(region->Net);
        net.Sigmas.push_back(region->NetSigma);
        centroid.Estimates.push_back(*region->Centroid);
        centroid.Sigmas.push_back(*region->CentroidSigma);
        const auto narrow =
            ComputeCountingStatistics(spectrum, RegionBounds{NarrowLow, NarrowHigh}, 1.0, 1.0).Region;
        ASSERT_TRUE(narrow);
        narrowNet.Estimates.push_back(narrow->Net);
        narrowNet.Sigmas.push_back(narrow->NetSigma);
        fit.Add(spectrum);
    }
    EXPECT_EQ(fit.Failed, 0); // a clear peak always gives a fit
    for (const Scatter* figure : {&net, &narrowNet, &centroid})
        figure->ExpectMatches();
    fit.ExpectMatches();
}

TEST(StatisticsMonteCarloTest, TheFitsSigmasHoldOnAFaintPeakWhereItsCriterionMatters) {
    FitScatter fit(FaintPeak);
    std::mt19937_64 random(20270103);
    SpectrumCounters spectrum{};
    for (int r = 0; r < Replicas; ++r) {
        Resample(FaintPeak, random, spectrum);
        fit.Add(spectrum);
    }
    // A replica whose noise hides the peak's shape may give no fit; a few in a thousand do.
    EXPECT_LT(fit.Failed, Replicas / 100);
    fit.ExpectMatches();
}

} // namespace
