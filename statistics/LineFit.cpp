#include "statistics/LineFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "statistics/PeakFitStarts.h"
#include "statistics/PoissonDeviance.h"

namespace {

constexpr int MostSteps = 100;
// Newton's decrement g^T H^-1 g below this, plus the rounding of a cost of that size: the
// deviance is within 1e-10 of its minimum, or as near as the rounding of its sum allows.
constexpr double SettledDecrement = 1e-10;
constexpr double CostRounding = 1e-13;
constexpr double SufficientDecrease = 1e-4; // Armijo's constant
constexpr double InsideTheBound = 0.99;     // an interior step stops short of an end's zero

using Ends = std::array<double, 2>; // bL, bR

struct Region {
    std::span<const double> Counts;
    std::vector<double> T; // t_k = k / (n - 1): the weight of bR in channel k, 1 - t_k that of bL

    double Expected(const Ends& b, size_t k) const { return b[0] * (1.0 - T[k]) + b[1] * T[k]; }

    // The negative log-likelihood less its constant part, sum f_k - n_k ln f_k; infinite where a
    // channel with counts is expected to hold none.
    double Cost(const Ends& b) const {
        double cost = 0.0;
        for (size_t k = 0; k < Counts.size(); ++k) {
            const double f = Expected(b, k);
            if (Counts[k] > 0.0) {
                if (!(f > 0.0))
                    return INFINITY;
                cost += f - Counts[k] * std::log(f);
            } else {
                cost += f;
            }
        }
        return cost;
    }

    // d Cost / d b.
    Ends Gradient(const Ends& b) const {
        Ends g{0.0, 0.0};
        for (size_t k = 0; k < Counts.size(); ++k) {
            const double share = Counts[k] > 0.0 ? 1.0 - Counts[k] / Expected(b, k) : 1.0;
            g[0] += (1.0 - T[k]) * share;
            g[1] += T[k] * share;
        }
        return g;
    }

    // The best line with one end held at zero: f_k = c w_k has its maximum at c = sum n / sum w.
    // None when a channel with counts would then be expected to hold none.
    std::optional<Ends> WithEndAtZero(int zero) const {
        double counts = 0.0, weight = 0.0;
        for (size_t k = 0; k < Counts.size(); ++k) {
            const double w = zero == 0 ? T[k] : 1.0 - T[k];
            if (Counts[k] > 0.0 && w == 0.0)
                return std::nullopt;
            counts += Counts[k];
            weight += w;
        }
        Ends b{0.0, 0.0};
        b[static_cast<size_t>(1 - zero)] = counts / weight;
        return b;
    }

    // Newton's method inside b > 0, for a minimum that lies there.
    std::optional<Ends> Inside(Ends b) const {
        double cost = Cost(b);
        for (int step = 0; step < MostSteps; ++step) {
            const Ends g = Gradient(b);
            double h00 = 0.0, h01 = 0.0, h11 = 0.0;
            for (size_t k = 0; k < Counts.size(); ++k) {
                if (!(Counts[k] > 0.0))
                    continue;
                const double f = Expected(b, k);
                const double c = Counts[k] / (f * f);
                h00 += c * (1.0 - T[k]) * (1.0 - T[k]);
                h01 += c * (1.0 - T[k]) * T[k];
                h11 += c * T[k] * T[k];
            }
            const double det = h00 * h11 - h01 * h01;
            if (!(det > 0.0))
                return std::nullopt;
            const Ends d{-(h11 * g[0] - h01 * g[1]) / det, -(h00 * g[1] - h01 * g[0]) / det};
            const double decrement = -(g[0] * d[0] + g[1] * d[1]);
            if (!(decrement > SettledDecrement + CostRounding * std::abs(cost)))
                return b;
            double length = 1.0;
            for (size_t j = 0; j < 2; ++j)
                if (d[j] < 0.0)
                    length = std::min(length, InsideTheBound * b[j] / -d[j]);
            bool moved = false;
            for (int halving = 0; halving < 60 && !moved; ++halving, length /= 2.0) {
                const Ends next{b[0] + length * d[0], b[1] + length * d[1]};
                const double nextCost = Cost(next);
                if (nextCost <= cost - SufficientDecrease * length * decrement) {
                    b = next;
                    cost = nextCost;
                    moved = true;
                }
            }
            if (!moved)
                return b; // no decrease left within rounding
        }
        return std::nullopt;
    }
};

} // namespace

LineFit FitLine(std::span<const double> counts) {
    const size_t n = counts.size();
    LineFit fit;
    if (n < 2)
        return fit;
    Region region{counts, std::vector<double>(n)};
    for (size_t k = 0; k < n; ++k)
        region.T[k] = static_cast<double>(k) / static_cast<double>(n - 1);
    // The cost is convex: a line with one end at zero where the other end's best value leaves the
    // cost rising into the allowed side is the minimum; otherwise the minimum lies inside.
    std::optional<Ends> best;
    for (int zero : {0, 1}) {
        const std::optional<Ends> edge = region.WithEndAtZero(zero);
        if (edge && region.Gradient(*edge)[static_cast<size_t>(zero)] >= 0.0)
            best = edge;
    }
    if (!best) {
        const PeakShape start = LineStart(counts);
        best = region.Inside(Ends{start.LineAtLow, start.LineAtHigh});
    }
    if (!best)
        return fit;
    fit.LineAtLow = (*best)[0];
    fit.LineAtHigh = (*best)[1];
    double deviance = 0.0;
    for (size_t k = 0; k < n; ++k)
        deviance += DevianceOf(counts[k], region.Expected(*best, k) + 1e-11);
    fit.Deviance = deviance;
    fit.Converged = true;
    return fit;
}
