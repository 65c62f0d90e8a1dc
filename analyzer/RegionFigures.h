#pragma once
// The figures of a region of interest: gross count, the straight-line (trapezoid) background,
// the net count and the background-corrected centroid. Pure functions, no window.
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/Types.h"

struct RegionFigures {
    int32_t Gross = 0;        // sum of the counters L..R
    int32_t Background = 0;   // trunc((cL + cR) (R - L) / 2): the trapezoid over the width R - L
    int32_t Net = 0;          // Gross - Background
    double PeakPosition = -1; // channels; -1 when the net count is not positive
    double LowCount = 0;      // cL, where the background line starts
    double Slope = 0;         // counts per channel of the background line

    // The background line at channel i, counts.
    double BackgroundAt(int32_t channel, int32_t low) const { return (channel - low) * Slope + LowCount; }
};

// The figures of the region low..high; both bounds must lie within 0..4096. A region of one
// channel (low == high) has no figures. Crossed bounds (low > high, left for a moment by the
// first press of a keyboard run) sum nothing and give only the trapezoid term.
std::optional<RegionFigures> ComputeRegionFigures(const SpectrumCounters& spectrum, int32_t low,
                                                  int32_t high);

// "%12.3f" with "." as separator when the position is above 0; no text otherwise (the window then
// shows its "Could not" string).
std::optional<QString> FormatPeakPosition(double peakPosition);
