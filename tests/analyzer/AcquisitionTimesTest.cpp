// Live and real time across Start, Stop, Start and Clear, on a clock the test moves by hand.
#include <gtest/gtest.h>

#include "analyzer/AcquisitionTimes.h"

namespace {

using Clock = AcquisitionTimes::Clock;
using std::chrono::milliseconds;

const QDateTime FirstStart(QDate(2026, 12, 16), QTime(10, 30, 0));
const QDateTime SecondStart(QDate(2026, 12, 16), QTime(10, 45, 0));

TEST(AcquisitionTimes, StartStopStartAddsBothRunsAndKeepsTheFirstStart) {
    AcquisitionTimes times;
    const Clock::time_point t0{};
    times.Clear(t0, FirstStart);
    EXPECT_FALSE(times.StartTime().isValid());

    times.BeginRun(t0, FirstStart);
    for (int pass = 0; pass < 50; ++pass)
        times.CountPass();
    EXPECT_DOUBLE_EQ(times.RealSeconds(t0 + milliseconds(1500)), 1.5); // the run under way counts
    times.EndRun(t0 + milliseconds(2000));

    // Idle time between the runs is not acquiring.
    times.BeginRun(t0 + milliseconds(60000), SecondStart);
    for (int pass = 0; pass < 25; ++pass)
        times.CountPass();
    times.EndRun(t0 + milliseconds(61000));

    EXPECT_EQ(times.PassCount(), 75);
    EXPECT_DOUBLE_EQ(times.LiveSeconds(), 1.5);
    EXPECT_DOUBLE_EQ(times.RealSeconds(t0 + milliseconds(99000)), 3.0);
    EXPECT_EQ(times.StartTime(), FirstStart);
}

TEST(AcquisitionTimes, ClearWhileIdleForgetsTheStart) {
    AcquisitionTimes times;
    const Clock::time_point t0{};
    times.BeginRun(t0, FirstStart);
    times.CountPass();
    times.EndRun(t0 + milliseconds(30));
    times.Clear(t0 + milliseconds(40), SecondStart);

    EXPECT_EQ(times.PassCount(), 0);
    EXPECT_DOUBLE_EQ(times.LiveSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(times.RealSeconds(t0 + milliseconds(50)), 0.0);
    EXPECT_FALSE(times.StartTime().isValid());
    times.BeginRun(t0 + milliseconds(60), SecondStart);
    EXPECT_EQ(times.StartTime(), SecondStart);
}

TEST(AcquisitionTimes, ClearDuringARunStartsTheNewSpectrumThen) {
    AcquisitionTimes times;
    const Clock::time_point t0{};
    times.BeginRun(t0, FirstStart);
    times.CountPass();
    times.Clear(t0 + milliseconds(500), SecondStart);
    times.CountPass();
    times.EndRun(t0 + milliseconds(800));

    EXPECT_EQ(times.PassCount(), 1);
    EXPECT_DOUBLE_EQ(times.RealSeconds(t0 + milliseconds(900)), 0.3);
    EXPECT_EQ(times.StartTime(), SecondStart);
}

TEST(AcquisitionTimes, ANestedStartEndsTheRunBeforeIt) {
    // A Stop and a new Start handled between two passes of the old loop.
    AcquisitionTimes times;
    const Clock::time_point t0{};
    times.BeginRun(t0, FirstStart);
    times.BeginRun(t0 + milliseconds(200), SecondStart);
    times.EndRun(t0 + milliseconds(500));
    times.EndRun(t0 + milliseconds(900)); // the old loop ends afterwards: nothing more is added
    EXPECT_DOUBLE_EQ(times.RealSeconds(t0 + milliseconds(1000)), 0.5);
    EXPECT_EQ(times.StartTime(), FirstStart);
}

} // namespace

// A spectrum opened from a file brings its times; Start goes on from them, and Clear forgets them.
TEST(AcquisitionTimes, RunsAfterAnOpenedFileAddToItsTimes) {
    AcquisitionTimes times;
    const Clock::time_point t0{};
    const QDateTime fileStart(QDate(2025, 3, 7), QTime(9, 0, 0));
    times.Load(12.5, 14.25, fileStart);
    EXPECT_EQ(times.PassCount(), 0);
    EXPECT_DOUBLE_EQ(times.LiveSeconds(), 12.5);
    EXPECT_DOUBLE_EQ(times.RealSeconds(t0), 14.25);

    times.BeginRun(t0, FirstStart);
    for (int pass = 0; pass < 50; ++pass)
        times.CountPass();
    times.EndRun(t0 + milliseconds(1250));
    EXPECT_DOUBLE_EQ(times.LiveSeconds(), 13.5);   // 12.5 s + 50 passes of 20 ms
    EXPECT_DOUBLE_EQ(times.RealSeconds(t0), 15.5); // 14.25 s + the run's 1.25 s
    EXPECT_EQ(times.StartTime(), fileStart);       // the file's start stays the spectrum's

    times.Clear(t0 + milliseconds(2000), SecondStart);
    EXPECT_DOUBLE_EQ(times.LiveSeconds(), 0.0);
    EXPECT_DOUBLE_EQ(times.RealSeconds(t0 + milliseconds(3000)), 0.0);
    EXPECT_FALSE(times.StartTime().isValid());
}

// A file without a start time (a CSV table): the next Start stamps the spectrum.
TEST(AcquisitionTimes, AFileWithoutAStartTakesTheNextStart) {
    AcquisitionTimes times;
    const Clock::time_point t0{};
    times.Load(0.0, 0.0, QDateTime());
    times.BeginRun(t0, SecondStart);
    times.EndRun(t0 + milliseconds(100));
    EXPECT_EQ(times.StartTime(), SecondStart);
}
