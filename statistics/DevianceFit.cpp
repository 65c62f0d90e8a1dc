#include "statistics/DevianceFit.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "statistics/PoissonDeviance.h"

namespace {

// The solver's parameters, in the order of PeakShape's.
enum Parameter { RootLineAtLow, RootLineAtHigh, RootArea, Mean, LogSigma, Parameters };

// ln s within this range: a width from 1e-100 to 1e100 channels, so that no exponential
// overflows whatever step the solver tries.
constexpr double LargestLogarithm = 230.0;
// The fit has settled when no figure of its shape moves by more than this (relative) amount.
constexpr double StepTolerance = 1e-9;
// Expected counts stay above this: a line and a peak both at zero still give every residual a
// finite slope.
constexpr double SmallestExpected = 1e-11;

// How far the solver's point lies from the minimum, each parameter in its own spread: the
// gradient of the sum of squares over the square root of its Gauss-Newton curvature, g_j /
// sqrt(H_jj) with g = J^T r and H = J^T J, is the parameter's distance from the minimum along
// it in units of its spread with the others held, and its square the deviance still to gain.
constexpr double SettledInSpreads = 1e-5;
// Or: this many steps in a row that each lowered the deviance by less than this share of it.
// Where the line has an end within its own spread of zero, the deviance is flat in that end's
// root to fourth order and the solver creeps along the flat valley with the area and width in
// tow, hundreds of steps that change a deviance of tens by a ten-thousandth each, far below the 1
// that a standard deviation of any figure is worth. (A share, not an amount: on counts that the
// model meets exactly the deviance is near zero, and every step still counts.)
constexpr int CreepingSteps = 4;
constexpr double CreepingShare = 1e-7;

double SumOfSquares(const gsl_vector* r) {
    double sum = 0.0;
    for (size_t k = 0; k < r->size; ++k)
        sum += r->data[k * r->stride] * r->data[k * r->stride];
    return sum;
}

bool NearTheMinimum(const gsl_multifit_nlinear_workspace* workspace) {
    const gsl_matrix* J = gsl_multifit_nlinear_jac(workspace);
    const gsl_vector* r = gsl_multifit_nlinear_residual(workspace);
    double gradient[Parameters] = {}, curvature[Parameters] = {};
    for (size_t k = 0; k < J->size1; ++k) {
        const double* row = J->data + k * J->tda;
        const double residual = r->data[k * r->stride];
        for (size_t j = 0; j < Parameters; ++j) {
            gradient[j] += row[j] * residual;
            curvature[j] += row[j] * row[j];
        }
    }
    for (size_t j = 0; j < Parameters; ++j)
        if (std::abs(gradient[j]) > SettledInSpreads * std::sqrt(curvature[j]))
            return false;
    return true;
}

// A point this close to a minimum found before lies in its valley and ends there: the centre and
// width within a thousandth of the width, the area and the line's ends within a thousandth
// (relative above one count).
constexpr double SameMinimumWithin = 1e-3;

bool SameMinimum(const PeakShape& a, const PeakShape& b) {
    const auto close = [](double x, double y, double scale) {
        return std::abs(x - y) <= SameMinimumWithin * scale;
    };
    return close(a.Mean, b.Mean, b.Sigma) && close(a.Sigma, b.Sigma, b.Sigma) &&
           close(a.Area, b.Area, 1.0 + b.Area) && close(a.LineAtLow, b.LineAtLow, 1.0 + b.LineAtLow) &&
           close(a.LineAtHigh, b.LineAtHigh, 1.0 + b.LineAtHigh);
}

struct WorkspaceDeleter {
    void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
struct VectorDeleter {
    void operator()(gsl_vector* v) const { gsl_vector_free(v); }
};

} // namespace

// An empty channel's deviance is 2 f = 2 bL (1 - t) + 2 bR t + 2 A P, a sum of three squares
// that are each linear in one root, (sqrt(2 (1 - t)) rL)^2 and so on: the solver gets it as
// three residuals rather than one sqrt(2 f). The sum of squares is the same deviance, but the
// solver's linear model of the residuals is then exact in the line's roots, and a line that the
// counts want at zero (a clean peak, whose tails are empty) gets there in a step instead of
// swinging from +r to -r for dozens of steps: with one residual the model misses the curvature
// of the empty channels where the peak's tail outweighs the line.
struct DevianceFitter::Solver {
    std::span<const double> Counts;
    size_t Empty = 0; // empty channels, each with two residuals more
    PeakModel Model;
    // dr/df of each channel with counts, from the last residuals, and the point they were made
    // at: the solver asks for the Jacobian where it last evaluated the residuals.
    std::vector<double> Slopes;
    std::array<double, Parameters> SlopesAt{};
    bool SlopesKnown = false;
    std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceDeleter> Workspace;
    std::unique_ptr<gsl_vector, VectorDeleter> Start;
    gsl_multifit_nlinear_fdf Fdf{};

