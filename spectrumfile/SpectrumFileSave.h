#pragma once
// Saving a spectrum file's text so that a failure never leaves a partial file, and never turns a
// device or a pipe into a regular file. Shared by the analyzer's save dialog and the batch tool.
#include <QByteArray>
#include <QString>

// A regular file (existing or new) is written to a temporary file in the same folder, which
// replaces path only once complete and on the disk: a failure (no room, no permission, a
// read-only disk) leaves no partial file and an existing file as it was. A path that exists and
// is not a regular file (a character device such as /dev/null, a FIFO) is written to directly
// and never replaced. On failure returns false with the file's name and the system's reason for
// the step that failed in `reason` ("/x/Spectra/1.n42: No space left on device").
bool SaveSpectrumText(const QString& path, const QByteArray& text, QString* reason);

// The text written into a descriptor opened for writing (a device or FIFO opened before), which
// is then closed, whatever happens; path names it in the reason, as SaveSpectrumText gives it.
bool WriteSpectrumTextAndClose(int fd, const QString& path, const QByteArray& text, QString* reason);

// Whether a file could be written at path now, path itself untouched: for a regular or a new
// file a trial temporary file is made beside it and removed again; an existing device or FIFO
// must be writable. Same reasons as SaveSpectrumText.
bool CanWriteSpectrumFile(const QString& path, QString* reason);
