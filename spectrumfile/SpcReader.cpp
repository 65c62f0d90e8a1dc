// ORTEC SPC, integer and real, as ORTEC's file structure manual describes it: records of 128
// bytes, the first a table of pointers (record numbers counted from 1) and the times.
#include <cmath>

#include "spectrumfile/BinaryBytes.h"
#include "spectrumfile/BinaryReaders.h"
#include "spectrumfile/ReadNumbers.h"
#include "spectrumfile/StartTimeText.h"

namespace {

constexpr uint64_t RecordBytes = 128;

// Words of the first record, counted from 1 as the manual does, as byte offsets.
constexpr uint64_t Word(unsigned number) {
    return 2 * (number - 1);
}
constexpr uint64_t FileType = Word(2);          // 1 integer, 5 real
constexpr uint64_t AcquisitionRecord = Word(5); // the acquisition information record
constexpr uint64_t CountsRecord = Word(31);     // the first record of the counts
constexpr uint64_t ChannelCount = Word(33);
constexpr uint64_t RealTime = Word(46); // seconds, a 32-bit real
constexpr uint64_t LiveTime = Word(48);

QString Printable(QByteArrayView bytes) {
    QString text;
    for (const char c : bytes)
        text +=
            QChar(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f ? c : ' ');
    return text.simplified();
}

// The acquisition record: the default file name (16 characters), the start's date DD-MMM-YY at
// 16 and its time HH:MM:SS at 28.
void ReadStart(const BinaryBytes& file, LoadedSpectrum& spectrum) {
    const int16_t record = file.I16(AcquisitionRecord);
    const uint64_t at = static_cast<uint64_t>(record - 1) * RecordBytes;
    if (record < 1 || !file.Has(at, 36))
        return;
    const QString date = Printable(file.Chars(at + 16, 9));
    const QString clock = Printable(file.Chars(at + 28, 8));
    if (date.isEmpty())
        return;
    const QString text = date + u' ' + clock;
    if (const std::optional<QDateTime> start = ParseStartTime(text))
        spectrum.StartTime = *start;
    else
        spectrum.Notes.push_back(Message(SpectrumFileReason::NoteStartDropped, ShownWord(text)));
}

} // namespace

bool ReadSpc(QByteArrayView bytes, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    spectrum.Layout = SpectrumFileLayout::Spc;
    const BinaryBytes file(bytes);
    const QString name = LayoutTitle(SpectrumFileLayout::Spc);
    if (!file.Has(0, RecordBytes))
        return Refuse(why, SpectrumFileReason::BinaryCutShort, name, file.Size(), RecordBytes);
    const bool real = file.I16(FileType) == 5;
    const uint16_t channels = file.U16(ChannelCount);
    if (channels == 0)
        return Refuse(why, SpectrumFileReason::BinaryChannelCount, name, channels);
    const int16_t record = file.I16(CountsRecord);
    const uint64_t at = static_cast<uint64_t>(std::max<int>(record - 1, 0)) * RecordBytes;
    if (record < 2 || !file.Has(at, 0))
        return Refuse(why, SpectrumFileReason::BinaryPointsOutside, name, record < 2 ? 0 : at, file.Size());
    if (!file.Has(at, 4ull * channels))
        return Refuse(why, SpectrumFileReason::BinaryCutShort, name, file.Size(), at + 4ull * channels);
    if (real) {
        spectrum.FractionalCounts.resize(channels);
        for (uint64_t c = 0; c < channels; ++c) {
            const float count = file.F32(at + 4 * c);
            if (!std::isfinite(count) || count < 0.0f)
                return Refuse(why, SpectrumFileReason::CountUnreadable, c, SecondsShown(count));
            spectrum.FractionalCounts[c] = count;
        }
        spectrum.Notes.push_back(Message(SpectrumFileReason::NoteCountsReal));
    } else {
        spectrum.Counts.resize(channels);
        for (uint64_t c = 0; c < channels; ++c) {
            const int32_t count = file.I32(at + 4 * c);
            if (count < 0)
                return Refuse(why, SpectrumFileReason::CountUnreadable, c, count);
            spectrum.Counts[c] = static_cast<uint64_t>(count);
        }
    }
    spectrum.RealSeconds = file.F32(RealTime);
    spectrum.LiveSeconds = file.F32(LiveTime);
    ReadStart(file, spectrum);
    return true;
}
