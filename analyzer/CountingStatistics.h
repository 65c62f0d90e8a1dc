#pragma once
// The counting statistics of the spectrum: its times, its total count and rate, and for the
// region of interest the net area with its standard deviation, the net rate, the centroid with
// its standard error and the peak's width. Pure functions, no window.
//
// Exact figures throughout: the background is the trapezoid (cL + cR)(R - L) / 2 as a real
// number, and the net area G minus that, not the truncated integers of the region boxes.
#include <QString>
#include <cstdint>
#include <optional>

#include "engine/Types.h"

struct RegionStatistics {
    int64_t Gross = 0;                           // G: the counts of channels L..R
    double Background = 0;                       // B = (cL + cR)(R - L) / 2, not truncated
    double Net = 0;                              // N = G - B
    double NetSigma = 0;                         // sigma of N: sqrt(G + ((R - L) / 2)^2 (cL + cR))
    std::optional<double> NetRate, NetRateSigma; // counts per live second; none without live time
    // The centroid in channels and its standard error s / sqrt(N), and the FWHM 2.355 s in
    // channels, s being the standard deviation of the background-subtracted counts: none when
    // those counts or the net area are not positive.
    std::optional<double> Centroid, CentroidSigma, Fwhm;
};

struct SpectrumStatistics {
    double LiveSeconds = 0;
    double RealSeconds = 0;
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
// 0.1234, 0.0123 -> "0.123 ± 0.012"). An uncertainty of 0 leaves the value as it is.
QString FormatWithUncertainty(double value, double uncertainty);
