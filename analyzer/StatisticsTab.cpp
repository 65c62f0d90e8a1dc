#include "analyzer/StatisticsTab.h"

#include "analyzer/SpectrumImport.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <cmath>
#include <utility>

#include "analyzer/AnalyzerModel.h"
#include "analyzer/FitRefusalText.h"
#include "analyzer/PhysicsRemark.h"
#include "analyzer/SpectrumImport.h"
#include "localization/Language.h"
#include "platform/DesignControls.h"
#include "platform/DesignLook.h"
#include "statistics/CountingStatistics.h"
#include "statistics/FitFigureText.h"

namespace {

const QString NotAvailable = QStringLiteral("\u2014"); // a figure that cannot be computed
constexpr int RefreshWhileAcquiringMs = 1000;
// The file's name at the foot of the left column, beside the fit's panel; the realistic model's
// name above it, below the formulas' last line.
const QRect SpectrumFileArea(12, 348, 294, 18);
const QRect PhysicsArea(12, 328, 294, 18);

// A whole number of counts as such; the trapezoid's half count with its one decimal.
QString Counts(double value) {
    return value == std::trunc(value) ? QString::number(value, 'f', 0) : QString::number(value, 'f', 1);
}

QString WithUncertainty(const std::optional<double>& value, const std::optional<double>& uncertainty) {
    return value && uncertainty ? FormatWithUncertainty(*value, *uncertainty) : NotAvailable;
}

// The preset of the spectrum's last Start and the clock it counted; a dash before any Start.
QString TimingText(const std::optional<AcquisitionPreset>& preset) {
    if (!preset)
        return NotAvailable;
    if (preset->Seconds == 0)
        return LangStr(TextId::NoTiming);
    return LangStr(preset->Clock == PresetClock::Live ? TextId::TimingOnLiveTime : TextId::TimingOnRealTime)
        .arg(preset->Seconds);
}

} // namespace

StatisticsTab::StatisticsTab(AnalyzerModel& model, QTabWidget* pages) : Model(model) {
    SetBackground(this, DesignColor::MoneyGreen);
    pages->addTab(this, QStringLiteral("Statistics"));
    BuildPanels();

    SpectrumFileLabel = new QLabel(this);
    SpectrumFileLabel->setGeometry(SpectrumFileArea);
    SpectrumFileLabel->setFont(DesignFont(WindowFontFamily, 12));
    SpectrumFileLabel->hide();

    PhysicsLabel = new QLabel(this);
    PhysicsLabel->setGeometry(PhysicsArea);
    PhysicsLabel->setFont(DesignFont(WindowFontFamily, 12));
    PhysicsLabel->hide();

    // While acquiring, the figures follow once a second.
    StatisticsTimer = new QTimer(this);
    StatisticsTimer->setInterval(RefreshWhileAcquiringMs);
    connect(StatisticsTimer, &QTimer::timeout, this, &StatisticsTab::ShowFigures);
}