    explicit Solver(std::span<const double> counts)
        : Counts(counts), Model(counts.size()), Slopes(counts.size()) {
        Empty = static_cast<size_t>(std::count(counts.begin(), counts.end(), 0.0));
        const size_t residuals = counts.size() + 2 * Empty;
        gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
        // Normal equations by Cholesky: five parameters against up to thousands of channels; a
        // pivoted QR per step costs several times more.
        settings.solver = gsl_multifit_nlinear_solver_cholesky;
        Workspace.reset(
            gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, residuals, Parameters));
        Start.reset(gsl_vector_alloc(Parameters));
        Fdf.f = Residuals;
        Fdf.df = Jacobian;
        Fdf.fvv = nullptr;
        Fdf.n = residuals;
        Fdf.p = Parameters;
        Fdf.params = this;
    }

    static PeakShape ShapeOf(const gsl_vector* x) {
        const auto square = [x](Parameter p) { return gsl_vector_get(x, p) * gsl_vector_get(x, p); };
        PeakShape shape;
        shape.LineAtLow = square(RootLineAtLow);
        shape.LineAtHigh = square(RootLineAtHigh);
        shape.Area = square(RootArea);
        shape.Mean = gsl_vector_get(x, Mean);
        shape.Sigma = std::exp(std::clamp(gsl_vector_get(x, LogSigma), -LargestLogarithm, LargestLogarithm));
        return shape;
    }

    double Expected(size_t k) const { return Model.Expected(k) + SmallestExpected; }

    static int Residuals(const gsl_vector* x, void* data, gsl_vector* r) {
        auto* self = static_cast<Solver*>(data);
        const PeakShape shape = ShapeOf(x);
        self->Model.Evaluate(shape);
        const double rootLow = gsl_vector_get(x, RootLineAtLow);
        const double rootHigh = gsl_vector_get(x, RootLineAtHigh);
        const double rootArea = gsl_vector_get(x, RootArea);
        size_t extra = self->Counts.size();
        for (size_t k = 0; k < self->Counts.size(); ++k) {
            if (self->Counts[k] > 0.0) {
                const DevianceResidual residual = DevianceResidualOf(self->Counts[k], self->Expected(k));
                gsl_vector_set(r, k, residual.Value);
                self->Slopes[k] = residual.PerExpected;
                continue;
            }
            const std::array<double, PeakShapeParameters> g = self->Model.Gradient(k);
            gsl_vector_set(r, k, std::sqrt(2.0 * g[0]) * rootLow);
            gsl_vector_set(r, extra++, std::sqrt(2.0 * g[1]) * rootHigh);
            gsl_vector_set(r, extra++, std::sqrt(2.0 * g[2]) * rootArea);
        }
        for (size_t j = 0; j < Parameters; ++j)
            self->SlopesAt[j] = gsl_vector_get(x, j);
        self->SlopesKnown = true;
        return GSL_SUCCESS;
    }

    static int Jacobian(const gsl_vector* x, void* data, gsl_matrix* J) {
        auto* self = static_cast<Solver*>(data);
        bool sameX = self->SlopesKnown;
        for (size_t j = 0; j < Parameters; ++j)
            sameX = sameX && self->SlopesAt[j] == gsl_vector_get(x, j);
        if (!sameX) {
            gsl_vector* scratch = gsl_vector_alloc(self->Fdf.n);
            if (!scratch)
                return GSL_ENOMEM;
            Residuals(x, data, scratch);
            gsl_vector_free(scratch);
        }
        const PeakShape shape = ShapeOf(x);
        self->Model.Evaluate(shape);
        const double rootArea = gsl_vector_get(x, RootArea);
        // d(natural parameter) / d(solver parameter): 2 root for a square, the value for a
        // logarithm.
        const double chain[Parameters] = {2.0 * gsl_vector_get(x, RootLineAtLow),
                                          2.0 * gsl_vector_get(x, RootLineAtHigh), 2.0 * rootArea, 1.0,
                                          shape.Sigma};
        gsl_matrix_set_zero(J);
        size_t extra = self->Counts.size();
        for (size_t k = 0; k < self->Counts.size(); ++k) {
            const std::array<double, PeakShapeParameters> g = self->Model.Gradient(k);
            if (self->Counts[k] > 0.0) {
                const double q = self->Slopes[k];
                for (size_t j = 0; j < Parameters; ++j)
                    gsl_matrix_set(J, k, j, q * g[j] * chain[j]);
                continue;
            }
            gsl_matrix_set(J, k, RootLineAtLow, std::sqrt(2.0 * g[0]));
            gsl_matrix_set(J, extra++, RootLineAtHigh, std::sqrt(2.0 * g[1]));
            // sqrt(2 P) rA: d/d rA = sqrt(2 P), d/d mu = rA dP/dmu / sqrt(2 P), likewise for ln s.
            const double root = std::sqrt(2.0 * g[2]);
            const size_t row = extra++;
            gsl_matrix_set(J, row, RootArea, root);
            if (root > 0.0) {
                // g holds A dP/dmu and A dP/ds; the share's own derivatives are those over A.
                const double perShare = shape.Area > 0.0 ? rootArea / shape.Area / root : 0.0;
                gsl_matrix_set(J, row, Mean, g[3] * perShare);
                gsl_matrix_set(J, row, LogSigma, g[4] * perShare * shape.Sigma);
            }
        }
        return GSL_SUCCESS;
    }
};

