// The analyzer window: opening a spectrum file into the analyzer and comparing its spectrum with
// another one. The file dialogs and the checks are in SpectrumImport; the comparison's line in
// ComparisonOverlay, its legend in ComparisonLegend.
#include <QAction>
#include <QLabel>
#include <QMenu>

#include "analyzer/ComparisonLegend.h"
#include "analyzer/Detektor.h"
#include "analyzer/ImageBox.h"
#include "analyzer/SpectrumImport.h"
#include "analyzer/StatisticsTab.h"
#include "localization/Language.h"

namespace {

// The legend's row above the plot, right-aligned with the plot's right edge (on Panel1).
const QRect LegendArea(140, 3, 370, 17);

} // namespace

void TForm2::BuildSpectrumFileControls() {
    OpenSpectrumItem = PopupMenu1->addAction(QStringLiteral("Open spectrum…"));
    CompareItem = PopupMenu1->addAction(QStringLiteral("Compare with a spectrum…"));
    RemoveComparisonItem = PopupMenu1->addAction(QStringLiteral("Remove comparison"));
    RemoveComparisonItem->setEnabled(false); // no comparison at start-up
    connect(OpenSpectrumItem, &QAction::triggered, this, &TForm2::OpenSpectrumItemClick);
    connect(CompareItem, &QAction::triggered, this, &TForm2::CompareItemClick);
    connect(RemoveComparisonItem, &QAction::triggered, this, &TForm2::RemoveComparisonItemClick);

    ComparisonLegend = MakeComparisonLegend(Panel1, LegendArea);
    ComparisonLegend->setFont(font());
}

void TForm2::ApplySpectrumFileCaptions() {
    OpenSpectrumItem->setText(LangStr(TextId::OpenSpectrumItem));
    CompareItem->setText(LangStr(TextId::CompareItem));
    RemoveComparisonItem->setText(LangStr(TextId::RemoveComparison));
    TabStatistics->ShowSpectrumFileName();
}

void TForm2::OpenSpectrumItemClick() {
    OpenSpectrumIntoWindow(*this);
}

void TForm2::OpenSpectrumFile(const QString& path) {
    OpenSpectrumFileIntoWindow(*this, path);
}

void TForm2::CompareItemClick() {
    CompareSpectrumInWindow(*this);
}

void TForm2::RemoveComparisonItemClick() {
    State.Comparison.Remove();
    ComparisonChanged();
}

void TForm2::SpectrumReplaced() {
    TabStatistics->ShowSpectrumFileName();
    // Both pictures anew; the cursor, the region and the statistics tab follow the new counts.
    RedrawAfterClear();
    TabStatistics->ShowFigures();
}

void TForm2::ComparisonChanged() {
    const bool shown = State.Comparison.Shown();
    if (!shown)
        HideComparisonLegend(ComparisonLegend);
    RemoveComparisonItem->setEnabled(shown);
    RedrawComparison();
}

void TForm2::RedrawComparison() {
    if (State.PlotBitmap.isNull())
        return; // nothing is drawn before the one-time set-up
    // While acquiring, the picture shows the points alone; the region follows at the Stop.
    if (AcquisitionRunning)
        ShowPlotBitmap();
    else
        UpdateCursorAndRegion();
}
