#pragma once
// Moving the cursor and selecting a region with Alt / Ctrl + Alt and the arrow keys, and the
// mouse drag that selects the same region as a keyboard run over the same columns.
// Pure state machine, no window.
#include <cstdint>

struct RegionSelectionState {
    int32_t Low = 0;        // RegionLow, channel
    int32_t High = 0;       // RegionHigh, channel
    bool Valid = false;     // RegionValid
    bool Selecting = false; // RegionSelecting: a keyboard run is under way
};

struct CursorPlot {
    int32_t Width = 0;      // width of the plot image, pixels; the cursor column runs -1 .. Width - 1
    double ScaleX = 0.0;    // pixels per channel
    int32_t DisplayLow = 0; // channel at the left edge
};

enum class CursorDirection { Left, Right };

// One key press with Alt held (withCtrl: Ctrl held too). Moves column by one pixel and, with Ctrl,
// moves the bounds: the first press of a run fixes the end being left behind, every further press
// moves the other end with the cursor and makes the region valid. Bounds are kept within 0..4096.
// Returns false (nothing changed) when the cursor is already at the end it would move past.
bool CursorKeyPress(RegionSelectionState& state, int32_t& column, CursorDirection direction, bool withCtrl,
                    const CursorPlot& plot);

// Any key released ends a run.
inline void CursorKeyRelease(RegionSelectionState& state) {
    state.Selecting = false;
}

// The region a drag from fromColumn to toColumn selects: the state as it was before the press,
// then a keyboard run (Ctrl + Alt + arrow held) from fromColumn until the cursor reaches toColumn,
// then the release. The cursor ends at toColumn; fromColumn == toColumn changes nothing.
RegionSelectionState DragSelection(RegionSelectionState before, int32_t fromColumn, int32_t toColumn,
                                   const CursorPlot& plot);