void StatisticsTab::BuildPanels() {
    // Teal panels as on the spectrum tab: white captions, the figures in read-only boxes.
    constexpr int RowHeight = 24;
    constexpr int FirstRow = 24;
    const auto heading = [](QFrame* panel, const QString& text) {
        QLabel* label = MakeLabel(panel, 6, 3, text);
        label->setFont(DesignFont(WindowFontFamily, 12, true));
        SetTextColour(label, DesignColor::LightYellow);
        label->adjustSize();
        return label;
    };
    const auto row = [](QFrame* panel, int index, int boxLeft, const QString& caption, QLabel*& label,
                        QLineEdit*& box) {
        const int top = FirstRow + index * RowHeight;
        // Room above the capitals for the accents of the Hungarian captions (Ö, É).
        label = MakeLabel(panel, 6, top + 1, caption);
        label->setContentsMargins(0, 2, 0, 0);
        label->adjustSize();
        box = MakeReadOnlyEdit(panel, QRect(boxLeft, top, panel->width() - boxLeft - 6, 21));
        box->setAlignment(Qt::AlignRight);
    };
    const auto panelHeight = [](int rows) { return FirstRow + rows * RowHeight + 4; };

    TimesPanel = MakeCaptionPanel(this, QRect(6, 6, 300, panelHeight(4)));
    TimesHeading = heading(TimesPanel, QStringLiteral("Times"));
    row(TimesPanel, 0, 190, QStringLiteral("Real time (s)"), RealTimeLabel, RealTimeEdit);
    row(TimesPanel, 1, 190, QStringLiteral("Live time (s)"), LiveTimeLabel, LiveTimeEdit);
    row(TimesPanel, 2, 190, QStringLiteral("Dead time (%)"), DeadTimeLabel, DeadTimeEdit);
    row(TimesPanel, 3, 190, QStringLiteral("Timing (s)"), TimingLabel, TimingEdit);

    WholeSpectrumPanel =
        MakeCaptionPanel(this, QRect(6, TimesPanel->geometry().bottom() + 8, 300, panelHeight(2)));
    WholeSpectrumHeading = heading(WholeSpectrumPanel, QStringLiteral("Whole spectrum"));
    row(WholeSpectrumPanel, 0, 176, QStringLiteral("Total counts"), TotalCountsLabel, TotalCountsEdit);
    row(WholeSpectrumPanel, 1, 176, QStringLiteral("Count rate (1/s)"), TotalRateLabel, TotalRateEdit);

    RegionStatisticsPanel = MakeCaptionPanel(this, QRect(316, 6, 324, panelHeight(7) + 18));
    RegionStatisticsHeading = heading(RegionStatisticsPanel, QStringLiteral("Region of interest"));
    QFrame* region = RegionStatisticsPanel;
    // Room for the longest caption at the fonts at hand ("Nettó számlálási sebesség (1/s)", 190
    // pixels in DejaVu Sans) in the window's own font, and for the widest figure right of it.
    constexpr int RegionBoxLeft = 202;
    row(region, 0, RegionBoxLeft, QStringLiteral("Channels"), RegionChannelsLabel, RegionChannelsEdit);
    row(region, 1, RegionBoxLeft, QStringLiteral("Gross G"), GrossLabel, GrossEdit);
    row(region, 2, RegionBoxLeft, QStringLiteral("Background B"), BackgroundLabel, BackgroundEdit);
    row(region, 3, RegionBoxLeft, QStringLiteral("Net N"), NetLabel, NetEdit);
    row(region, 4, RegionBoxLeft, QStringLiteral("Net N \u00B1 \u03C3"), NetSigmaLabel, NetSigmaEdit);
    row(region, 5, RegionBoxLeft, QStringLiteral("Net rate (1/s)"), NetRateLabel, NetRateEdit);
    row(region, 6, RegionBoxLeft, QStringLiteral("Centroid (channel)"), CentroidLabel, CentroidEdit);
    NoRegionLabel = MakeLabel(region, 6, FirstRow + 7 * RowHeight + 4, QStringLiteral("No region accepted"));
    SetTextColour(NoRegionLabel, DesignColor::LightYellow);

    FitPanel = MakeCaptionPanel(this, QRect(316, region->geometry().bottom() + 6, 324, panelHeight(5) - 4));
    FitHeading = heading(FitPanel, QStringLiteral("Gaussian fit"));
    row(FitPanel, 0, RegionBoxLeft, QStringLiteral("Centroid \u03BC (channel)"), FitCentroidLabel,
        FitCentroidEdit);
    row(FitPanel, 1, RegionBoxLeft, QStringLiteral("FWHM (channels)"), FitFwhmLabel, FitFwhmEdit);
    row(FitPanel, 2, RegionBoxLeft, QStringLiteral("Peak area"), FitAreaLabel, FitAreaEdit);
    row(FitPanel, 3, RegionBoxLeft, QStringLiteral("\u03C7\u00B2/ndf"), FitChiSquareLabel, FitChiSquareEdit);
    // Under the rows: why the region has no fit, when it has none.
    FitRefusalLabel = MakeLabel(FitPanel, 6, FirstRow + 4 * RowHeight, QString());
    FitRefusalLabel->setGeometry(6, FirstRow + 4 * RowHeight, FitPanel->width() - 12, 18);
    SetTextColour(FitRefusalLabel, DesignColor::LightYellow);

    // The formulas need no translation; the help explains them.
    FormulaLabel = new QLabel(this);
    FormulaLabel->setFont(DesignFont(WindowFontFamily, 12));
    FormulaLabel->setText(QStringLiteral(
        "B = (c<sub>L</sub> + c<sub>R</sub>)(R \u2212 L) / 2<br>"
        "N = G \u2212 B<br>"
        "\u03C3\u00B2 = \u03A3<sub>L&lt;i&lt;R</sub> c<sub>i</sub> + (1 \u2212 (R \u2212 L)/2)\u00B2 "
        "(m<sub>L</sub> + m<sub>R</sub>)<br>"
        "m<sub>L</sub> = (c<sub>L\u22122</sub> + c<sub>L\u22121</sub> + c<sub>L+1</sub> + "
        "c<sub>L+2</sub>) / 4<br>"
        "m<sub>R</sub> = (c<sub>R\u22122</sub> + c<sub>R\u22121</sub> + c<sub>R+1</sub> + "
        "c<sub>R+2</sub>) / 4<br>"
        "f(i) = b<sub>0</sub> + b<sub>1</sub>(i \u2212 L) + A \u222B<sub>i</sub> e<sup>\u2212(x \u2212 "
        "\u03BC)\u00B2/2s\u00B2</sup>dx<br>"
        "FWHM = 2.3548 s,   A s \u221A(2\u03C0)"));
    const int formulaTop = WholeSpectrumPanel->geometry().bottom() + 10;
    FormulaLabel->setGeometry(12, formulaTop, 298, SpectrumFileArea.top() - formulaTop - 2);
    FormulaLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void StatisticsTab::ApplyCaptions() {
    const std::pair<QLabel*, TextId> captions[] = {{TimesHeading, TextId::TimesHeading},
                                                   {RealTimeLabel, TextId::RealTime},
                                                   {LiveTimeLabel, TextId::LiveTime},
                                                   {DeadTimeLabel, TextId::DeadTime},
                                                   {TimingLabel, TextId::TimingRow},
                                                   {WholeSpectrumHeading, TextId::WholeSpectrumHeading},
                                                   {TotalCountsLabel, TextId::TotalCounts},
                                                   {TotalRateLabel, TextId::CountRate},
                                                   {RegionStatisticsHeading, TextId::RegionHeading},
                                                   {RegionChannelsLabel, TextId::RegionChannels},
                                                   {GrossLabel, TextId::GrossG},
                                                   {BackgroundLabel, TextId::BackgroundB},
                                                   {NetLabel, TextId::NetN},
                                                   {NetSigmaLabel, TextId::NetWithSigma},
                                                   {NetRateLabel, TextId::NetRate},
                                                   {CentroidLabel, TextId::Centroid},
                                                   {NoRegionLabel, TextId::NoRegionAccepted},
                                                   {FitHeading, TextId::GaussianFit},
                                                   {FitCentroidLabel, TextId::FitCentroid},
                                                   {FitFwhmLabel, TextId::Fwhm},
                                                   {FitAreaLabel, TextId::PeakArea},
                                                   {FitChiSquareLabel, TextId::ChiSquarePerNdf}};
    for (const auto& [label, number] : captions)
        label->setText(LangStr(number));
    const std::pair<QLabel*, QLineEdit*> rows[] = {{RealTimeLabel, RealTimeEdit},
                                                   {LiveTimeLabel, LiveTimeEdit},
                                                   {DeadTimeLabel, DeadTimeEdit},
                                                   {TimingLabel, TimingEdit},
                                                   {TotalCountsLabel, TotalCountsEdit},
                                                   {TotalRateLabel, TotalRateEdit},
                                                   {RegionChannelsLabel, RegionChannelsEdit},
                                                   {GrossLabel, GrossEdit},
                                                   {BackgroundLabel, BackgroundEdit},
                                                   {NetLabel, NetEdit},
                                                   {NetSigmaLabel, NetSigmaEdit},
                                                   {NetRateLabel, NetRateEdit},
                                                   {CentroidLabel, CentroidEdit},
                                                   {FitCentroidLabel, FitCentroidEdit},
                                                   {FitFwhmLabel, FitFwhmEdit},
                                                   {FitAreaLabel, FitAreaEdit},
                                                   {FitChiSquareLabel, FitChiSquareEdit}};
    for (const auto& [label, box] : rows)
        FitCaption(label, box->x() - label->x() - 4);
    for (QLabel* label :
         {TimesHeading, WholeSpectrumHeading, RegionStatisticsHeading, NoRegionLabel, FitHeading})
        label->adjustSize();
}

void StatisticsTab::ShowFigures() {
    std::optional<RegionBounds> region;
    if (Model.RegionValid)
        region = RegionBounds{Model.RegionLow, Model.RegionHigh};
    const AcquisitionTimes& times = Model.Times;
    const SpectrumStatistics statistics = ComputeCountingStatistics(
        Model.Spectrum, region, times.LiveSeconds(), times.RealSeconds(std::chrono::steady_clock::now()));

    // QString::asprintf formats in the C locale: "." as separator.
    RealTimeEdit->setText(QString::asprintf("%.2f", statistics.RealSeconds));
    LiveTimeEdit->setText(QString::asprintf("%.2f", statistics.LiveSeconds));
    DeadTimeEdit->setText(statistics.DeadTimePercent ? QString::asprintf("%.1f", *statistics.DeadTimePercent)
                                                     : NotAvailable);
    TimingEdit->setText(TimingText(Model.SpectrumPreset));
    const QString physics = PhysicsModelRemark(Model.SpectrumPhysics());
    PhysicsLabel->setText(physics);
    PhysicsLabel->setVisible(!physics.isEmpty());
    TotalCountsEdit->setText(QString::number(statistics.TotalCounts));
    TotalRateEdit->setText(WithUncertainty(statistics.TotalRate, statistics.TotalRateSigma));

    NoRegionLabel->setVisible(!statistics.Region);
    const std::optional<PeakFit> fit = statistics.Region ? Model.ShownRegionFit() : std::nullopt;
    const std::optional<FitRefusal> refusal =
        statistics.Region ? Model.ShownRegionFitRefusal() : std::nullopt;
    ShowFitRefusal(refusal ? LangStr(FitRefusalTextId(*refusal)) : QString());
    FitCentroidEdit->setText(fit ? FormatWithUncertainty(fit->Centroid, fit->CentroidSigma) : NotAvailable);
    FitFwhmEdit->setText(fit ? FormatWithUncertainty(fit->Fwhm, fit->FwhmSigma) : NotAvailable);
    FitAreaEdit->setText(fit ? FormatWithUncertainty(fit->Area, fit->AreaSigma) : NotAvailable);
    FitChiSquareEdit->setText(fit ? FormatChiSquareOverDegrees(fit->ChiSquare, fit->Degrees) : NotAvailable);
    if (!statistics.Region) {
        for (QLineEdit* box : {RegionChannelsEdit, GrossEdit, BackgroundEdit, NetEdit, NetSigmaEdit,
                               NetRateEdit, CentroidEdit})
            box->setText(NotAvailable);
        return;
    }
    const RegionStatistics& figures = *statistics.Region;
    RegionChannelsEdit->setText(QStringLiteral("%1 \u2013 %2").arg(Model.RegionLow).arg(Model.RegionHigh));
    GrossEdit->setText(QString::number(figures.Gross));
    BackgroundEdit->setText(Counts(figures.Background));
    NetEdit->setText(Counts(figures.Net));
    NetSigmaEdit->setText(FormatWithUncertainty(figures.Net, figures.NetSigma));
    NetRateEdit->setText(WithUncertainty(figures.NetRate, figures.NetRateSigma));
    CentroidEdit->setText(WithUncertainty(figures.Centroid, figures.CentroidSigma));
}

void StatisticsTab::ShowFitRefusal(const QString& reason) {
    // A reason longer than the panel gives way at its end; the tooltip holds it whole.
    FitRefusalLabel->setText(
        QFontMetrics(FitRefusalLabel->font()).elidedText(reason, Qt::ElideRight, FitRefusalLabel->width()));
    FitRefusalLabel->setToolTip(reason);
}

void StatisticsTab::ShowSpectrumFileName() {
    const QString& fileName = Model.SpectrumFileName;
    // A long name gives way in its middle rather than run under the fit's panel; the tooltip
    // holds it whole.
    QString text = fileName.isEmpty() ? QString() : LangStr(TextId::SpectrumFileName).arg(fileName);
    if (const QString note = SpectrumFileNoteText(Model.SpectrumFileNote);
        !fileName.isEmpty() && !note.isEmpty())
        text += QStringLiteral(" (") + note + u')';
    SpectrumFileLabel->setText(QFontMetrics(SpectrumFileLabel->font())
                                   .elidedText(text, Qt::ElideMiddle, SpectrumFileLabel->width()));
    SpectrumFileLabel->setToolTip(text);
    SpectrumFileLabel->setVisible(!fileName.isEmpty());
}
