// The criterion: the Poisson likelihood, maximised directly. The solver minimises the deviance
// (PoissonDeviance.h) as a sum of squared deviance residuals, from each start of PeakFitStarts.h,
// and of the minima it reaches, the shape the region can show that stands out most from the best
// straight line alone (LineFit.h) is the fit.
//
// Why not least squares reweighted by the model, pass after pass (the fit this replaced): its
// passes need a model above zero everywhere to weigh by, and a clean peak with nothing under it
// has a line at zero. There the passes crept or dipped the line below zero, a floor on the
// weights turned them into a million, and a third of such fits came out refused. The deviance
// needs no weights: a count of zero against an expected count f adds just 2 f, and the model's
// parameters (DevianceFit.h) keep f above zero by construction.
//
// Several starts, not one: a single start from the highest channel found noise spikes of one to
// three channels on faint peaks, and a peak-free region's best "peak" anywhere. The starts depend
// on the counts alone, so the same spectrum always gives the same answer, and while a spectrum
// grows the fit does not flicker between a peak and none.
#include "statistics/PeakFit.h"

#include <gsl/gsl_errno.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "statistics/DevianceFit.h"
#include "statistics/LineFit.h"
#include "statistics/PeakFitCovariance.h"
#include "statistics/PeakFitStarts.h"

namespace {

// Solver steps from one start, and over the line and all starts together. A peak on a line
// takes a few dozen; a region that needs more holds no such peak (a stretch of continuum, several
// peaks), and its fit counts as not converged rather than keeping the window busy.
constexpr int MostIterationsPerStart = 150;
constexpr int MostIterations = 500;

enum Natural { LineAtLow, LineAtHigh, Area, Mean, Sigma };

// Why a fitted shape cannot be shown, whatever its significance.
std::optional<FitRefusal> ShapeRefusal(const PeakShape& shape, size_t channels) {
    const double last = static_cast<double>(channels - 1);
    if (!(shape.Mean >= 0.0 && shape.Mean <= last))
        return FitRefusal::CentreOutside;
    const double fwhm = FwhmPerSigma * shape.Sigma;
    if (!(fwhm >= NarrowestFwhm))
        return FitRefusal::NarrowerThanChannel;
    if (!(fwhm <= static_cast<double>(channels)))
        return FitRefusal::WiderThanRegion;
    return std::nullopt;
}

// What a fitted peak must beat: the likelihood ratio less 2 ln(n / FWHM). A peak of width w can
// sit at about n / w places of an n-channel region that a search would tell apart, so the best of
// them beats the line by chance more often the narrower it is: by a factor n / w, which the
// logarithm turns into this allowance. Without it, single channels of noise passed as peaks
// (the 1-3-channel "peaks" on faint ones), and a threshold high enough to stop them refused
// faint broad peaks that stand out clearly.
double Evidence(const DevianceFitResult& peak, double lineDeviance, size_t channels) {
    const double fwhm = FwhmPerSigma * peak.Shape.Sigma;
    const double trials = std::max(static_cast<double>(channels) / fwhm, 1.0);
    return lineDeviance - peak.Deviance - 2.0 * std::log(trials);
}

PeakFitOutcome Refused(FitRefusal refusal) {
    return PeakFitOutcome{std::nullopt, refusal};
}

// The figures of a shape shown as the fit.
PeakFitOutcome Figures(std::span<const double> counts, int32_t low, const DevianceFitResult& peak,
                       double lineDeviance) {
    const size_t n = counts.size();
    PeakModel model(n);
    model.Evaluate(peak.Shape);
    const std::optional<PeakShapeCovariance> covariance = CovarianceOfShape(model);
    if (!covariance)
        return Refused(FitRefusal::TooUncertain);
    const PeakShape& shape = peak.Shape;
    const PeakShapeCovariance& c = *covariance;
    PeakFit fit;
    fit.Low = low;
    fit.BackgroundAtLow = shape.LineAtLow;
    fit.BackgroundSlope = (shape.LineAtHigh - shape.LineAtLow) / static_cast<double>(n - 1);
    fit.Centroid = low + shape.Mean;
    fit.Sigma = shape.Sigma;
    fit.Height = shape.Area / (shape.Sigma * std::sqrt(2.0 * std::numbers::pi));
    fit.CentroidSigma = std::sqrt(c[Mean][Mean]);
    fit.Fwhm = FwhmPerSigma * shape.Sigma;
    fit.FwhmSigma = FwhmPerSigma * std::sqrt(c[Sigma][Sigma]);
    fit.Area = shape.Area;
    fit.AreaSigma = std::sqrt(c[Area][Area]);
    fit.ChiSquare = peak.Deviance;
    fit.Degrees = static_cast<int32_t>(n) - FittedParameters;
    fit.ChiSquarePerDegree = fit.ChiSquare / fit.Degrees;
    fit.LikelihoodRatio = lineDeviance - peak.Deviance;
    fit.Evidence = Evidence(peak, lineDeviance, n);
    // Never "FWHM 0 ± 650000": a figure that its own uncertainty swamps says nothing.
    const bool sensible = fit.AreaSigma < fit.Area && fit.FwhmSigma < fit.Fwhm &&
                          fit.CentroidSigma < static_cast<double>(n) && fit.CentroidSigma > 0.0 &&
                          fit.FwhmSigma > 0.0 && fit.AreaSigma > 0.0 && std::isfinite(fit.ChiSquare);
    if (!sensible)
        return Refused(FitRefusal::TooUncertain);
    return PeakFitOutcome{fit, std::nullopt};
}

} // namespace

