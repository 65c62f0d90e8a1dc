#include "analyzer/PeakFit.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

// The criterion: Poisson maximum likelihood, reached by least squares with weights from the model,
// iterated. Each pass fits with fixed weights 1 / f_i taken from the previous pass's model; at the
// fixed point the normal equations sum (y_i - f_i) / f_i df_i/dtheta = 0 are exactly the Poisson
// likelihood equations, so the result is the maximum-likelihood estimate, and (J^T W J)^-1 with
// W = 1 / f is the inverse of its Fisher information. Weights from the data (1 / y_i, Neyman's
// chi^2) would pull the fitted counts down by about a count per channel, and a single fit with the
// model's variance inside the residual (Pearson's chi^2 minimised) pulls them up; low-count
// channels and zeros, common in a peak's tails, make both biases visible (on a peak of 60 counts
// over 6 a channel, data weights leave the FWHM's scatter 15 % above its reported sigma). The
// library's Levenberg-Marquardt trust-region solver does each pass.

namespace {

constexpr int Parameters = 5; // b0, b1, A, mu - L, s
enum Parameter { B0, B1, Height, Mean, Width };
constexpr size_t Index(Parameter p) {
    return static_cast<size_t>(p);
}

// A fitted count below this is taken as this in the weights: a model at or under zero (a line
// that dips below the axis in an empty tail) must not give an infinite or negative weight.
constexpr double SmallestVariance = 1e-6;
constexpr int MostPasses = 30; // reweighting passes; a few suffice in practice
// Solver iterations in one pass, and over all passes together. A peak on a straight background
// needs well under a hundred in all; a region that needs more holds no such peak (a stretch of
// continuum, several peaks), and its fit counts as not converged rather than keeping the window
// busy for a quarter of a second.
constexpr int MostIterationsInAPass = 200;
constexpr int MostIterations = 400;
constexpr double StepTolerance = 1e-8;
constexpr double GradientTolerance = 1e-8;
constexpr double SmallestReciprocalCondition = 1e-10;
// The passes have converged when no parameter moved by more than this many of its standard
// deviations: far below anything the figures show.
constexpr double SettledInSigmas = 1e-3;

double Model(const gsl_vector* x, double t) {
    const double a = gsl_vector_get(x, Index(Height));
    const double m = gsl_vector_get(x, Index(Mean));
    const double s = gsl_vector_get(x, Index(Width));
    return gsl_vector_get(x, Index(B0)) + gsl_vector_get(x, Index(B1)) * t +
           a * std::exp(-(t - m) * (t - m) / (2.0 * s * s));
}

struct Region {
    const double* Counts;
    size_t Channels;
    // The Gaussian's factors exp(-(i - mu)^2 / 2 s^2) at the centre and width of the last
    // residuals: the solver asks for the Jacobian where it last evaluated them, and the
    // exponentials are the larger part of both.
    std::vector<double> Exponentials;
    double AtMean = 0.0, AtWidth = 0.0;
    bool Known = false;

