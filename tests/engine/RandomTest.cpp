// The engine's uniform generator: seeding, range, and the scripted replay tests rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Random.h"

namespace {

std::vector<double> Draw(int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(UniformRandom());
    }
    return values;
}

TEST(UniformRandom, RepeatsItsSequenceForTheSameSeed) {
    SeedRandom(42);
    const std::vector<double> first = Draw(1000);
    SeedRandom(42);
    EXPECT_EQ(Draw(1000), first);
    SeedRandom(43);
    EXPECT_NE(Draw(1000), first);
}

TEST(UniformRandom, SeedZeroIsAValidSeed) {
    SeedRandom(0);
    const std::vector<double> values = Draw(100);
    EXPECT_NE(values.front(), values.back());
}

// Values stay in [0, 1). With 1000000 draws the mean's standard deviation is
// sqrt(1/12 / n) = 0.00029 and each tenth's share has one of 0.0003; 5 of each are allowed.
TEST(UniformRandom, FillsTheUnitIntervalEvenly) {
    SeedRandom(2026);
    const int n = 1000000;
    std::vector<int> tenths(10, 0);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double u = UniformRandom();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        sum += u;
        ++tenths[static_cast<int>(u * 10.0)];
    }
    EXPECT_NEAR(sum / n, 0.5, 5.0 * std::sqrt(1.0 / 12.0 / n));
    for (int t = 0; t < 10; ++t) {
        EXPECT_NEAR(tenths[t] / static_cast<double>(n), 0.1, 5.0 * std::sqrt(0.09 / n)) << t;
    }
}

TEST(ScriptedRandom, ReplaysExactValuesThenTheGeneratorGoesOnUntouched) {
    SeedRandom(7);
    const std::vector<double> generated = Draw(2);
    SeedRandom(7);
    EXPECT_EQ(UniformRandom(), generated[0]);
    {
        ScriptedRandom script{0.25, 0.0, std::nextafter(1.0, 0.0)};
        EXPECT_EQ(script.Remaining(), 3u);
        EXPECT_EQ(UniformRandom(), 0.25);
        EXPECT_EQ(UniformRandom(), 0.0);
        EXPECT_EQ(script.Used(), 2u);
        EXPECT_EQ(UniformRandom(), std::nextafter(1.0, 0.0));
        EXPECT_EQ(script.Remaining(), 0u);
    }
    EXPECT_EQ(UniformRandom(), generated[1]);
}

TEST(ScriptedRandom, InnerScriptWinsUntilItEnds) {
    ScriptedRandom outer{0.1, 0.2};
    EXPECT_EQ(UniformRandom(), 0.1);
    {
        ScriptedRandom inner{0.9};
        EXPECT_EQ(UniformRandom(), 0.9);
    }
    EXPECT_EQ(UniformRandom(), 0.2);
}

TEST(ScriptedRandomDeathTest, DrawingPastTheEndAborts) {
    EXPECT_DEATH(
        {
            ScriptedRandom script{0.5};
            UniformRandom();
            UniformRandom();
        },
        "past the end of the script");
}

TEST(ScriptedRandomDeathTest, RefusesValuesOutsideTheUnitInterval) {
    EXPECT_DEATH({ ScriptedRandom script{1.0}; }, "outside");
}

} // namespace
