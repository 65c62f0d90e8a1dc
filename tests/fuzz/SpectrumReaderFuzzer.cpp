// Fuzzes ReadSpectrumBytes, the one reader of spectrum files, on its text layouts (N42 of 2012
// and 2006, IAEA SPE, CSV and the batch tool's table, in UTF-8, UTF-16 or Windows-1250).
//
// Invariants:
//  - any bytes give a spectrum or a refusal (no crash, no hang, no sanitizer report, no
//    allocation beyond what the file's own size explains);
//  - a refusal has a reason, and a short one: a hostile file cannot fill the message; it says
//    the same whether fractional counts are taken or not, unless they are its reason;
//  - a spectrum has 1 to 65536 channels; its times, where present, are finite and not negative,
//    and the live time is not longer than the real time; CSV and tables carry no times or start;
//  - fractional counts come only where they are taken, with a note, and nowhere else does the
//    reading differ;
//  - the layout is the one its bytes announce (a binary layout's header, else "<" N42, "$" SPE,
//    else CSV or table); only an N42 document says which measurement was taken; the table has
//    its columns by origin, as long as its counts, or 4097 channels;
//  - the counts are what the file says: written again as a bare column of counts, they read
//    back the same; a 4096-channel N42 or SPE spectrum with its times and start, written again
//    by the program's own writers, reads back with the same counts, start, and the times to the
//    writers' millisecond.
#include "FuzzInput.h"
#include "spectrumfile/BinaryReaders.h"
#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumfile/SpectrumFormat.h"

#include <QTimeZone>
#include <charconv>
#include <cmath>

namespace {

QString Described(const QByteArray& input) {
    return QStringLiteral("input (%1 bytes, base64) %2")
        .arg(input.size())
        .arg(QString::fromLatin1(input.left(4096).toBase64()));
}

// The first character after a UTF-8 byte-order mark and the blanks of XML (space, tab, CR, LF):
// a vertical tab or a form feed begins no XML document.
char FirstSignificant(const QByteArray& input) {
    qsizetype i = input.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < input.size() && (input[i] == ' ' || input[i] == '\t' || input[i] == '\n' || input[i] == '\r'))
        ++i;
    return i < input.size() ? input[i] : '\0';
}

void CheckTime(const std::optional<double>& seconds, const char* name, const QByteArray& input) {
    if (seconds)
        FUZZ_REQUIRE(
            std::isfinite(*seconds) && *seconds >= 0.0,
            QStringLiteral("%1 time %2; %3").arg(QLatin1String(name)).arg(*seconds).arg(Described(input)));
}

// The counts as the simplest CSV there is: one count per line, no header.
QByteArray BareColumn(const std::vector<uint64_t>& counts) {
    QByteArray text;
    char digits[24];
    for (uint64_t count : counts) {
        text.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr - digits);
        text.append('\n');
    }
    return text;
}

