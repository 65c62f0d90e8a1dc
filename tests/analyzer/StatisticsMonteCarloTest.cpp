// Do the reported uncertainties describe the real scatter, and is a fit shown exactly when there
// is a peak? Each case is a fixed spectrum resampled with Poisson noise a few thousand times, from
// a fixed seed; the classroom's cases: a clean peak with nothing under it, a narrow
// semiconductor peak, a peak cut on one flank, a faint peak, regions without a peak, a peak on a
// steep background, a few counts a channel. For the net area, the moment centroid and the fit's centroid,
// FWHM and area, the standard deviation of the estimates over the replicas must match the sigma each replica
// reports, and the pulls (estimate - truth) / sigma must centre on zero. A fit must be shown for
// nearly every replica of a clean peak, never narrower than half the true width, for at most one
// region in twenty without a peak, and every refusal must say why.
//
// The spectra fill whole channels, as the analyzer does: a channel's expected count is the line
// there plus the Gaussian's counts over the channel's width.
//
// Tolerances: with M = 2000 replicas the sample standard deviation has a relative standard error
// of 1 / sqrt(2 (M - 1)) = 1.6 %, so the 10 % band on SD / sigma is six standard errors wide; what
// it catches is a formula that leaves out a term (the end channels counted twice in the net
// area's sigma, the background line's noise in the centroid's). The mean pull has a standard error
// of 1 / sqrt(M) = 0.022; the band of +-0.1 is 4.5 of them, room for the O(1/N) bias of a ratio
// and for a sigma estimated from the same counts as its figure. The faint peak and the steep
// background, where the fit's figures are least Gaussian, and the peak cut on one flank have 15 %
// and +-0.25.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "statistics/CountingStatistics.h"
#include "statistics/PeakFit.h"

namespace {

constexpr int Replicas = 2000;
constexpr int32_t Margin = 2; // channels resampled beyond either end of the region
constexpr size_t FewestToMeasure = 200;

double NormalBelow(double z) {
    return 0.5 * std::erfc(-z / std::numbers::sqrt2);
}

struct Spectrum {
    double B0, B1;      // background at Low, counts per channel
    double Area, Mu, S; // the peak (none for an area of 0)
    int32_t Low, High;  // the region