DevianceFitter::DevianceFitter(std::span<const double> counts)
    : Counts(counts), Peak(std::make_unique<Solver>(counts)) {
    // The library's default handler aborts the program; failures are read from return codes.
    static const gsl_error_handler_t* const previous = gsl_set_error_handler_off();
    (void)previous;
}

DevianceFitter::~DevianceFitter() = default;

DevianceFitResult DevianceFitter::Fit(const PeakShape& start, int iterations) {
    Solver& solver = *Peak;
    DevianceFitResult result;
    if (!solver.Workspace || !solver.Start || iterations <= 0)
        return result;
    gsl_vector* x = solver.Start.get();
    gsl_vector_set(x, RootLineAtLow, std::sqrt(std::max(start.LineAtLow, 0.0)));
    gsl_vector_set(x, RootLineAtHigh, std::sqrt(std::max(start.LineAtHigh, 0.0)));
    gsl_vector_set(x, RootArea, std::sqrt(std::max(start.Area, 0.0)));
    gsl_vector_set(x, Mean, start.Mean);
    gsl_vector_set(x, LogSigma, std::log(start.Sigma));
    if (gsl_multifit_nlinear_init(x, &solver.Fdf, solver.Workspace.get()) != GSL_SUCCESS)
        return result;
    // The library's own test on the step (relative, with an absolute floor of 1e-18) would wait
    // until a line's root that is on its way to zero stood still to 1e-18: dozens of steps for
    // nothing. The fit has settled when no figure of the shape moves any more (the line's ends
    // and the area by a billionth of a count, relative above one; mu and s by a billionth), or
    // when two steps in a row end with no parameter more than 1e-5 of its spread from the minimum
    // (near a minimum the steps converge quadratically, so the second of those steps lands far
    // closer), or when the solver creeps (above).
    bool settled = false;
    bool nearBefore = false;
    int creeping = 0;
    double deviance = SumOfSquares(gsl_multifit_nlinear_residual(solver.Workspace.get()));
    PeakShape previous = Solver::ShapeOf(x);
    for (int step = 0; step < iterations && !settled; ++step) {
        const int status = gsl_multifit_nlinear_iterate(solver.Workspace.get());
        if (status == GSL_ENOPROG) {
            // No step lowers the deviance any more: a minimum reached to the last bit.
            settled = true;
            break;
        }
        if (status != GSL_SUCCESS)
            break;
        const PeakShape now = Solver::ShapeOf(gsl_multifit_nlinear_position(solver.Workspace.get()));
        const auto still = [](double before, double after, double scale) {
            return std::abs(after - before) <= StepTolerance * scale;
        };
        settled = (still(previous.LineAtLow, now.LineAtLow, 1.0 + now.LineAtLow) &&
                   still(previous.LineAtHigh, now.LineAtHigh, 1.0 + now.LineAtHigh) &&
                   still(previous.Area, now.Area, 1.0 + now.Area) &&
                   still(previous.Mean, now.Mean, 1.0 + std::abs(now.Mean)) &&
                   still(previous.Sigma, now.Sigma, now.Sigma));
        const bool near = NearTheMinimum(solver.Workspace.get());
        settled = settled || (near && nearBefore);
        nearBefore = near;
        const double lower = SumOfSquares(gsl_multifit_nlinear_residual(solver.Workspace.get()));
        creeping = deviance - lower < CreepingShare * lower ? creeping + 1 : 0;
        settled = settled || creeping >= CreepingSteps;
        deviance = lower;
        previous = now;
        // A start on its way into a minimum an earlier start reached ends there.
        for (const DevianceFitResult& found : Found)
            if (SameMinimum(now, found.Shape)) {
                Used += static_cast<int>(gsl_multifit_nlinear_niter(solver.Workspace.get()));
                return found;
            }
    }
    Used += static_cast<int>(gsl_multifit_nlinear_niter(solver.Workspace.get()));
    result.Shape = Solver::ShapeOf(gsl_multifit_nlinear_position(solver.Workspace.get()));
    solver.Model.Evaluate(result.Shape);
    double total = 0.0;
    for (size_t k = 0; k < Counts.size(); ++k)
        total += DevianceOf(Counts[k], solver.Expected(k));
    result.Deviance = total;
    result.Converged = settled && std::isfinite(total);
    if (result.Converged)
        Found.push_back(result);
    return result;
}
