// Windows within the available area of their screen: a frame moved in as little as needed, and
// the analyzer below the bench with the bench moved up to make room.
#include "platform/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {

// 1920 x 1080 at 150 %: 1280 x 720 logical pixels, less a task bar of 48 at the bottom.
const QRect Scaled1080p(0, 0, 1280, 672);
const QRect SecondScreen(1280, 0, 1024, 768); // right of the first one

struct FrameCase {
    const char* Name;
    QRect Frame;
    QRect Available;
    QPoint Expected;
};

class FrameWithin : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameWithin, MovesAsLittleAsNeeded) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(FramePositionWithin(c.Frame, c.Available), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, FrameWithin,
    ::testing::Values(
        FrameCase{"FitsWhereItIs", QRect(100, 50, 661, 260), Scaled1080p, QPoint(100, 50)},
        FrameCase{"OffTheBottom", QRect(309, 490, 656, 434), Scaled1080p, QPoint(309, 238)},
        FrameCase{"OffTheRight", QRect(900, 10, 661, 260), Scaled1080p, QPoint(619, 10)},
        FrameCase{"OffTheTopLeft", QRect(-40, -30, 300, 200), Scaled1080p, QPoint(0, 0)},
        FrameCase{"TouchingTheBottomEdge", QRect(0, 412, 100, 260), Scaled1080p, QPoint(0, 412)},
        // Larger than the area: the title bar and the left edge stay on the screen.
        FrameCase{"TallerThanTheArea", QRect(50, 100, 579, 700), Scaled1080p, QPoint(50, 0)},
        FrameCase{"WiderThanTheArea", QRect(10, 10, 700, 300), QRect(0, 0, 640, 480), QPoint(0, 10)},
        FrameCase{"OnASecondScreen", QRect(2000, 600, 400, 300), SecondScreen, QPoint(1904, 468)}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.Name; });

struct PairCase {
    const char* Name;
    QRect Bench;
    QSize Analyzer;
    QRect Available;
    QPoint ExpectedBench, ExpectedAnalyzer;
};

class AnalyzerBelowBench : public ::testing::TestWithParam<PairCase> {};

TEST_P(AnalyzerBelowBench, TouchesItWithinTheArea) {
    const PairCase& c = GetParam();
    const BenchAndAnalyzer placed = PlaceAnalyzerBelowBench(c.Bench, c.Analyzer, c.Available);
    EXPECT_EQ(placed.Bench, c.ExpectedBench);
    EXPECT_EQ(placed.Analyzer, c.ExpectedAnalyzer);
}

INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, AnalyzerBelowBench,
    ::testing::Values(
        // Room below: directly below, the bench where it is.
        PairCase{"RoomBelow", QRect(40, 30, 667, 283), QSize(662, 434), QRect(0, 0, 1920, 1040),
                 QPoint(40, 30), QPoint(40, 313)},
        // The bench centred on 1920 x 1080 at 150 % (a task bar that hides itself): it moves up
        // until the analyzer's bottom is the screen's, and the two still touch.
        PairCase{"CentredBenchAtOneAndAHalf", QRect(306, 218, 667, 283), QSize(662, 434),
                 QRect(0, 0, 1280, 720), QPoint(306, 720 - 434 - 283), QPoint(306, 720 - 434)},
        // With the task bar there is no room for both: the bench at the top, the analyzer over
        // its lower part.
        PairCase{"CentredBenchAndATaskBar", QRect(306, 194, 667, 283), QSize(662, 434), Scaled1080p,
                 QPoint(306, 0), QPoint(306, 672 - 434)},
        PairCase{"NoRoomForBoth", QRect(0, 100, 667, 283), QSize(662, 434), QRect(0, 0, 800, 600),
                 QPoint(0, 0), QPoint(0, 600 - 434)},
        // A bench partly off the right edge is brought in, and the analyzer follows its left edge.
        PairCase{"BenchOffTheRight", QRect(900, 0, 667, 283), QSize(662, 434), QRect(0, 0, 1280, 1024),
                 QPoint(1280 - 667, 0), QPoint(1280 - 667, 283)}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.Name; });

} // namespace
