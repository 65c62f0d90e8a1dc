#pragma once
// The model a region's counts are fitted with: a straight background line plus a Gaussian peak
// whose counts fill whole channels. Pure functions, no window.
//
// Channel k of the region (k = 0 for its first channel L) spans k - 1/2 .. k + 1/2, so its
// expected count is
//   f_k = bL (1 - t_k) + bR t_k + A [Phi((k + 1/2 - mu) / s) - Phi((k - 1/2 - mu) / s)],
// t_k = k / (n - 1), with Phi the standard normal distribution. The line is given by its values
// at the two ends, so that "both ends at or above zero" keeps it at or above zero over the whole
// region. A Gaussian sampled at the channel centres instead would widen a narrow peak: a
// semiconductor's s of one channel would come out as sqrt(s^2 + 1/12), 4 % too wide.
#include <array>
#include <cstddef>
#include <span>
#include <vector>

struct PeakShape {
    double LineAtLow = 0;  // bL, counts in the region's first channel
    double LineAtHigh = 0; // bR, counts in its last channel
    double Area = 0;       // A, the peak's counts
    double Mean = 0;       // mu, channels from the region's first channel
    double Sigma = 1;      // s, channels
};

inline constexpr int PeakShapeParameters = 5; // bL, bR, A, mu, s in this order

// The expected counts of a region's channels under one PeakShape, with their derivatives. The
// Gaussian's share of each channel comes from the distribution's values at the channel edges,
// each computed once and from the nearer tail, so that far tails keep their precision.
class PeakModel {
public:
    explicit PeakModel(size_t channels);

    size_t Channels() const { return Line.size(); }
    // Sets the shape; the later calls read it.
    void Evaluate(const PeakShape& shape);
    // f_k.
    double Expected(size_t k) const { return Background(k) + Shape.Area * Share[k]; }
    // The line alone at channel k.
    double Background(size_t k) const {
        return Shape.LineAtLow * (1.0 - Line[k]) + Shape.LineAtHigh * Line[k];
    }
    // df_k / d(bL, bR, A, mu, s).
    std::array<double, PeakShapeParameters> Gradient(size_t k) const;

private:
    PeakShape Shape;
    std::vector<double> Line;        // t_k
    std::vector<double> Share;       // the Gaussian's share of channel k
    std::vector<double> EdgeDensity; // phi(z_e) at the n + 1 edges z_e = (e - 1/2 - mu) / s
    std::vector<double> EdgeZ;
    bool Known = false; // the edges are those of Shape's mu and s
};
