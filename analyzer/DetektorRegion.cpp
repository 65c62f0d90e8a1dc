// The analyzer window: the cursor, its read-out, the region of interest and its figures, and
// the keyboard and mouse ways of moving and selecting them.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "analyzer/Detektor.h"
#include "analyzer/FitCurve.h"
#include "analyzer/ImageBox.h"
#include "analyzer/PlotMapping.h"
#include "analyzer/PlotScale.h"
#include "analyzer/RegionFigures.h"
#include "analyzer/RegionSelection.h"
#include "localization/Language.h"
#include "platform/Conversion.h"
#include "platform/DesignLook.h"

namespace {

// A bound that lies outside the counters would make the region sums read past them.
bool IsChannel(int64_t value) {
    return value >= LowestChannel && value <= HighestChannel;
}

} // namespace

int32_t TForm2::CursorColumn() const {
    return Shape1->x() - Image3->x();
}

int32_t TForm2::CursorChannel() const {
    return CursorChannelAt(CursorColumn(), ScaleX, DisplayLow);
}

void TForm2::SetCursorColumn(int32_t column) {
    Shape1->move(Image3->x() + column, Shape1->y());
}

void TForm2::UpdateCursorAndRegion() {
    RenewPlotPicture(); // removes any region lines drawn before
    const int32_t k = CursorChannel();
    const int32_t content = IsChannel(k) ? Spectrum[static_cast<size_t>(k)] : 0;
    Label9->setText(QStringLiteral("X=%1   ").arg(k));
    Label10->setText(QStringLiteral("Y=%1   ").arg(content));
    Label9->adjustSize();
    Label10->adjustSize();
    if (RegionValid) {
        Edit10->setText(QString::number(RegionLow));
        Edit11->setText(QString::number(RegionHigh));
        RegionGross = 0;
        RegionNet = 0;
        RegionBackground = 0;
        const std::optional<RegionFigures> figures = ComputeRegionFigures(Spectrum, RegionLow, RegionHigh);
        if (figures) {
            RegionGross = figures->Gross;
            RegionBackground = figures->Background;
            RegionNet = figures->Net;
            DrawRegion(*figures, Image3->Picture);
            // The fitted peak over the region lines, on the shown picture only: the points'
            // bitmap stays the one a full redraw gives.
            if (const std::optional<PeakFit> fit = ShownRegionFit())
                DrawFitCurve(Image3->Picture, CurrentMapping(), *fit, RegionLow, RegionHigh);
            Edit12->setText(QString::number(RegionGross));
            Edit13->setText(QString::number(RegionBackground));
            Edit14->setText(QString::number(RegionNet));
            Edit4->setText(FormatPeakPosition(figures->PeakPosition).value_or(LangStr(222)));
        }
    }
    Image3->update();
    // While acquiring, the statistics tab follows once a second instead.
    if (!AcquisitionRunning)
        UpdateStatistics();
}

void TForm2::DrawRegion(const RegionFigures& figures, QImage& picture) {
    if (PlotBitmap.isNull())
        return;
    const int32_t h = PlotBitmap.height();
    const PlotMapping map = CurrentMapping(); // on the logarithmic scale the lines meet its points
    QPainter painter(&picture);
    painter.setPen(DesignColor::Yellow);
    for (int32_t i = RegionLow; i <= RegionHigh; ++i) {
        if (i < 0 || i > 4095)
            continue;
        const int32_t x = map.ColumnOfChannel(i);
        if (x <= 0 || x >= PlotBitmap.width())
            continue;
        // From the background line up to the count, the count's row kept on the picture.
        const int32_t from = map.RowOfCount(figures.BackgroundAt(i, RegionLow));
        const int32_t to = std::clamp(map.RowOfCount(Spectrum[static_cast<size_t>(i)]), 0, h);
        painter.drawLine(x, std::clamp(from, -1, h + 1), x, to);
    }
}

bool TForm2::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
    if (!(shift & Qt::AltModifier))
        return false;
    if (key != Qt::Key_Right && key != Qt::Key_Left)
        return false;
    RegionSelectionState state{RegionLow, RegionHigh, RegionValid, RegionSelecting};
    int32_t column = CursorColumn();
    const CursorPlot plot{Image3->width(), ScaleX, DisplayLow};
    const CursorDirection direction = key == Qt::Key_Right ? CursorDirection::Right : CursorDirection::Left;
    if (!CursorKeyPress(state, column, direction, bool(shift & Qt::ControlModifier), plot))
        return false; // the cursor is at its end: neither handled nor consumed
    RegionLow = state.Low;
    RegionHigh = state.High;
    RegionValid = state.Valid;
    RegionSelecting = state.Selecting;
    SetCursorColumn(column);
    UpdateCursorAndRegion();
    return true;
}

