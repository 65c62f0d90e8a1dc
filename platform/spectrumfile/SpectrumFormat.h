#pragma once
// The three spectrum file formats, chosen by name or by a file's extension, and writing one
// of them to a file so that a failure leaves nothing behind.
#include <QByteArray>
#include <QString>
#include <optional>

#include "platform/spectrumfile/SpectrumRecord.h"

enum class SpectrumFormat { N42, Spe, Csv };

// "n42", "spe", "csv": the format's name on a command line and its file extension.
QString FormatExtension(SpectrumFormat format);
// The format named by "n42", "spe" or "csv" in any case; nothing for anything else.
std::optional<SpectrumFormat> FormatNamed(const QString& name);
// The format a file's extension picks (case-blind); nothing for a name without a known one.
std::optional<SpectrumFormat> FormatOfFile(const QString& path);

// The file's text in the chosen format.
QByteArray WriteSpectrum(SpectrumFormat format, const SpectrumRecord& record, const SpectrumFileStamp& stamp);

// Writes text to path through a temporary file in the same folder that replaces path only once
// complete, so a failure (no room, no permission, a read-only disk) leaves no partial file and
// an existing file as it was. On failure returns false with the file's name and the system's
// reason in `reason` ("/x/Spectra/1.n42: No space left on device").
bool SaveSpectrumText(const QString& path, const QByteArray& text, QString* reason);

// Whether a file could be written at path now: a trial temporary file is made beside it and
// removed again; path itself is not touched. Same reasons as SaveSpectrumText.
bool CanWriteSpectrumFile(const QString& path, QString* reason);
