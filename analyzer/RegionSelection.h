#pragma once
// Moving the cursor and selecting a region with Alt / Ctrl + Alt and the arrow keys (or
// Ctrl + Shift, the second way to select), and the mouse drag that selects the same region as a
// keyboard run over the same columns. Pure state machine, no window.
#include <cstdint>
#include <optional>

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

// What Left or Right does with the modifiers held.
enum class ArrowKeyAction {
    None,       // the key is left to the focused control
    MoveCursor, // Alt + arrow: the cursor alone
    Select,     // a step of a selection run
};

// Alt + arrow moves the cursor and Ctrl + Alt + arrow selects, as the analyzer was designed (Shift
// plays no part there). Desktops take Ctrl + Alt + arrows before any window sees them: openbox,
// XFCE, Cinnamon, MATE and GNOME switch the virtual desktop with them, and Intel's graphics driver
// for Windows rotates the screen. Ctrl + Shift + arrow selects as well: none of those desktops
// nor the graphics drivers bind it (they use Super or Win with the arrows to tile windows and
// change workspaces, Shift + Alt + arrow or Ctrl + Alt + Shift + arrow to send a window to another
// desktop), and it is not the chord that switches the keyboard layout by default (Alt + Shift on
// Windows). Within the analyzer it costs only the word-wise selection in its number boxes.
ArrowKeyAction ArrowKeyActionOf(bool alt, bool ctrl, bool shift);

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
// then the release. The cursor ends at toColumn. A run's first key-down moves only one bound, so
// a drag that ends there (no movement, one column, or stopped at the plot's end) leaves the
// region as it was: a drag either sets both bounds, low never above high, or neither.
RegionSelectionState DragSelection(RegionSelectionState before, int32_t fromColumn, int32_t toColumn,
                                   const CursorPlot& plot);

// Whether the pointer, moved by (dx, dy) pixels since the press, has gone far enough to begin a
// drag: startDistance (QApplication::startDragDistance()) in Manhattan length, as Qt's own widgets
// measure it. A press and release closer together are a click that a hand let slip.
bool DragHasBegun(int32_t dx, int32_t dy, int32_t startDistance);

// The left button's way over the plot, from its press to its release. Until the pointer has gone
// the start distance from the press it is a click: the press moved the cursor, and the region
// stays as it was. Once begun, the drag lasts until the release, wherever the pointer goes.
class RegionDrag {
public:
    void Press(int32_t x, int32_t y, const RegionSelectionState& region);
    // The pointer at (x, y) with the button still down, or released there. The region the drag
    // selects, with the cursor at column (x kept within -1 .. plot width - 1); nullopt while the
    // gesture is still a click or no button is down.
    std::optional<RegionSelectionState> PointerAt(int32_t x, int32_t y, int32_t startDistance,
                                                  const CursorPlot& plot, int32_t& column);
    void Release() { Pressed = false; }
    bool IsPressed() const { return Pressed; }
    bool IsDragging() const { return Pressed && Begun; } // begun and not yet released

private:
    bool Pressed = false;
    bool Begun = false;
    int32_t PressX = 0, PressY = 0;
    RegionSelectionState Before;
};
