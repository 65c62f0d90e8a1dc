#include "analyzer/ComparisonOverlay.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPolygon>

#include "localization/Language.h"

namespace {

constexpr int ScalingText[] = {571, 572, 573}; // live time, equal counts, unscaled

} // namespace

QString ComparisonLegendText(const QString& fileName, const ComparisonFactor& factor) {
    // Three significant digits: the factor is a reading aid, not a figure of the measurement.
    // QString::asprintf formats in the C locale: "." as separator.
    return QStringLiteral("%1  \u00D7 %2 (%3)")
        .arg(fileName, QString::asprintf("%.3g", factor.Factor),
             LangStr(ScalingText[static_cast<int>(factor.How)]));
}

void ComparisonOverlay::Attach(QWidget* panel, const QRect& area) {
    LegendLabel = new QLabel(panel);
    LegendLabel->setGeometry(area);
    LegendLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LegendLabel->setAttribute(Qt::WA_TransparentForMouseEvents); // the plot's pop-up menu stays reachable
    QPalette palette = LegendLabel->palette();
    palette.setColor(QPalette::WindowText, ComparisonColour);
    LegendLabel->setPalette(palette);
    LegendLabel->hide();
}

void ComparisonOverlay::Show(std::vector<uint64_t> counts, std::optional<double> liveSeconds,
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
    if (LegendLabel) {
        LegendLabel->clear();
        LegendLabel->hide();
    }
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

void ComparisonOverlay::Draw(QImage& picture, const SpectrumCounters& analyzer, double analyzerLiveSeconds,
                             const PlotMapping& map, int32_t low, int32_t high) {
    if (!Shown() || picture.isNull())
        return;
    LastFactor = ComparisonScale(Counts, LiveSeconds, analyzer, analyzerLiveSeconds, low, high);
    const QPolygon& line = LineFor(map, low, high);
    QPainter painter(&picture);
    painter.setPen(ComparisonColour);
    if (line.size() == 1)
        painter.drawPoint(line.first());
    else
        painter.drawPolyline(line);
    painter.end();

    if (!LegendLabel)
        return;
    // The file name gives way first when the legend is longer than the room above the plot.
    const QString full = ComparisonLegendText(Name, LastFactor);
    const QFontMetrics metrics(LegendLabel->font());
    QString text = full;
    const int room = LegendLabel->width();
    if (metrics.horizontalAdvance(full) > room) {
        const QString tail = full.mid(Name.size());
        const QString name =
            metrics.elidedText(Name, Qt::ElideMiddle, room - metrics.horizontalAdvance(tail));
        text = name + tail;
    }
    if (LegendLabel->text() != text)
        LegendLabel->setText(text);
    if (LegendLabel->isHidden()) {
        LegendLabel->raise();
        LegendLabel->show();
    }
}
