#include "analyzer/RegionSelection.h"

#include <algorithm>

#include "analyzer/PlotMapping.h"
#include "analyzer/PlotScale.h"

namespace {

int32_t WithinSpectrum(int32_t channel) {
    return std::clamp(channel, LowestChannel, HighestChannel);
}

} // namespace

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
    while (column != toColumn && CursorKeyPress(state, column, direction, true, plot)) {
    }
    CursorKeyRelease(state);
    return state;
}
