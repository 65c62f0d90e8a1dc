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
// but not for a biased criterion (a fit weighted by the data's own counts pulls the area down by
// about a count per channel, 60 counts here, over half a sigma).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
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
constexpr double B0 = 60.0, B1 = -0.4;   // background at Low, counts per channel
constexpr double Height = 300.0, Mu = 130.3, S = 5.0;

double Expected(int32_t channel) {
    const double d = channel - Mu;
    return B0 + B1 * (channel - Low) + Height * std::exp(-d * d / (2.0 * S * S));
}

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
};

TEST(StatisticsMonteCarloTest, ReportedSigmasMatchTheScatterOfPoissonReplicas) {
    // The truths: the net area and the moment centroid of the expected counts (what the two
    // estimators give without noise, by their definitions: G - B, and the mean channel of what
    // lies above the line through the end channels), and the fit's own parameters.
    double gross = 0.0;
    for (int32_t i = Low; i <= High; ++i)
        gross += Expected(i);
    const double trueNet = gross - (Expected(Low) + Expected(High)) * (High - Low) / 2.0;
    double above = 0.0, moment = 0.0;
    for (int32_t i = Low; i <= High; ++i) {
        const double line = Expected(Low) + (Expected(High) - Expected(Low)) * (i - Low) / (High - Low);
        above += Expected(i) - line;
        moment += (Expected(i) - line) * i;
    }
    Scatter net{"net area N", trueNet, {}, {}};
    Scatter centroid{"moment centroid", moment / above, {}, {}};
    double narrowGross = 0.0;
    for (int32_t i = NarrowLow; i <= NarrowHigh; ++i)
        narrowGross += Expected(i);
    Scatter narrowNet{"narrow N", narrowGross - (Expected(NarrowLow) + Expected(NarrowHigh)) * (NarrowHigh - NarrowLow) / 2.0,
                      {}, {}};
    Scatter mu{"fit centroid", Mu, {}, {}};
    Scatter fwhm{"fit FWHM", 2.3548 * S, {}, {}};
    Scatter area{"fit area", Height * S * std::sqrt(2.0 * std::numbers::pi), {}, {}};

    std::mt19937_64 random(20261216);
    SpectrumCounters spectrum{};
    int failedFits = 0;
    for (int r = 0; r < Replicas; ++r) {
        for (int32_t i = Low; i <= High; ++i)
            spectrum[static_cast<size_t>(i)] = std::poisson_distribution<int32_t>(Expected(i))(random);
        const auto region = ComputeCountingStatistics(spectrum, RegionBounds{Low, High}, 1.0, 1.0).Region;
        ASSERT_TRUE(region && region->Centroid && region->CentroidSigma);
        net.Estimates.push_back(region->Net);
        net.Sigmas.push_back(region->NetSigma);
        centroid.Estimates.push_back(*region->Centroid);
        centroid.Sigmas.push_back(*region->CentroidSigma);
        const auto narrow = ComputeCountingStatistics(spectrum, RegionBounds{NarrowLow, NarrowHigh}, 1.0, 1.0).Region;
        ASSERT_TRUE(narrow);
        narrowNet.Estimates.push_back(narrow->Net);
        narrowNet.Sigmas.push_back(narrow->NetSigma);
        const std::optional<PeakFit> fit = FitPeak(spectrum, Low, High);
        if (!fit) {
            ++failedFits;
            continue;
        }
        mu.Estimates.push_back(fit->Centroid);
        mu.Sigmas.push_back(fit->CentroidSigma);
        fwhm.Estimates.push_back(fit->Fwhm);
        fwhm.Sigmas.push_back(fit->FwhmSigma);
        area.Estimates.push_back(fit->Area);
        area.Sigmas.push_back(fit->AreaSigma);
    }
    EXPECT_EQ(failedFits, 0); // a clear peak always gives a fit

    for (const Scatter* figure : {&net, &narrowNet, &centroid, &mu, &fwhm, &area}) {
        const double ratio = figure->StandardDeviation() / figure->ReportedSigma();
        const double pull = figure->MeanPull();
        std::printf("%-16s SD %.4g, reported sigma %.4g, SD/sigma %.3f, mean pull %+.3f\n", figure->Name,
                    figure->StandardDeviation(), figure->ReportedSigma(), ratio, pull);
        EXPECT_NEAR(ratio, 1.0, 0.10) << figure->Name;
        EXPECT_NEAR(pull, 0.0, 0.10) << figure->Name;
    }
}

} // namespace
