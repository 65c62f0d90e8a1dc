// The analyzer window: opening a spectrum file into the analyzer and comparing its spectrum with
// another one. The file dialogs and the checks are in SpectrumImport; the comparison's line and
// legend in ComparisonOverlay.
#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <algorithm>

#include "analyzer/Detektor.h"
#include "analyzer/ImageBox.h"
#include "analyzer/SpectrumImport.h"
#include "localization/Language.h"
#include "platform/DesignLook.h"
#include "spectrumfile/SpectrumRecord.h"

namespace {

// The legend's row above the plot, right-aligned with the plot's right edge (on Panel1).
const QRect LegendArea(140, 3, 370, 17);
// The file's name at the foot of the statistics tab's left column, beside the fit's panel.
const QRect SpectrumFileArea(12, 348, 294, 18);

} // namespace

void TForm2::BuildSpectrumFileControls() {
    OpenSpectrumItem = PopupMenu1->addAction(QStringLiteral("Open spectrum…"));
    CompareItem = PopupMenu1->addAction(QStringLiteral("Compare with a spectrum…"));
    RemoveComparisonItem = PopupMenu1->addAction(QStringLiteral("Remove comparison"));
    RemoveComparisonItem->setEnabled(false); // no comparison at start-up
    connect(OpenSpectrumItem, &QAction::triggered, this, &TForm2::OpenSpectrumItemClick);
    connect(CompareItem, &QAction::triggered, this, &TForm2::CompareItemClick);
    connect(RemoveComparisonItem, &QAction::triggered, this, &TForm2::RemoveComparisonItemClick);

    Comparison.Attach(Panel1, LegendArea);
    Comparison.Legend()->setFont(font());

    SpectrumFileLabel = new QLabel(TabStatistics);
    SpectrumFileLabel->setGeometry(SpectrumFileArea);
    SpectrumFileLabel->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 12));
    SpectrumFileLabel->hide();
}

void TForm2::ApplySpectrumFileCaptions() {
    OpenSpectrumItem->setText(LangStr(560));
    CompareItem->setText(LangStr(561));
    RemoveComparisonItem->setText(LangStr(562));
    ShowSpectrumFileName(SpectrumFileName);
}

void TForm2::OpenSpectrumItemClick() {
    OpenSpectrumIntoWindow(this);
}

void TForm2::CompareItemClick() {
    CompareSpectrumInWindow(this);
}

void TForm2::RemoveComparisonItemClick() {
    Comparison.Remove();
    RemoveComparisonItem->setEnabled(false);
    RedrawComparison();
}

void TForm2::LoadSpectrum(const std::vector<uint64_t>& counts, double liveSeconds, double realSeconds,
                          const QDateTime& started, const QString& fileName) {
    const std::size_t channels = std::min<std::size_t>(counts.size(), SpectrumFileChannels); // 4096 stays 0
    Spectrum.fill(0);
    for (std::size_t c = 0; c < channels; ++c)
        Spectrum[c] = static_cast<int32_t>(counts[c]);
    Times.Load(liveSeconds, realSeconds, started);
    ShowSpectrumFileName(fileName);
    // Both pictures anew; the cursor, the region and the statistics tab follow the new counts.
    RedrawAfterClear();
    UpdateStatistics();
}

void TForm2::ShowComparison(std::vector<uint64_t> counts, std::optional<double> liveSeconds,
                            const QString& fileName) {
    Comparison.Show(std::move(counts), liveSeconds, fileName);
    RemoveComparisonItem->setEnabled(true);
    RedrawComparison();
}

void TForm2::RedrawComparison() {
    if (PlotBitmap.isNull())
        return; // nothing is drawn before the one-time set-up
    // While acquiring, the picture shows the points alone; the region follows at the Stop.
    if (AcquisitionRunning)
        ShowPlotBitmap();
    else
        UpdateCursorAndRegion();
}

void TForm2::ShowSpectrumFileName(const QString& fileName) {
    SpectrumFileName = fileName;
    // A long name gives way in its middle rather than run under the fit's panel; the tooltip
    // holds it whole.
    const QString text = fileName.isEmpty() ? QString() : LangStr(570).arg(fileName);
    SpectrumFileLabel->setText(QFontMetrics(SpectrumFileLabel->font())
                                   .elidedText(text, Qt::ElideMiddle, SpectrumFileLabel->width()));
    SpectrumFileLabel->setToolTip(text);
    SpectrumFileLabel->setVisible(!fileName.isEmpty());
}
