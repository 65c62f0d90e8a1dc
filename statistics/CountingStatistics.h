#pragma once
// The counting statistics of the spectrum: its times and dead time, its total count and rate,
// and for the region of interest the net area with its standard deviation, the net rate and the
// centroid with its standard deviation. Pure functions, no window.
//
// Exact figures throughout: the background is the trapezoid (cL + cR)(R - L) / 2 as a real
// number, and the net area G minus that, not the truncated integers of the region boxes.
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/Types.h"

struct RegionStatistics {
    int64_t Gross = 0;     // G: the counts of channels L..R
    double Background = 0; // B = (cL + cR)(R - L) / 2, not truncated
    double Net = 0;        // N = G - B
    // sigma of N. The end channels are counted in G and also set B, so N is
    // sum_{L<i<R} c_i + (1 - w/2)(cL + cR) with w = R - L, and its variance
    // sum_{L<i<R} c_i + (1 - w/2)^2 (mL + mR), where mL and mR, the end channels' Poisson means,
    // are each the mean count of the end channel's four neighbours, two on either side (those
    // within the spectrum), never a lone count that may read 0.
    double NetSigma = 0;
    std::optional<double> NetRate, NetRateSigma; // counts per live second; none without live time
    // The centroid of the counts above the background line, in channels, with its standard
    // deviation propagated to first order through every channel of the region (the end channels
    // also through the line they set). Both or neither: none when the net area N is less than
    // three of its sigmas, when the counts above the line do not sum to a positive number, when
    // the centroid falls outside L..R or when its standard deviation would be 0.
    std::optional<double> Centroid, CentroidSigma;
};

struct SpectrumStatistics {
    double LiveSeconds = 0;
    double RealSeconds = 0;
    // 100 (1 - live / real): the share of the real time in which the simulation fell behind the
    // clock. None before any real time has passed, and none when the live time is the longer.
    std::optional<double> DeadTimePercent;
    int64_t TotalCounts = 0;                         // channels 0..4095
    std::optional<double> TotalRate, TotalRateSigma; // counts per live second
    std::optional<RegionStatistics> Region;          // when a region with L <= R is given
};

struct RegionBounds {
    int32_t Low = 0;  // L, a channel 0..4096
    int32_t High = 0; // R, a channel L..4096
};

// `region` is left out when no region is accepted; bounds that are crossed or lie outside the
// counters give no region figures.
SpectrumStatistics ComputeCountingStatistics(const SpectrumCounters& spectrum,
                                             std::optional<RegionBounds> region, double liveSeconds,
                                             double realSeconds);

// "value ± uncertainty": the uncertainty with two significant figures, the value to the same
// decimal place, "." as the separator (1234.5, 35.2 -> "1235 ± 35"; 5432, 123 -> "5430 ± 120";
// 0.1234, 0.0123 -> "0.123 ± 0.012"). An uncertainty of 0 leaves the value as it is. A value or
// an uncertainty that is infinite or not a number gives "—".
QString FormatWithUncertainty(double value, double uncertainty);
