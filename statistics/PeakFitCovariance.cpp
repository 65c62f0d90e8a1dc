#include "statistics/PeakFitCovariance.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_matrix.h>

#include <cmath>

namespace {

// As in the fit: expected counts stay above this, so that every channel's weight is finite.
constexpr double SmallestExpected = 1e-11;

} // namespace

std::optional<PeakShapeCovariance> CovarianceOfShape(const PeakModel& model) {
    constexpr size_t P = PeakShapeParameters;
    double information[P][P] = {};
    for (size_t k = 0; k < model.Channels(); ++k) {
        const double weight = 1.0 / (model.Expected(k) + SmallestExpected);
        const std::array<double, P> g = model.Gradient(k);
        for (size_t i = 0; i < P; ++i)
            for (size_t j = 0; j <= i; ++j)
                information[i][j] += g[i] * g[j] * weight;
    }
    double scale[P];
    for (size_t i = 0; i < P; ++i) {
        if (!(information[i][i] > 0.0) || !std::isfinite(information[i][i]))
            return std::nullopt;
        scale[i] = 1.0 / std::sqrt(information[i][i]);
    }
    double unitDiagonal[P][P];
    for (size_t i = 0; i < P; ++i)
        for (size_t j = 0; j <= i; ++j)
            unitDiagonal[i][j] = unitDiagonal[j][i] = information[i][j] * scale[i] * scale[j];
    gsl_matrix_view scaled = gsl_matrix_view_array(&unitDiagonal[0][0], P, P);
    if (gsl_linalg_cholesky_decomp1(&scaled.matrix) != GSL_SUCCESS ||
        gsl_linalg_cholesky_invert(&scaled.matrix) != GSL_SUCCESS)
        return std::nullopt;
    PeakShapeCovariance covariance{};
    for (size_t i = 0; i < P; ++i)
        for (size_t j = 0; j < P; ++j)
            covariance[i][j] = gsl_matrix_get(&scaled.matrix, i, j) * scale[i] * scale[j];
    return covariance;
}