void TForm2::FormKeyUp(int, Qt::KeyboardModifiers) {
    const bool runEnded = RegionSelecting;
    RegionSelecting = false;
    if (runEnded && RegionValid)
        UpdateCursorAndRegion(); // the region the run set, now with its fit
}

std::optional<PeakFit> TForm2::ShownRegionFit() {
    if (!RegionValid || RegionSelecting || MouseDrag.IsDragging())
        return std::nullopt;
    return RegionFits.Fit(Spectrum, RegionLow, RegionHigh);
}

void TForm2::Image3MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (button != Qt::LeftButton)
        return; // the right button opens the pop-up menu
    SetCursorColumn(x);
    UpdateCursorAndRegion();
    MouseDrag.Press(x, y, {RegionLow, RegionHigh, RegionValid, false});
}

void TForm2::Image3MouseMove(Qt::MouseButtons buttons, int x, int y) {
    if (!(buttons & Qt::LeftButton))
        return;
    ApplyDragRun(x, y);
}

void TForm2::Image3MouseUp(Qt::MouseButton button, int x, int y) {
    if (button != Qt::LeftButton)
        return;
    const bool dragged = MouseDrag.IsDragging();
    ApplyDragRun(x, y);
    MouseDrag.Release();
    if (dragged && RegionValid)
        UpdateCursorAndRegion(); // the region the drag set, now with its fit
}

void TForm2::ApplyDragRun(int32_t x, int32_t y) {
    const CursorPlot plot{Image3->width(), ScaleX, DisplayLow};
    int32_t column = 0;
    const std::optional<RegionSelectionState> after =
        MouseDrag.PointerAt(x, y, QApplication::startDragDistance(), plot, column);
    if (!after || column == CursorColumn())
        return; // a click so far, or the cursor is already there
    RegionLow = after->Low;
    RegionHigh = after->High;
    RegionValid = after->Valid;
    RegionSelecting = false;
    SetCursorColumn(column);
    UpdateCursorAndRegion();
}

void TForm2::Button2Click() {
    // Accept: the bounds are taken untrimmed, and only bounds within the counters are accepted.
    const std::optional<int32_t> low = TryStrToInt(Edit10->text());
    if (!low || !IsChannel(*low)) {
        RefuseInput(Edit10);
        RegionValid = false;
        UpdateStatistics();
        return;
    }
    RegionLow = *low;
    const std::optional<int32_t> high = TryStrToInt(Edit11->text());
    if (!high || !IsChannel(*high)) {
        RefuseInput(Edit11);
        RegionValid = false;
        UpdateStatistics();
        return;
    }
    RegionHigh = *high;
    if (RegionHigh < RegionLow) {
        RefuseInput(Edit11);
        RegionValid = false;
        UpdateStatistics();
        return;
    }
    RegionValid = true;
    UpdateCursorAndRegion();
}

void TForm2::Edit4Exit(QLineEdit* box) {
    const std::optional<double> value = TryStrToFloat(TrimSpaces(box->text()));
    // A real number becomes its bound truncated toward zero, and only a channel of the spectrum.
    if (!value || !(*value > -1.0 && *value < HighestChannel + 1.0)) {
        RefuseInput(box);
        return;
    }
    const int32_t bound = TruncToInt32(*value);
    // A region on show must stay the one its figures and lines describe: a bound that would cross
    // the other is refused like a text that does not convert, and one that keeps them in order
    // redraws the region at once. Without a region, Accept checks the pair.
    const bool lowBox = box == Edit10;
    if (RegionValid && (lowBox ? bound > RegionHigh : bound < RegionLow)) {
        RefuseInput(box);
        return;
    }
    (lowBox ? RegionLow : RegionHigh) = bound;
    SyncBenchDetector();
    if (RegionValid)
        UpdateCursorAndRegion();
}

void TForm2::Edit4KeyPress(QLineEdit* box, char16_t key) {
    if (key == EnterCharacter)
        Edit4Exit(box); // the key is not consumed
}
