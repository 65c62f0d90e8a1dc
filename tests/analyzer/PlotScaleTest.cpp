// The automatic full scale, the full-scale stepper and the limits of the channel range controls.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "analyzer/PlotScale.h"

namespace {

struct AutomaticCase {
    int32_t LargestCount;
    int32_t FullScale;
};

class AutomaticFullScaleTest : public testing::TestWithParam<AutomaticCase> {};

TEST_P(AutomaticFullScaleTest, NextValueOfTheOneTwoFiveSeriesAboveTheLargestCount) {
    EXPECT_EQ(AutomaticFullScale(GetParam().LargestCount), GetParam().FullScale);
}

INSTANTIATE_TEST_SUITE_P(Series, AutomaticFullScaleTest,
                         testing::Values(AutomaticCase{0, 100}, AutomaticCase{99, 100},
                                         AutomaticCase{100, 200}, AutomaticCase{150, 200},
                                         AutomaticCase{199, 200}, AutomaticCase{200, 500},
                                         AutomaticCase{499, 500}, AutomaticCase{500, 1000},
                                         AutomaticCase{999, 1000}, AutomaticCase{1000, 2000},
                                         AutomaticCase{7'654'321, 10'000'000},
                                         AutomaticCase{1'999'999'999, 2'000'000'000},
                                         // 5,000,000,000 does not fit: the largest 32-bit value.
                                         AutomaticCase{2'100'000'000, std::numeric_limits<int32_t>::max()}));

TEST(LargestCountTest, ScansOnlyTheRequestedRangeInclusive) {
    SpectrumCounters spectrum{};
    spectrum[99] = 500;
    spectrum[100] = 7;
    spectrum[356] = 9;
    spectrum[357] = 800;
    EXPECT_EQ(LargestCount(spectrum, 100, 356), 9);
    EXPECT_EQ(LargestCount(spectrum, 0, 4096), 800);
    SpectrumCounters empty{};
    EXPECT_EQ(LargestCount(empty, 0, 4096), 0);
}

std::vector<int32_t> StepRun(int32_t from, bool next, int steps) {
    std::vector<int32_t> run;
    for (int i = 0; i < steps; ++i) {
        from = SteppedFullScale(from, next);
        run.push_back(from);
    }
    return run;
}

TEST(SteppedFullScaleTest, NextFromHundredClimbsTheSeriesAndStaysAtFiftyMillion) {
    const std::vector<int32_t> expected{200,     500,     1000,     2000,     5000,     10000,
                                        20000,   50000,   100000,   200000,   500000,   1000000,
                                        2000000, 5000000, 10000000, 20000000, 50000000, 50000000};
    EXPECT_EQ(StepRun(100, true, static_cast<int>(expected.size())), expected);
}

TEST(SteppedFullScaleTest, PreviousFromFiftyMillionDescendsAndStaysAtHundred) {
    const std::vector<int32_t> expected{20000000, 10000000, 5000000, 2000000, 1000000, 500000,
                                        200000,   100000,   50000,   20000,   10000,   5000,
                                        2000,     1000,     500,     200,     100,     100};
    EXPECT_EQ(StepRun(50'000'000, false, static_cast<int>(expected.size())), expected);
}

struct StepCase {
    const char* Name;
    int32_t From;
    int32_t Next;
    int32_t Previous;
};

class SteppedFullScaleTypedTest : public testing::TestWithParam<StepCase> {};

TEST_P(SteppedFullScaleTypedTest, MovesTheFirstDigit) {
    EXPECT_EQ(SteppedFullScale(GetParam().From, true), GetParam().Next);
    EXPECT_EQ(SteppedFullScale(GetParam().From, false), GetParam().Previous);
}

INSTANTIATE_TEST_SUITE_P(
    TypedValues, SteppedFullScaleTypedTest,
    testing::Values(StepCase{"Typed300", 300, 400, 200}, StepCase{"Typed700", 700, 800, 600},
                    StepCase{"Typed900", 900, 1000, 200}, StepCase{"Typed1500", 1500, 2000, 500},
                    StepCase{"Typed90Million", 90'000'000, 50'000'000, 20'000'000},
                    StepCase{"TypedOne", 1, 100, 100},
                    StepCase{"LargestTyped", std::numeric_limits<int32_t>::max(), 50'000'000, 50'000'000}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.Name); });

TEST(ChannelRangeTest, LowStepperClimbsInBlocksUpToOneBlockBelowTheHighEnd) {
    std::vector<int32_t> run;
    int32_t low = 0;
    for (int i = 0; i < 16; ++i) {
        low = SteppedLowChannel(low, 4096, true);
        run.push_back(low);
    }
    std::vector<int32_t> expected;
    for (int32_t v = 256; v <= 3840; v += 256)
        expected.push_back(v);
    expected.push_back(3840);
    EXPECT_EQ(run, expected);
    EXPECT_EQ(SteppedLowChannel(100, 4096, false), 0);
}

TEST(ChannelRangeTest, HighStepperDescendsInBlocksDownToOneBlockAboveTheLowEnd) {
    std::vector<int32_t> run;
    int32_t high = 4096;
    for (int i = 0; i < 16; ++i) {
        high = SteppedHighChannel(0, high, false);
        run.push_back(high);
    }
    std::vector<int32_t> expected;
    for (int32_t v = 3840; v >= 256; v -= 256)
        expected.push_back(v);
    expected.push_back(256);
    EXPECT_EQ(run, expected);
    EXPECT_EQ(SteppedHighChannel(0, 4000, true), 4096);
}

struct TypedRangeCase {
    const char* Name;
    bool Low; // the lowest channel box, otherwise the highest
    int32_t Typed;
    int32_t OtherEnd; // the drawn opposite end
    int32_t Result;
};

class TypedRangeTest : public testing::TestWithParam<TypedRangeCase> {};

TEST_P(TypedRangeTest, BroughtWithinTheLimits) {
    const TypedRangeCase& c = GetParam();
    EXPECT_EQ(c.Low ? TypedLowChannel(c.Typed, c.OtherEnd) : TypedHighChannel(c.Typed, c.OtherEnd), c.Result);
}

INSTANTIATE_TEST_SUITE_P(Limits, TypedRangeTest,
                         testing::Values(TypedRangeCase{"High5000", false, 5000, 0, 4096},
                                         TypedRangeCase{"High100", false, 100, 0, 256},
                                         TypedRangeCase{"High1000", false, 1000, 512, 1000},
                                         TypedRangeCase{"HighBelowLowPlusBlock", false, 600, 512, 768},
                                         TypedRangeCase{"LowMinus7", true, -7, 4096, 0},
                                         TypedRangeCase{"Low4000", true, 4000, 4096, 3840},
                                         TypedRangeCase{"Low300", true, 300, 1024, 300},
                                         TypedRangeCase{"LowAboveHighMinusBlock", true, 900, 1024, 768}),
                         [](const testing::TestParamInfo<TypedRangeCase>& info) {
                             return std::string(info.param.Name);
                         });

// The logarithmic scale's full scale is always a power of ten.
struct LogScaleCase {
    const char* Name;
    int32_t Value;
    int32_t FullScale;
};

class LogFullScaleTest : public testing::TestWithParam<LogScaleCase> {};

TEST_P(LogFullScaleTest, TypedValueRoundedUpToAPowerOfTen) {
    EXPECT_EQ(LogarithmicFullScale(GetParam().Value), GetParam().FullScale);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, LogFullScaleTest,
    testing::Values(LogScaleCase{"One", 1, 10}, LogScaleCase{"Ten", 10, 10}, LogScaleCase{"Eleven", 11, 100},
                    LogScaleCase{"Three_hundred", 300, 1000}, LogScaleCase{"Thousand", 1000, 1000},
                    LogScaleCase{"Thousand_and_one", 1001, 10000},
                    LogScaleCase{"Billion", 1'000'000'000, 1'000'000'000},
                    // 10^10 does not fit in 32 bits: the largest power of ten that does.
                    LogScaleCase{"Above_a_billion", 1'000'000'001, 1'000'000'000},
                    LogScaleCase{"Largest", std::numeric_limits<int32_t>::max(), 1'000'000'000}),
    [](const testing::TestParamInfo<LogScaleCase>& info) { return std::string(info.param.Name); });

class AutomaticLogFullScaleTest : public testing::TestWithParam<LogScaleCase> {};

TEST_P(AutomaticLogFullScaleTest, SmallestPowerOfTenAboveTheLargestCount) {
    EXPECT_EQ(AutomaticLogFullScale(GetParam().Value), GetParam().FullScale);
}

INSTANTIATE_TEST_SUITE_P(
    Decades, AutomaticLogFullScaleTest,
    testing::Values(LogScaleCase{"Empty", 0, 100}, LogScaleCase{"Ninety_nine", 99, 100},
                    // A count equal to the full scale would lie above the picture.
                    LogScaleCase{"Hundred", 100, 1000}, LogScaleCase{"Nine_nine_nine", 999, 1000},
                    LogScaleCase{"Thousand", 1000, 10000},
                    LogScaleCase{"Million_and_one", 1'000'001, 10'000'000},
                    LogScaleCase{"Largest", std::numeric_limits<int32_t>::max(), 1'000'000'000}),
    [](const testing::TestParamInfo<LogScaleCase>& info) { return std::string(info.param.Name); });

TEST(SteppedLogFullScaleTest, StepsByDecadesWithinTheStepperLimits) {
    std::vector<int32_t> up{100};
    for (int i = 0; i < 6; ++i)
        up.push_back(SteppedLogFullScale(up.back(), true));
    EXPECT_EQ(up, (std::vector<int32_t>{100, 1000, 10'000, 100'000, 1'000'000, 10'000'000, 10'000'000}));
    EXPECT_EQ(SteppedLogFullScale(1000, false), 100);
    EXPECT_EQ(SteppedLogFullScale(100, false), 100);
    // A full scale that is not yet a power of ten steps from the decade above it.
    EXPECT_EQ(SteppedLogFullScale(300, true), 10'000);
    EXPECT_EQ(SteppedLogFullScale(300, false), 100);
}

} // namespace
