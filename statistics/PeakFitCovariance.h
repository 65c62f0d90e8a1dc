#pragma once
// The covariance of a fitted peak shape: the inverse of the Poisson likelihood's Fisher
// information, I = sum_k grad f_k grad f_k^T / f_k over the region's channels, in the natural
// parameters bL, bR, A, mu, s. Pure functions, no window.
//
// An end of the line fitted at zero has a tiny expected count, so a vast information, and comes
// out with no spread: the counts hold it at zero, as a clean peak with nothing under it does. The
// matrix is scaled to a unit diagonal before it is inverted, which keeps such a row from costing
// the others their precision.
#include <array>
#include <optional>

#include "statistics/PeakModel.h"

using PeakShapeCovariance = std::array<std::array<double, PeakShapeParameters>, PeakShapeParameters>;

// The model must have been evaluated at the fitted shape. None when the information is singular
// (a parameter the counts do not fix).
std::optional<PeakShapeCovariance> CovarianceOfShape(const PeakModel& model);
