// The progress bar's text and the pace of its redraws, with times given, not measured.
#include <gtest/gtest.h>

#include <string>

#include "spectrumtool/SpectrumProgressLine.h"

namespace {

TEST(FormatDuration, ShowsMinutesAndSecondsAndHoursFromOneHourOn) {
    EXPECT_EQ(FormatDuration(0.0), "0:00");
    EXPECT_EQ(FormatDuration(59.99), "0:59");
    EXPECT_EQ(FormatDuration(245.0), "4:05");
    EXPECT_EQ(FormatDuration(3599.0), "59:59");
    EXPECT_EQ(FormatDuration(3723.0), "1:02:03");
    EXPECT_EQ(FormatDuration(-1.0), "0:00");
}

TEST(FormatProgressLine, ShowsBarPercentRateElapsedAndTimeLeft) {
    EXPECT_EQ(FormatProgressLine(0, 1000, 0.0),
              "[........................]   0 %     0.00 M histories/s  elapsed 0:00  left --:--");
    // Half done in 12 s at 10 M/s: 12 s left.
    EXPECT_EQ(FormatProgressLine(120000000, 240000000, 12.0),
              "[############............]  50 %    10.00 M histories/s  elapsed 0:12  left 0:12");
    EXPECT_EQ(FormatProgressLine(240000000, 240000000, 25.0),
              "[########################] 100 %     9.60 M histories/s  elapsed 0:25  left 0:00");
}

TEST(RedrawPacer, LetsAtMostOneRedrawThroughPerInterval) {
    using namespace std::chrono_literals;
    RedrawPacer pacer(100ms);
    const RedrawPacer::Clock::time_point t0{};
    EXPECT_TRUE(pacer.Due(t0 + 5s)) << "the first redraw comes at once";
    EXPECT_FALSE(pacer.Due(t0 + 5s + 1ms));
    EXPECT_FALSE(pacer.Due(t0 + 5s + 99ms));
    EXPECT_TRUE(pacer.Due(t0 + 5s + 100ms));
    EXPECT_FALSE(pacer.Due(t0 + 5s + 150ms));
    EXPECT_TRUE(pacer.Due(t0 + 5s + 260ms));
    EXPECT_FALSE(pacer.Due(t0 + 5s + 300ms)) << "the interval counts from the last redraw";
}

} // namespace
