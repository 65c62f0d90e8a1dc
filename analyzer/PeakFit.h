#pragma once
// A Gaussian peak on a straight background, fitted to the counts of a region of interest:
// f(i) = b0 + b1 (i - L) + A exp(-(i - mu)^2 / (2 s^2)). Pure functions, no window.
//
// The figures are the centroid mu, the FWHM 2.3548 s and the peak area A s sqrt(2 pi), each with
// its standard deviation from the fit's covariance (not scaled by chi^2/ndf: the counts are
// Poisson, their variances known), and chi^2/ndf as a check of the model.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Types.h"

struct PeakFit {
    int32_t Low = 0;            // L: the first channel of the region, where the line's i - L is 0
    double BackgroundAtLow = 0; // b0, counts
    double BackgroundSlope = 0; // b1, counts per channel
    double Height = 0;          // A, counts above the line at mu
    double Centroid = 0;        // mu, channel
    double Sigma = 0;           // s, channels
    double CentroidSigma = 0;   // standard deviation of mu
    double Fwhm = 0;            // 2.3548 s, channels
    double FwhmSigma = 0;
    double Area = 0; // A s sqrt(2 pi), counts
    double AreaSigma = 0;
    double ChiSquarePerDegree = 0; // Pearson chi^2 with the fitted counts as variances, over n - 5

    // The fitted counts at a (real) channel: background line plus Gaussian.
    double CountsAt(double channel) const;
};

inline constexpr int32_t FewestFittedChannels = 7;
inline constexpr double FwhmPerSigma = 2.3548; // 2 sqrt(2 ln 2)

// The fit of counts[k] at channel low + k. No fit (nullopt) when the region has fewer than 7
// channels, when the fit does not converge, when mu falls outside the region, when the width |s|
// is not above 0 or when the peak area is not positive.
std::optional<PeakFit> FitPeak(std::span<const double> counts, int32_t low);

// The fit of the spectrum's channels low..high (both within the counters).
std::optional<PeakFit> FitPeak(const SpectrumCounters& spectrum, int32_t low, int32_t high);

// The fit of a region, made again only when the region or one of its counts has changed: a move
// of the cursor redraws the region, and the plot and the statistics tab both show its fit.
class RegionFitMemo {
public:
    const std::optional<PeakFit>& Fit(const SpectrumCounters& spectrum, int32_t low, int32_t high);

private:
    bool Made = false;
    int32_t Low = 0, High = 0;
    std::vector<int32_t> Counts; // the counts of low..high when the fit was made
    std::optional<PeakFit> Last;
};
