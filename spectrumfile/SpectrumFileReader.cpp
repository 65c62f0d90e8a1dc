// Telling a file's layout from its content, reading it with the layout's reader, and the checks
// every layout shares: a size cap, a file that does not change while it is read, a channel count,
// times a measurement can have.
#include "spectrumfile/SpectrumFileReader.h"

#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <unistd.h> // read, close: in the C runtime of Windows, too

#include "platform/CodePage1250.h"
#include "platform/SystemFiles.h"

#include "spectrumfile/BinaryReaders.h"
#include "spectrumfile/CsvReader.h"
#include "spectrumfile/N42Reader.h"
#include "spectrumfile/ReadNumbers.h"
#include "spectrumfile/SpeReader.h"
#include "spectrumfile/SpectrumFileReadHook.h"

namespace {

std::function<void()>& ReadHook() {
    static std::function<void()> hook;
    return hook;
}

// The file's bytes, or the reason. The checks are made on the opened descriptor, so a name that
// changes between a check and the open cannot slip a device or a pipe through; its status is
// taken again once everything is read, so that a file rewritten meanwhile is not taken with
// counts of two versions.
std::optional<QByteArray> ReadRegularFile(const QString& path, SpectrumFileMessage* why) {
    const auto systemReason = [&] {
        Refuse(why, SpectrumFileReason::SystemReason, QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    };
    const auto refuse = [&](SpectrumFileReason reason) {
        Refuse(why, reason);
        return std::nullopt;
    };
    // Opening a FIFO does not wait for a writer; the descriptor is refused below.
    const int fd = OpenFileForReading(path);
    // Windows refuses to open a folder as a file at all (EACCES): say what it is there, too.
    if (fd < 0 && StatusOfPath(path).Kind == FileKind::Folder)
        return refuse(SpectrumFileReason::IsFolder);
    if (fd < 0)
        return systemReason();
    struct Closer {
        int Fd;
        ~Closer() { ::close(Fd); }
    } closer{fd};
    const FileStatus before = StatusOfOpenFile(fd);
    if (before.Kind == FileKind::Missing)
        return systemReason();
    if (before.Kind == FileKind::Folder)
        return refuse(SpectrumFileReason::IsFolder);
    if (before.Kind != FileKind::Regular)
        return refuse(SpectrumFileReason::NotRegularFile);
    const auto tooLarge = [&] {
        Refuse(why, SpectrumFileReason::TooLarge, SpectrumFileSizeLimit / (1024 * 1024));
        return std::nullopt;
    };
    if (before.Size > SpectrumFileSizeLimit)
        return tooLarge();
    QByteArray bytes;
    bytes.resize(static_cast<qsizetype>(before.Size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size()) {
            // The file grew after fstat: read on, but never past the cap.
            if (bytes.size() > SpectrumFileSizeLimit)
                return tooLarge();
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, SpectrumFileSizeLimit + 1));
        }
        const ssize_t got = ::read(fd, bytes.data() + used, static_cast<std::size_t>(bytes.size() - used));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemReason();
        if (got == 0)
            break;
        used += got;
    }
    if (used > SpectrumFileSizeLimit)
        return tooLarge();
    if (ReadHook())
        ReadHook()();
    const FileStatus after = StatusOfOpenFile(fd);
    if (after.Size != before.Size || after.ModifiedNs != before.ModifiedNs || used != before.Size)
        return refuse(SpectrumFileReason::ChangedWhileRead);
    bytes.truncate(used);
    return bytes;
}

// What every layout must hold, whatever its reader found.
bool CheckShared(const LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    if (spectrum.Channels() == 0)
        return Refuse(why, SpectrumFileReason::NoChannels);
    if (spectrum.Channels() > static_cast<std::size_t>(SpectrumFileMaxChannels))
        return Refuse(why, SpectrumFileReason::TooManyChannels, spectrum.Channels(), SpectrumFileMaxChannels);
    const std::pair<bool, const std::optional<double>&> times[] = {{true, spectrum.LiveSeconds},
                                                                   {false, spectrum.RealSeconds}};
    for (const auto& [live, seconds] : times) {
        if (!seconds)
            continue;
        if (const std::optional<SpectrumFileMessage> problem =
                TimeProblem(live, *seconds, SecondsShown(*seconds)))
            return Refuse(why, *problem);
    }
    if (spectrum.LiveSeconds && spectrum.RealSeconds && *spectrum.LiveSeconds > *spectrum.RealSeconds)
        return Refuse(why, SpectrumFileReason::LiveLongerThanReal, SecondsShown(*spectrum.LiveSeconds),
                      SecondsShown(*spectrum.RealSeconds));
    return true;
}

