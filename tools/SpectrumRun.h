#pragma once
// A headless acquisition: runs photon histories of the engine into 64-bit channel totals.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Types.h"
#include "tools/SpectrumOptions.h"

struct SpectrumTotals {
    std::array<uint64_t, SpectrumChannels> Counts{}; // channels 0 to 4096
    uint64_t Histories = 0;                          // histories run
    uint64_t ReachedCrystal = 0;                     // histories whose photon entered the crystal
    uint64_t Recorded = 0;                           // counts in the spectrum
    bool SourceTooClose = false;                     // the engine refused: the sources lie inside the crystal
    uint64_t HistoriesPerPass = 1;                   // TotalActivity + 1: the histories of 20 ms of decays
};

// Called between blocks of histories with the number run so far; cheap enough to call often.
using SpectrumProgress = std::function<void(uint64_t historiesDone)>;

// Starts the engine, seeds it (options.Seed, else the clock), puts the chosen sources in front
// of the detector and runs options.Histories histories. Stops at once when the engine reports
// the sources too close.
SpectrumTotals RunSpectrum(const SpectrumOptions& options, const SpectrumProgress& progress = {});

// "channel,counts" and one "c,n" line for each channel 0 to 4096.
std::string FormatSpectrum(const SpectrumTotals& totals);
