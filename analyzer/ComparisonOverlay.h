#pragma once
// The comparison spectrum on the analyzer's plot: its counts, the file they came from and the line
// over the points. It lives on its own layer: the point bitmap never holds it, so the live drawing
// of the points is untouched by it, and it is drawn anew on the picture every time the picture is
// renewed from the bitmap. No window: the legend that names it is the window's (ComparisonLegend).
#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "analyzer/SpectrumComparison.h"

// Sky blue: apart from the white points, the yellow region and cursor, the orange fitted curve
// and the black background.
inline const QColor ComparisonColour{64, 200, 255};

class ComparisonOverlay {
public:
    // Whole counts or not (another program's scaled spectrum): the line only draws them.
    void Show(std::vector<double> counts, std::optional<double> liveSeconds, const QString& fileName);
    void Remove();
    bool Shown() const { return !Counts.empty(); }

    // Scales the comparison for the analyzer as it is now and draws its line onto `picture`.
    // False, and nothing drawn, when no comparison is shown or the picture is empty.
    bool Draw(QImage& picture, const SpectrumCounters& analyzer, double analyzerLiveSeconds,
              const PlotMapping& map, int32_t low, int32_t high);

    const ComparisonFactor& Factor() const { return LastFactor; } // as last drawn
    const QString& FileName() const { return Name; }
    const std::vector<double>& ShownCounts() const { return Counts; } // the file's own channels

private:
    // The line of the last drawing and what it was computed from: a full redraw renews the
    // picture twice (the points, then the cursor and region), and the line is the same both times.
    struct DrawnLine {
        bool Valid = false;
        double Factor = 0.0;
        PlotMapping Map;
        int32_t Low = 0, High = 0;
        QPolygon Line;
    };
    const QPolygon& LineFor(const PlotMapping& map, int32_t low, int32_t high);

    std::vector<double> Counts;
    std::optional<double> LiveSeconds;
    QString Name;
    ComparisonFactor LastFactor;
    DrawnLine Cached;
};
