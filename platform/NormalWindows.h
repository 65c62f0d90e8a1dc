#pragma once
// Keeps every top-level window a normal window at its own geometry. Where the window system
// shows a plain top-level window full screen (Qt's WebAssembly platform shows every window that
// is not a dialog so), such a window is put back to the normal state as it is shown: the bench,
// the analyzer, the help and the gamma table then lie on the page as on a desktop, each at the
// size and place of its design, in front of the windows shown before it.
class QObject;

// Installed once on the application object, which owns it; later calls do nothing.
void KeepWindowsNormal();

// The filter itself, for a test that installs it on windows of its own.
QObject* NewNormalWindowsFilter(QObject* parent);
