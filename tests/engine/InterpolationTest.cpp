// InterpolateCoefficients at the energies the transport relies on, and the fast interval search
// against the plain upward search that defines it.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/InteractionData.h"
#include "engine/Random.h"

namespace {

class Interpolation : public ::testing::Test {
protected:
    void SetUp() override { BuildWorkingTable(); }
};

// Expected values worked out by hand from the printed rows: lower + (upper - lower) * f.
struct HandWorkedPoint {
    const char* Name;
    double EnergyMeV;
    int Interval;
    double Incoherent;
    double Photoelectric;
    double Pair;
};

class InterpolationAt : public Interpolation, public ::testing::WithParamInterface<HandWorkedPoint> {};

TEST_P(InterpolationAt, FollowsTheLineThroughTheIntervalRows) {
    const HandWorkedPoint& point = GetParam();
    EXPECT_EQ(FindInterval(point.EnergyMeV), point.Interval);
    const InteractionCoefficients k = InterpolateCoefficients(point.EnergyMeV);
    const double tolerance = 1e-12 * (1.0 + std::fabs(point.Photoelectric));
    EXPECT_NEAR(k.Incoherent, point.Incoherent, 1e-12);
    EXPECT_NEAR(k.Photoelectric, point.Photoelectric, tolerance);
    EXPECT_NEAR(k.Pair, point.Pair, 1e-12);
    EXPECT_EQ(k.Total, (k.Incoherent + k.Photoelectric) + k.Pair);
}

INSTANTIATE_TEST_SUITE_P(
    Energies, InterpolationAt,
    ::testing::Values(
        // f = 0.31 between 0.6 and 0.8 MeV.
        HandWorkedPoint{"Cs137Line", 0.662, 37, 0.0682 - 0.0081 * 0.31, 0.0108 - 0.00521 * 0.31, 0.0},
        // f = 0.32 between 1.25 and 1.5 MeV; row 41 already holds a pair value.
        HandWorkedPoint{"Co60Line", 1.33, 41, 0.0485 - 0.0044 * 0.32, 0.00224 - 0.00064 * 0.32,
                        0.000163 + 0.000596 * 0.32},
        // f = 0.71 / 0.956 between 2.044 and 3 MeV; row 45's pair is 0.00652 + 1.04e-5.
        HandWorkedPoint{"MixtureTopLine", 2.754, 44, 0.0372 - 0.0076 * (0.71 / 0.956),
                        0.000942 - 0.000424 * (0.71 / 0.956), 0.00275 + 0.0037804 * (0.71 / 0.956)},
        // f = 0 on a row of its own.
        HandWorkedPoint{"FirstRow", 0.001, 0, 0.00592, 7790.0, 0.0},
        // f = -0.001 / 0.000035 = -28.57: extrapolated along rows 0 and 1, incoherent below 0.
        HandWorkedPoint{"ZeroEnergy", 0.0, 0, 0.00592 - 0.00032 * (0.001 / 0.000035),
                        7790.0 + 540.0 * (0.001 / 0.000035), 0.0},
        // At the K edge: the interval ends at the first of the two rows, the values below the edge.
        HandWorkedPoint{"IodineKEdge", 0.03317, 24, 0.109, 4.97, 0.0},
        // Five rows at 0.001072 MeV: the first of them.
        HandWorkedPoint{"LEdgeFiveRows", 0.001072, 1, 0.00659, 6740.0, 0.0}),
    [](const ::testing::TestParamInfo<HandWorkedPoint>& info) { return std::string(info.param.Name); });

TEST_F(Interpolation, GivesRowFortyExactlyAtThePairThreshold) {
    const InteractionCoefficients k = InterpolateCoefficients(1.022);
    EXPECT_EQ(k.Incoherent, 0.0536);
    EXPECT_EQ(k.Photoelectric, 0.00332);
    EXPECT_EQ(k.Pair, 0.0);
    EXPECT_EQ(k.Total, 0.0536 + 0.00332);
}

TEST_F(Interpolation, JustAboveAnEdgeStartsFromTheLastRepeatedRow) {
    const double aboveK = std::nextafter(0.03317, 1.0);
    EXPECT_EQ(FindInterval(aboveK), 26);
    EXPECT_NEAR(InterpolateCoefficients(aboveK).Photoelectric, 29.8, 1e-9);

    const double aboveL = std::nextafter(0.001072, 1.0);
    EXPECT_EQ(FindInterval(aboveL), 6);
    EXPECT_NEAR(InterpolateCoefficients(aboveL).Photoelectric, 7920.0, 1e-6);
}

TEST_F(Interpolation, PairIsZeroUpToThePairThresholdAndPositiveAbove) {
    for (double e = 0.0; e <= 1.022; e += 0.001) {
        ASSERT_EQ(InterpolateCoefficients(e).Pair, 0.0) << e << " MeV";
    }
    EXPECT_EQ(InterpolateCoefficients(1.022).Pair, 0.0);
    EXPECT_GT(InterpolateCoefficients(std::nextafter(1.022, 2.0)).Pair, 0.0);
}

TEST_F(Interpolation, HoldsTheLastRowAboveTheTable) {
    for (double e : {100000.0, std::nextafter(100000.0, 1e9), 1e7}) {
        const InteractionCoefficients k = InterpolateCoefficients(e);
        EXPECT_NEAR(k.Incoherent, 4.59e-6, 1e-18) << e;
        EXPECT_NEAR(k.Photoelectric, 8.82e-9, 1e-20) << e;
        EXPECT_NEAR(k.Pair, 0.0791 + 0.00208, 1e-15) << e;
        EXPECT_TRUE(std::isfinite(k.Total)) << e;
    }
}

// Every table energy, the midpoints between rows and the neighbouring doubles on both sides,
// the edges of the search's buckets, the far ends and a seeded sweep over the whole range: the fast search
// finds the interval the upward search from row 0 finds.
TEST_F(Interpolation, FastSearchFindsTheSameIntervalAsTheUpwardSearch) {
    std::vector<double> energies{0.0,
                                 -1.0,
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::denorm_min(),
                                 1e300};
    for (int r = 0; r < WorkingRows; ++r) {
        const double e = WorkingTable[r].Energy;
        energies.insert(energies.end(), {e, std::nextafter(e, 0.0), std::nextafter(e, 1e300)});
        if (r + 1 < WorkingRows) {
            energies.push_back((e + WorkingTable[r + 1].Energy) / 2.0);
        }
    }
    // Both sides of every boundary of the search's energy buckets.
    for (uint64_t key = interaction_lookup::FirstKey - 1; key <= interaction_lookup::LastKey + 1; ++key) {
        const double lowest = std::bit_cast<double>(key << interaction_lookup::KeyShift);
        energies.insert(energies.end(), {lowest, std::nextafter(lowest, 0.0)});
    }
    SeedRandom(20261215);
    for (int n = 0; n < 200000; ++n) {
        energies.push_back(std::pow(10.0, -4.0 + 10.0 * UniformRandom())); // 1e-4 to 1e6 MeV
    }
    for (double e : energies) {
        ASSERT_EQ(FindInterval(e), FindIntervalLinear(e)) << "at " << e << " MeV";
    }
}

} // namespace