    double Expected(int32_t channel) const {
        const double line = B0 + B1 * (channel - Low);
        if (Area == 0.0)
            return line;
        return line + Area * (NormalBelow((channel + 0.5 - Mu) / S) - NormalBelow((channel - 0.5 - Mu) / S));
    }
};

// One figure's estimates and reported sigmas over the replicas.
struct Scatter {
    std::string Name;
    double Truth = 0;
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
    double PullSpread() const {
        const double mean = MeanPull();
        double sum = 0.0;
        for (size_t k = 0; k < Estimates.size(); ++k) {
            const double pull = (Estimates[k] - Truth) / Sigmas[k];
            sum += (pull - mean) * (pull - mean);
        }
        return std::sqrt(sum / static_cast<double>(Estimates.size() - 1));
    }
    double MeanPull() const {
        double sum = 0.0;
        for (size_t k = 0; k < Estimates.size(); ++k)
            sum += (Estimates[k] - Truth) / Sigmas[k];
        return sum / static_cast<double>(Estimates.size());
    }
    // A figure shown in too few replicas for its scatter to be measured (the moment centroid of a
    // peak cut by the region's end, whose net area is rarely three sigmas above zero) is named
    // and left out.
    void ExpectMatches(const std::string& where, double ratioTolerance, double pullTolerance) const {
        if (Estimates.size() < FewestToMeasure) {
            std::printf("%-16s %-16s shown in %zu replicas only\n", where.c_str(), Name.c_str(),
                        Estimates.size());
            return;
        }
        const double ratio = StandardDeviation() / ReportedSigma();
        const double pull = MeanPull();
        std::printf(
            "%-16s %-16s SD %.4g, reported sigma %.4g, SD/sigma %.3f, pull SD %.3f, mean pull %+.3f (%zu)\n",
            where.c_str(), Name.c_str(), StandardDeviation(), ReportedSigma(), ratio, PullSpread(), pull,
            Estimates.size());
        EXPECT_NEAR(ratio, 1.0, ratioTolerance) << where << ", " << Name;
        EXPECT_NEAR(pull, 0.0, pullTolerance) << where << ", " << Name;
    }
};

struct MonteCarloCase {
    const char* Name;
    Spectrum Truth;
    uint64_t Seed;
    double RatioTolerance, PullTolerance;
    double LeastShown, MostShown; // the share of replicas that show a fit
    // A narrower region on the peak's flanks, whose end channels weigh most in the net area.
    int32_t NarrowLow = 0, NarrowHigh = 0;
};

// The truths of the region figures: what their estimators give on the expected counts, by their
// definitions (G - B, and the mean channel of what lies above the line through the end channels).
double TrueNet(const Spectrum& s, int32_t low, int32_t high) {
    double gross = 0.0;
    for (int32_t i = low; i <= high; ++i)
        gross += s.Expected(i);
    return gross - (s.Expected(low) + s.Expected(high)) * (high - low) / 2.0;
}

double TrueMomentCentroid(const Spectrum& s) {
    double above = 0.0, moment = 0.0;
    for (int32_t i = s.Low; i <= s.High; ++i) {
        const double line =
            s.Expected(s.Low) + (s.Expected(s.High) - s.Expected(s.Low)) * (i - s.Low) / (s.High - s.Low);
        above += s.Expected(i) - line;
        moment += (s.Expected(i) - line) * i;
    }
    return moment / above;
}

class StatisticsMonteCarloTest : public testing::TestWithParam<MonteCarloCase> {};

TEST_P(StatisticsMonteCarloTest, ReportedSigmasMatchTheScatterAndFitsAreShownOnlyForPeaks) {
    const MonteCarloCase& c = GetParam();
    const Spectrum& truth = c.Truth;
    const bool hasPeak = truth.Area > 0.0;
    Scatter net{"net area N", TrueNet(truth, truth.Low, truth.High), {}, {}};
    Scatter narrowNet{"narrow N", TrueNet(truth, c.NarrowLow, c.NarrowHigh), {}, {}};
    Scatter centroid{"moment centroid", hasPeak ? TrueMomentCentroid(truth) : 0.0, {}, {}};
    Scatter fitMu{"fit centroid", truth.Mu, {}, {}};
    Scatter fitFwhm{"fit FWHM", FwhmPerSigma * truth.S, {}, {}};
    Scatter fitArea{"fit area", truth.Area, {}, {}};
    int shown = 0;
    std::map<FitRefusal, int> refusals;
    double narrowest = INFINITY;

    std::mt19937_64 random(c.Seed);
    SpectrumCounters spectrum{};
    for (int r = 0; r < Replicas; ++r) {
        // The region and its neighbours: the end channels' means are read with theirs.
        for (int32_t i = truth.Low - Margin; i <= truth.High + Margin; ++i)
            spectrum[static_cast<size_t>(i)] = std::poisson_distribution<int32_t>(truth.Expected(i))(random);
        const auto region =
            ComputeCountingStatistics(spectrum, RegionBounds{truth.Low, truth.High}, 1.0, 1.0).Region;
        ASSERT_TRUE(region);
        net.Estimates.push_back(region->Net);
        net.Sigmas.push_back(region->NetSigma);
        if (region->Centroid && region->CentroidSigma) {
            centroid.Estimates.push_back(*region->Centroid);
            centroid.Sigmas.push_back(*region->CentroidSigma);
        }
        if (c.NarrowHigh > c.NarrowLow) {
            const auto narrow =
                ComputeCountingStatistics(spectrum, RegionBounds{c.NarrowLow, c.NarrowHigh}, 1.0, 1.0).Region;
            ASSERT_TRUE(narrow);
            narrowNet.Estimates.push_back(narrow->Net);
            narrowNet.Sigmas.push_back(narrow->NetSigma);
        }
        const PeakFitOutcome outcome = FitPeakOutcome(spectrum, truth.Low, truth.High);
        ASSERT_NE(outcome.Fit.has_value(), outcome.Refusal.has_value()) << "replica " << r;
        if (!outcome.Fit) {
            ++refusals[*outcome.Refusal];
            continue;
        }
        ++shown;
        const PeakFit& fit = *outcome.Fit;
        narrowest = std::min(narrowest, fit.Fwhm);
        fitMu.Estimates.push_back(fit.Centroid);
        fitMu.Sigmas.push_back(fit.CentroidSigma);
        fitFwhm.Estimates.push_back(fit.Fwhm);
        fitFwhm.Sigmas.push_back(fit.FwhmSigma);
        fitArea.Estimates.push_back(fit.Area);
        fitArea.Sigmas.push_back(fit.AreaSigma);
    }

    const double shownShare = static_cast<double>(shown) / Replicas;
    std::printf("%-16s fit shown in %.2f %% of %d replicas, narrowest FWHM %.3g; refused:", c.Name,
                100.0 * shownShare, Replicas, narrowest);
    for (const auto& [reason, count] : refusals)
        std::printf(" %d (%s)", count, std::string(FitRefusalEnglish(reason)).c_str());
    std::printf("\n");
    EXPECT_GE(shownShare, c.LeastShown) << c.Name;
    EXPECT_LE(shownShare, c.MostShown) << c.Name;

    // The net area is a figure of every region, with a peak or not.
    net.ExpectMatches(c.Name, c.RatioTolerance, c.PullTolerance);
    if (c.NarrowHigh > c.NarrowLow)
        narrowNet.ExpectMatches(c.Name, c.RatioTolerance, c.PullTolerance);
    if (!hasPeak)
        return; // a centroid or a width of nothing has no truth to hold them to
    centroid.ExpectMatches(c.Name, c.RatioTolerance, c.PullTolerance);
    EXPECT_GE(narrowest, fitFwhm.Truth / 2.0) << c.Name;
    for (const Scatter* figure : {&fitMu, &fitFwhm, &fitArea})
        figure->ExpectMatches(c.Name, c.RatioTolerance, c.PullTolerance);
}

// NaI: s = 9.77 channels (FWHM 23), the scintillator's photopeak of Cs-137; the semiconductor's
// s = 0.976 (FWHM 2.3).
INSTANTIATE_TEST_SUITE_P(
    Classroom, StatisticsMonteCarloTest,
    testing::Values(
        // Cs-137 alone: nothing under its photopeak, 3,700 counts, a region five times its FWHM.
        MonteCarloCase{
            "CleanNaI", {0.0, 0.0, 3700.0, 500.3, 9.77, 443, 557}, 20270201, 0.10, 0.10, 0.99, 1.0},
        // The same peak in a region that ends half a FWHM past its centre: cut on one flank. Its
        // right end lies on the peak, where the line is free to rise but not to fall below zero,
        // the truth: the figures lean by a tenth of their sigmas, so the wider band.
        MonteCarloCase{
            "CutOnOneFlank", {0.0, 0.0, 3700.0, 540.3, 9.77, 470, 545}, 20270209, 0.15, 0.25, 0.99, 1.0},
        // The semiconductor's narrow peak, nothing under it either.
        MonteCarloCase{"CleanSemiconductor",
                       {0.0, 0.0, 3000.0, 500.3, 0.976, 490, 510},
                       20270202,
                       0.10,
                       0.10,
                       0.99,
                       1.0},
        // 500 counts on 50 a channel.
        MonteCarloCase{
            "FaintPeak", {50.0, 0.0, 500.0, 130.3, 5.0, 100, 160}, 20270203, 0.15, 0.25, 0.95, 1.0},
        // Regions without a peak: flat, and a falling continuum.
        MonteCarloCase{"FlatNoPeak", {50.0, 0.0, 0.0, 0.0, 1.0, 465, 535}, 20270204, 0.10, 0.10, 0.0, 0.05},
        MonteCarloCase{
            "SlopeNoPeak", {200.0, -1.6, 0.0, 0.0, 1.0, 465, 535}, 20270205, 0.10, 0.10, 0.0, 0.05},
        // A peak on a background falling from 600 to 200 across the region.
        MonteCarloCase{
            "SteepBackground", {600.0, -5.0, 5000.0, 500.3, 9.77, 460, 540}, 20270206, 0.15, 0.25, 0.95, 1.0},
        // A few counts a channel: a peak of 20 at its top on 1 a channel, whose end channels
        // often read 0.
        MonteCarloCase{
            "VeryLowCounts", {1.0, 0.0, 490.0, 500.3, 9.77, 465, 535}, 20270207, 0.10, 0.10, 0.95, 1.0},
        // A clear peak on a sloping background (36 to 360 counts a channel), with a narrow region
        // on its flanks: there the end channels, counted in G and setting B, weigh most, and a
        // sigma that counted them twice was 30 % too large (on the wide region 3 %).
        MonteCarloCase{"ClearPeak",
                       {60.0, -0.4, 300.0 * 5.0 * 2.5066283, 130.3, 5.0, 100, 160},
                       20261216,
                       0.10,
                       0.10,
                       1.0,
                       1.0,
                       126,
                       134},
        // A few counts a channel in its tails, where the fit's criterion matters: weights 1 / y_i
        // gave an FWHM scatter 15 % above its reported sigma here.
        MonteCarloCase{"FewCountsInTheTails",
                       {6.0, -0.04, 60.0 * 5.0 * 2.5066283, 130.3, 5.0, 100, 160},
                       20270103,
                       0.10,
                       0.10,
                       0.99,
                       1.0}),
    [](const testing::TestParamInfo<MonteCarloCase>& info) { return std::string(info.param.Name); });

// The faint peak that single starts took for a spike: 300 counts of FWHM 23 on 50 a channel.
// Where one start found fits of one to three channels in a quarter of the replicas, a shown fit
// narrower than half the true width is now rare (such fits are the likelihood's own maximum
// there: the noise makes the counts look like a narrower peak), and the peak is shown in most.
TEST(StatisticsMonteCarloTest, AFaintBroadPeakIsRarelyTakenForANarrowOne) {
    const Spectrum faint{50.0, 0.0, 300.0, 500.3, 9.77, 465, 535};
    std::mt19937_64 random(20270208);
    SpectrumCounters spectrum{};
    int shown = 0, narrow = 0;
    for (int r = 0; r < Replicas; ++r) {
        for (int32_t i = faint.Low; i <= faint.High; ++i)
            spectrum[static_cast<size_t>(i)] = std::poisson_distribution<int32_t>(faint.Expected(i))(random);
        const std::optional<PeakFit> fit = FitPeak(spectrum, faint.Low, faint.High);
        shown += fit ? 1 : 0;
        narrow += fit && fit->Fwhm < FwhmPerSigma * faint.S / 2.0 ? 1 : 0;
    }
    std::printf(
        "faint NaI peak of 300 counts: shown in %.1f %%, narrower than half its FWHM in %.1f %% of those\n",
        100.0 * shown / Replicas, 100.0 * narrow / shown);
    EXPECT_GT(shown, Replicas * 8 / 10);
    EXPECT_LT(narrow, shown / 20);
}

} // namespace
