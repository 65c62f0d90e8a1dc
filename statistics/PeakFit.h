#pragma once
// A Gaussian peak on a straight background, fitted to the counts of a region of interest by the
// Poisson likelihood (PeakModel.h: a line that stays at or above zero, and a Gaussian whose counts
// fill whole channels). Pure functions, no window.
//
// The figures are the centroid mu, the FWHM 2.3548 s and the peak area A, each with its standard
// deviation from the inverse of the likelihood's Fisher information (not scaled by chi^2/ndf: the
// counts are Poisson, their variances known), and the likelihood-ratio chi^2 with its degrees of
// freedom as a check of the model.
//
// A fit is shown only when it says something: its peak stands out from the line alone by the
// likelihood ratio (less an allowance for the places a peak of its width could have been found
// by chance), its centre lies in the region, its width is at least a channel and at most the
// region, and no figure's uncertainty exceeds the figure. Otherwise the fit is refused, with the
// reason (FitRefusal.h).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Types.h"
#include "statistics/FitRefusal.h"

struct PeakFit {
    int32_t Low = 0;            // L: the first channel of the region, where the line's i - L is 0
    double BackgroundAtLow = 0; // b0, counts in channel L
    double BackgroundSlope = 0; // b1, counts per channel
    double Height = 0;          // the Gaussian's height above the line, A / (s sqrt(2 pi)), counts
    double Centroid = 0;        // mu, channel
    double Sigma = 0;           // s, channels
    double CentroidSigma = 0;   // standard deviation of mu
    double Fwhm = 0;            // 2.3548 s, channels
    double FwhmSigma = 0;
    double Area = 0; // A, the peak's counts
    double AreaSigma = 0;
    double ChiSquare = 0;          // the likelihood-ratio chi^2 (the Poisson deviance) at the fit
    int32_t Degrees = 0;           // ndf: the region's channels less the 5 parameters
    double ChiSquarePerDegree = 0; // ChiSquare / Degrees
    // 2 ln(L_peak / L_line): how much better the peak on the line describes the counts than the
    // best straight line alone.
    double LikelihoodRatio = 0;
    // The ratio less 2 ln(channels / FWHM), the allowance for the places a peak of this width
    // could have been found by chance; above SignificantEvidence for every fit shown.
    double Evidence = 0;

    // The fitted curve at a (real) channel: background line plus the Gaussian's density, the
    // counts per channel that the curve on the plot follows.
    double CountsAt(double channel) const;
};

inline constexpr int32_t FewestFittedChannels = 7;
inline constexpr int32_t FittedParameters = 5;
inline constexpr double FwhmPerSigma = 2.3548; // 2 sqrt(2 ln 2)
// What a peak's likelihood ratio less 2 ln(channels / FWHM) must exceed to be shown: the best
// "peak" of a region without one exceeds it in 1 % to 3 % of regions (1 % for regions up to 200
// channels on 1 to 1000 counts a channel, flat or sloping; 3 % for 1000 channels), where the
// ratio alone exceeded it in a quarter of them.
inline constexpr double SignificantEvidence = 8.0;
// A peak narrower than this (FWHM, channels) puts nearly all its counts into one channel; its
// width is then not measured, and a single high channel of noise looks the same.
inline constexpr double NarrowestFwhm = 1.0;

// Either a fit or the reason there is none.
struct PeakFitOutcome {
    std::optional<PeakFit> Fit;
    std::optional<FitRefusal> Refusal; // set exactly when Fit is not
};

// The fit of counts[k] at channel low + k.
PeakFitOutcome FitPeakOutcome(std::span<const double> counts, int32_t low);
// The fit of the spectrum's channels low..high (both within the counters).
PeakFitOutcome FitPeakOutcome(const SpectrumCounters& spectrum, int32_t low, int32_t high);

// The fit alone, without the reason.
std::optional<PeakFit> FitPeak(std::span<const double> counts, int32_t low);
std::optional<PeakFit> FitPeak(const SpectrumCounters& spectrum, int32_t low, int32_t high);

// The fit of a region, made again only when the region or one of its counts has changed: a move
// of the cursor redraws the region, and the plot and the statistics tab both show its fit.
class RegionFitMemo {
public:
    const std::optional<PeakFit>& Fit(const SpectrumCounters& spectrum, int32_t low, int32_t high);
    // The fit with its reason; the same memo.
    const PeakFitOutcome& Outcome(const SpectrumCounters& spectrum, int32_t low, int32_t high);

private:
    bool Made = false;
    int32_t Low = 0, High = 0;
    std::vector<int32_t> Counts; // the counts of low..high when the fit was made
    PeakFitOutcome Last;
};
