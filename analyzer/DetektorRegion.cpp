// The analyzer window: the cursor, its read-out, the region of interest and its figures, and
// the keyboard and mouse ways of moving and selecting them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>

#include "analyzer/Detektor.h"
#include "analyzer/FitCurve.h"
#include "analyzer/ImageBox.h"
#include "analyzer/StatisticsTab.h"
#include "localization/Language.h"
#include "platform/Conversion.h"
#include "platform/DesignControls.h"
#include "platform/DesignLook.h"
#include "platform/EditBoxExits.h"

void TForm2::PlaceCursorLine() {
    Shape1->move(Image3->x() + State.CursorColumn, Shape1->y());
}

void TForm2::UpdateCursorAndRegion() {
    RenewPlotPicture(); // removes any region lines drawn before
    Label9->setText(QStringLiteral("X=%1   ").arg(State.CursorChannel()));
    Label10->setText(QStringLiteral("Y=%1   ").arg(State.CursorContent()));
    Label9->adjustSize();
    Label10->adjustSize();
    if (State.RegionValid) {
        Edit10->setText(QString::number(State.RegionLow));
        Edit11->setText(QString::number(State.RegionHigh));
        if (const std::optional<RegionFigures> figures = State.UpdateRegionFigures()) {
            DrawRegion(*figures, Image3->Picture);
            // The fitted peak over the region lines, on the shown picture only: the points'
            // bitmap stays the one a full redraw gives.
            if (const std::optional<PeakFit> fit = State.ShownRegionFit())
                DrawFitCurve(Image3->Picture, State.CurrentMapping(), *fit, State.RegionLow,
                             State.RegionHigh);
            Edit12->setText(QString::number(State.RegionGross));
            Edit13->setText(QString::number(State.RegionBackground));
            Edit14->setText(QString::number(State.RegionNet));
            SetFittedBoxText(Edit4,
                             FormatPeakPosition(figures->PeakPosition).value_or(LangStr(TextId::CouldNot)));
        }
    }
    Image3->update();
    // While acquiring, the statistics tab follows once a second instead.
    if (!AcquisitionRunning)
        TabStatistics->ShowFigures();
}

void TForm2::DrawRegion(const RegionFigures& figures, QImage& picture) {
    const QImage& bitmap = State.PlotBitmap;
    if (bitmap.isNull())
        return;
    const int32_t h = bitmap.height();
    const PlotMapping map = State.CurrentMapping(); // on the logarithmic scale the lines meet its points
    QPainter painter(&picture);
    for (int32_t i = State.RegionLow; i <= State.RegionHigh; ++i) {
        if (i < 0 || i > 4095)
            continue;
        const int32_t x = map.ColumnOfChannel(i);
        if (x <= 0 || x >= bitmap.width())
            continue;
        // From the background line up to the count, the count's row kept on the picture: the
        // channel's whole column of pixels, both rows included, so that on a scaled screen the
        // line covers the same device pixels as the points.
        const int32_t from = std::clamp(map.RowOfCount(figures.BackgroundAt(i, State.RegionLow)), -1, h + 1);
        const int32_t to = std::clamp(map.RowOfCount(State.Spectrum[static_cast<size_t>(i)]), 0, h);
        painter.fillRect(x, std::min(from, to), 1, std::abs(to - from) + 1, DesignColor::Yellow);
    }
}

bool TForm2::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (key != Qt::Key_Right && key != Qt::Key_Left)
        return false;
    const ArrowKeyAction action = ArrowKeyActionOf(
        bool(shift & Qt::AltModifier), bool(shift & Qt::ControlModifier), bool(shift & Qt::ShiftModifier));
    if (action == ArrowKeyAction::None)
        return false;
    const CursorDirection direction = key == Qt::Key_Right ? CursorDirection::Right : CursorDirection::Left;
    if (!State.CursorKey(direction, action == ArrowKeyAction::Select, Image3->width()))
        return false; // the cursor is at its end: neither handled nor consumed
    PlaceCursorLine();
    UpdateCursorAndRegion();
    return true;
}

void TForm2::FormKeyUp(int, Qt::KeyboardModifiers) {
    if (State.EndSelectionRun())
        UpdateCursorAndRegion(); // the region the run set, now with its fit
}

void TForm2::Image3MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (button != Qt::LeftButton)
        return; // the right button opens the pop-up menu
    State.CursorColumn = x;
    PlaceCursorLine();
    UpdateCursorAndRegion();
    State.MouseDrag.Press(x, y, {State.RegionLow, State.RegionHigh, State.RegionValid, false});
}

void TForm2::Image3MouseMove(Qt::MouseButtons buttons, int x, int y) {
    if (!(buttons & Qt::LeftButton))
        return;
    ApplyDragRun(x, y);
}

void TForm2::Image3MouseUp(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton)
        return;
    const bool dragged = State.MouseDrag.IsDragging();
    ApplyDragRun(x, y);
    State.MouseDrag.Release();
    if (dragged && State.RegionValid)
        UpdateCursorAndRegion(); // the region the drag set, now with its fit
}

void TForm2::ApplyDragRun(int32_t x, int32_t y) {
    if (!State.DragRegion(x, y, QApplication::startDragDistance(), Image3->width()))
        return;
    PlaceCursorLine();
    UpdateCursorAndRegion();
}

void TForm2::Button2Click() {
    // Accept: the bounds are taken untrimmed, and only bounds within the counters are accepted.
    for (QLineEdit* box : {Edit10, Edit11}) {
        const std::optional<int32_t> bound = TryStrToInt(box->text());
        if (!(box == Edit10 ? State.AcceptRegionLow(bound) : State.AcceptRegionHigh(bound))) {
            RefuseInput(box);
            TabStatistics->ShowFigures();
            return;
        }
    }
    UpdateCursorAndRegion();
}

void TForm2::Edit4Exit(QLineEdit* box) {
    if (!State.TypeRegionBound(box == Edit10, TryStrToFloat(TrimSpaces(box->text())))) {
        RefuseInput(box);
        return;
    }
    SyncBenchDetector();
    // A bound that keeps a region on show in order redraws the region at once.
    if (State.RegionValid)
        UpdateCursorAndRegion();
}

void TForm2::Edit4KeyPress(QLineEdit* box, char16_t key) {
    if (key == EnterCharacter)
        Edit4Exit(box); // the key is not consumed
}

void TForm2::RemoveRegionItemClick() {
    // The region goes with its lines and figures; the boxes read as before the first region, so
    // that no figure of the old region stands beside a new spectrum.
    State.RemoveRegion();
    Edit10->setText(QStringLiteral("0"));
    Edit11->setText(QStringLiteral("0"));
    for (QLineEdit* box : {Edit4, Edit12, Edit13, Edit14})
        box->clear();
    UpdateCursorAndRegion();
}
