#include "statistics/CountingStatistics.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t LastCountedChannel = 4095; // the engine counts below it; 4096 stays empty
// The net area must stand this many of its sigmas above zero for the region to have a centroid.
constexpr double CentroidNetInSigmas = 3.0;

// The Poisson mean of an end channel's count, as the variance of that count: the mean of its
// neighbours, two on either side (those within the spectrum). An end channel's own count is a
// poor estimate of its mean where counts are few: on a peak on a background of 1 a channel, both
// ends read 0 in one region of seven, and a sigma built on them leaves out the ends' share
// altogether. The channel itself stays out too: it enters N with the weight 1 - w/2, so a
// variance read from it would fall exactly when N rises, and the pulls would lean (by +0.16 on
// that peak, against +0.04 without it). A straight stretch has the same mean either side.
double EndChannelMean(const SpectrumCounters& spectrum, int32_t channel) {
    double sum = 0.0;
    int neighbours = 0;
    for (int32_t i : {channel - 2, channel - 1, channel + 1, channel + 2})
        if (i >= 0 && i < SpectrumChannels) {
            sum += static_cast<double>(spectrum[static_cast<size_t>(i)]);
            ++neighbours;
        }
    return sum / neighbours;
}

// The centroid of the counts above the straight line through (L, cL) and (R, cR), and its
// standard deviation.
//
// With w = R - L, the line b_i = (cL (R - i) + cR (i - L)) / w and n_i = c_i - b_i, the centroid
// is L + m, m = sum n_i (i - L) / W, W = sum n_i. The line passes through both end counts, so
// only the inner channels carry weight, but cL and cR move every b_i: the first-order
// derivatives are dm/dc_j = ((j - L) - m) / W for an inner channel j, and
// dm/dcL = -sum (R - i)/w ((i - L) - m) / W, dm/dcR = -sum (i - L)/w ((i - L) - m) / W over
// the inner channels. Each count is Poisson, its variance estimated by the count itself, the end
// channels' by EndChannelMean.
void AddCentroid(const SpectrumCounters& spectrum, int32_t L, int32_t R, RegionStatistics& region) {
    if (R - L < 2)
        return; // no inner channel: every count lies on the line
    const auto count = [&spectrum](int32_t channel) {
        return static_cast<double>(spectrum[static_cast<size_t>(channel)]);
    };
    const double cL = count(L);
    const double cR = count(R);
    const double width = R - L;
    const auto line = [&](int32_t i) { return (cL * (R - i) + cR * (i - L)) / width; };
    double weight = 0.0; // W
    double moment = 0.0; // sum n_i (i - L)
    for (int32_t i = L + 1; i < R; ++i) {
        const double n = count(i) - line(i);
        weight += n;
        moment += n * (i - L);
    }
    if (!(weight > 0.0))
        return;
    const double m = moment / weight;
    if (!(m >= 0.0 && m <= width))
        return; // counts below the line can throw the ratio outside the region
    double variance = 0.0;
    double slopeOfLow = 0.0;  // dm/dcL times W
    double slopeOfHigh = 0.0; // dm/dcR times W
    for (int32_t i = L + 1; i < R; ++i) {
        const double lever = (i - L) - m;
        variance += (lever / weight) * (lever / weight) * count(i);
        slopeOfLow -= (R - i) / width * lever;
        slopeOfHigh -= (i - L) / width * lever;
    }
    variance += (slopeOfLow / weight) * (slopeOfLow / weight) * EndChannelMean(spectrum, L);
    variance += (slopeOfHigh / weight) * (slopeOfHigh / weight) * EndChannelMean(spectrum, R);
    const double sigma = std::sqrt(variance);
    if (!(sigma > 0.0) || !std::isfinite(sigma))
        return; // never "± 0": a centroid without a spread has no meaningful uncertainty
    region.Centroid = L + m;
    region.CentroidSigma = sigma;
}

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
    double inner = 0.0; // sum of the channels strictly between L and R
    for (int32_t i = L + 1; i < R; ++i)
        inner += count(i);
    for (int32_t i = L; i <= R; ++i)
        region.Gross += spectrum[static_cast<size_t>(i)];
    region.Background = (cL + cR) * width / 2.0;
    region.Net = static_cast<double>(region.Gross) - region.Background;
    // The end channels are in G and also set B: each weighs 1 - w/2 in N, and their variances are
    // their means, estimated with their neighbours. A region of one channel is that channel alone.
    const double endWeight = 1.0 - width / 2.0;
    const double variance =
        R == L ? cL
               : inner + endWeight * endWeight * (EndChannelMean(spectrum, L) + EndChannelMean(spectrum, R));
    region.NetSigma = std::sqrt(variance);
    if (liveSeconds > 0.0) {
        region.NetRate = region.Net / liveSeconds;
        region.NetRateSigma = region.NetSigma / liveSeconds;
    }
    // A centroid of what noise alone could have put above the line says nothing, and its sigma,
    // propagated to first order through a sum that may be near zero, says less: on a faint peak
    // in a wide region the reported sigmas ran to six times the real scatter.
    if (region.Net >= CentroidNetInSigmas * region.NetSigma)
        AddCentroid(spectrum, L, R, region);
    return region;
}

// Rounds half away from zero at `decimals` places (negative: tens, hundreds, ...). Above the
// units it divides by the exact power of ten rather than multiplying by its inexact reciprocal,
// so that large figures round to clean multiples (1.23e20 at 1e17 stays 1.23e20).
double RoundAt(double value, int decimals) {
    double rounded = 0.0;
    if (decimals >= 0) {
        const double scale = std::pow(10.0, decimals);
        rounded = std::round(value * scale) / scale;
    } else {
        const double step = std::pow(10.0, -decimals);
        rounded = std::round(value / step) * step;
    }
    return rounded == 0.0 ? 0.0 : rounded; // no "-0"
}

} // namespace

SpectrumStatistics ComputeCountingStatistics(const SpectrumCounters& spectrum,
                                             std::optional<RegionBounds> region, double liveSeconds,
                                             double realSeconds) {
    SpectrumStatistics statistics;
    statistics.LiveSeconds = liveSeconds;
    statistics.RealSeconds = realSeconds;
    // Live time beyond the real time has no dead time to show: it happens only when an opened
    // file brought a live time without its real time and a run went on from it (a pass is counted
    // as 20 ms only after it ran, and never starts sooner than 20 ms after the one before).
    if (realSeconds > 0.0 && liveSeconds <= realSeconds)
        statistics.DeadTimePercent = 100.0 * (1.0 - liveSeconds / realSeconds);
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
    if (!std::isfinite(value) || !std::isfinite(uncertainty))
        return QStringLiteral("\u2014");
    const QString plusMinus = QStringLiteral(" \u00B1 ");
    if (!(uncertainty > 0.0)) {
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
