// ORTEC CHN, as ORTEC's file structure manual describes it and MAESTRO and GammaVision write it.
#include "spectrumfile/BinaryBytes.h"
#include "spectrumfile/BinaryReaders.h"
#include "spectrumfile/ReadNumbers.h"
#include "spectrumfile/StartTimeText.h"

namespace {

constexpr uint64_t HeaderBytes = 32;
constexpr double TicksPerSecond = 50.0; // ticks of 20 ms; dividing keeps 51600 ticks exactly 1032 s

QString Latin1(QByteArrayView bytes) {
    QString text;
    for (const char c : bytes)
        text +=
            QChar(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f ? c : ' ');
    return text;
}

bool Blank(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (c != '\0' && c != ' ')
            return false;
    }
    return true;
}

// "17SEP121" and "1341", seconds "07": the start; its 8th character is "1" after 1999.
void ReadStart(const BinaryBytes& file, LoadedSpectrum& spectrum) {
    const QByteArrayView date = file.Chars(16, 8);
    const QByteArrayView clock = file.Chars(24, 4);
    const QByteArrayView seconds = file.Chars(6, 2);
    if (Blank(date))
        return;
    const QString shown = Latin1(date) + u' ' + Latin1(clock) + u' ' + Latin1(seconds);
    const QString day = Latin1(date.first(2)), month = Latin1(date.sliced(2, 3)),
                  year = Latin1(date.sliced(5, 2));
    const char century = date[7];
    bool dayOk = false, yearOk = false;
    const int dayNumber = day.trimmed().toInt(&dayOk);
    const int twoDigits = year.toInt(&yearOk);
    const int fullYear = century == '1'   ? 2000 + twoDigits
                         : century == '0' ? 1900 + twoDigits
                                          : (twoDigits <= 69 ? 2000 + twoDigits : 1900 + twoDigits);
    const QDate day_ = dayOk && yearOk ? QDate(fullYear, MonthOfName(month), dayNumber) : QDate();
    bool hourOk = false, minuteOk = false, secondOk = false;
    const int hour = Latin1(clock.first(2)).toInt(&hourOk);
    const int minute = Latin1(clock.sliced(2, 2)).toInt(&minuteOk);
    int second = Latin1(seconds).trimmed().toInt(&secondOk);
    if (Blank(seconds)) {
        second = 0;
        secondOk = true;
    }
    const QTime time = hourOk && minuteOk && secondOk ? QTime(hour, minute, second) : QTime();
    if (day_.isValid() && time.isValid())
        spectrum.StartTime = QDateTime(day_, time);
    else
        spectrum.Notes.push_back(
            Message(SpectrumFileReason::NoteStartDropped, ShownWord(shown.simplified())));
}

// A description in the trailer: a length byte, then at most 63 characters.
QString Description(const BinaryBytes& file, uint64_t at) {
    if (!file.Has(at, 1))
        return {};
    const unsigned length = file.U16(at) & 0xff;
    const QByteArrayView text = file.Chars(at + 1, length);
    if (length == 0 || length > 63 || text.isNull())
        return {};
    return QString::fromLatin1(text.data(), text.size()).trimmed();
}

} // namespace

bool ReadChn(QByteArrayView bytes, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    spectrum.Layout = SpectrumFileLayout::Chn;
    const BinaryBytes file(bytes);
    const QString name = LayoutTitle(SpectrumFileLayout::Chn);
    if (!file.Has(0, HeaderBytes))
        return Refuse(why, SpectrumFileReason::BinaryCutShort, name, file.Size(), HeaderBytes);
    const uint16_t channels = file.U16(30);
    if (channels == 0)
        return Refuse(why, SpectrumFileReason::BinaryChannelCount, name, channels);
    if (const uint16_t first = file.U16(28); first != 0)
        return Refuse(why, SpectrumFileReason::ChnFirstChannel, first);
    const uint64_t dataEnd = HeaderBytes + 4ull * channels;
    if (!file.Has(0, dataEnd))
        return Refuse(why, SpectrumFileReason::BinaryCutShort, name, file.Size(), dataEnd);
    spectrum.Counts.resize(channels);
    for (uint64_t c = 0; c < channels; ++c)
        spectrum.Counts[c] = file.U32(HeaderBytes + 4 * c);
    spectrum.RealSeconds = file.I32(8) / TicksPerSecond;
    spectrum.LiveSeconds = file.I32(12) / TicksPerSecond;
    ReadStart(file, spectrum);
    // The trailer, where the file has one: the sample's description is its title.
    const int16_t trailer = file.Has(dataEnd, 2) ? file.I16(dataEnd) : 0;
    if (trailer == -101 || trailer == -102) {
        spectrum.Title = Description(file, dataEnd + 320);
        if (const QString detector = Description(file, dataEnd + 256); !detector.isEmpty())
            spectrum.Remarks.append(QStringLiteral("Detector: ") + detector);
    }
    return true;
}
