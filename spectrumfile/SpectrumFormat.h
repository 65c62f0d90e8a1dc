#pragma once
// The three spectrum file formats, chosen by name or by a file's extension; saving their text is
// SpectrumFileSave.h.
#include <QByteArray>
#include <QString>
#include <optional>

#include "spectrumfile/SpectrumFileSave.h"
#include "spectrumfile/SpectrumRecord.h"

enum class SpectrumFormat { N42, Spe, Csv };

// "n42", "spe", "csv": the format's name on a command line and its file extension.
QString FormatExtension(SpectrumFormat format);
// The format named by "n42", "spe" or "csv" in any case; nothing for anything else.
std::optional<SpectrumFormat> FormatNamed(const QString& name);
// The format a file's extension picks (case-blind); nothing for a name without a known one.
std::optional<SpectrumFormat> FormatOfFile(const QString& path);

// The file's text in the chosen format.
QByteArray WriteSpectrum(SpectrumFormat format, const SpectrumRecord& record, const SpectrumFileStamp& stamp);