// Counts that are not whole, refused unless the caller takes them: the note that says so
// becomes the reason.
bool CheckWhole(const LoadedSpectrum& spectrum, const SpectrumReadOptions& options,
                SpectrumFileMessage* why) {
    if (spectrum.WholeCounts() || options.AcceptFractionalCounts)
        return true;
    for (const SpectrumFileMessage& note : spectrum.Notes) {
        if (note.Reason == SpectrumFileReason::NoteCountNotWhole)
            return Refuse(why, SpectrumFileReason::CountNotWhole, note.Args.value(0), note.Args.value(1));
    }
    return Refuse(why, SpectrumFileReason::CountsStoredAsReal);
}

char FirstSignificant(std::string_view text) {
    const std::string_view trimmed = TrimmedText(text);
    return trimmed.empty() ? '\0' : trimmed.front();
}

// Text as UTF-8: UTF-8 as it is (without a byte-order mark), UTF-16 with its mark converted, and
// anything else as Windows-1250, the code page of a Hungarian spreadsheet, with a note. Nothing
// for bytes that are no text in any of them (a NUL, a byte the code page leaves undefined).
std::optional<QByteArray> AsUtf8(const QByteArray& bytes, LoadedSpectrum& spectrum, bool* wasUtf8) {
    *wasUtf8 = false;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                          : QStringDecoder::Utf16BE);
        const QString text = utf16(QByteArrayView(bytes).sliced(2));
        // A surrogate alone or an odd byte at the end is decoded as a replacement, not an error.
        if (utf16.hasError() || bytes.size() % 2 != 0 || text.contains(QChar(u'\0')) ||
            text.contains(QChar::ReplacementCharacter) || !text.isValidUtf16())
            return std::nullopt;
        return text.toUtf8();
    }
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
    if (text.contains('\0'))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)QString(utf8(text));
    if (!utf8.hasError()) {
        *wasUtf8 = true;
        return text;
    }
    QString decoded;
    decoded.reserve(text.size());
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        // Control characters other than tabs, line and page ends are in no spreadsheet's text:
        // such bytes are a picture or a program's binary, not Windows-1250.
        const bool control = (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') || b == 0x7f;
        const char16_t c = CodePage1250ToUnicode(b);
        if (control || c == u'\uFFFD')
            return std::nullopt;
        decoded += QChar(c);
    }
    spectrum.Notes.push_back(Message(SpectrumFileReason::NoteCodePage1250));
    return decoded.toUtf8();
}

bool ReadContent(const QByteArray& bytes, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    if (bytes.size() > SpectrumFileSizeLimit)
        return Refuse(why, SpectrumFileReason::TooLarge, SpectrumFileSizeLimit / (1024 * 1024));
    if (const std::optional<SpectrumFileLayout> binary = BinaryLayoutOf(bytes)) {
        switch (*binary) {
        case SpectrumFileLayout::Chn:
            return ReadChn(bytes, spectrum, why);
        case SpectrumFileLayout::Spc:
            return ReadSpc(bytes, spectrum, why);
        default:
            return ReadCnf(bytes, spectrum, why);
        }
    }
    bool utf8 = false;
    const std::optional<QByteArray> text = AsUtf8(bytes, spectrum, &utf8);
    if (!text)
        return Refuse(why, SpectrumFileReason::NotSpectrumFile);
    const std::string_view view(text->constData(), static_cast<std::size_t>(text->size()));
    switch (FirstSignificant(view)) {
    case '<':
        spectrum.Notes.clear();
        // UTF-8 goes to the parser from its first '<', so that blank lines before the declaration
        // (which XML allows nowhere) are no refusal; other text goes as its bytes were, for the
        // parser to decode from its byte-order mark or declaration.
        if (utf8)
            return ReadN42(text->sliced(text->indexOf('<')), spectrum, why);
        return ReadN42(bytes, spectrum, why);
    case '$':
        return ReadSpe(view, spectrum, why);
    default:
        return ReadCsv(view, spectrum, why);
    }
}

} // namespace

void SetSpectrumFileReadHook(std::function<void()> hook) {
    ReadHook() = std::move(hook);
}

