#pragma once
// Every window within the available area of its screen (the desktop less its task bar and
// panels). Windows are placed by the window system or by the program's own rule (the analyzer
// directly below the bench); on a small or strongly scaled screen either can put a window partly
// off the screen: the analyzer under a centred bench at 150 % on a 1920 x 1080 screen ended 312
// pixels below it. The pure rules first, then the window that follows them.
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window's frame goes so that it lies within `available`: moved as little as needed,
// back over the area's right and bottom edge, then over its left and top edge, so that a frame
// larger than the area keeps its title bar and its left edge on the screen.
QPoint FramePositionWithin(const QRect& frame, const QRect& available);

// The bench's frame and the analyzer's directly below it, with the same left edge, as switching
// the detector on places them. When the analyzer would reach below the available area, the bench
// moves up as far as needed and possible, so that the two still touch; what still does not fit is
// brought in by FramePositionWithin, the analyzer then over the bench's lower part.
struct BenchAndAnalyzer {
    QPoint Bench;    // top-left of the bench's frame
    QPoint Analyzer; // top-left of the analyzer's frame
};
BenchAndAnalyzer PlaceAnalyzerBelowBench(const QRect& benchFrame, QSize analyzerFrame,
                                         const QRect& available);

// The available area of the screen that holds most of the frame (the primary screen when none).
QRect AvailableAreaFor(const QRect& frame);

// A top-level window's frame, with the frame's margins that the window system has told, or those
// of another window of the program when it has not told them yet (a window not yet shown).
QRect FrameOf(const QWidget* window);

// Moves a top-level window so that its frame lies within the available area of its screen.
void KeepWithinScreen(QWidget* window);

// From now on every top-level window of the application is kept within its screen when it is
// shown (after the window system has placed it). Once, at start-up.
void KeepWindowsWithinScreens();
