#include "platform/spectrumfile/SpectrumFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include "platform/spectrumfile/CsvWriter.h"
#include "platform/spectrumfile/N42Writer.h"
#include "platform/spectrumfile/SpeWriter.h"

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

namespace {

bool Fail(const QString& path, const QString& why, QString* reason) {
    if (reason)
        *reason = QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
    return false;
}

} // namespace

bool SaveSpectrumText(const QString& path, const QByteArray& text, QString* reason) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Fail(path, file.errorString(), reason);
    // The text goes to the system before commit(): commit() of Qt 6.4 takes no notice of a
    // failed final flush and renames the truncated temporary file over the old one, so a full
    // disk would turn an existing file into an empty one and be reported as a success.
    if (file.write(text) != text.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return Fail(path, why, reason);
    }
    if (!file.commit())
        return Fail(path, file.errorString(), reason);
    return true;
}

bool CanWriteSpectrumFile(const QString& path, QString* reason) {
    if (QFileInfo(path).isDir())
        return Fail(path, QString::fromLocal8Bit(std::strerror(EISDIR)), reason);
    QSaveFile trial(path);
    if (!trial.open(QIODevice::WriteOnly))
        return Fail(path, trial.errorString(), reason);
    trial.cancelWriting();
    return true;
}
