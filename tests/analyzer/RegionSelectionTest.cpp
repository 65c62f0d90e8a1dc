// Cursor keys, keyboard selection runs and the mouse drag that selects like a run.
#include <gtest/gtest.h>

#include <vector>

#include "analyzer/PlotMapping.h"
#include "analyzer/RegionFigures.h"
#include "analyzer/RegionSelection.h"

namespace {

const CursorPlot DefaultPlot{453, 453.0 / 4096.0, 0}; // range 0 to 4096
const CursorPlot ZoomedPlot{453, 453.0 / 256.0, 0};   // range 0 to 256

struct ArrowChord {
    const char* Name;
    bool Alt, Ctrl, Shift;
    ArrowKeyAction Action;
};

class ArrowChords : public ::testing::TestWithParam<ArrowChord> {};

// The design's chords (Shift plays no part with Alt), and Ctrl + Shift, the second way to select.
TEST_P(ArrowChords, GiveTheirAction) {
    const ArrowChord& chord = GetParam();
    EXPECT_EQ(ArrowKeyActionOf(chord.Alt, chord.Ctrl, chord.Shift), chord.Action);
}

INSTANTIATE_TEST_SUITE_P(
    RegionSelectionTest, ArrowChords,
    ::testing::Values(ArrowChord{"Plain", false, false, false, ArrowKeyAction::None},
                      ArrowChord{"Shift", false, false, true, ArrowKeyAction::None},
                      ArrowChord{"Ctrl", false, true, false, ArrowKeyAction::None},
                      ArrowChord{"CtrlShift", false, true, true, ArrowKeyAction::Select},
                      ArrowChord{"Alt", true, false, false, ArrowKeyAction::MoveCursor},
                      ArrowChord{"AltShift", true, false, true, ArrowKeyAction::MoveCursor},
                      ArrowChord{"CtrlAlt", true, true, false, ArrowKeyAction::Select},
                      ArrowChord{"CtrlAltShift", true, true, true, ArrowKeyAction::Select}),
    [](const ::testing::TestParamInfo<ArrowChord>& info) { return info.param.Name; });

TEST(RegionSelectionTest, HeldCtrlAltRightFromColumn100) {
    RegionSelectionState state;
    int32_t column = 100;
    ASSERT_TRUE(CursorKeyPress(state, column, CursorDirection::Right, true, DefaultPlot));
    EXPECT_EQ(state.Low, 913); // the first key-down fixes the left end
    EXPECT_FALSE(state.Valid);
    EXPECT_TRUE(state.Selecting);
    std::vector<int32_t> highs;
    for (int repeat = 0; repeat < 3; ++repeat) {
        ASSERT_TRUE(CursorKeyPress(state, column, CursorDirection::Right, true, DefaultPlot));
        highs.push_back(state.High);
        EXPECT_TRUE(state.Valid);
    }
    EXPECT_EQ(highs, (std::vector<int32_t>{923, 932, 941}));
    EXPECT_EQ(state.Low, 913);
    EXPECT_EQ(column, 104);
    EXPECT_EQ(CursorChannelAt(column, DefaultPlot.ScaleX, 0), 949);
    CursorKeyRelease(state);
    EXPECT_FALSE(state.Selecting);
}

TEST(RegionSelectionTest, TapsReleasedInBetweenAreAllFirstPresses) {
    RegionSelectionState state{5, 77, true, false};
    int32_t column = 100;
    for (int tap = 0; tap < 4; ++tap) {
        const int32_t before = CursorChannelAt(column, DefaultPlot.ScaleX, 0);
        ASSERT_TRUE(CursorKeyPress(state, column, CursorDirection::Right, true, DefaultPlot));
        CursorKeyRelease(state);
        EXPECT_EQ(state.Low, before);
        EXPECT_EQ(state.High, 77);
        EXPECT_TRUE(state.Valid);
    }
    EXPECT_EQ(column, 104);
}

TEST(RegionSelectionTest, AltAloneMovesOnlyTheCursorDownToColumnMinusOne) {
    RegionSelectionState state{10, 20, true, false};
    int32_t column = 1;
    EXPECT_TRUE(CursorKeyPress(state, column, CursorDirection::Left, false, DefaultPlot));
    EXPECT_TRUE(CursorKeyPress(state, column, CursorDirection::Left, false, DefaultPlot));
    EXPECT_EQ(column, -1);
    EXPECT_FALSE(CursorKeyPress(state, column, CursorDirection::Left, false, DefaultPlot));
    EXPECT_EQ(column, -1);
    column = 452;
    EXPECT_FALSE(CursorKeyPress(state, column, CursorDirection::Right, true, DefaultPlot));
    EXPECT_EQ(column, 452);
    EXPECT_EQ(state.Low, 10);
    EXPECT_EQ(state.High, 20);
    EXPECT_FALSE(state.Selecting); // a refused key starts no run
}

TEST(RegionSelectionTest, LeftRunFixesTheRightEndAndClampsTheLowBoundAtZero) {
    RegionSelectionState state;
    int32_t column = 2;
    ASSERT_TRUE(CursorKeyPress(state, column, CursorDirection::Left, true, ZoomedPlot));
    EXPECT_EQ(state.High, 1); // trunc(3 / 1.7695...)
    ASSERT_TRUE(CursorKeyPress(state, column, CursorDirection::Left, true, ZoomedPlot));
    EXPECT_EQ(state.Low, 0); // channel of column 1 (1) minus 1
    ASSERT_TRUE(CursorKeyPress(state, column, CursorDirection::Left, true, ZoomedPlot));
    EXPECT_EQ(state.Low, 0); // channel of column 0 (0) minus 1 would be -1: kept at 0
    EXPECT_EQ(column, -1);
    EXPECT_TRUE(state.Valid);
}

TEST(RegionSelectionTest, DragSelectsLikeTheKeyboardRunOverTheSameColumns) {
    const RegionSelectionState before{3, 4, false, false};
    for (const auto& [from, to] :
         std::vector<std::pair<int32_t, int32_t>>{{100, 104}, {104, 100}, {0, 452}, {452, -1}, {200, 202}}) {
        RegionSelectionState keyboard = before;
        int32_t column = from;
        const CursorDirection direction = to > from ? CursorDirection::Right : CursorDirection::Left;
        while (column != to)
            ASSERT_TRUE(CursorKeyPress(keyboard, column, direction, true, DefaultPlot));
        CursorKeyRelease(keyboard);
        const RegionSelectionState dragged = DragSelection(before, from, to, DefaultPlot);
        EXPECT_EQ(dragged.Low, keyboard.Low) << from << " -> " << to;
        EXPECT_EQ(dragged.High, keyboard.High) << from << " -> " << to;
        EXPECT_EQ(dragged.Valid, keyboard.Valid) << from << " -> " << to;
        EXPECT_FALSE(dragged.Selecting);
    }
    const RegionSelectionState rightward = DragSelection(before, 100, 104, DefaultPlot);
    EXPECT_EQ(rightward.Low, 913);
    EXPECT_EQ(rightward.High, 941);
    EXPECT_TRUE(rightward.Valid);
}

// A peak over a sloped background around channels 880..950, as after a Cs-137 run.
SpectrumCounters PeakSpectrum() {
    SpectrumCounters spectrum{};
    for (int32_t channel = 0; channel < 4096; ++channel)
        spectrum[static_cast<size_t>(channel)] = 400 - channel / 20;
    for (int32_t channel = 900; channel <= 930; ++channel)
        spectrum[static_cast<size_t>(channel)] += 3000 - 10 * (channel - 915) * (channel - 915);
    return spectrum;
}

TEST(RegionSelectionTest, DragWithoutMovementOrByOneColumnLeavesTheAcceptedRegion) {
    // An accepted region, then a click on the plot far from it whose hand slips by 1 or 2 pixels,
    // and drags that reach only the run's first key-down: bounds and every figure stay.
    const RegionSelectionState accepted{880, 950, true, false};
    const SpectrumCounters spectrum = PeakSpectrum();
    const std::optional<RegionFigures> figures = ComputeRegionFigures(spectrum, 880, 950);
    ASSERT_TRUE(figures);
    const auto expectUnchanged = [&](const RegionSelectionState& state, const char* what) {
        EXPECT_EQ(state.Low, 880) << what;
        EXPECT_EQ(state.High, 950) << what;
        EXPECT_TRUE(state.Valid) << what;
        EXPECT_FALSE(state.Selecting) << what;
        const std::optional<RegionFigures> now = ComputeRegionFigures(spectrum, state.Low, state.High);
        ASSERT_TRUE(now) << what;
        EXPECT_EQ(now->Gross, figures->Gross) << what;
        EXPECT_EQ(now->Background, figures->Background) << what;
        EXPECT_EQ(now->Net, figures->Net) << what;
        EXPECT_EQ(now->PeakPosition, figures->PeakPosition) << what;
    };
    const int32_t startDistance = 10; // Qt's default start drag distance
    for (const auto& [dx, dy] :
         std::vector<std::pair<int32_t, int32_t>>{{1, 0}, {2, 0}, {-1, 1}, {0, -2}, {-2, 1}}) {
        RegionDrag drag;
        drag.Press(300, 50, accepted);
        int32_t column = 300;
        EXPECT_FALSE(drag.PointerAt(300 + dx, 50 + dy, startDistance, DefaultPlot, column))
            << dx << "," << dy;
        EXPECT_EQ(column, 300); // the cursor stays where the click put it
        drag.Release();
    }
    expectUnchanged(DragSelection(accepted, 300, 300, DefaultPlot), "no movement");
    expectUnchanged(DragSelection(accepted, 300, 301, DefaultPlot), "one column right");
    expectUnchanged(DragSelection(accepted, 300, 299, DefaultPlot), "one column left");
    expectUnchanged(DragSelection(accepted, 451, 460, DefaultPlot), "stopped at the last column");
}

TEST(RegionSelectionTest, DragBeginsAtTheStartDistanceAndThenFollowsThePointer) {
    const RegionSelectionState accepted{880, 950, true, false};
    RegionDrag drag;
    drag.Press(100, 50, accepted);
    int32_t column = 100;
    EXPECT_FALSE(drag.PointerAt(103, 56, 10, DefaultPlot, column)); // 9 pixels: still a click
    const std::optional<RegionSelectionState> begun = drag.PointerAt(104, 56, 10, DefaultPlot, column);
    ASSERT_TRUE(begun); // 10 pixels: the drag has begun, from the press column
    EXPECT_EQ(column, 104);
    EXPECT_EQ(begun->Low, 913);
    EXPECT_EQ(begun->High, 941);
    EXPECT_TRUE(begun->Valid);
    // Back near the press, the drag goes on: no movement left is the region as it was.
    const std::optional<RegionSelectionState> back = drag.PointerAt(100, 50, 10, DefaultPlot, column);
    ASSERT_TRUE(back);
    EXPECT_EQ(column, 100);
    EXPECT_EQ(back->Low, 880);
    EXPECT_EQ(back->High, 950);
    // Beyond the plot the cursor stops at its ends.
    ASSERT_TRUE(drag.PointerAt(900, 50, 10, DefaultPlot, column));
    EXPECT_EQ(column, 452);
    ASSERT_TRUE(drag.PointerAt(-40, 50, 10, DefaultPlot, column));
    EXPECT_EQ(column, -1);
    drag.Release();
    EXPECT_FALSE(drag.PointerAt(200, 50, 10, DefaultPlot, column)); // no button down
}

TEST(RegionSelectionTest, NoDragLeavesTheLowBoundAboveTheHighBound) {
    // From accepted regions on either side of the pointer, every drag over a stretch of columns.
    for (const RegionSelectionState& before :
         {RegionSelectionState{880, 950, true, false}, RegionSelectionState{3000, 3100, true, false},
          RegionSelectionState{0, 4096, true, false}}) {
        for (int32_t from = -1; from <= 452; from += 7) {
            for (int32_t to : {from - 3, from - 2, from - 1, from + 1, from + 2, from + 3, -1, 452}) {
                const RegionSelectionState after = DragSelection(before, from, to, DefaultPlot);
                EXPECT_LE(after.Low, after.High)
                    << before.Low << ".." << before.High << ": " << from << " -> " << to;
            }
        }
    }
}

} // namespace
