// Fuzzes the binary layouts of the spectrum-file reader: ORTEC CHN and SPC, Canberra CNF. Seeded
// with the fixtures of each (tests/spectrumfile/fixtures), so that mutations start inside a
// well-formed header, directory and block.
//
// Invariants:
//  - any bytes give a spectrum or a refusal with a short reason (no crash, no read past the end
//    under AddressSanitizer, no allocation beyond the file's own size);
//  - bytes of a binary layout are read as that layout, and a refusal of them names it;
//  - a spectrum has 1 to 65535 channels, and never more counts than four bytes each of the file
//    hold; its times are finite, not negative, the live time no longer than the real time;
//  - the counts are the file's: a CHN's are its 32-bit words after the header, an integer SPC's
//    the words at the record its header points to; only a real SPC's come as fractions, and
//    only where fractions are taken;
//  - the same bytes read the same twice.
#include "FuzzInput.h"
#include "spectrumfile/BinaryReaders.h"
#include "spectrumfile/SpectrumFileReader.h"

#include <QtEndian>
#include <cmath>

namespace {

QString Described(const QByteArray& input) {
    return QStringLiteral("input (%1 bytes, base64) %2")
        .arg(input.size())
        .arg(QString::fromLatin1(input.left(4096).toBase64()));
}

uint32_t Word32(const QByteArray& input, qsizetype at) {
    return qFromLittleEndian<uint32_t>(input.constData() + at);
}

// The counts as the layout's description places them, decoded here apart from the reader.
std::optional<std::vector<uint64_t>> CountsByHand(const QByteArray& input, SpectrumFileLayout layout) {
    std::vector<uint64_t> counts;
    if (layout == SpectrumFileLayout::Chn) {
        const uint16_t channels = qFromLittleEndian<uint16_t>(input.constData() + 30);
        for (qsizetype c = 0; c < channels; ++c)
            counts.push_back(Word32(input, 32 + 4 * c));
        return counts;
    }
    if (layout == SpectrumFileLayout::Spc && qFromLittleEndian<int16_t>(input.constData() + 2) == 1) {
        const int16_t record = qFromLittleEndian<int16_t>(input.constData() + 60);
        const uint16_t channels = qFromLittleEndian<uint16_t>(input.constData() + 64);
        for (qsizetype c = 0; c < channels; ++c)
            counts.push_back(Word32(input, (record - 1) * 128 + 4 * c));
        return counts;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<SpectrumFileLayout> binary = BinaryLayoutOf(input);
    SpectrumReadOptions taking;
    taking.AcceptFractionalCounts = true;
    const SpectrumReadResult strict = ReadSpectrumBytes(input);
    const SpectrumReadResult taken = ReadSpectrumBytes(input, taking);
    const SpectrumReadResult again = ReadSpectrumBytes(input, taking);
    FUZZ_REQUIRE(
        bool(again.Spectrum) == bool(taken.Spectrum) && again.Refusal.Why == taken.Refusal.Why &&
            (!taken.Spectrum || (again.Spectrum->Counts == taken.Spectrum->Counts &&
                                 again.Spectrum->FractionalCounts == taken.Spectrum->FractionalCounts)),
        QStringLiteral("read otherwise a second time; %1").arg(Described(input)));
    if (!taken.Spectrum) {
        const QString reason = RefusalText(taken.Refusal);
        FUZZ_REQUIRE(!reason.isEmpty() && reason.size() <= 400 && !strict.Spectrum,
                     QStringLiteral("refusal '%1'; %2").arg(reason.left(400), Described(input)));
        if (binary)
            FUZZ_REQUIRE(taken.Refusal.Layout == binary,
                         QStringLiteral("a refusal of %1 bytes names no layout; %2")
                             .arg(LayoutName(*binary), Described(input)));
        return 0;
    }
    const LoadedSpectrum& spectrum = *taken.Spectrum;
    if (!binary)
        return 0; // text: the other harness's
    FUZZ_REQUIRE(spectrum.Layout == *binary,
                 QStringLiteral("layout %1 for bytes of %2; %3")
                     .arg(LayoutName(spectrum.Layout), LayoutName(*binary), Described(input)));
    const std::size_t channels = spectrum.Channels();
    FUZZ_REQUIRE(channels >= 1 && channels <= 65535 && channels * 4 <= static_cast<std::size_t>(input.size()),
                 QStringLiteral("%1 channels from %2 bytes; %3")
                     .arg(channels)
                     .arg(input.size())
                     .arg(Described(input)));
    for (const std::optional<double>& seconds : {spectrum.LiveSeconds, spectrum.RealSeconds})
        FUZZ_REQUIRE(seconds && std::isfinite(*seconds) && *seconds >= 0.0,
                     QStringLiteral("a time of %1; %2").arg(seconds.value_or(-1)).arg(Described(input)));
    FUZZ_REQUIRE(*spectrum.LiveSeconds <= *spectrum.RealSeconds,
                 QStringLiteral("live longer than real; %1").arg(Described(input)));
    const bool realSpc =
        spectrum.Layout == SpectrumFileLayout::Spc && qFromLittleEndian<int16_t>(input.constData() + 2) == 5;
    FUZZ_REQUIRE(spectrum.WholeCounts() == !realSpc && bool(strict.Spectrum) == !realSpc,
                 QStringLiteral("fractions where the layout has none, or none where it has; %1")
                     .arg(Described(input)));
    if (const std::optional<std::vector<uint64_t>> byHand = CountsByHand(input, spectrum.Layout))
        FUZZ_REQUIRE(*byHand == spectrum.Counts,
                     QStringLiteral("counts other than the file's words; %1").arg(Described(input)));
    return 0;
}
