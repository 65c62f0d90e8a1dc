#pragma once
// Baseline JFIF writing with libjpeg-turbo: 24-bit colour, not progressive.
#include <QImage>
#include <QString>

// Writes image to path at the given quality (0..100). The file appears under its name only
// when complete: it is written to a temporary name in the same folder and renamed. On failure
// returns false, leaves no file behind and, when error is given, puts the system's reason there.
bool WriteJpegFile(const QImage& image, const QString& path, int quality, QString* error = nullptr);
