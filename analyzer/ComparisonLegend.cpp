#include "analyzer/ComparisonLegend.h"

#include <QFontMetrics>
#include <QLabel>

#include "analyzer/ComparisonOverlay.h"
#include "localization/Language.h"

namespace {

constexpr TextId ScalingText[] = {TextId::ScaledToLiveTime, TextId::ScaledToEqualCounts, TextId::Unscaled};

} // namespace

QString ComparisonLegendText(const QString& fileName, const ComparisonFactor& factor) {
    // Three significant digits: the factor is a reading aid, not a figure of the measurement.
    // QString::asprintf formats in the C locale: "." as separator.
    return QStringLiteral("%1  \u00D7 %2 (%3)")
        .arg(fileName, QString::asprintf("%.3g", factor.Factor),
             LangStr(ScalingText[static_cast<int>(factor.How)]));
}

QLabel* MakeComparisonLegend(QWidget* panel, const QRect& area) {
    auto* legend = new QLabel(panel);
    legend->setGeometry(area);
    legend->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    legend->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = legend->palette();
    palette.setColor(QPalette::WindowText, ComparisonColour);
    legend->setPalette(palette);
    legend->hide();
    return legend;
}

void ShowComparisonLegend(QLabel* legend, const QString& fileName, const ComparisonFactor& factor) {
    const QString full = ComparisonLegendText(fileName, factor);
    const QFontMetrics metrics(legend->font());
    QString text = full;
    const int room = legend->width();
    if (metrics.horizontalAdvance(full) > room) {
        const QString tail = full.mid(fileName.size());
        const QString name =
            metrics.elidedText(fileName, Qt::ElideMiddle, room - metrics.horizontalAdvance(tail));
        text = name + tail;
    }
    if (legend->text() != text)
        legend->setText(text);
    if (legend->isHidden()) {
        legend->raise();
        legend->show();
    }
}

void HideComparisonLegend(QLabel* legend) {
    legend->clear();
    legend->hide();
}
