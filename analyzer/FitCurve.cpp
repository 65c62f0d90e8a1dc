#include "analyzer/FitCurve.h"

#include <QPainter>
#include <algorithm>

void DrawFitCurve(QImage& picture, const PlotMapping& map, const PeakFit& fit, int32_t low, int32_t high) {
    if (picture.isNull() || !(map.ScaleX > 0.0) || high < low)
        return;
    const int32_t first = std::max(map.ColumnOfChannel(low), 1);
    const int32_t last = std::min(map.ColumnOfChannel(high), picture.width() - 1);
    if (first > last)
        return;
    const int32_t h = map.BitmapHeight;
    // The channel at a column's left edge, kept within the region so that the curve ends on its
    // bounds.
    const auto rowAt = [&](int32_t column) {
        const double channel = std::clamp(map.DisplayLow + column / map.ScaleX, double(low), double(high));
        return std::clamp(map.RowOfCount(fit.CountsAt(channel)), -1, h + 1);
    };
    QPainter painter(&picture);
    painter.setPen(FitCurveColour);
    int32_t previous = rowAt(first);
    painter.drawPoint(first, previous);
    for (int32_t x = first + 1; x <= last; ++x) {
        const int32_t row = rowAt(x);
        painter.drawLine(x - 1, previous, x, row);
        previous = row;
    }
}
