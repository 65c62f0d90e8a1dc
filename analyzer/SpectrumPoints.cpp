#include "analyzer/SpectrumPoints.h"

#include <algorithm>

namespace {

constexpr int32_t LastDrawnChannel = 4095; // channel 4096 is never drawn

// The pixels of a 32-bit image, taken once per drawing (taking them detaches a shared copy).
struct Pixels {
    uchar* Bits;
    qsizetype Stride;
    int Width, Height;

    explicit Pixels(QImage& image)
        : Bits(image.bits()), Stride(image.bytesPerLine()), Width(image.width()), Height(image.height()) {}

    // Paints one pixel when it lies on the picture; pixels outside are ignored.
    void Put(int x, int y, QRgb colour) const {
        if (x < 0 || y < 0 || x >= Width || y >= Height)
            return;
        reinterpret_cast<QRgb*>(Bits + y * Stride)[x] = colour;
    }
    // A point is a 2 x 2 square whose lower row is the given row.
    void PutSquare(int x, int y, QRgb colour) const {
        Put(x, y, colour);
        Put(x + 1, y, colour);
        Put(x, y - 1, colour);
        Put(x + 1, y - 1, colour);
    }
};

// Whether the square with lower row `square` in column `column` covers (x, y).
inline bool Covers(int32_t column, int32_t square, int32_t x, int32_t y) {
    return (x == column || x == column + 1) && (y == square || y == square - 1);
}

// Only channels in this column range are drawn: column 0 is never painted.
inline bool DrawnColumn(int32_t column, const QImage& image) {
    return column > 0 && column < image.width();
}

} // namespace

void SpectrumPoints::ForgetRowsIfTheScaleChanged(const PlotMapping& map) {
    if (map.ScaleY == CachedScaleY && map.Decades == CachedDecades && map.PlotHeight == CachedPlotHeight &&
        map.BitmapHeight == CachedBitmapHeight)
        return;
    for (Rows& rows : RowCache)
        rows.Known = false;
    CachedScaleY = map.ScaleY;
    CachedDecades = map.Decades;
    CachedPlotHeight = map.PlotHeight;
    CachedBitmapHeight = map.BitmapHeight;
}

const SpectrumPoints::Rows& SpectrumPoints::RowsOf(const SpectrumCounters& spectrum, const PlotMapping& map,
                                                   int32_t channel) {
    Rows& rows = RowCache[static_cast<size_t>(channel)];
    const int32_t count = spectrum[static_cast<size_t>(channel)];
    if (rows.Known && rows.Count == count)
        return rows;
    rows.Count = count;
    rows.Erase = map.RowOfCount(static_cast<double>(count) - 1.0);
    rows.Draw = map.RowOfCount(count);
    // A row below the bitmap (H) still shows the square's upper row; above the top it does not.
    rows.Drawn = rows.Draw >= 0 && rows.Draw <= map.BitmapHeight;
    rows.Known = true;
    return rows;
}

void SpectrumPoints::DrawAll(QImage& image, const SpectrumCounters& spectrum, const PointPlot& plot) {
    ForgetRowsIfTheScaleChanged(plot.Map);
    const Pixels pixels(image);
    const int32_t last = std::min(plot.High, LastDrawnChannel);
    for (int32_t c = std::max(plot.Low, 0); c <= last; ++c) {
        const int32_t x = plot.Map.ColumnOfChannel(c);
        if (!DrawnColumn(x, image))
            continue;
        const Rows& rows = RowsOf(spectrum, plot.Map, c);
        pixels.PutSquare(x, rows.Erase, plot.Back); // the erase step
        if (rows.Drawn)
            pixels.PutSquare(x, rows.Draw, plot.Fore);
    }
}

QRgb SpectrumPoints::FullRedrawColour(const PointPlot& plot, int32_t x, int32_t y) const {
    // The full redraw paints in ascending channel order, and within a channel the point after its
    // erase step: the first step to cover the pixel, looking from the last one back, sets it.
    for (int i = NeighbourCount - 1; i >= 0; --i) {
        const Neighbour& neighbour = Neighbours[static_cast<size_t>(i)];
        if (neighbour.Squares->Drawn && Covers(neighbour.Column, neighbour.Squares->Draw, x, y))
            return plot.Fore;
        if (Covers(neighbour.Column, neighbour.Squares->Erase, x, y))
            return plot.Back;
    }
    return plot.Back; // no step paints it: the cleared bitmap
}

void SpectrumPoints::Mark(QImage& image, const SpectrumCounters& spectrum, const PointPlot& plot,
                          int32_t channel) {
    if (channel < 0 || channel > LastDrawnChannel || channel < plot.Low || channel > plot.High)
        return;
    const PlotMapping& map = plot.Map;
    const int32_t x = map.ColumnOfChannel(channel);
    if (!DrawnColumn(x, image))
        return;
    ForgetRowsIfTheScaleChanged(map);

    // Against the full redraw of the spectrum before this count, only this channel's steps
    // differ: then its erase step lay at the row of count - 2 and its point at count - 1, now at
    // count - 1 and count. Where all three rows are one (many counts share a row when a count is
    // less than a pixel high), the full redraw's picture has not changed at all.
    const int32_t count = spectrum[static_cast<size_t>(channel)];
    Rows& rows = RowCache[static_cast<size_t>(channel)];
    int32_t previousErase = 0;
    if (rows.Known && rows.Count == count - 1) {
        // The usual case, one count up: the old rows move down by one count.
        previousErase = rows.Erase;
        rows.Count = count;
        rows.Erase = rows.Draw;
        rows.Draw = map.RowOfCount(count);
        rows.Drawn = rows.Draw >= 0 && rows.Draw <= map.BitmapHeight;
    } else {
        previousErase = map.RowOfCount(static_cast<double>(count) - 2.0);
        RowsOf(spectrum, map, channel);
    }
    if (previousErase == rows.Erase && rows.Erase == rows.Draw)
        return;

    // The channels whose squares reach into columns x and x + 1 lie in columns x - 1 .. x + 1;
    // columns grow with the channel, so they are one run of channels around this one.
    const int32_t first = std::max(plot.Low, 0);
    const int32_t last = std::min(plot.High, LastDrawnChannel);
    int32_t low = channel;
    while (low > first && map.ColumnOfChannel(low - 1) >= x - 1)
        --low;
    int32_t high = channel;
    while (high < last && map.ColumnOfChannel(high + 1) <= x + 1)
        ++high;
    if (high - low + 1 > MaxNeighbours) {
        // More channels per column than any range of the window gives: redraw them all.
        image.fill(plot.Back);
        DrawAll(image, spectrum, plot);
        return;
    }
    NeighbourCount = 0;
    for (int32_t c = low; c <= high; ++c) {
        const int32_t column = map.ColumnOfChannel(c);
        if (DrawnColumn(column, image))
            Neighbours[static_cast<size_t>(NeighbourCount++)] = Neighbour{column, &RowsOf(spectrum, map, c)};
    }

    // The pixels of those three squares are the only ones that can differ: each gets the colour
    // the full redraw gives it now. That is the erase step and the point of this channel, and
    // whatever the erase step wiped of a neighbour, or a later neighbour's erase step wipes of it.
    const Pixels pixels(image);
    for (const int32_t square : {previousErase, rows.Erase, rows.Draw}) {
        for (int32_t y = square - 1; y <= square; ++y)
            for (int32_t column = x; column <= x + 1; ++column)
                pixels.Put(column, y, FullRedrawColour(plot, column, y));
    }
}
