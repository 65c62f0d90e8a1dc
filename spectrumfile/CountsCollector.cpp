#include "spectrumfile/CountsCollector.h"

void CountsCollector::Add(const CountValue& count, const QString& shown) {
    if (allWhole_ && count.Whole) {
        whole_.push_back(count.WholeValue);
        return;
    }
    if (allWhole_) {
        allWhole_ = false;
        note_ = Message(SpectrumFileReason::NoteCountNotWhole, whole_.size(), shown);
        fractional_.reserve(whole_.capacity());
        fractional_.assign(whole_.begin(), whole_.end());
        whole_ = {};
    }
    fractional_.push_back(count.Value);
}

void CountsCollector::MoveInto(LoadedSpectrum& spectrum) {
    spectrum.Counts = std::move(whole_);
    spectrum.FractionalCounts = std::move(fractional_);
    if (note_)
        spectrum.Notes.push_back(*note_);
}
