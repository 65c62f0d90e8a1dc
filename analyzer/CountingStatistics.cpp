#include "analyzer/CountingStatistics.h"

#include <cmath>

namespace {

constexpr int32_t LastCountedChannel = 4095; // the engine counts below it; 4096 stays empty
constexpr double FwhmPerSigma = 2.355;       // 2 sqrt(2 ln 2): FWHM of a Gaussian in sigmas

std::optional<RegionStatistics> RegionOf(const SpectrumCounters& spectrum, RegionBounds bounds,
                                         double liveSeconds) {
    const int32_t L = bounds.Low;
    const int32_t R = bounds.High;
    if (L < 0 || R >= SpectrumChannels || L > R)
        return std::nullopt;
    const auto count = [&spectrum](int32_t channel) {
        return static_cast<double>(spectrum[static_cast<size_t>(channel)]);
    };
    const double cL = count(L);
    const double cR = count(R);
    const double width = R - L; // the trapezoid's width: R - L, not the R - L + 1 channels

    RegionStatistics region;
    for (int32_t i = L; i <= R; ++i)
        region.Gross += spectrum[static_cast<size_t>(i)];
    region.Background = (cL + cR) * width / 2.0;
    region.Net = static_cast<double>(region.Gross) - region.Background;
    // The gross count is Poisson; the background's variance is that of the two end channels'
    // counts, each Poisson, scaled by the trapezoid's half-width.
    region.NetSigma =
        std::sqrt(static_cast<double>(region.Gross) + (width / 2.0) * (width / 2.0) * (cL + cR));
    if (liveSeconds > 0.0) {
        region.NetRate = region.Net / liveSeconds;
        region.NetRateSigma = region.NetSigma / liveSeconds;
    }

    // The background-subtracted counts n_i = c_i - b_i, b_i the straight line through (L, cL) and
    // (R, cR). The line passes through both end counts, so the ends weigh nothing and a region
    // of one or two channels has no centroid. Their sum is N - (cL + cR) / 2: the trapezoid
    // counts the end channels at half weight, the line at full weight.
    if (R == L)
        return region;
    // Weighted from both ends, the line meets the end counts exactly.
    const auto line = [&](int32_t i) { return (cL * (R - i) + cR * (i - L)) / width; };
    double weight = 0.0; // sum of n_i
    double moment = 0.0; // sum of n_i (i - L)
    for (int32_t i = L; i <= R; ++i) {
        const double n = count(i) - line(i);
        weight += n;
        moment += n * (i - L);
    }
    if (!(weight > 0.0) || !(region.Net > 0.0))
        return region;
    const double mean = moment / weight; // channels above L
    double spread = 0.0;                 // sum of n_i (i - L - mean)^2, a second pass for accuracy
    for (int32_t i = L; i <= R; ++i) {
        const double n = count(i) - line(i);
        spread += n * (i - L - mean) * (i - L - mean);
    }
    region.Centroid = L + mean;
    // Counts below the background line weigh negatively and can leave no real spread.
    if (!(spread >= 0.0))
        return region;
    const double s = std::sqrt(spread / weight);
    region.CentroidSigma = s / std::sqrt(region.Net);
    region.Fwhm = FwhmPerSigma * s;
    return region;
}

// Rounds half away from zero at `decimals` places (negative: tens, hundreds, ...).
double RoundAt(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return rounded == 0.0 ? 0.0 : rounded; // no "-0"
}

} // namespace

SpectrumStatistics ComputeCountingStatistics(const SpectrumCounters& spectrum,
                                             std::optional<RegionBounds> region, double liveSeconds,
                                             double realSeconds) {
    SpectrumStatistics statistics;
    statistics.LiveSeconds = liveSeconds;
    statistics.RealSeconds = realSeconds;
    for (int32_t i = 0; i <= LastCountedChannel; ++i)
        statistics.TotalCounts += spectrum[static_cast<size_t>(i)];
    if (liveSeconds > 0.0) {
        const double total = static_cast<double>(statistics.TotalCounts);
        statistics.TotalRate = total / liveSeconds;
        statistics.TotalRateSigma = std::sqrt(total) / liveSeconds;
    }
    if (region)
        statistics.Region = RegionOf(spectrum, *region, liveSeconds);
    return statistics;
}

QString FormatWithUncertainty(double value, double uncertainty) {
    const QString plusMinus = QStringLiteral(" \u00B1 ");
    if (!(uncertainty > 0.0) || !std::isfinite(uncertainty)) {
        const double shown = value == 0.0 ? 0.0 : value;
        return QString::number(shown, 'g', 10) + plusMinus + QStringLiteral("0");
    }
    // Two significant figures: the first digit's decade gives the last decimal place; rounding
    // can carry into the next decade (9.96 becomes 10, shown as "10", not "10.0").
    int decimals = 1 - static_cast<int>(std::floor(std::log10(uncertainty)));
    double roundedUncertainty = RoundAt(uncertainty, decimals);
    if (roundedUncertainty >= std::pow(10.0, 2 - decimals)) {
        --decimals;
        roundedUncertainty = RoundAt(uncertainty, decimals);
    }
    const int shownDecimals = decimals > 0 ? decimals : 0;
    // QString::asprintf formats in the C locale: always "." as separator.
    return QString::asprintf("%.*f", shownDecimals, RoundAt(value, decimals)) + plusMinus +
           QString::asprintf("%.*f", shownDecimals, roundedUncertainty);
}
