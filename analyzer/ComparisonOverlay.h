#pragma once
// The comparison spectrum on the analyzer's plot: its line over the points and a one-line legend
// above the plot's top right corner naming the file and the factor. It lives on its own layer:
// the point bitmap never holds it, so the live drawing of the points is untouched by it, and it
// is drawn anew on the picture every time the picture is renewed from the bitmap.
#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "analyzer/SpectrumComparison.h"

class QLabel;
class QWidget;
class QRect;

// Sky blue: apart from the white points, the yellow region and cursor, the orange fitted curve
// and the black background.
inline const QColor ComparisonColour{64, 200, 255};

// "<file> × <factor> (<how>)" in the chosen language.
QString ComparisonLegendText(const QString& fileName, const ComparisonFactor& factor);

class ComparisonOverlay {
public:
    // The legend is a label on `panel`, right-aligned in `area`, hidden until a comparison is shown.
    void Attach(QWidget* panel, const QRect& area);

    void Show(std::vector<uint64_t> counts, std::optional<double> liveSeconds, const QString& fileName);
    void Remove();
    bool Shown() const { return !Counts.empty(); }

    // Scales the comparison for the analyzer as it is now, draws its line onto `picture` and
    // brings the legend up to date. Nothing when no comparison is shown.
    void Draw(QImage& picture, const SpectrumCounters& analyzer, double analyzerLiveSeconds,
              const PlotMapping& map, int32_t low, int32_t high);

    const ComparisonFactor& Factor() const { return LastFactor; } // as last drawn
    const QString& FileName() const { return Name; }
    QLabel* Legend() const { return LegendLabel; }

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

    std::vector<uint64_t> Counts;
    std::optional<double> LiveSeconds;
    QString Name;
    ComparisonFactor LastFactor;
    QLabel* LegendLabel = nullptr;
    DrawnLine Cached;
};
