// Canberra CNF (the CAM files of Genie 2000), from the public descriptions of its blocks: a
// directory at 0x70 of 48-byte entries, each naming a block's type and place.
#include <cmath>

#include "spectrumfile/BinaryBytes.h"
#include "spectrumfile/BinaryReaders.h"
#include "spectrumfile/ReadNumbers.h"

namespace {

constexpr uint64_t DirectoryStart = 0x70;
constexpr uint64_t EntryBytes = 0x30;
constexpr unsigned MaxEntries = 29;
constexpr uint32_t ParametersBlock = 0x00012000;
constexpr uint32_t ChannelDataBlock = 0x00012005;
constexpr double SecondsPerTick = 1e-7;

// A CAM duration: a negative count of 100 ns ticks, or, with 0x80 in its last byte, whole years
// (millions of them with 1 in its fifth byte).
double DurationSeconds(const BinaryBytes& file, uint64_t at) {
    if (file.Chars(at, 8)[7] == char(0x80)) {
        const double years = file.I32(at) * (file.Chars(at, 8)[4] == 1 ? 1e6 : 1.0);
        return years * 31557600.0;
    }
    return std::abs(static_cast<double>(file.I64(at))) * SecondsPerTick;
}

// A CAM date and time: 100 ns ticks since 17 Nov 1858 (the modified Julian day's zero), a local
// wall-clock time; 0 for none.
QDateTime StartOf(uint64_t ticks) {
    constexpr uint64_t TicksPerDay = 864000000000ull;
    const uint64_t days = ticks / TicksPerDay;
    const uint64_t milliseconds = (ticks % TicksPerDay) / 10000;
    if (days > 200000) // after the year 2400: no measurement's start
        return {};
    return QDateTime(QDate(1858, 11, 17).addDays(static_cast<qint64>(days)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(milliseconds)));
}

} // namespace

bool ReadCnf(QByteArrayView bytes, LoadedSpectrum& spectrum, SpectrumFileMessage* why) {
    spectrum.Layout = SpectrumFileLayout::Cnf;
    const BinaryBytes file(bytes);
    const QString name = LayoutTitle(SpectrumFileLayout::Cnf);
    std::optional<uint64_t> parameters, channelData;
    for (unsigned entry = 0; entry < MaxEntries; ++entry) {
        const uint64_t at = DirectoryStart + entry * EntryBytes;
        if (!file.Has(at, EntryBytes))
            break;
        const uint32_t type = file.U32(at);
        const uint64_t place = file.U32(at + 0x0a);
        if (type == ParametersBlock && !parameters)
            parameters = place;
        if (type == ChannelDataBlock && !channelData)
            channelData = place;
    }
    if (!parameters)
        return Refuse(why, SpectrumFileReason::CnfNoParameters);
    if (!channelData)
        return Refuse(why, SpectrumFileReason::CnfNoChannelData);
    for (const auto& [place, type] :
         {std::pair{*parameters, ParametersBlock}, std::pair{*channelData, ChannelDataBlock}}) {
        if (!file.Has(place, EntryBytes))
            return Refuse(why, SpectrumFileReason::BinaryPointsOutside, name, place, file.Size());
        // Each block begins with a copy of its directory entry.
        if (file.U32(place) != type)
            return Refuse(why, SpectrumFileReason::CnfBlockMismatch, place);
    }
    // The channel data: its header's size at +0x10, the counts' offset past it at +0x28, the
    // number of channels at +0x2a.
    const uint64_t data = *channelData;
    const uint16_t channels = file.U16(data + 0x2a);
    if (channels == 0)
        return Refuse(why, SpectrumFileReason::BinaryChannelCount, name, channels);
    const uint64_t counts = data + file.U16(data + 0x10) + file.U16(data + 0x28);
    if (!file.Has(counts, 4ull * channels))
        return Refuse(why, SpectrumFileReason::BinaryCutShort, name, file.Size(), counts + 4ull * channels);
    spectrum.Counts.resize(channels);
    for (uint64_t c = 0; c < channels; ++c)
        spectrum.Counts[c] = file.U32(counts + 4 * c);
    // The acquisition parameters: the times at the offset of +0x24 past the block's header.
    const uint64_t block = *parameters;
    const uint64_t times = block + file.U16(block + 0x10) + file.U16(block + 0x24);
    if (!file.Has(times + 1, 24))
        return Refuse(why, SpectrumFileReason::BinaryCutShort, name, file.Size(), times + 25);
    spectrum.StartTime = StartOf(file.U64(times + 1));
    spectrum.RealSeconds = DurationSeconds(file, times + 9);
    spectrum.LiveSeconds = DurationSeconds(file, times + 17);
    return true;
}

std::optional<SpectrumFileLayout> BinaryLayoutOf(QByteArrayView bytes) {
    const BinaryBytes file(bytes);
    if (file.Has(0, 4) && file.I16(0) == -1)
        return SpectrumFileLayout::Chn;
    if (file.Has(0, 4) && file.I16(0) == 1 && (file.I16(2) == 1 || file.I16(2) == 5))
        return SpectrumFileLayout::Spc;
    for (unsigned entry = 0; entry < MaxEntries; ++entry) {
        const uint64_t at = DirectoryStart + entry * EntryBytes;
        if (!file.Has(at, EntryBytes))
            break;
        const uint32_t type = file.U32(at);
        if (type == ParametersBlock || type == ChannelDataBlock)
            return SpectrumFileLayout::Cnf;
    }
    return std::nullopt;
}
