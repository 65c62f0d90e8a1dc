#include "spectrumfile/SpectrumFormat.h"

#include <QFileInfo>

#include "spectrumfile/CsvWriter.h"
#include "spectrumfile/N42Writer.h"
#include "spectrumfile/SpeWriter.h"

#ifndef VELORIN_VERSION
#error "the build gives the program's version"
#endif

SpectrumFileStamp StampNow() {
    return SpectrumFileStamp{QDateTime::currentDateTime(), QUuid::createUuid(),
                             QStringLiteral(VELORIN_VERSION)};
}

QString FormatExtension(SpectrumFormat format) {
    switch (format) {
    case SpectrumFormat::N42:
        return QStringLiteral("n42");
    case SpectrumFormat::Spe:
        return QStringLiteral("spe");
    case SpectrumFormat::Csv:
        return QStringLiteral("csv");
    }
    return {};
}

std::optional<SpectrumFormat> FormatNamed(const QString& name) {
    for (const SpectrumFormat format : {SpectrumFormat::N42, SpectrumFormat::Spe, SpectrumFormat::Csv}) {
        if (name.compare(FormatExtension(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

std::optional<SpectrumFormat> FormatOfFile(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    return suffix.isEmpty() ? std::nullopt : FormatNamed(suffix);
}

QByteArray WriteSpectrum(SpectrumFormat format, const SpectrumRecord& record,
                         const SpectrumFileStamp& stamp) {
    switch (format) {
    case SpectrumFormat::N42:
        return WriteN42(record, stamp);
    case SpectrumFormat::Spe:
        return WriteSpe(record);
    case SpectrumFormat::Csv:
        return WriteCsv(record);
    }
    return {};
}
