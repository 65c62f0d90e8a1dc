#include "analyzer/RegionSelection.h"

#include <algorithm>
#include <cstdlib>

#include "analyzer/PlotMapping.h"
#include "analyzer/PlotScale.h"

namespace {

int32_t WithinSpectrum(int32_t channel) {
    return std::clamp(channel, LowestChannel, HighestChannel);
}

} // namespace

ArrowKeyAction ArrowKeyActionOf(bool alt, bool ctrl, bool shift) {
    if (alt)
        return ctrl ? ArrowKeyAction::Select : ArrowKeyAction::MoveCursor;
    return ctrl && shift ? ArrowKeyAction::Select : ArrowKeyAction::None;
}

bool CursorKeyPress(RegionSelectionState& state, int32_t& column, CursorDirection direction, bool withCtrl,
                    const CursorPlot& plot) {
    const bool right = direction == CursorDirection::Right;
    if (right ? column >= plot.Width - 1 : column < 0)
        return false;
    if (withCtrl) {
        // The channel is the one under the cursor before it moves.
        const int32_t channel = CursorChannelAt(column, plot.ScaleX, plot.DisplayLow);
        if (!state.Selecting) {
            state.Selecting = true;
            (right ? state.Low : state.High) = WithinSpectrum(channel);
        } else {
            if (right)
                state.High = WithinSpectrum(channel + 1);
            else
                state.Low = WithinSpectrum(channel - 1);
            state.Valid = true;
        }
    }
    column += right ? 1 : -1;
    return true;
}

RegionSelectionState DragSelection(RegionSelectionState before, int32_t fromColumn, int32_t toColumn,
                                   const CursorPlot& plot) {
    RegionSelectionState state = before;
    CursorKeyRelease(state);
    const CursorDirection direction = toColumn > fromColumn ? CursorDirection::Right : CursorDirection::Left;
    int32_t column = fromColumn;
    int32_t presses = 0;
    while (column != toColumn && CursorKeyPress(state, column, direction, true, plot))
        ++presses;
    if (presses < 2) {
        // Only the bound left behind would have moved, perhaps past the other one.
        CursorKeyRelease(before);
        return before;
    }
    CursorKeyRelease(state);
    return state;
}

bool DragHasBegun(int32_t dx, int32_t dy, int32_t startDistance) {
    return std::abs(dx) + std::abs(dy) >= startDistance;
}

void RegionDrag::Press(int32_t x, int32_t y, const RegionSelectionState& region) {
    Pressed = true;
    Begun = false;
    PressX = x;
    PressY = y;
    Before = region;
    Before.Selecting = false;
}

std::optional<RegionSelectionState> RegionDrag::PointerAt(int32_t x, int32_t y, int32_t startDistance,
                                                          const CursorPlot& plot, int32_t& column) {
    if (!Pressed)
        return std::nullopt;
    Begun = Begun || DragHasBegun(x - PressX, y - PressY, startDistance);
    if (!Begun)
        return std::nullopt;
    // The cursor column runs from -1 to the plot's last column, as with the keyboard.
    const int32_t lastColumn = plot.Width - 1;
    column = std::clamp(x, -1, lastColumn);
    const int32_t fromColumn = std::clamp(PressX, -1, lastColumn);
    return DragSelection(Before, fromColumn, column, plot);
}
