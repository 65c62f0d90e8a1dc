#include "statistics/PeakFitStarts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double FwhmPerSigma = 2.3548;
// A line start at zero would be a logarithm at its floor: the solver could not lift it in a few
// steps. A tenth of a count starts it low and free.
constexpr double LowestLineStart = 0.1;
constexpr double SmallestWidthStart = 0.5;   // s, channels
constexpr double RegionWidthsPerSigma = 6.0; // a peak that fills the region spans +-3 s
constexpr double DistinctCentres = 0.25;     // starts closer than this many s in mu, and
constexpr double DistinctWidthRatio = 1.2;   // closer than this in s, are one start

double MeanOf(std::span<const double> counts, size_t first, size_t count) {
    double sum = 0.0;
    for (size_t k = first; k < first + count; ++k)
        sum += counts[k];
    return sum / static_cast<double>(count);
}

bool Distinct(const PeakShape& a, const PeakShape& b) {
    const double ratio = a.Sigma > b.Sigma ? a.Sigma / b.Sigma : b.Sigma / a.Sigma;
    return std::abs(a.Mean - b.Mean) > DistinctCentres * std::min(a.Sigma, b.Sigma) ||
           ratio > DistinctWidthRatio;
}

} // namespace

PeakShape LineStart(std::span<const double> counts) {
    PeakShape line;
    const size_t n = counts.size();
    const size_t ends = std::min<size_t>(3, n);
    line.LineAtLow = std::max(MeanOf(counts, 0, ends), LowestLineStart);
    line.LineAtHigh = std::max(MeanOf(counts, n - ends, ends), LowestLineStart);
    line.Area = 0.0;
    return line;
}

namespace {

// The peaks that stand above a line: the moments of what lies above it, and its top (smoothed
// over three channels) with the width at half its height. The first is the half-height start,
// the second the moments'.
std::array<PeakShape, 2> PeaksAbove(std::span<const double> counts, const PeakShape& line) {
    const size_t n = counts.size();
    const double last = static_cast<double>(n - 1);
    std::vector<double> above(n);
    for (size_t k = 0; k < n; ++k) {
        const double t = static_cast<double>(k) / last;
        above[k] = counts[k] - (line.LineAtLow * (1.0 - t) + line.LineAtHigh * t);
    }
    const auto clampWidth = [&](double s) { return std::clamp(s, SmallestWidthStart, last); };

    double weight = 0.0, moment = 0.0;
    for (size_t k = 0; k < n; ++k) {
        const double w = std::max(above[k], 0.0);
        weight += w;
        moment += w * static_cast<double>(k);
    }
    const double centroid = weight > 0.0 ? moment / weight : last / 2.0;
    double spread = 0.0;
    for (size_t k = 0; k < n; ++k) {
        const double d = static_cast<double>(k) - centroid;
        spread += std::max(above[k], 0.0) * d * d;
    }
    PeakShape moments = line;
    moments.Area = std::max(weight, 1.0);
    moments.Mean = centroid;
    moments.Sigma = clampWidth(weight > 0.0 ? std::sqrt(spread / weight) : last / RegionWidthsPerSigma);

    std::vector<double> smooth(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t first = k == 0 ? 0 : k - 1;
        const size_t end = std::min(n, k + 2);
        double sum = 0.0;
        for (size_t i = first; i < end; ++i)
            sum += above[i];
        smooth[k] = sum / static_cast<double>(end - first);
    }
    const size_t top = static_cast<size_t>(std::max_element(smooth.begin(), smooth.end()) - smooth.begin());
    const double height = smooth[top];
    // The half-height crossings, interpolated between the channels either side of them.
    double left = static_cast<double>(top), right = static_cast<double>(top);
    if (height > 0.0) {
        size_t k = top;
        while (k > 0 && smooth[k - 1] > height / 2.0)
            --k;
        left =
            k > 0 ? static_cast<double>(k) - (smooth[k] - height / 2.0) / (smooth[k] - smooth[k - 1]) : -0.5;
        k = top;
        while (k + 1 < n && smooth[k + 1] > height / 2.0)
            ++k;
        right = k + 1 < n ? static_cast<double>(k) + (smooth[k] - height / 2.0) / (smooth[k] - smooth[k + 1])
                          : last + 0.5;
    }
    // The top's own position, refined by the parabola through it and its neighbours.
    double peak = static_cast<double>(top);
    if (top > 0 && top + 1 < n) {
        const double curvature = smooth[top - 1] - 2.0 * smooth[top] + smooth[top + 1];
        if (curvature < 0.0)
            peak += std::clamp(0.5 * (smooth[top - 1] - smooth[top + 1]) / curvature, -0.5, 0.5);
    }
    PeakShape halfHeight = line;
    halfHeight.Mean = peak;
    halfHeight.Sigma = clampWidth((right - left) / FwhmPerSigma);
    halfHeight.Area = std::max(height * halfHeight.Sigma * std::sqrt(2.0 * std::numbers::pi), 1.0);
    return {halfHeight, moments};
}

} // namespace

std::vector<PeakShape> PeakStarts(std::span<const double> counts) {
    const size_t n = counts.size();
    if (n < 3)
        return {};
    const PeakShape line = LineStart(counts);
    const auto [halfHeight, moments] = PeaksAbove(counts, line);
    PeakShape regionWide = halfHeight;
    regionWide.Sigma = std::clamp(static_cast<double>(n) / RegionWidthsPerSigma, SmallestWidthStart,
                                  static_cast<double>(n - 1));
    regionWide.Area = moments.Area;
    // A peak cut by one end of the region lifts that end's mean, and the line through it hides
    // most of the peak; a flat line at the lower end's level shows it whole.
    PeakShape low = line;
    low.LineAtLow = low.LineAtHigh = std::min(line.LineAtLow, line.LineAtHigh);
    const auto [halfHeightAboveLow, momentsAboveLow] = PeaksAbove(counts, low);

    std::vector<PeakShape> starts;
    for (const PeakShape& candidate : {halfHeight, moments, regionWide, halfHeightAboveLow, momentsAboveLow})
        if (std::all_of(starts.begin(), starts.end(),
                        [&](const PeakShape& other) { return Distinct(candidate, other); }))
            starts.push_back(candidate);
    return starts;
}
