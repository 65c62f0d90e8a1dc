#include "analyzer/ComparisonOverlay.h"

#include <QPainter>
#include <QPolygon>

void ComparisonOverlay::Show(std::vector<double> counts, std::optional<double> liveSeconds,
                             const QString& fileName) {
    Counts = std::move(counts);
    LiveSeconds = liveSeconds;
    Name = fileName;
    LastFactor = {};
    Cached = {};
}

void ComparisonOverlay::Remove() {
    Counts.clear();
    Counts.shrink_to_fit();
    LiveSeconds.reset();
    Name.clear();
    LastFactor = {};
    Cached = {};
}

const QPolygon& ComparisonOverlay::LineFor(const PlotMapping& map, int32_t low, int32_t high) {
    const PlotMapping& was = Cached.Map;
    const bool same = Cached.Valid && Cached.Factor == LastFactor.Factor && Cached.Low == low &&
                      Cached.High == high && was.DisplayLow == map.DisplayLow && was.ScaleX == map.ScaleX &&
                      was.ScaleY == map.ScaleY && was.BitmapHeight == map.BitmapHeight &&
                      was.Decades == map.Decades && was.PlotHeight == map.PlotHeight;
    if (same)
        return Cached.Line;
    const std::vector<TraceVertex> trace = ComparisonTrace(Counts, LastFactor.Factor, map, low, high);
    Cached = DrawnLine{true, LastFactor.Factor, map, low, high, {}};
    Cached.Line.reserve(static_cast<qsizetype>(trace.size()));
    for (const TraceVertex& vertex : trace)
        Cached.Line << QPoint(vertex.Column, vertex.Row);
    return Cached.Line;
}

bool ComparisonOverlay::Draw(QImage& picture, const SpectrumCounters& analyzer, double analyzerLiveSeconds,
                             const PlotMapping& map, int32_t low, int32_t high) {
    if (!Shown() || picture.isNull())
        return false;
    LastFactor = ComparisonScale(Counts, LiveSeconds, analyzer, analyzerLiveSeconds, low, high);
    const QPolygon& line = LineFor(map, low, high);
    QPainter painter(&picture);
    painter.setPen(ComparisonColour);
    if (line.size() == 1)
        painter.drawPoint(line.first());
    else
        painter.drawPolyline(line);
    return true;
}
