// The engine's uniform generator: seeding, range, and the scripted replay tests rely on.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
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

namespace {

std::vector<double> DrawFrom(RandomGenerator& generator, int n) {
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        values.push_back(UniformRandom(generator));
    }
    return values;
}

// A generator of its own draws the same sequence as ProcessRandom for the same seed, and neither
// disturbs the other when their draws interleave.
TEST(RandomGenerator, OwnGeneratorsAreIndependentOfTheProcessWideOne) {
    SeedRandom(31);
    const std::vector<double> alone = Draw(6);
    SeedRandom(31);
    RandomGenerator own{};
    SeedRandom(own, 31);
    std::vector<double> processDraws;
    std::vector<double> ownDraws;
    for (int i = 0; i < 6; ++i) {
        processDraws.push_back(UniformRandom());
        ownDraws.push_back(UniformRandom(own));
        UniformRandom(own); // the own generator runs ahead; ProcessRandom must not notice
    }
    EXPECT_EQ(processDraws, alone);
    EXPECT_EQ(ownDraws[0], alone[0]);
    EXPECT_EQ(ownDraws[1], alone[2]);
}

TEST(RandomGenerator, ScriptOfANamedGeneratorLeavesProcessRandomAlone) {
    SeedRandom(8);
    const double next = Draw(1).front();
    SeedRandom(8);
    RandomGenerator own{};
    SeedRandom(own, 1);
    ScriptedRandom script(own, {0.75});
    EXPECT_EQ(UniformRandom(), next);
    EXPECT_EQ(UniformRandom(own), 0.75);
    EXPECT_EQ(script.Remaining(), 0u);
}

// Block k's numbers depend on the run's seed and k only: seeding a block again, in any order
// and on any generator object, replays it; other blocks and other seeds differ.
TEST(SeedBlock, ReplaysABlockFromTheRunSeedAndItsIndexAlone) {
    RandomGenerator a{};
    RandomGenerator b{};
    SeedBlock(a, 1234, 7);
    const std::vector<double> block7 = DrawFrom(a, 100);
    SeedBlock(b, 1234, 8);
    const std::vector<double> block8 = DrawFrom(b, 100);
    SeedBlock(b, 1234, 7);
    EXPECT_EQ(DrawFrom(b, 100), block7);
    EXPECT_NE(block8, block7);
    SeedBlock(a, 1235, 7);
    EXPECT_NE(DrawFrom(a, 100), block7);
    SeedBlock(a, 1234, 0);
    EXPECT_NE(DrawFrom(a, 100), block7);
}

// Neighbouring blocks of neighbouring seeds start from distinct states, none all zero
// (which xoshiro256** could never leave).
TEST(SeedBlock, GivesEveryNearbyBlockAndSeedAStateOfItsOwn) {
    std::set<std::array<uint64_t, 4>> states;
    for (uint64_t seed = 0; seed < 8; ++seed) {
        for (uint64_t block = 0; block < 256; ++block) {
            RandomGenerator g{};
            SeedBlock(g, seed, block);
            const std::array<uint64_t, 4> state{g.Word[0], g.Word[1], g.Word[2], g.Word[3]};
            EXPECT_NE(state, (std::array<uint64_t, 4>{})) << seed << " " << block;
            states.insert(state);
        }
    }
    EXPECT_EQ(states.size(), 8u * 256u);
}

// Known answers: every batch spectrum of a seed depends on these states, so a change of the
// seeding must show here and not silently in every spectrum. The values were worked out apart
// from this code, from the published splitmix64 and xoshiro256** (seed 0, block 0 is splitmix64
// started from 0, whose first output 0xe220a8397b1dcdaf is the published reference value); the
// draws are the first two numbers k / 2^53.
struct SeedBlockAnswer {
    const char* Name;
    uint64_t Seed;
    uint64_t Block;
    std::array<uint64_t, 4> State;
    std::array<uint64_t, 2> Draws; // k of k / 2^53
};

class SeedBlockKnownAnswer : public ::testing::TestWithParam<SeedBlockAnswer> {};

TEST_P(SeedBlockKnownAnswer, GivesThePinnedStateAndDraws) {
    const SeedBlockAnswer& answer = GetParam();
    RandomGenerator g{};
    SeedBlock(g, answer.Seed, answer.Block);
    EXPECT_EQ((std::array<uint64_t, 4>{g.Word[0], g.Word[1], g.Word[2], g.Word[3]}), answer.State);
    for (const uint64_t k : answer.Draws) {
        EXPECT_EQ(UniformRandom(g), static_cast<double>(k) * 0x1.0p-53);
    }
}

INSTANTIATE_TEST_SUITE_P(Pinned, SeedBlockKnownAnswer,
                         ::testing::Values(SeedBlockAnswer{"SeedZeroBlockZero",
                                                           0,
                                                           0,
                                                           {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL,
                                                            0x06c45d188009454fULL, 0xf88bb8a8724c81ecULL},
                                                           {0x133d8be6d96ebeULL, 0x17edc3ef092ac8ULL}},
                                           SeedBlockAnswer{"Seed42BlockZero",
                                                           42,
                                                           0,
                                                           {0x989b3f130a063869ULL, 0x290db4bf2570ded7ULL,
                                                            0x2a990be63a01b2d5ULL, 0x0c4b6b24ef01890eULL},
                                                           {0x168c59994d72bdULL, 0x1b98d05c5f9d6cULL}},
                                           SeedBlockAnswer{"Seed42BlockOne",
                                                           42,
                                                           1,
                                                           {0xfb16a06e52ec10a7ULL, 0x3c30fc5fd50692c3ULL,
                                                            0x4782c4b4c4fdf7c9ULL, 0x272404a0a3926552ULL},
                                                           {0x09c5cd87227cc4ULL, 0x0eecf6ccb1faf6ULL}},
                                           SeedBlockAnswer{"Seed42BlockAMillion",
                                                           42,
                                                           1000000,
                                                           {0x77aa2fcee3f3c728ULL, 0x562196df159b409fULL,
                                                            0xf14bff9209d099daULL, 0x169449d5384b252cULL},
                                                           {0x1e78536cc4a5bfULL, 0x1cc6533f35d592ULL}},
                                           SeedBlockAnswer{"LargestSeedBlockTwoToThe44",
                                                           18446744073709551615ULL,
                                                           17592186044416ULL,
                                                           {0x21a9db8c89804efdULL, 0x34a5821a0ace8231ULL,
                                                            0xacc4ca5d9caa5c8aULL, 0x0ceaa58025969d5bULL},
                                                           {0x117de93e64ce29ULL, 0x041fab49b2d5c5ULL}}),
                         [](const ::testing::TestParamInfo<SeedBlockAnswer>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