    const std::vector<double>& ExponentialsAt(double m, double s) {
        if (Known && m == AtMean && s == AtWidth)
            return Exponentials;
        for (size_t i = 0; i < Channels; ++i) {
            const double d = static_cast<double>(i) - m;
            Exponentials[i] = std::exp(-d * d / (2.0 * s * s));
        }
        AtMean = m;
        AtWidth = s;
        Known = true;
        return Exponentials;
    }
};

// Residuals f_i - y_i; the solver applies the weights.
int Residuals(const gsl_vector* x, void* data, gsl_vector* f) {
    auto* region = static_cast<Region*>(data);
    const double b0 = gsl_vector_get(x, Index(B0)), b1 = gsl_vector_get(x, Index(B1));
    const double a = gsl_vector_get(x, Index(Height));
    const std::vector<double>& e =
        region->ExponentialsAt(gsl_vector_get(x, Index(Mean)), gsl_vector_get(x, Index(Width)));
    for (size_t i = 0; i < region->Channels; ++i)
        gsl_vector_set(f, i, b0 + b1 * static_cast<double>(i) + a * e[i] - region->Counts[i]);
    return GSL_SUCCESS;
}

int Jacobian(const gsl_vector* x, void* data, gsl_matrix* J) {
    auto* region = static_cast<Region*>(data);
    const double a = gsl_vector_get(x, Index(Height));
    const double m = gsl_vector_get(x, Index(Mean));
    const double s = gsl_vector_get(x, Index(Width));
    const std::vector<double>& exponentials = region->ExponentialsAt(m, s);
    for (size_t i = 0; i < region->Channels; ++i) {
        const double t = static_cast<double>(i);
        const double d = t - m;
        const double e = exponentials[i];
        gsl_matrix_set(J, i, Index(B0), 1.0);
        gsl_matrix_set(J, i, Index(B1), t);
        gsl_matrix_set(J, i, Index(Height), e);
        gsl_matrix_set(J, i, Index(Mean), a * e * d / (s * s));
        gsl_matrix_set(J, i, Index(Width), a * e * d * d / (s * s * s));
    }
    return GSL_SUCCESS;
}

// The start: the line through the two end counts; the centroid from the first moment of the
// counts above it; the height and width from its highest channel and the channels where the
// counts above the line fall below half of that. (The second moment is no start for the width:
// over a wide region the background's noise, weighted by the squared distance, swamps it.)
std::array<double, Parameters> StartingPoint(std::span<const double> y) {
    const size_t n = y.size();
    const double last = static_cast<double>(n - 1);
    const double b0 = y.front();
    const double b1 = (y.back() - y.front()) / last;
    const auto above = [&](size_t i) { return y[i] - (b0 + b1 * static_cast<double>(i)); };
    double sum = 0.0, moment = 0.0, highest = 0.0;
    size_t top = n / 2;
    for (size_t i = 0; i < n; ++i) {
        sum += above(i);
        moment += above(i) * static_cast<double>(i);
        if (above(i) > highest) {
            highest = above(i);
            top = i;
        }
    }
    const double mean =
        sum > 0.0 && moment / sum >= 0.0 && moment / sum <= last ? moment / sum : static_cast<double>(top);
    size_t left = top, right = top;
    while (left > 0 && above(left - 1) > highest / 2.0)
        --left;
    while (right + 1 < n && above(right + 1) > highest / 2.0)
        ++right;
    // The half-height width spans the channels above half the top and half a channel either side.
    const double width = std::clamp((static_cast<double>(right - left) + 1.0) / FwhmPerSigma, 0.5, last);
    return {b0, b1, std::max(highest, 1.0), mean, width};
}

struct WorkspaceDeleter {
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
struct MatrixDeleter {
    void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};
struct VectorDeleter {
    void operator()(gsl_vector* v) const { gsl_vector_free(v); }
};

} // namespace

double PeakFit::CountsAt(double channel) const {
    const double t = channel - Low;
    const double d = channel - Centroid;
    return BackgroundAtLow + BackgroundSlope * t + Height * std::exp(-d * d / (2.0 * Sigma * Sigma));
}

std::optional<PeakFit> FitPeak(std::span<const double> counts, int32_t low) {
    if (counts.size() < static_cast<size_t>(FewestFittedChannels))
        return std::nullopt;
    // The library's default handler aborts the program; failures are read from return codes.
    static const gsl_error_handler_t* const previous = gsl_set_error_handler_off();
    (void)previous;

    const size_t n = counts.size();
    Region region{counts.data(), n, std::vector<double>(n)};
    gsl_multifit_nlinear_fdf fdf{};
    fdf.f = Residuals;
    fdf.df = Jacobian;
    fdf.fvv = nullptr;
    fdf.n = n;
    fdf.p = Parameters;
    fdf.params = &region;
    gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
    // Normal equations by Cholesky: five parameters against up to thousands of channels, and well
    // scaled (the channel counted from L); a pivoted QR per step costs several times more.
    settings.solver = gsl_multifit_nlinear_solver_cholesky;
    const std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> workspace(
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, n, Parameters));
    const std::unique_ptr<gsl_matrix, MatrixDeleter> covariance(gsl_matrix_alloc(Parameters, Parameters));
    const std::unique_ptr<gsl_vector, VectorDeleter> x(gsl_vector_alloc(Parameters));
    const std::unique_ptr<gsl_vector, VectorDeleter> weights(gsl_vector_alloc(n));
    if (!workspace || !covariance || !x || !weights)
        return std::nullopt;

