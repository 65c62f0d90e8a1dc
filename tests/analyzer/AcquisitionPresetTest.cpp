// The preset on the live clock: what the countdown shows after so much live time of the run, and
// when the run ends.
#include <gtest/gtest.h>

#include <limits>

#include "analyzer/AcquisitionPreset.h"
#include "analyzer/AcquisitionTimes.h"

namespace {

struct LiveClockCase {
    const char* Name;
    int32_t PresetSeconds;
    int64_t LiveMilliseconds;
    int32_t Remaining;
    bool Reached;
};

class LiveClock : public ::testing::TestWithParam<LiveClockCase> {};

TEST_P(LiveClock, CountsWholeSecondsOfLiveTime) {
    const LiveClockCase& c = GetParam();
    EXPECT_EQ(RemainingOnLiveClock(c.PresetSeconds, c.LiveMilliseconds), c.Remaining);
    EXPECT_EQ(LivePresetReached(c.PresetSeconds, c.LiveMilliseconds), c.Reached);
}

constexpr int32_t Lowest = std::numeric_limits<int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    AcquisitionPreset, LiveClock,
    ::testing::Values(
        LiveClockCase{"AtTheStart", 60, 0, 60, false}, LiveClockCase{"OnePassIn", 60, 20, 60, false},
        LiveClockCase{"JustBeforeASecond", 60, 980, 60, false},
        LiveClockCase{"ASecondIn", 60, 1000, 59, false}, LiveClockCase{"OnePassShort", 60, 59980, 1, false},
        LiveClockCase{"ThePresetItself", 60, 60000, 0, true}, LiveClockCase{"PastIt", 60, 60020, 0, true},
        // No preset never ends a run.
        LiveClockCase{"NoPreset", 0, 0, 0, false},
        // A negative preset runs away from zero, as the real-time countdown does.
        LiveClockCase{"Negative", -5, 3000, -8, false},
        LiveClockCase{"NegativeAtTheLowest", Lowest, 3000, Lowest, false},
        LiveClockCase{"TheLargest", std::numeric_limits<int32_t>::max(),
                      int64_t{std::numeric_limits<int32_t>::max()} * 1000, 0, true}),
    [](const ::testing::TestParamInfo<LiveClockCase>& info) { return info.param.Name; });

TEST(AcquisitionPreset, TheRunsLiveTimeIsItsPassesAndOutlivesAClear) {
    using Clock = AcquisitionTimes::Clock;
    AcquisitionTimes times;
    const Clock::time_point t0{};
    times.BeginRun(t0, QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));
    for (int pass = 0; pass < 30; ++pass)
        times.CountPass();
    times.Clear(t0 + std::chrono::milliseconds(700), QDateTime(QDate(2026, 12, 16), QTime(10, 0, 1)));
    for (int pass = 0; pass < 20; ++pass)
        times.CountPass();
    EXPECT_EQ(times.RunLiveMilliseconds(), 1000); // the run's 50 passes, across the Clear
    EXPECT_DOUBLE_EQ(times.LiveSeconds(), 0.4);   // the spectrum's since the Clear
    times.EndRun(t0 + std::chrono::milliseconds(1200));
    times.BeginRun(t0 + std::chrono::milliseconds(5000), QDateTime(QDate(2026, 12, 16), QTime(10, 0, 5)));
    EXPECT_EQ(times.RunLiveMilliseconds(), 0); // a new run counts from its Start
}

} // namespace
