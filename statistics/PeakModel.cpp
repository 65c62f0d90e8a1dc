#include "statistics/PeakModel.h"

#include <cmath>
#include <numbers>

namespace {

// Beyond this many standard deviations the normal density and tail are below 1e-300: zero.
constexpr double FarTail = 37.0;

} // namespace

PeakModel::PeakModel(size_t channels)
    : Line(channels), Share(channels), EdgeDensity(channels + 1), EdgeZ(channels + 1) {
    const double last = channels > 1 ? static_cast<double>(channels - 1) : 1.0;
    for (size_t k = 0; k < channels; ++k)
        Line[k] = static_cast<double>(k) / last;
}

void PeakModel::Evaluate(const PeakShape& shape) {
    const bool sameGaussian = Known && shape.Mean == Shape.Mean && shape.Sigma == Shape.Sigma;
    Shape = shape;
    if (sameGaussian)
        return;
    Known = true;
    const size_t n = Line.size();
    const double density = 1.0 / std::sqrt(2.0 * std::numbers::pi);
    // Tail[e]: the upper tail Q(z) for an edge at or right of the mean, the lower tail Phi(z) left
    // of it; differences of the same tail keep the far channels' small shares exact.
    double previousTail = 0.0;
    for (size_t e = 0; e <= n; ++e) {
        const double z = (static_cast<double>(e) - 0.5 - shape.Mean) / shape.Sigma;
        EdgeZ[e] = z;
        double tail = 0.0;
        if (std::abs(z) < FarTail) {
            EdgeDensity[e] = density * std::exp(-0.5 * z * z);
            tail = 0.5 * std::erfc(std::abs(z) / std::numbers::sqrt2);
        } else {
            EdgeDensity[e] = 0.0;
        }
        if (e > 0) {
            const double left = EdgeZ[e - 1];
            double share = 0.0;
            if (left >= 0.0)
                share = previousTail - tail; // both edges right of the mean
            else if (z < 0.0)
                share = tail - previousTail; // both left of it
            else
                share = 1.0 - previousTail - tail; // the channel holds the mean
            Share[e - 1] = share > 0.0 ? share : 0.0;
        }
        previousTail = tail;
    }
}

std::array<double, PeakShapeParameters> PeakModel::Gradient(size_t k) const {
    const double s = Shape.Sigma;
    const double a = Shape.Area;
    const double dMean = (EdgeDensity[k] - EdgeDensity[k + 1]) / s;
    const double dSigma = (EdgeZ[k] * EdgeDensity[k] - EdgeZ[k + 1] * EdgeDensity[k + 1]) / s;
    return {1.0 - Line[k], Line[k], Share[k], a * dMean, a * dSigma};
}
