#include "spectrumfile/SpectrumFileUse.h"

namespace {

constexpr std::size_t OpenChannels = static_cast<std::size_t>(SpectrumFileChannels);

} // namespace

std::variant<OpenCounts, SpectrumFileMessage> CountsForOpen(const LoadedSpectrum& spectrum,
                                                            const QString& fileName) {
    const QString title = LayoutTitle(spectrum.Layout);
    if (!spectrum.WholeCounts())
        return Message(SpectrumFileReason::OpenCountsNotWhole, fileName, title);
    const std::size_t channels = spectrum.Counts.size();
    if (spectrum.Layout == SpectrumFileLayout::Table && channels == OpenChannels + 1) {
        if (spectrum.Counts.back() != 0)
            return Message(SpectrumFileReason::OpenTableLastChannel, fileName, spectrum.Counts.back());
        return OpenCounts{std::vector<uint64_t>(spectrum.Counts.begin(), spectrum.Counts.end() - 1), 1};
    }
    if (channels == 0 || channels % OpenChannels != 0)
        return Message(SpectrumFileReason::OpenTakes4096OrMultiple, fileName, title, channels);
    const std::size_t factor = channels / OpenChannels;
    OpenCounts open{std::vector<uint64_t>(OpenChannels, 0), static_cast<int>(factor)};
    for (std::size_t c = 0; c < channels; ++c) {
        uint64_t& into = open.Counts[c / factor];
        if (__builtin_add_overflow(into, spectrum.Counts[c], &into))
            into = UINT64_MAX; // beyond any channel of the analyzer, which refuses it as too large
    }
    return open;
}

std::optional<SpectrumFileMessage> CompareRefusal(const LoadedSpectrum& spectrum, const QString& fileName) {
    const std::size_t channels = spectrum.Channels();
    if (channels < static_cast<std::size_t>(CompareMinChannels) ||
        channels > static_cast<std::size_t>(CompareMaxChannels))
        return Message(SpectrumFileReason::CompareChannelRange, fileName, LayoutTitle(spectrum.Layout),
                       channels);
    return std::nullopt;
}

std::vector<double> ComparisonValues(const LoadedSpectrum& spectrum) {
    if (!spectrum.WholeCounts())
        return spectrum.FractionalCounts;
    return std::vector<double>(spectrum.Counts.begin(), spectrum.Counts.end());
}

std::optional<SpectrumFileMessage> CombinedNote(std::size_t fileChannels, const OpenCounts& open) {
    if (open.CombinedChannels <= 1)
        return std::nullopt;
    return Message(SpectrumFileReason::OpenCombinedChannels, fileChannels, open.CombinedChannels);
}
