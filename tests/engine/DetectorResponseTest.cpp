// The detector response: smearing, folding at 0, truncation into a channel and what is counted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "EngineTestSupport.h"
#include "engine/DetectorResponse.h"
#include "engine/DetectorType.h"

namespace {

constexpr double Offset = 120.0; // channel of zero energy
constexpr double Gain = 1200.0;  // channels per MeV

// With the resolution coefficient 0 the channel is 120 + 1200 E truncated toward zero, and only
// channels below 4095 are counted.
struct SharpCase {
    const char* Name;
    double EnergyMeV;
    int32_t Channel;
    bool Counted;
};

class SharpResponse : public ::testing::TestWithParam<SharpCase> {};

TEST_P(SharpResponse, TruncatesTheCalibratedEnergy) {
    const SharpCase& c = GetParam();
    SpectrumCounters spectrum{};
    ScriptedRandom draws{0.5, 0.0, 0.9}; // one accepted attempt, then the sign
    EXPECT_EQ(DetectorResponse(spectrum, c.EnergyMeV, 0.0, Offset, Gain), c.Channel);
    EXPECT_EQ(draws.Remaining(), 0u);
    long long total = 0;
    for (int32_t n : spectrum) {
        total += n;
    }
    EXPECT_EQ(total, c.Counted ? 1 : 0);
    if (c.Counted) {
        EXPECT_EQ(spectrum[c.Channel], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Energies, SharpResponse,
    ::testing::Values(SharpCase{"Zero", 0.0, 120, true}, SharpCase{"Cs137", 0.662, 914, true},
                      SharpCase{"Co60High", 1.33, 1716, true}, SharpCase{"MixtureTop", 2.754, 3424, true},
                      SharpCase{"LastCounted", 3.3124, 4094, true},
                      SharpCase{"FirstUncounted", 3.3125, 4095, false}, // 120 + 3975 exactly
                      SharpCase{"FarAbove", 5.0, 6120, false}),
    [](const ::testing::TestParamInfo<SharpCase>& info) { return std::string(info.param.Name); });

TEST(DetectorResponse, EnergyZeroGoesToChannel120WhateverTheDeviate) {
    SpectrumCounters spectrum{};
    ScriptedRandom draws{0.9, 0.0, 0.1}; // e = ln 10, accepted, negative sign
    EXPECT_EQ(DetectorResponse(spectrum, 0.0, 20.0, Offset, Gain), 120);
    EXPECT_EQ(spectrum[120], 1);
}

// A spectrum opened from a file may hold a channel at the counter's limit; counting into it must
// keep it there, not wrap it round to a negative count.
TEST(DetectorResponse, AFullChannelStaysFull) {
    SpectrumCounters spectrum{};
    spectrum[120] = std::numeric_limits<int32_t>::max() - 1;
    for (int i = 0; i < 3; ++i) {
        ScriptedRandom draws{0.9, 0.0, 0.1};
        EXPECT_EQ(DetectorResponse(spectrum, 0.0, 20.0, Offset, Gain), 120);
    }
    EXPECT_EQ(spectrum[120], std::numeric_limits<int32_t>::max());
}

TEST(DetectorResponse, SignDrawOfExactlyOneHalfKeepsTheDeviatePositive) {
    // u1 = 1 - e^-2 gives e of about 2; at 1 MeV with coefficient 20 one deviate is 12 channels,
    // so the smeared channel lies near 1320 + 24 for a positive and 1320 - 24 for a negative sign.
    const double u1 = 1.0 - std::exp(-2.0);
    SpectrumCounters spectrum{};
    {
        ScriptedRandom draws{u1, 0.0, 0.5};
        const int32_t channel = DetectorResponse(spectrum, 1.0, 20.0, Offset, Gain);
        EXPECT_GE(channel, 1340);
        EXPECT_LE(channel, 1348);
    }
    {
        ScriptedRandom draws{u1, 0.0, std::nextafter(0.5, 0.0)};
        const int32_t channel = DetectorResponse(spectrum, 1.0, 20.0, Offset, Gain);
        EXPECT_GE(channel, 1292);
        EXPECT_LE(channel, 1300);
    }
}

TEST(DetectorResponse, RejectsDeviatesBeyondTheEnvelopeCutAndDrawsAgain) {
    // e = 9.5 (t = 8.5) is rejected even with u2 = 0; e = 2 (t = 1, exp(-1/2) = 0.61) is
    // rejected for u2 = 0.7 and accepted for u2 = 0.6.
    const double nineAndAHalf = 1.0 - std::exp(-9.5);
    const double two = 1.0 - std::exp(-2.0);
    ScriptedRandom draws{nineAndAHalf, 0.0, two, 0.7, two, 0.6, 0.9};
    const double z = StandardNormalDeviate();
    EXPECT_EQ(draws.Remaining(), 0u);
    EXPECT_NEAR(z, 2.0, 1e-12);
}

TEST(DetectorResponse, FoldsAtZeroSoNothingFallsBelowTheOffset) {
    // 0.1 keV with the scintillator's coefficient: the spread (0.1 keV) is as wide as the
    // energy, so many smeared values are negative and folded back.
    SeedRandom(3);
    SpectrumCounters spectrum{};
    for (int n = 0; n < 100000; ++n) {
        ASSERT_GE(DetectorResponse(spectrum, 0.0001, 20.0, Offset, Gain), 120);
    }
    EXPECT_EQ(spectrum[120], 100000); // 0.1 keV +- a few tenths stays within channel 120
}

// The deviate is standard normal: over 400000 seeded draws the mean's standard deviation is
// 0.0016 and the variance's sqrt(2 / n) = 0.0022; both bounds allow 5 of them.
TEST(StandardNormalDeviate, HasMeanZeroAndVarianceOne) {
    SeedRandom(11);
    const int n = 400000;
    double sum = 0.0;
    double squares = 0.0;
    double fourth = 0.0;
    for (int i = 0; i < n; ++i) {
        const double z = StandardNormalDeviate();
        ASSERT_LT(std::fabs(z), 9.0); // the envelope cut
        sum += z;
        squares += z * z;
        fourth += z * z * z * z;
    }
    EXPECT_NEAR(sum / n, 0.0, 5.0 * std::sqrt(1.0 / n));
    EXPECT_NEAR(squares / n, 1.0, 5.0 * std::sqrt(2.0 / n));
    EXPECT_NEAR(fourth / n, 3.0, 5.0 * std::sqrt(96.0 / n)); // normal kurtosis; var(z^4) = 96
}

// The Cs-137 line: channel mean 120 + 1200 x 0.662 - 0.5 = 913.9 (truncation lowers it by half a
// channel) and standard deviation sqrt((1200 x sqrt(0.662) / 100)^2 + 1/12) = 9.768 channels
// (the resolution's 8.14 keV, widened slightly by the truncation). With 200000 seeded responses the mean's
// standard deviation is 0.022 and that of the standard deviation 0.016; 5 of each are allowed.
TEST(DetectorResponse, SpreadsTheCs137LineAsTheScintillatorsResolution) {
    SeedRandom(21);
    SpectrumCounters spectrum{};
    const int n = 200000;
    double sum = 0.0;
    double squares = 0.0;
    for (int i = 0; i < n; ++i) {
        const double channel = DetectorResponse(spectrum, 0.662, 20.0, Offset, Gain);
        sum += channel;
        squares += channel * channel;
    }
    const double mean = sum / n;
    const double sigma = std::sqrt(squares / n - mean * mean);
    const double expectedSigma = std::sqrt(std::pow(1200.0 * std::sqrt(0.662) / 100.0, 2) + 1.0 / 12.0);
    EXPECT_NEAR(mean, 913.9, 5.0 * expectedSigma / std::sqrt(n));
    EXPECT_NEAR(sigma, expectedSigma, 5.0 * expectedSigma / std::sqrt(2.0 * n));
}

// Each type's coefficient, and the type read back from every coefficient the analyzer can hold:
// 20 for the scintillator, 2 for the semiconductor, 1 while the dialog is open with it chosen.
TEST(DetectorType, CarriesItsResolutionCoefficientAndIsReadBackFromIt) {
    EXPECT_EQ(ResolutionCoefficientOf(DetectorType::Scintillator), 20.0);
    EXPECT_EQ(ResolutionCoefficientOf(DetectorType::Semiconductor), 2.0);
    const struct {
        double Coefficient;
        DetectorType Type;
    } readBack[] = {{20.0, DetectorType::Scintillator},
                    {2.0, DetectorType::Semiconductor},
                    {1.0, DetectorType::Semiconductor},
                    {std::nextafter(20.0, 0.0), DetectorType::Semiconductor}};
    for (const auto& c : readBack) {
        EXPECT_EQ(DetectorTypeOf(c.Coefficient), c.Type) << c.Coefficient;
    }
}

} // namespace
