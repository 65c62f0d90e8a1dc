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

struct PlotMapping {
    int32_t DisplayLow = 0;   // channel at the left edge
    double ScaleX = 0.0;      // pixels per channel
    double ScaleY = 0.0;      // pixels per count
    int32_t BitmapHeight = 0; // H: rows of the point bitmap; a count of 0 maps to row H

    int32_t ColumnOfChannel(int32_t channel) const {
        return TruncToInt32((static_cast<double>(channel) - DisplayLow) * ScaleX);
    }
    int32_t RowOfCount(double count) const {
        const int64_t row = static_cast<int64_t>(BitmapHeight) - TruncToInt32(count * ScaleY);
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
