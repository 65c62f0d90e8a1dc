#pragma once
// The best straight line alone through a region's counts, by the Poisson likelihood, with both
// ends at or above zero: what a peak must do better than to count as one. Pure functions, no
// window.
//
// The line is linear in its two end values and the Poisson log-likelihood concave in the expected
// counts, so the deviance has one minimum over the allowed ends and Newton's method with the
// exact second derivatives finds it in a few steps; an end that the counts want below zero is
// held at zero and the other end fitted alone.
#include <span>

struct LineFit {
    double LineAtLow = 0;  // counts in the region's first channel
    double LineAtHigh = 0; // counts in its last
    double Deviance = 0;   // the Poisson deviance of the counts against the line
    bool Converged = false;
};

LineFit FitLine(std::span<const double> counts);
