#pragma once
// Saving a picture of a window as a numbered JPEG file in ProgramDir + "Pictures", and where the
// saved spectra go beside it.
#include <QString>
#include <cstdint>

class QWidget;

extern int32_t PictureCounter;  // the number of the last picture saved in this run; 0 at start

// The folder the "Save spectrum…" dialog opens in: "Spectra", beside the pictures folder.
QString SpectraFolder();

// The whole "Save picture" action: creates the folder, takes the next number (never replacing
// a picture already there), captures the window's client area as it paints itself, writes a
// baseline JPEG of quality 90 and confirms with a message box, or shows the system's reason.
void SaveWindowPicture(QWidget* window);

// The number the next picture in folder takes: one past both PictureCounter and the highest
// "<n>.jpg" already there.
int32_t NextPictureNumber(const QString& folder);
