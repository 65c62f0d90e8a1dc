// Cursor keys, keyboard selection runs and the mouse drag that selects like a run.
#include <gtest/gtest.h>

#include <vector>

#include "analyzer/PlotMapping.h"
#include "analyzer/RegionSelection.h"

namespace {

const CursorPlot DefaultPlot{453, 453.0 / 4096.0, 0}; // range 0 to 4096
const CursorPlot ZoomedPlot{453, 453.0 / 256.0, 0};   // range 0 to 256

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

TEST(RegionSelectionTest, DragWithoutMovementOrByOneColumnLeavesTheRegionInvalid) {
    const RegionSelectionState before{3, 4, false, false};
    const RegionSelectionState still = DragSelection(before, 100, 100, DefaultPlot);
    EXPECT_EQ(still.Low, 3);
    EXPECT_EQ(still.High, 4);
    EXPECT_FALSE(still.Valid);
    const RegionSelectionState oneColumn = DragSelection(before, 100, 101, DefaultPlot);
    EXPECT_EQ(oneColumn.Low, 913); // one key-down alone moves one bound
    EXPECT_EQ(oneColumn.High, 4);
    EXPECT_FALSE(oneColumn.Valid);
}

} // namespace
