// The analyzer window: the statistics tab's figures. They give counts, times and channels only,
// never energies: the calibration and the identification of lines are the user's work.
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "analyzer/CountingStatistics.h"
#include "analyzer/Detektor.h"

namespace {

const QString NotAvailable = QStringLiteral("\u2014"); // a figure that cannot be computed

// A whole number of counts as such; the trapezoid's half count with its one decimal.
QString Counts(double value) {
    return value == std::trunc(value) ? QString::number(value, 'f', 0) : QString::number(value, 'f', 1);
}

QString WithUncertainty(const std::optional<double>& value, const std::optional<double>& uncertainty) {
    return value && uncertainty ? FormatWithUncertainty(*value, *uncertainty) : NotAvailable;
}

} // namespace

void TForm2::UpdateStatistics() {
    std::optional<RegionBounds> region;
    if (RegionValid)
        region = RegionBounds{RegionLow, RegionHigh};
    const SpectrumStatistics statistics = ComputeCountingStatistics(
        Spectrum, region, Times.LiveSeconds(), Times.RealSeconds(std::chrono::steady_clock::now()));

    // QString::asprintf formats in the C locale: "." as separator.
    RealTimeEdit->setText(QString::asprintf("%.2f", statistics.RealSeconds));
    LiveTimeEdit->setText(QString::asprintf("%.2f", statistics.LiveSeconds));
    TotalCountsEdit->setText(QString::number(statistics.TotalCounts));
    TotalRateEdit->setText(WithUncertainty(statistics.TotalRate, statistics.TotalRateSigma));

    NoRegionLabel->setVisible(!statistics.Region);
    if (!statistics.Region) {
        for (QLineEdit* box : {RegionChannelsEdit, GrossEdit, BackgroundEdit, NetEdit, NetSigmaEdit,
                               NetRateEdit, CentroidEdit, FwhmEdit})
            box->setText(NotAvailable);
        return;
    }
    const RegionStatistics& figures = *statistics.Region;
    RegionChannelsEdit->setText(QStringLiteral("%1 \u2013 %2").arg(RegionLow).arg(RegionHigh));
    GrossEdit->setText(QString::number(figures.Gross));
    BackgroundEdit->setText(Counts(figures.Background));
    NetEdit->setText(Counts(figures.Net));
    NetSigmaEdit->setText(FormatWithUncertainty(figures.Net, figures.NetSigma));
    NetRateEdit->setText(WithUncertainty(figures.NetRate, figures.NetRateSigma));
    // Counts below the background line can leave a centroid without a real spread.
    CentroidEdit->setText(figures.Centroid && !figures.CentroidSigma
                              ? QString::asprintf("%.2f", *figures.Centroid)
                              : WithUncertainty(figures.Centroid, figures.CentroidSigma));
    FwhmEdit->setText(figures.Fwhm ? QString::asprintf("%.2f", *figures.Fwhm) : NotAvailable);
}