    const std::array<double, Parameters> start = StartingPoint(counts);
    for (size_t k = 0; k < Parameters; ++k)
        gsl_vector_set(x.get(), k, start[k]);
    bool settled = false;
    int iterationsLeft = MostIterations;
    for (int pass = 0; pass < MostPasses && !settled && iterationsLeft > 0; ++pass) {
        for (size_t i = 0; i < n; ++i)
            gsl_vector_set(weights.get(), i,
                           1.0 / std::max(Model(x.get(), static_cast<double>(i)), SmallestVariance));
        if (gsl_multifit_nlinear_winit(x.get(), weights.get(), &fdf, workspace.get()) != GSL_SUCCESS)
            return std::nullopt;
        int info = 0;
        const int status = gsl_multifit_nlinear_driver(
            static_cast<size_t>(std::min(iterationsLeft, MostIterationsInAPass)), StepTolerance,
            GradientTolerance, 0.0, nullptr, nullptr, &info, workspace.get());
        iterationsLeft -= static_cast<int>(gsl_multifit_nlinear_niter(workspace.get()));
        // A reweighting pass starts at the previous pass's minimum; when no step lowers the cost
        // from there (the solver reports that its first iteration made no progress), the weights
        // have stopped mattering and the passes have settled.
        const bool stayed =
            pass > 0 && info == GSL_ENOPROG && gsl_multifit_nlinear_niter(workspace.get()) <= 1;
        if (status != GSL_SUCCESS && !stayed)
            return std::nullopt;
        if (gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(workspace.get()), 0.0, covariance.get()) !=
            GSL_SUCCESS)
            return std::nullopt;
        const gsl_vector* fitted = gsl_multifit_nlinear_position(workspace.get());
        bool stillMoving = false;
        for (size_t k = 0; k < Parameters; ++k) {
            const double moved = std::abs(gsl_vector_get(fitted, k) - gsl_vector_get(x.get(), k));
            stillMoving =
                stillMoving || moved > SettledInSigmas * std::sqrt(gsl_matrix_get(covariance.get(), k, k));
        }
        settled = stayed || !stillMoving;
        gsl_vector_memcpy(x.get(), fitted);
    }
    // A minimum that is no point does not count as converged: with no peak (A near 0) the centre
    // and width are free, and a spike on a single channel leaves A, mu and s one direction. The
    // Jacobian is then singular to rounding (reciprocal condition about 1e-17, where a real peak
    // gives 1e-3 to 1e-5).
    double reciprocalCondition = 0.0;
    if (!settled || gsl_multifit_nlinear_rcond(&reciprocalCondition, workspace.get()) != GSL_SUCCESS ||
        !(reciprocalCondition > SmallestReciprocalCondition))
        return std::nullopt;

    PeakFit fit;
    fit.Low = low;
    fit.BackgroundAtLow = gsl_vector_get(x.get(), Index(B0));
    fit.BackgroundSlope = gsl_vector_get(x.get(), Index(B1));
    fit.Height = gsl_vector_get(x.get(), Index(Height));
    fit.Centroid = low + gsl_vector_get(x.get(), Index(Mean));
    // The model holds s only squared: a step of the solver can carry it across zero to -s, the
    // same curve. Its width is |s|; the propagation below is the same for either sign.
    const double s = gsl_vector_get(x.get(), Index(Width));
    fit.Sigma = std::abs(s);
    const auto cov = [&](Parameter a, Parameter b) {
        return gsl_matrix_get(covariance.get(), Index(a), Index(b));
    };
    fit.CentroidSigma = std::sqrt(cov(Mean, Mean));
    fit.Fwhm = FwhmPerSigma * fit.Sigma;
    fit.FwhmSigma = FwhmPerSigma * std::sqrt(cov(Width, Width));
    // Area = sqrt(2 pi) A s: first-order propagation through A and s with their covariance.
    const double root = std::sqrt(2.0 * std::numbers::pi);
    const double a = fit.Height;
    fit.Area = root * a * fit.Sigma;
    fit.AreaSigma = root * std::sqrt(s * s * cov(Height, Height) + a * a * cov(Width, Width) +
                                     2.0 * a * s * cov(Height, Width));
    double chiSquare = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double expected = Model(x.get(), static_cast<double>(i));
        chiSquare += (counts[i] - expected) * (counts[i] - expected) / std::max(expected, SmallestVariance);
    }
    fit.ChiSquarePerDegree = chiSquare / static_cast<double>(n - Parameters);

    const bool inside = fit.Centroid >= low && fit.Centroid <= low + static_cast<double>(n - 1);
    const bool finite = std::isfinite(fit.CentroidSigma) && std::isfinite(fit.FwhmSigma) &&
                        std::isfinite(fit.AreaSigma) && std::isfinite(fit.ChiSquarePerDegree);
    if (!inside || !(fit.Sigma > 0.0) || !(fit.Area > 0.0) || !finite)
        return std::nullopt;
    return fit;
}

std::optional<PeakFit> FitPeak(const SpectrumCounters& spectrum, int32_t low, int32_t high) {
    if (low < 0 || high >= SpectrumChannels || high < low)
        return std::nullopt;
    std::vector<double> counts(static_cast<size_t>(high - low + 1));
    for (size_t k = 0; k < counts.size(); ++k)
        counts[k] = static_cast<double>(spectrum[static_cast<size_t>(low) + k]);
    return FitPeak(counts, low);
}

const std::optional<PeakFit>& RegionFitMemo::Fit(const SpectrumCounters& spectrum, int32_t low,
                                                 int32_t high) {
    const bool inside = low >= 0 && high < SpectrumChannels && low <= high;
    const auto begin = spectrum.begin() + (inside ? low : 0);
    const auto end = inside ? spectrum.begin() + high + 1 : begin;
    if (Made && low == Low && high == High && std::equal(begin, end, Counts.begin(), Counts.end()))
        return Last;
    Last = FitPeak(spectrum, low, high);
    Made = true;
    Low = low;
    High = high;
    Counts.assign(begin, end);
    return Last;
}
