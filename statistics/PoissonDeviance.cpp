#include "statistics/PoissonDeviance.h"

#include <cmath>

namespace {

// u - ln(1 + u), the deviance over 2n at f = n (1 + u). Near u = 0 the two terms cancel almost
// wholly; the series keeps the full precision there.
double HalfScaledDeviance(double u) {
    if (std::abs(u) < 1e-3)
        return u * u * (1.0 / 2.0 - u * (1.0 / 3.0 - u * (1.0 / 4.0 - u * (1.0 / 5.0 - u / 6.0))));
    return u - std::log1p(u);
}

} // namespace

double DevianceOf(double count, double expected) {
    if (count <= 0.0)
        return 2.0 * expected;
    return 2.0 * count * HalfScaledDeviance((expected - count) / count);
}

DevianceResidual DevianceResidualOf(double count, double expected) {
    if (count <= 0.0) {
        const double r = std::sqrt(2.0 * expected);
        return {r, 1.0 / r};
    }
    const double u = (expected - count) / count;
    const double r = std::copysign(std::sqrt(2.0 * count * HalfScaledDeviance(u)), u);
    // dr/df = (1 - n/f) / r, which tends to 1 / sqrt(n) as f tends to n.
    if (r == 0.0)
        return {0.0, 1.0 / std::sqrt(count)};
    return {r, u / (1.0 + u) / r};
}
