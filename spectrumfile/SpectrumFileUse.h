#pragma once
// What the analyzer's Open and Compare take of a spectrum the reader took, as plain functions a
// test calls without a window; their refusals are reasons (SpectrumFileMessage.h) with the file's
// name and what it was found to be, for the analyzer to show in the chosen language.
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

#include "spectrumfile/SpectrumFileReader.h"

inline constexpr int CompareMinChannels = 64;
inline constexpr int CompareMaxChannels = 65536;

// The 4096 counts Open loads, and how many of the file's neighbouring channels each is.
struct OpenCounts {
    std::vector<uint64_t> Counts;
    int CombinedChannels = 1; // 1: the file's own channels; 2 for 8192 channels, 4 for 16384, ...
};

// Open takes whole counts of 4096 channels, or of an exact multiple of 4096, whose neighbours are
// added into 4096 (an exact combination: channel c holds the file's channels k·c to k·c + k - 1),
// or the batch tool's table of 4097 rows whose last channel, 4096, is empty (the analyzer has no
// place for it: the engine never counts into it). Anything else is refused with a pointer to
// Compare. `fileName` names the file in the reason.
std::variant<OpenCounts, SpectrumFileMessage> CountsForOpen(const LoadedSpectrum& spectrum,
                                                            const QString& fileName);

// Compare takes 64 to 65536 channels, whole counts or not; nothing, or the refusal.
std::optional<SpectrumFileMessage> CompareRefusal(const LoadedSpectrum& spectrum, const QString& fileName);

// The counts as the comparison draws them: whole or fractional alike.
std::vector<double> ComparisonValues(const LoadedSpectrum& spectrum);

// "the file's 8192 channels were combined into 4096, ...": the statistics tab's words for a
// combined Open; nothing for a file of 4096 channels.
std::optional<SpectrumFileMessage> CombinedNote(std::size_t fileChannels, const OpenCounts& open);