void CheckRewritten(const LoadedSpectrum& spectrum, const QByteArray& input) {
    if (spectrum.Counts.size() != static_cast<std::size_t>(SpectrumFileChannels) || !spectrum.LiveSeconds ||
        !spectrum.RealSeconds || !spectrum.StartTime.isValid())
        return;
    SpectrumRecord record;
    std::copy(spectrum.Counts.begin(), spectrum.Counts.end(), record.Counts.begin());
    record.LiveSeconds = *spectrum.LiveSeconds;
    record.RealSeconds = *spectrum.RealSeconds;
    record.StartTime = spectrum.StartTime;
    const SpectrumFileStamp stamp{QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone(3600)), QUuid(),
                                  QStringLiteral("fuzz")};
    for (SpectrumFormat format : {SpectrumFormat::N42, SpectrumFormat::Spe}) {
        QString reason;
        const std::optional<LoadedSpectrum> again =
            ReadSpectrumText(WriteSpectrum(format, record, stamp), &reason);
        FUZZ_REQUIRE(again, QStringLiteral("rewritten as %1, refused: %2; %3")
                                .arg(FormatExtension(format), reason, Described(input)));
        FUZZ_REQUIRE(again->Counts == spectrum.Counts, QStringLiteral("rewritten as %1, other counts; %2")
                                                           .arg(FormatExtension(format), Described(input)));
        // The writers give seconds to the millisecond.
        const auto near = [](double a, double b) { return std::abs(a - b) <= 0.0005 + 1e-12 * std::abs(a); };
        FUZZ_REQUIRE(again->LiveSeconds && near(*again->LiveSeconds, record.LiveSeconds) &&
                         again->RealSeconds && near(*again->RealSeconds, record.RealSeconds),
                     QStringLiteral("rewritten as %1, other times; %2")
                         .arg(FormatExtension(format), Described(input)));
        // Both writers drop the fraction of a second; the SPE start is a wall-clock time without
        // an offset, read back in this machine's zone.
        const QDateTime& start = spectrum.StartTime;
        const bool sameStart =
            format == SpectrumFormat::N42
                ? again->StartTime.toMSecsSinceEpoch() == start.toMSecsSinceEpoch() - start.time().msec()
                : again->StartTime.toString(Qt::ISODate).left(19) == start.toString(Qt::ISODate).left(19);
        FUZZ_REQUIRE(sameStart, QStringLiteral("rewritten as %1, start %2 became %3; %4")
                                    .arg(FormatExtension(format), start.toString(Qt::ISODateWithMs),
                                         again->StartTime.toString(Qt::ISODateWithMs), Described(input)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    SpectrumReadOptions taking;
    taking.AcceptFractionalCounts = true;
    const SpectrumReadResult strict = ReadSpectrumBytes(input);
    const SpectrumReadResult taken = ReadSpectrumBytes(input, taking);
    QString reason = RefusalText(strict.Refusal);
    const std::optional<LoadedSpectrum>& spectrum = strict.Spectrum;
    if (taken.Spectrum) {
        const bool whole = taken.Spectrum->WholeCounts();
        FUZZ_REQUIRE(whole == bool(strict.Spectrum) &&
                         (whole ? strict.Spectrum->Counts == taken.Spectrum->Counts
                                : taken.Spectrum->Counts.empty() && !taken.Spectrum->Notes.empty()),
                     QStringLiteral("taking fractions read otherwise; %1").arg(Described(input)));
        for (const double count : taken.Spectrum->FractionalCounts)
            FUZZ_REQUIRE(std::isfinite(count) && count >= 0.0,
                         QStringLiteral("fractional count %1; %2").arg(count).arg(Described(input)));
    } else {
        FUZZ_REQUIRE(!strict.Spectrum && strict.Refusal.Why == taken.Refusal.Why,
                     QStringLiteral("taking fractions refused otherwise; %1").arg(Described(input)));
    }
    if (!spectrum) {
        FUZZ_REQUIRE(!reason.isEmpty() && reason.size() <= 400,
                     QStringLiteral("refusal with a reason of %1 characters: %2; %3")
                         .arg(reason.size())
                         .arg(reason.left(400), Described(input)));
        return 0;
    }
    const std::size_t channels = spectrum->Counts.size();
    FUZZ_REQUIRE(channels >= 1 && channels <= static_cast<std::size_t>(SpectrumFileMaxChannels),
                 QStringLiteral("%1 channels; %2").arg(channels).arg(Described(input)));
    CheckTime(spectrum->LiveSeconds, "live", input);
    CheckTime(spectrum->RealSeconds, "real", input);
    if (spectrum->LiveSeconds && spectrum->RealSeconds)
        FUZZ_REQUIRE(*spectrum->LiveSeconds <= *spectrum->RealSeconds, QStringLiteral("live %1 > real %2; %3")
                                                                           .arg(*spectrum->LiveSeconds)
                                                                           .arg(*spectrum->RealSeconds)
                                                                           .arg(Described(input)));
    FUZZ_REQUIRE(std::isfinite(spectrum->DetectorDiameterCm) && spectrum->DetectorDiameterCm >= 0.0 &&
                     std::isfinite(spectrum->DetectorLengthCm) && spectrum->DetectorLengthCm >= 0.0,
                 QStringLiteral("detector size; %1").arg(Described(input)));

    const char first = FirstSignificant(input);
    const SpectrumFileLayout layout = spectrum->Layout;
    const bool text = layout == SpectrumFileLayout::Csv || layout == SpectrumFileLayout::Table;
    const bool n42 = layout == SpectrumFileLayout::N42 || layout == SpectrumFileLayout::N42Of2006;
    const bool utf16 = input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF");
    if (const std::optional<SpectrumFileLayout> binary = BinaryLayoutOf(input)) {
        FUZZ_REQUIRE(layout == *binary, QStringLiteral("layout %1 for bytes of %2; %3")
                                            .arg(LayoutName(layout), LayoutName(*binary), Described(input)));
    } else if (!utf16) {
        FUZZ_REQUIRE(first == '<'   ? n42
                     : first == '$' ? layout == SpectrumFileLayout::Spe
                                    : text,
                     QStringLiteral("layout %1 for a file beginning with '%2'; %3")
                         .arg(LayoutName(layout))
                         .arg(QChar::fromLatin1(first))
                         .arg(Described(input)));
    }
    FUZZ_REQUIRE((n42 || spectrum->Choice.isEmpty()) && spectrum->Choice.isEmpty() == !spectrum->Taken,
                 QStringLiteral("a choice in a %1 file; %2").arg(LayoutName(layout), Described(input)));
    if (text)
        FUZZ_REQUIRE(!spectrum->LiveSeconds && !spectrum->RealSeconds && !spectrum->StartTime.isValid(),
                     QStringLiteral("times from a CSV file; %1").arg(Described(input)));
    // The tool's table has its columns by origin, or is "channel,counts" of 4097 rows.
    FUZZ_REQUIRE((spectrum->TableColumnNames.isEmpty() || layout == SpectrumFileLayout::Table) &&
                     (layout != SpectrumFileLayout::Table || !spectrum->TableColumnNames.isEmpty() ||
                      spectrum->Counts.size() == 4097) &&
                     spectrum->TableColumns.size() ==
                         static_cast<std::size_t>(spectrum->TableColumnNames.size()),
                 QStringLiteral("table columns in a %1 file; %2").arg(LayoutName(layout), Described(input)));
    for (const std::vector<uint64_t>& column : spectrum->TableColumns)
        FUZZ_REQUIRE(column.size() == channels,
                     QStringLiteral("a column by origin of another length; %1").arg(Described(input)));

    const std::optional<LoadedSpectrum> column = ReadSpectrumText(BareColumn(spectrum->Counts), &reason);
    FUZZ_REQUIRE(column && column->Counts == spectrum->Counts,
                 QStringLiteral("the counts as a bare column read back otherwise (%1); %2")
                     .arg(reason, Described(input)));
    CheckRewritten(*spectrum, input);
    return 0;
}
