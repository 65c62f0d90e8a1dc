#pragma once
// The field of points of the spectrum plot: one 2 x 2 square per channel at the height of its
// count, drawn into the off-screen bitmap. No window; the analyzer window owns one.
//
// Every point is drawn in two steps: the erase step paints the square at the previous count's
// height in the background colour, then the point is painted at the count's height. The erase
// step clears whatever lies there, a neighbouring channel's point included, so the picture of a
// full redraw (every channel in ascending order) depends on the order of the steps. The live
// drawing, one channel after each counted photon, keeps exactly that picture: after its own two
// steps it gives every pixel they may have changed the colour the full redraw would give it.
#include <QImage>
#include <array>
#include <cstdint>

#include "analyzer/PlotMapping.h"
#include "engine/Types.h"

struct PointPlot {
    PlotMapping Map;           // columns and rows; its bitmap height is the image's height
    int32_t Low = 0, High = 0; // the channels drawn: DisplayLow..DisplayHigh
    QRgb Back = 0, Fore = 0;   // background and point colours
};

class SpectrumPoints {
public:
    // The full redraw's points: every channel Low..High in ascending order, each with its erase
    // step, onto an image cleared beforehand.
    void DrawAll(QImage& image, const SpectrumCounters& spectrum, const PointPlot& plot);

    // The live drawing after the count of `channel` went up by one. The image must hold the full
    // redraw's picture of the spectrum as it was before that count; afterwards it holds the full
    // redraw's picture of the spectrum as it is now.
    void Mark(QImage& image, const SpectrumCounters& spectrum, const PointPlot& plot, int32_t channel);

private:
    struct Rows {
        int32_t Count = 0;  // the count these rows belong to
        int32_t Erase = 0;  // lower row of the erase step's square: the row of Count - 1
        int32_t Draw = 0;   // lower row of the point's square: the row of Count
        bool Drawn = false; // the point lies on the picture (Draw within 0..H)
        bool Known = false; // computed for the current rows of the mapping
    };
    // The rows of a channel's two squares, computed once per count: the logarithm is the costly
    // part of a point, and the live drawing looks at the neighbours' rows for every count.
    const Rows& RowsOf(const SpectrumCounters& spectrum, const PlotMapping& map, int32_t channel);
    void ForgetRowsIfTheScaleChanged(const PlotMapping& map);
    // The colour the full redraw leaves at (x, y): that of the last step that paints it.
    // Looks only at the neighbours gathered by Mark.
    QRgb FullRedrawColour(const PointPlot& plot, int32_t x, int32_t y) const;

    std::array<Rows, SpectrumChannels> RowCache{};
    // The vertical mapping that the cached rows belong to.
    double CachedScaleY = -1, CachedDecades = -1, CachedPlotHeight = -1;
    int32_t CachedBitmapHeight = -1;

    // Channels whose squares can cover the marked point's two columns, with their columns.
    struct Neighbour {
        int32_t Column;
        const Rows* Squares;
    };
    static constexpr int MaxNeighbours = 48; // three columns of at most 16 channels each
    std::array<Neighbour, MaxNeighbours> Neighbours{};
    int NeighbourCount = 0;
};
