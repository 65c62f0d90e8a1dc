#pragma once
// Where a channel and a count lie on the plot, and which channel the cursor column reads.
// Every conversion from a real number to a pixel or a channel truncates toward zero.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero into the 32-bit range; values beyond it (a huge count on a tiny full
// scale) saturate, which keeps them off the picture instead of wrapping around.
inline int32_t TruncToInt32(double value) {
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::trunc(value));
}

// The height above the bottom, in pixels, of a count on the logarithmic scale: a count c >= 1
// lies log10(c) / log10(full scale) of the plot's height up, so 1 sits on the bottom with 0 and
// the full scale one pixel above the top row, as on the linear scale. Counts below 1 (an empty
// channel, the erase step of a channel's first count, a background line under 1) lie on the
// bottom. The ratio of the two logarithms, not a precomputed pixels-per-decade, keeps a count
// equal to the full scale at exactly the plot's height.
inline double LogarithmicHeight(double count, double decades, double plotHeight) {
    if (!(count >= 1.0))
        return 0.0;
    return std::log10(count) / decades * plotHeight;
}

struct PlotMapping {
    int32_t DisplayLow = 0;   // channel at the left edge
    double ScaleX = 0.0;      // pixels per channel
    double ScaleY = 0.0;      // pixels per count on the linear scale
    int32_t BitmapHeight = 0; // H: rows of the point bitmap; a count of 0 maps to row H
    // The logarithmic scale when above 0: log10 of the full scale, the decades the axis spans.
    double Decades = 0.0;
    double PlotHeight = 0.0; // pixels that the logarithmic scale spans from 1 to the full scale

    bool Logarithmic() const { return Decades > 0.0; }
    int32_t ColumnOfChannel(int32_t channel) const {
        return TruncToInt32((static_cast<double>(channel) - DisplayLow) * ScaleX);
    }
    int32_t RowOfCount(double count) const {
        const double height = Logarithmic() ? LogarithmicHeight(count, Decades, PlotHeight) : count * ScaleY;
        const int64_t row = static_cast<int64_t>(BitmapHeight) - TruncToInt32(height);
        return static_cast<int32_t>(std::clamp<int64_t>(row, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    }
};

// The channel under the cursor column (-1 .. plot width - 1): trunc((column + 1) / ScaleX) plus
// the lowest channel shown. Before the first redraw (ScaleX 0) it is the lowest channel.
inline int32_t CursorChannelAt(int32_t column, double scaleX, int32_t displayLow) {
    if (scaleX <= 0.0)
        return displayLow;
    return TruncToInt32((static_cast<double>(column) + 1.0) / scaleX) + displayLow;
}