QString RefusalText(const SpectrumFileRefusal& refusal, const SpectrumFileTexts& texts) {
    const QString reason = MessageText(refusal.Why, texts);
    if (refusal.File.isNull())
        return reason;
    return MessageText(
        Message(refusal.Unreadable ? SpectrumFileReason::CannotRead : SpectrumFileReason::FileRefused,
                refusal.File, reason),
        texts);
}

SpectrumReadResult ReadSpectrumBytes(const QByteArray& bytes, const SpectrumReadOptions& options) {
    SpectrumReadResult result;
    LoadedSpectrum spectrum;
    SpectrumFileMessage why;
    if (ReadContent(bytes, spectrum, &why) && CheckShared(spectrum, &why) &&
        CheckWhole(spectrum, options, &why)) {
        result.Spectrum = std::move(spectrum);
        return result;
    }
    result.Refusal.Why = std::move(why);
    // A refusal of text that was no text of any known layout names no layout.
    if (result.Refusal.Why.Reason != SpectrumFileReason::NotSpectrumFile)
        result.Refusal.Layout = spectrum.Layout;
    return result;
}

SpectrumReadResult ReadSpectrumFileAt(const QString& path, const SpectrumReadOptions& options) {
    SpectrumFileMessage why;
    const std::optional<QByteArray> bytes = ReadRegularFile(path, &why);
    if (!bytes) {
        SpectrumReadResult result;
        result.Refusal = SpectrumFileRefusal{path, true, std::move(why), std::nullopt};
        return result;
    }
    SpectrumReadResult result = ReadSpectrumBytes(*bytes, options);
    result.Refusal.File = path;
    return result;
}

std::optional<LoadedSpectrum> ReadSpectrumFile(const QString& path, QString* reason) {
    SpectrumReadResult result = ReadSpectrumFileAt(path);
    if (!result.Spectrum && reason != nullptr)
        *reason = RefusalText(result.Refusal);
    return std::move(result.Spectrum);
}

std::optional<LoadedSpectrum> ReadSpectrumText(const QByteArray& bytes, QString* reason) {
    SpectrumReadResult result = ReadSpectrumBytes(bytes);
    if (!result.Spectrum && reason != nullptr)
        *reason = RefusalText(result.Refusal);
    return std::move(result.Spectrum);
}

QString LayoutName(SpectrumFileLayout layout) {
    switch (layout) {
    case SpectrumFileLayout::N42:
        return QStringLiteral("N42");
    case SpectrumFileLayout::N42Of2006:
        return QStringLiteral("N42-2006");
    case SpectrumFileLayout::Spe:
        return QStringLiteral("SPE");
    case SpectrumFileLayout::Chn:
        return QStringLiteral("CHN");
    case SpectrumFileLayout::Spc:
        return QStringLiteral("SPC");
    case SpectrumFileLayout::Cnf:
        return QStringLiteral("CNF");
    case SpectrumFileLayout::Csv:
        return QStringLiteral("CSV");
    case SpectrumFileLayout::Table:
        return QStringLiteral("table");
    }
    return {};
}

QString LayoutKey(SpectrumFileLayout layout) {
    switch (layout) {
    case SpectrumFileLayout::N42:
        return QStringLiteral("n42-2012");
    case SpectrumFileLayout::N42Of2006:
        return QStringLiteral("n42-2006");
    case SpectrumFileLayout::Spe:
        return QStringLiteral("spe");
    case SpectrumFileLayout::Chn:
        return QStringLiteral("chn");
    case SpectrumFileLayout::Spc:
        return QStringLiteral("spc");
    case SpectrumFileLayout::Cnf:
        return QStringLiteral("cnf");
    case SpectrumFileLayout::Csv:
        return QStringLiteral("csv");
    case SpectrumFileLayout::Table:
        return QStringLiteral("table");
    }
    return {};
}

QString LayoutTitle(SpectrumFileLayout layout) {
    switch (layout) {
    case SpectrumFileLayout::N42:
        return QStringLiteral("N42.42-2012");
    case SpectrumFileLayout::N42Of2006:
        return QStringLiteral("N42.42-2006");
    case SpectrumFileLayout::Spe:
        return QStringLiteral("IAEA SPE");
    case SpectrumFileLayout::Chn:
        return QStringLiteral("ORTEC CHN");
    case SpectrumFileLayout::Spc:
        return QStringLiteral("ORTEC SPC");
    case SpectrumFileLayout::Cnf:
        return QStringLiteral("Canberra CNF");
    case SpectrumFileLayout::Csv:
        return QStringLiteral("CSV");
    case SpectrumFileLayout::Table:
        return QStringLiteral("velorin-spectrum");
    }
    return {};
}