double PeakFit::CountsAt(double channel) const {
    const double t = channel - Low;
    const double d = channel - Centroid;
    return BackgroundAtLow + BackgroundSlope * t + Height * std::exp(-d * d / (2.0 * Sigma * Sigma));
}

PeakFitOutcome FitPeakOutcome(std::span<const double> counts, int32_t low) {
    const size_t n = counts.size();
    if (n < static_cast<size_t>(FewestFittedChannels))
        return Refused(FitRefusal::TooFewChannels);
    // The library's default handler aborts the program; failures are read from return codes.
    static const gsl_error_handler_t* const previous = gsl_set_error_handler_off();
    (void)previous;

    const LineFit line = FitLine(counts);
    if (!line.Converged)
        return Refused(FitRefusal::DidNotConverge);
    DevianceFitter fitter(counts);
    // The candidates compete by their evidence, the shapes the region can show apart from the
    // others: a centre outside or a width beyond the limits is the reason only when no shape
    // inside them stands out.
    std::optional<DevianceFitResult> best, bestShown;
    std::optional<FitRefusal> bestsRefusal;
    const auto evidence = [&](const DevianceFitResult& peak) { return Evidence(peak, line.Deviance, n); };
    for (const PeakShape& start : PeakStarts(counts)) {
        const int left = MostIterations - fitter.IterationsUsed();
        const DevianceFitResult peak = fitter.Fit(start, std::min(left, MostIterationsPerStart));
        if (!peak.Converged)
            continue;
        const std::optional<FitRefusal> refusal = ShapeRefusal(peak.Shape, n);
        if (!best || evidence(peak) > evidence(*best)) {
            best = peak;
            bestsRefusal = refusal;
        }
        if (!refusal && (!bestShown || evidence(peak) > evidence(*bestShown)))
            bestShown = peak;
    }
    const auto significant = [&](const DevianceFitResult& peak) {
        return evidence(peak) > SignificantEvidence;
    };
    if (bestShown && significant(*bestShown))
        return Figures(counts, low, *bestShown, line.Deviance);
    if (best && significant(*best))
        return Refused(*bestsRefusal);
    return Refused(best ? FitRefusal::NoSignificantPeak : FitRefusal::DidNotConverge);
}

PeakFitOutcome FitPeakOutcome(const SpectrumCounters& spectrum, int32_t low, int32_t high) {
    if (high < low)
        return Refused(FitRefusal::TooFewChannels);
    if (low < 0 || high >= SpectrumChannels)
        return Refused(FitRefusal::OutsideTheSpectrum);
    std::vector<double> counts(static_cast<size_t>(high - low + 1));
    for (size_t k = 0; k < counts.size(); ++k)
        counts[k] = static_cast<double>(spectrum[static_cast<size_t>(low) + k]);
    return FitPeakOutcome(counts, low);
}

std::optional<PeakFit> FitPeak(std::span<const double> counts, int32_t low) {
    return FitPeakOutcome(counts, low).Fit;
}

std::optional<PeakFit> FitPeak(const SpectrumCounters& spectrum, int32_t low, int32_t high) {
    return FitPeakOutcome(spectrum, low, high).Fit;
}

const PeakFitOutcome& RegionFitMemo::Outcome(const SpectrumCounters& spectrum, int32_t low, int32_t high) {
    const bool inside = low >= 0 && high < SpectrumChannels && low <= high;
    const auto begin = spectrum.begin() + (inside ? low : 0);
    const auto end = inside ? spectrum.begin() + high + 1 : begin;
    if (Made && low == Low && high == High && std::equal(begin, end, Counts.begin(), Counts.end()))
        return Last;
    Last = FitPeakOutcome(spectrum, low, high);
    Made = true;
    Low = low;
    High = high;
    Counts.assign(begin, end);
    return Last;
}

const std::optional<PeakFit>& RegionFitMemo::Fit(const SpectrumCounters& spectrum, int32_t low,
                                                 int32_t high) {
    return Outcome(spectrum, low, high).Fit;
}
