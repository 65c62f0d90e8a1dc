#pragma once
// The counts of a text layout gathered channel by channel: whole counts as they are, and from the
// first count that is not a whole number on, every count as a double, with a note that names that
// channel. The reader's caller then takes or refuses such a spectrum (SpectrumReadOptions).
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "spectrumfile/ReadNumbers.h"
#include "spectrumfile/SpectrumFileReader.h"

class CountsCollector {
public:
    void Reserve(std::size_t channels) { whole_.reserve(channels); }
    // `shown` is the count as the file wrote it, for the note.
    void Add(const CountValue& count, const QString& shown);
    std::size_t Size() const { return whole_.empty() ? fractional_.size() : whole_.size(); }
    // The counts into `spectrum`, and the note when they are not all whole.
    void MoveInto(LoadedSpectrum& spectrum);

private:
    std::vector<uint64_t> whole_;
    std::vector<double> fractional_;
    bool allWhole_ = true;
    std::optional<SpectrumFileMessage> note_;
};
