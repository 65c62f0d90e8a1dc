// Telling a file's layout from its content, reading it with the layout's reader, and the checks
// every layout shares: a size cap, a channel count, times a measurement can have.
#include "spectrumfile/SpectrumFileReader.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <unistd.h> // read, close: in the C runtime of Windows, too

#include "platform/SystemFiles.h"

#include "spectrumfile/CsvReader.h"
#include "spectrumfile/N42Reader.h"
#include "spectrumfile/ReadNumbers.h"
#include "spectrumfile/SpeReader.h"

namespace {

// The file's bytes, or nothing with the reason. The checks are made on the opened descriptor,
// so a name that changes between a check and the open cannot slip a device or a pipe through.
std::optional<QByteArray> ReadRegularFile(const QString& path, QString* reason) {
    const auto refuse = [&](const QString& why) {
        Refuse(reason, QStringLiteral("cannot read '%1': %2").arg(path, why));
        return std::nullopt;
    };
    // Opening a FIFO does not wait for a writer; the descriptor is refused below.
    const int fd = OpenFileForReading(path);
    // Windows refuses to open a folder as a file at all (EACCES): say what it is there, too.
    if (fd < 0 && StatusOfPath(path).Kind == FileKind::Folder)
        return refuse(QStringLiteral("it is a folder, not a file"));
    if (fd < 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    const FileStatus status = StatusOfOpenFile(fd);
    if (status.Kind == FileKind::Missing)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (status.Kind == FileKind::Folder)
        return refuse(QStringLiteral("it is a folder, not a file"));
    if (status.Kind != FileKind::Regular)
        return refuse(QStringLiteral("it is not a regular file (a device, a pipe or a socket)"));
    const auto tooLarge = [&] {
        return refuse(QStringLiteral("it is larger than %1 MiB, more than any spectrum file")
                          .arg(SpectrumFileSizeLimit / (1024 * 1024)));
    };
    if (status.Size > SpectrumFileSizeLimit)
        return tooLarge();
    QByteArray text;
    text.resize(static_cast<qsizetype>(status.Size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == text.size()) {
            // The file grew after fstat: read on, but never past the cap.
            if (text.size() > SpectrumFileSizeLimit)
                return tooLarge();
            text.resize(std::min<qsizetype>(text.size() * 2, SpectrumFileSizeLimit + 1));
        }
        const ssize_t got = ::read(fd, text.data() + used, static_cast<std::size_t>(text.size() - used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return refuse(QString::fromLocal8Bit(std::strerror(errno)));
        if (got == 0)
            break;
        used += got;
    }
    if (used > SpectrumFileSizeLimit)
        return tooLarge();
    text.truncate(used);
    return text;
}

SpectrumFileLayout LayoutOf(QByteArrayView text) {
    text = text.trimmed();
    if (text.startsWith('<'))
        return SpectrumFileLayout::N42;
    if (text.startsWith('$'))
        return SpectrumFileLayout::Spe;
    return SpectrumFileLayout::Csv; // or the table; the CSV reader tells them apart
}

// What every layout must hold, whatever its reader found.
bool CheckShared(const LoadedSpectrum& spectrum, QString* reason) {
    if (spectrum.Counts.empty())
        return Refuse(reason, QStringLiteral("it holds no channels"));
    if (spectrum.Counts.size() > static_cast<std::size_t>(SpectrumFileMaxChannels))
        return Refuse(reason, QStringLiteral("it has %1 channels, more than %2")
                                  .arg(spectrum.Counts.size())
                                  .arg(SpectrumFileMaxChannels));
    const std::pair<const char*, const std::optional<double>&> times[] = {{"live", spectrum.LiveSeconds},
                                                                          {"real", spectrum.RealSeconds}};
    for (const auto& [name, seconds] : times) {
        if (!seconds)
            continue;
        if (const std::optional<QString> why = BadSeconds(*seconds))
            return Refuse(reason, QStringLiteral("the %1 time %2").arg(QLatin1String(name), *why));
    }
    if (spectrum.LiveSeconds && spectrum.RealSeconds && *spectrum.LiveSeconds > *spectrum.RealSeconds)
        return Refuse(reason, QStringLiteral("the live time %1 s is longer than the real time %2 s")
                                  .arg(*spectrum.LiveSeconds)
                                  .arg(*spectrum.RealSeconds));
    return true;
}

} // namespace

QString LayoutName(SpectrumFileLayout layout) {
    switch (layout) {
    case SpectrumFileLayout::N42:
        return QStringLiteral("N42");
    case SpectrumFileLayout::Spe:
        return QStringLiteral("SPE");
    case SpectrumFileLayout::Csv:
        return QStringLiteral("CSV");
    case SpectrumFileLayout::Table:
        return QStringLiteral("table");
    }
    return {};
}

std::optional<LoadedSpectrum> ReadSpectrumText(const QByteArray& file, QString* reason) {
    // A UTF-8 byte-order mark, as some editors write one, is no part of the first line or value.
    const QByteArray text = file.startsWith("\xEF\xBB\xBF") ? file.sliced(3) : file;
    if (text.size() > SpectrumFileSizeLimit) {
        Refuse(reason, QStringLiteral("it is larger than %1 MiB, more than any spectrum file")
                           .arg(SpectrumFileSizeLimit / (1024 * 1024)));
        return std::nullopt;
    }
    if (text.contains('\0')) {
        Refuse(reason, QStringLiteral("it is not a text file"));
        return std::nullopt;
    }
    LoadedSpectrum spectrum;
    bool read = false;
    switch (LayoutOf(text)) {
    case SpectrumFileLayout::N42:
        read = ReadN42(text, spectrum, reason);
        break;
    case SpectrumFileLayout::Spe:
        read = ReadSpe(text, spectrum, reason);
        break;
    case SpectrumFileLayout::Csv:
    case SpectrumFileLayout::Table: {
        // CSV is plain text; anything else (a picture, a document) is no spectrum.
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8(text));
        if (utf8.hasError()) {
            Refuse(reason, QStringLiteral("it is not a spectrum file: neither N42, SPE nor CSV text"));
            return std::nullopt;
        }
        read = ReadCsv(text, spectrum, reason);
        break;
    }
    }
    if (!read || !CheckShared(spectrum, reason))
        return std::nullopt;
    return spectrum;
}

std::optional<LoadedSpectrum> ReadSpectrumFile(const QString& path, QString* reason) {
    const std::optional<QByteArray> text = ReadRegularFile(path, reason);
    if (!text)
        return std::nullopt;
    QString why;
    std::optional<LoadedSpectrum> spectrum = ReadSpectrumText(*text, &why);
    if (!spectrum)
        Refuse(reason, QStringLiteral("'%1': %2").arg(path, why));
    return spectrum;
}
