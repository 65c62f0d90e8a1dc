// Placeholder so the analyzer links while the picture export is being written.
#include "analyzer/PictureExport.h"

int32_t PictureCounter = 0;

void SaveWindowPicture(QWidget*) {}

int32_t NextPictureNumber(const QString&) { return PictureCounter + 1; }
