#pragma once
// Baseline JFIF writing with libjpeg-turbo: 24-bit colour, not progressive, with an optional
// comment (a COM marker of UTF-8 text, which image viewers show among a picture's properties).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

// Writes image to path at the given quality (0..100). The file appears under its name only
// when complete: it is written to a temporary name in the same folder and renamed, replacing a
// file of that name. On failure returns false, leaves no file behind and, when error is given,
// puts the system's reason there together with the file's name
// ("/x/Pictures/3.jpg: Permission denied").
bool WriteJpegFile(const QImage& image, const QString& path, int quality, QString* error = nullptr,
                   const QString& comment = {});

// As WriteJpegFile, but never replacing a file: the finished file takes the first of nameFor(0), nameFor(1),
// ... that no file holds at the moment of the move, even one another program wrote after the caller chose the
// first name. nameFor returns an empty name when there is no further one. Returns the attempt whose name was
// written, or -1 on failure (a clash on the last name is "File exists"). All names must lie in one folder.
int32_t WriteJpegFileUnderFreeName(const QImage& image, const std::function<QString(int32_t)>& nameFor,
                                   int quality, QString* error = nullptr, const QString& comment = {});

// Encodes image as a baseline JFIF in memory (what WriteJpegFile writes); empty on failure. A
// comment that is not empty follows the JFIF header as one COM marker, in UTF-8, cut at the
// marker's limit of JpegCommentLimit bytes (at a whole character).
QByteArray EncodeJpeg(const QImage& image, int quality, QString* error = nullptr,
                      const QString& comment = {});
inline constexpr int JpegCommentLimit = 65533;

// The text of the first COM marker of a JPEG file in memory, read as UTF-8; empty without one.
QString ReadJpegComment(const QByteArray& jpeg);

// Fault injection for tests of the callers: the next file write fails with the given system
// error number (for example ENOSPC) after part of the data has reached the temporary file.
// 0 clears it. Affects one write only.
void InjectJpegWriteFailure(int systemError);

// Seam for tests of the callers: called with the final name just before each move of the
// finished file, where another program's file of that name may appear. Empty clears it.
void SetJpegBeforeMoveHook(std::function<void(const QString& name)> hook);
