// Whole seeded acquisitions through the transport: the shapes a student reads off the analyzer.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/PhotonHistory.h"
#include "engine/Sources.h"

namespace {

struct Acquisition {
    SourceIndex Source;
    double DistanceCm;
    double RadiusCm;
    double HalfLengthCm;
    double ResolutionCoefficient;
    int Histories;
    uint64_t Seed;
};

SpectrumCounters Acquire(const Acquisition& a) {
    StartEngineWith({a.Source}, a.Seed);
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(a.DistanceCm, a.RadiusCm, a.HalfLengthCm);
    analyzer.ResolutionCoefficient = a.ResolutionCoefficient;
    for (int n = 0; n < a.Histories; ++n) {
        TrackPhoton(analyzer);
    }
    return analyzer.Spectrum;
}

long long Sum(const SpectrumCounters& s, int first, int last) {
    return std::accumulate(s.begin() + first, s.begin() + last + 1, 0LL);
}

// With the resolution coefficient 0 every deposit of exactly E lands in channel 120 + 1200 E
// truncated, so each full-energy line and each escape peak is one channel standing far above
// the continuum around it.
struct SharpPeaks {
    const char* Name;
    Acquisition Run;
    std::vector<int> PeakChannels;
    int HighestChannel; // the highest line's channel: nothing can deposit more
};

class SharpSpectrum : public ::testing::TestWithParam<SharpPeaks> {};

TEST_P(SharpSpectrum, ShowsEachPeakAboveItsContinuumAndNothingAboveTheTopLine) {
    const SharpPeaks& c = GetParam();
    const SpectrumCounters s = Acquire(c.Run);
    EXPECT_EQ(Sum(s, 0, 119), 0);
    EXPECT_EQ(Sum(s, c.HighestChannel + 1, SpectrumChannels - 1), 0);
    EXPECT_GT(s[c.HighestChannel], 0);
    for (int peak : c.PeakChannels) {
        const double neighbours =
            static_cast<double>(Sum(s, peak - 10, peak - 1) + Sum(s, peak + 1, peak + 10)) / 20.0;
        // The weakest peak here (double escape, ~700 counts) stands on a continuum of ~20 per
        // channel: ten times the neighbours' mean is still more than 10 standard deviations
        // below the peak, so the check does not depend on the seed.
        EXPECT_GT(s[peak], 100) << "channel " << peak;
        EXPECT_GT(s[peak], 10.0 * neighbours) << "channel " << peak;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SharpSpectrum,
    ::testing::Values(SharpPeaks{"Cs137", {Cs137Source, 1.5, 3.0, 3.0, 0.0, 200000, 1}, {914}, 914},
                      SharpPeaks{"Co60", {Co60Source, 1.5, 3.0, 3.0, 0.0, 300000, 2}, {1524, 1716}, 1716},
                      // A large crystal close to the mixture: the 2.754 MeV line (channel 3424) with its
                      // single escape at 2.243 MeV (2811) and double escape at 1.732 MeV (2198), and the
                      // lines 1.368, 1.642 and 2.167 MeV.
                      SharpPeaks{"MixtureWithEscapePeaks",
                                 {UnknownSource, 1.5, 4.0, 4.0, 0.0, 500000, 3},
                                 {3424, 2811, 2198, 1761, 2090, 2720},
                                 3424}),
    [](const ::testing::TestParamInfo<SharpPeaks>& info) { return std::string(info.param.Name); });

// The Cs-137 spectrum with the scintillator's resolution, front face 1.5 cm away.
class Cs137Scintillator : public ::testing::Test {
protected:
    static void SetUpTestSuite() { spectrum_ = Acquire({Cs137Source, 1.5, 3.0, 3.0, 20.0, 500000, 1}); }
    static SpectrumCounters spectrum_;
};
SpectrumCounters Cs137Scintillator::spectrum_{};

// The photopeak: mean 913.9 (120 + 1200 x 0.662, lowered half a channel by the truncation),
// standard deviation 9.77 channels (8.14 keV). Taken over 875 to 953 (4 standard deviations
// each side); the 66000 counts there give the mean a standard deviation of 0.04 channels and
// the width one of 0.03. 5 of each are allowed.
TEST_F(Cs137Scintillator, PhotopeakSitsAtChannel914WithTheResolutionsWidth) {
    double counts = 0.0;
    double moment = 0.0;
    double square = 0.0;
    for (int c = 875; c <= 953; ++c) {
        counts += spectrum_[c];
        moment += spectrum_[c] * static_cast<double>(c);
        square += spectrum_[c] * static_cast<double>(c) * c;
    }
    ASSERT_GT(counts, 50000.0);
    const double mean = moment / counts;
    const double sigma = std::sqrt(square / counts - mean * mean);
    const double expectedSigma = std::sqrt(std::pow(1200.0 * std::sqrt(0.662) / 100.0, 2) + 1.0 / 12.0);
    EXPECT_NEAR(mean, 913.9, 5.0 * expectedSigma / std::sqrt(counts));
    EXPECT_NEAR(sigma, expectedSigma, 5.0 * expectedSigma / std::sqrt(2.0 * counts));
}

TEST_F(Cs137Scintillator, HasNoCountsBelowTheOffsetOrAboveTheSmearedLine) {
    EXPECT_EQ(Sum(spectrum_, 0, 119), 0);
    // The deviate is cut at 9: no deposit of 0.662 MeV can go beyond channel 1002.
    EXPECT_EQ(Sum(spectrum_, 1003, SpectrumChannels - 1), 0);
}

TEST_F(Cs137Scintillator, HasAComptonContinuumBelowTheEdgeAndAValleyBeforeThePeak) {
    // Single Compton scattering leaves at most 0.478 MeV (the Compton edge, channel 694).
    const long long photopeak = Sum(spectrum_, 875, 953);
    const long long continuum = Sum(spectrum_, 120, 694);
    const long long valley = Sum(spectrum_, 800, 860);
    EXPECT_GT(continuum, photopeak / 3);
    EXPECT_LT(valley, photopeak / 100);
    // The continuum rises towards the edge, as the Klein-Nishina distribution does at 0.662 MeV.
    EXPECT_GT(Sum(spectrum_, 660, 694), Sum(spectrum_, 400, 434));
}

} // namespace
