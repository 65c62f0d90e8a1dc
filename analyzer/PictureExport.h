#pragma once
// Saving a picture of a window as a numbered JPEG file in the pictures folder: ProgramDir +
// "Pictures" for a program run from its own folder, the user's pictures folder + "/Velorin" for
// an installed one (platform/SaveFolders.h).
#include <QString>
#include <cstdint>

class QWidget;
struct SaveFolder;

extern int32_t PictureCounter; // the number of the last picture saved in this run; 0 at start

// The whole "Save picture" action: creates the folder, takes the next number (never replacing
// a picture already there), captures the window's client area as it paints itself, at the
// design's size whatever the screen's scale, writes a baseline JPEG of quality 90 carrying the
// comment (none when empty) and confirms with a message box, or shows the system's reason.
void SaveWindowPicture(QWidget* window, const QString& comment = {});

// The confirmation of a saved picture: the number followed by S0254, and on a second line the
// folder whenever it is not the program's own.
QString SavedPictureMessage(int32_t number, const SaveFolder& folder);

// The number the next picture in folder takes: one past both PictureCounter and the highest
// "<n>.jpg" already there (n from 1 to 2147483647; a larger n does not count).
int32_t NextPictureNumber(const QString& folder);
