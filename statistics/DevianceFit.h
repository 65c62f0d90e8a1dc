#pragma once
// The minimum of the Poisson deviance of a region's counts under the peak model, reached from one
// starting shape by the library's Levenberg-Marquardt solver (GSL multifit_nlinear) on the
// deviance residuals. Pure functions, no window.
//
// The solver works on parameters that cannot leave the model's domain: the square roots of bL, bR
// and A, mu, and ln s. The line's end values and the peak's area are squares, never below zero,
// so no expected count is; there are no weights to blow up. An end of the line that the counts
// want at zero (a clean peak with nothing under it) gets there in a step or two: the deviance
// residual of an empty channel is sqrt(2 f), linear in the root of f. Logarithms instead would
// creep towards zero by a constant factor a step.
#include <memory>
#include <span>
#include <vector>

#include "statistics/PeakModel.h"

struct DevianceFitResult {
    PeakShape Shape;
    double Deviance = 0;
    bool Converged = false;
};

class DevianceFitter {
public:
    explicit DevianceFitter(std::span<const double> counts);
    ~DevianceFitter();
    DevianceFitter(const DevianceFitter&) = delete;
    DevianceFitter& operator=(const DevianceFitter&) = delete;

    // From `start`, within `iterations` solver steps. A start whose steps come within a
    // thousandth of a minimum that an earlier call reached ends there, with that result.
    DevianceFitResult Fit(const PeakShape& start, int iterations);
    // The solver steps the fits so far have taken.
    int IterationsUsed() const { return Used; }

    struct Solver; // private to the implementation

private:
    std::span<const double> Counts;
    std::unique_ptr<Solver> Peak;
    int Used = 0;
    std::vector<DevianceFitResult> Found; // the minima reached so far
};
