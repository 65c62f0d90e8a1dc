// The analyzer window: the spectrum plot, its axes and scale labels, the full-scale and range
// controls.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "analyzer/ComparisonLegend.h"
#include "analyzer/Detektor.h"
#include "analyzer/ImageBox.h"
#include "analyzer/PlotMapping.h"
#include "platform/Conversion.h"
#include "platform/EditBoxExits.h"

void TForm2::DrawAxisLines(QPainter& painter, int32_t length, int32_t height) const {
    // Both ends included, one pixel of the design wide: on a scaled screen the lines cover whole
    // design pixels, as the points do.
    const AnalyzerModel& m = State;
    const auto line = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        painter.fillRect(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1,
                         m.PlotForeColor);
    };
    line(m.AxisOriginX, m.AxisOriginY, m.AxisOriginX + length, m.AxisOriginY);
    line(m.AxisOriginX, m.AxisOriginY, m.AxisOriginX, m.AxisOriginY - height);
}

void TForm2::DrawAxes() {
    const AnalyzerModel& m = State;
    QImage& canvas = Image1->Picture;
    // At the device pixels of the screen: the labels' text as sharp as the screen shows it.
    if (canvas.isNull() || canvas.devicePixelRatio() != Image1->DeviceRatio())
        canvas = Image1->BlankPicture();
    QPainter painter(&canvas);
    painter.fillRect(m.AxesRect, m.PlotBackColor);
    painter.setPen(m.PlotForeColor);
    const int32_t axisLength = TruncToInt32((m.DisplayHigh - m.DisplayLow) * m.ScaleX);
    const int32_t axisHeight = TruncToInt32(m.FullScale * m.ScaleY);
    DrawAxisLines(painter, axisLength, axisHeight);

    // The labels: the window's font in the foreground colour, on the background colour.
    painter.setFont(font());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(m.PlotBackColor);
    const QFontMetrics metrics(font());
    const auto drawText = [&](int left, int top, const QString& text) {
        const QRect box(left, top, metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(box, m.PlotBackColor);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    };

    // QString::asprintf formats in the C locale whatever the process's locale.
    const QString full = QString::asprintf("%10d", m.FullScale);
    Edit1->setText(full);
    drawText(m.AxisOriginX - metrics.horizontalAdvance(full) - 5,
             m.AxisOriginY - axisHeight - metrics.height() / 2, full);
    if (m.LogScale) {
        // A short tick left of the count axis at every decade between 1 and the full scale, at
        // the height where the points of that count lie, and the decades 1, 10, 100, ... beside
        // them, right-aligned as the full scale is, which labels the top.
        const PlotMapping map = m.CurrentMapping();
        for (int64_t decade = 1; decade < m.FullScale; decade *= 10) {
            const int32_t y =
                m.AxisOriginY - (map.BitmapHeight - map.RowOfCount(static_cast<double>(decade)));
            if (decade > 1)
                painter.fillRect(m.AxisOriginX - 3, y, 3, 1, m.PlotForeColor);
            const QString label = QString::number(decade);
            drawText(m.AxisOriginX - metrics.horizontalAdvance(label) - 5, y - metrics.height() / 2, label);
        }
    }

    const QString high = QString::asprintf("%5d ", m.DisplayHigh);
    Edit3->setText(high);
    drawText(m.AxisOriginX + axisLength - metrics.horizontalAdvance(high) / 2,
             m.AxisOriginY + metrics.height() / 2, high);

    const QString low = QString::asprintf("%5d ", m.DisplayLow);
    Edit2->setText(low);
    drawText(m.AxisOriginX - metrics.horizontalAdvance(low) / 2, m.AxisOriginY + metrics.height() / 2, low);
    painter.end();
    Image1->update();
}

void TForm2::RefreshPlot() {
    if (State.PlotBitmap.isNull())
        return; // nothing is drawn before the one-time set-up
    if (!State.ApplyRequestedScale(CheckBox1->isChecked()))
        return;
    DrawAxes();
    State.DrawAllPoints();
    ShowPlotBitmap();
    UpdateCursorAndRegion();
}

void TForm2::RedrawAfterClear() {
    const AnalyzerModel& m = State;
    if (m.PlotBitmap.isNull())
        return; // nothing is drawn before the one-time set-up
    {
        QPainter painter(&Image1->Picture);
        painter.fillRect(m.AxesRect, m.PlotBackColor);
        DrawAxisLines(painter, TruncToInt32((m.DisplayHigh - m.DisplayLow) * m.ScaleX),
                      TruncToInt32(m.FullScale * m.ScaleY));
    }
    State.ClearPlotBitmap();
    State.FullScale = 0; // so that the next refresh always redraws
    RefreshPlot();
}

void TForm2::ShowPlotBitmap() {
    RenewPlotPicture();
    Image3->update();
}

void TForm2::RedrawForScreen() {
    if (State.PlotBitmap.isNull())
        return; // nothing is drawn before the one-time set-up
    DrawAxes();
    if (AcquisitionRunning)
        ShowPlotBitmap(); // the region follows at the Stop
    else
        UpdateCursorAndRegion();
}

void TForm2::RenewPlotPicture() {
    // The points' bitmap stays at the design's pixels, where the live drawing keeps the full
    // redraw's picture; the picture shown takes each of its pixels to the screen's device pixels,
    // and the region, the fit and the comparison are drawn over it at those.
    Image3->Picture = Image3->OnDevice(State.PlotBitmap);
    // The comparison lies on the picture only, never in PlotBitmap: the live drawing of the points
    // keeps the full redraw's bitmap, and the comparison drawn over either is the same.
    ComparisonOverlay& comparison = State.Comparison;
    if (comparison.Draw(Image3->Picture, State.Spectrum, State.Times.LiveSeconds(), State.CurrentMapping(),
                        State.DisplayLow, State.DisplayHigh))
        ShowComparisonLegend(ComparisonLegend, comparison.FileName(), comparison.Factor());
}

void TForm2::UpDown1Click(bool next) {
    CheckBox1->setChecked(false);
    State.StepFullScale(next);
    RefreshPlot();
}

void TForm2::LogarithmicScaleItemClick(bool checked) {
    State.RequestedLogScale = checked;
    RefreshPlot();
}

void TForm2::UpDown3Click(bool next) {
    State.StepLowChannel(next);
    RefreshPlot();
}

void TForm2::UpDown2Click(bool next) {
    State.StepHighChannel(next);
    RefreshPlot();
}

void TForm2::Edit1Exit() {
    if (!State.TypeFullScale(TryStrToInt(TrimSpaces(Edit1->text())))) {
        RefuseInput(Edit1);
        return;
    }
    CheckBox1->setChecked(false);
    RefreshPlot();
    // Without a change there was no redraw: the box still shows the text as typed.
    Edit1->setText(QString::asprintf("%10d", State.FullScale));
}

void TForm2::Edit2Exit() {
    const std::optional<int32_t> value = TryStrToInt(TrimSpaces(Edit2->text()));
    if (!value) {
        RefuseInput(Edit2);
        return;
    }
    State.TypeLowChannel(*value);
    RefreshPlot();
    // A value brought inside the limits may leave the range as it was, without a redraw.
    Edit2->setText(QString::asprintf("%5d ", State.DisplayLow));
}

void TForm2::Edit3Exit() {
    const std::optional<int32_t> value = TryStrToInt(TrimSpaces(Edit3->text()));
    if (!value) {
        RefuseInput(Edit3);
        return;
    }
    State.TypeHighChannel(*value);
    RefreshPlot();
    // A value brought inside the limits may leave the range as it was, without a redraw.
    Edit3->setText(QString::asprintf("%5d ", State.DisplayHigh));
}

// Enter (character 13) in a box does what leaving it does; every other key is left to the box.
void TForm2::Edit1KeyPress(char16_t key) {
    if (key == EnterCharacter)
        Edit1Exit();
}

void TForm2::Edit2KeyPress(char16_t key) {
    if (key == EnterCharacter)
        Edit2Exit();
}

void TForm2::Edit3KeyPress(char16_t key) {
    if (key == EnterCharacter)
        Edit3Exit();
}
