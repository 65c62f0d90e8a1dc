#include "analyzer/RegionFigures.h"

#include <algorithm>
#include <cstdint>

#include "analyzer/PlotMapping.h"

std::optional<RegionFigures> ComputeRegionFigures(const SpectrumCounters& spectrum, int32_t low,
                                                  int32_t high) {
    if (low == high)
        return std::nullopt;
    const auto count = [&spectrum](int32_t channel) { return spectrum[static_cast<size_t>(channel)]; };
    RegionFigures figures;
    const double cL = count(low);
    const double cR = count(high);
    figures.LowCount = cL;
    figures.Slope = (cR - cL) / static_cast<double>(high - low);
    figures.Background = TruncToInt32((cL + cR) * static_cast<double>(high - low) / 2.0);

    int64_t gross = 0;
    double moment = 0.0; // first moment of the counts above the background line about L
    for (int32_t i = low; i <= high; ++i) {
        gross += count(i);
        moment += (count(i) - figures.BackgroundAt(i, low)) * (i - low);
    }
    // Counters of 32 bits; sums that would not fit saturate instead of wrapping around.
    figures.Gross = static_cast<int32_t>(std::clamp<int64_t>(gross, INT32_MIN, INT32_MAX));
    figures.Net = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{figures.Gross} - figures.Background, INT32_MIN, INT32_MAX));
    figures.PeakPosition = figures.Net > 0 ? moment / figures.Net + low : -1.0;
    return figures;
}

std::optional<QString> FormatPeakPosition(double peakPosition) {
    if (!(peakPosition > 0.0))
        return std::nullopt;
    // QString::asprintf formats numbers in the C locale: always "." as separator.
    return QString::asprintf("%12.3f", peakPosition);
}
