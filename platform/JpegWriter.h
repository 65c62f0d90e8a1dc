#pragma once
// Baseline JFIF writing with libjpeg-turbo: 24-bit colour, not progressive.
#include <QImage>
#include <QString>

// Writes image to path at the given quality (0..100). The file appears under its name only
// when complete: it is written to a temporary name in the same folder and renamed. On failure
// returns false, leaves no file behind and, when error is given, puts the system's reason there
// together with the file's name ("/x/Pictures/3.jpg: Permission denied").
bool WriteJpegFile(const QImage& image, const QString& path, int quality, QString* error = nullptr);

// Encodes image as a baseline JFIF in memory (what WriteJpegFile writes); empty on failure.
QByteArray EncodeJpeg(const QImage& image, int quality, QString* error = nullptr);

// Fault injection for tests of the callers: the next file write fails with the given system
// error number (for example ENOSPC) after part of the data has reached the temporary file.
// 0 clears it. Affects one write only.
void InjectJpegWriteFailure(int systemError);
