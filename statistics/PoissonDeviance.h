#pragma once
// The Poisson deviance of counts against their expected values: the criterion of the peak fit.
// Pure functions, no window.
//
// For a count n with expected value f > 0 the deviance is d = 2 (f - n + n ln(n / f)), and 2 f
// for n = 0: twice the log-likelihood lost against a model that hits every count exactly. Its
// sum over a region is minimal exactly where the Poisson likelihood is maximal, and at the
// minimum it is the likelihood-ratio chi^2 of the fit (Baker and Cousins), which stays a fair
// goodness of fit where counts are few or zero.
//
// A least-squares solver minimises the sum as the squares of the deviance residuals
// r = sign(f - n) sqrt(d).
struct DevianceResidual {
    double Value = 0;       // r
    double PerExpected = 0; // dr / df
};

// f must be above 0.
double DevianceOf(double count, double expected);
DevianceResidual DevianceResidualOf(double count, double expected);
