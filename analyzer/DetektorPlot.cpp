// The analyzer window: the spectrum plot, its axes and scale labels, the full-scale and range
// controls.
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

#include "analyzer/Detektor.h"
#include "analyzer/ImageBox.h"
#include "analyzer/PlotMapping.h"
#include "analyzer/PlotScale.h"
#include "platform/Conversion.h"

PlotMapping TForm2::CurrentMapping() const {
    PlotMapping map{DisplayLow, ScaleX, ScaleY, PlotBitmap.height()};
    // The logarithmic full scale is a power of ten of at least 10: one decade or more.
    if (LogScale && FullScale > 1) {
        map.Decades = std::log10(static_cast<double>(FullScale));
        map.PlotHeight = PlotHeight;
    }
    return map;
}

PointPlot TForm2::CurrentPointPlot() const {
    return PointPlot{CurrentMapping(), DisplayLow, DisplayHigh, PlotBackColor.rgb(), PlotForeColor.rgb()};
}

void TForm2::MarkChannel(int32_t channel) {
    // The erase step and the point, and the repair of what the erase step wiped of a neighbour:
    // the live picture stays the one a full redraw of the same counts gives.
    Points.Mark(PlotBitmap, Spectrum, CurrentPointPlot(), channel);
}

void TForm2::ClearPlotBitmap() {
    PlotBitmap.fill(PlotBackColor);
}

void TForm2::DrawAxes() {
    QImage& canvas = Image1->Picture;
    QPainter painter(&canvas);
    painter.fillRect(AxesRect, PlotBackColor);
    painter.setPen(PlotForeColor);
    const int32_t axisLength = TruncToInt32((DisplayHigh - DisplayLow) * ScaleX);
    const int32_t axisHeight = TruncToInt32(FullScale * ScaleY);
    painter.drawLine(AxisOriginX, AxisOriginY, AxisOriginX + axisLength, AxisOriginY);
    painter.drawLine(AxisOriginX, AxisOriginY, AxisOriginX, AxisOriginY - axisHeight);

    // The labels: the window's font in the foreground colour, on the background colour.
    painter.setFont(font());
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(PlotBackColor);
    const QFontMetrics metrics(font());
    const auto drawText = [&](int left, int top, const QString& text) {
        const QRect box(left, top, metrics.horizontalAdvance(text), metrics.height());
        painter.fillRect(box, PlotBackColor);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    };

    // QString::asprintf formats in the C locale whatever the process's locale.
    const QString full = QString::asprintf("%10d", FullScale);
    Edit1->setText(full);
    drawText(AxisOriginX - metrics.horizontalAdvance(full) - 5,
             AxisOriginY - axisHeight - metrics.height() / 2, full);
    if (LogScale) {
        // A short tick left of the count axis at every decade between 1 and the full scale, at
        // the height where the points of that count lie, and the decades 1, 10, 100, ... beside
        // them, right-aligned as the full scale is, which labels the top.
        const PlotMapping map = CurrentMapping();
        for (int64_t decade = 1; decade < FullScale; decade *= 10) {
            const int32_t y = AxisOriginY - (map.BitmapHeight - map.RowOfCount(static_cast<double>(decade)));
            if (decade > 1)
                painter.drawLine(AxisOriginX - 3, y, AxisOriginX - 1, y);
            const QString label = QString::number(decade);
            drawText(AxisOriginX - metrics.horizontalAdvance(label) - 5, y - metrics.height() / 2, label);
        }
    }

    const QString high = QString::asprintf("%5d ", DisplayHigh);
    Edit3->setText(high);
    drawText(AxisOriginX + axisLength - metrics.horizontalAdvance(high) / 2,
             AxisOriginY + metrics.height() / 2, high);

    const QString low = QString::asprintf("%5d ", DisplayLow);
    Edit2->setText(low);
    drawText(AxisOriginX - metrics.horizontalAdvance(low) / 2, AxisOriginY + metrics.height() / 2, low);
    painter.end();
    Image1->update();
}

void TForm2::RefreshPlot() {
    if (PlotBitmap.isNull())
        return; // nothing is drawn before the one-time set-up
    if (CheckBox1->isChecked()) {
        const int32_t largest = LargestCount(Spectrum, RequestedLow, RequestedHigh);
        RequestedFullScale = RequestedLogScale ? AutomaticLogFullScale(largest) : AutomaticFullScale(largest);
    } else if (RequestedLogScale) {
        // A typed or stepped full scale, or the linear one when the scale is switched: the
        // logarithmic axis spans whole decades.
        RequestedFullScale = LogarithmicFullScale(RequestedFullScale);
    }
    if (DisplayLow == RequestedLow && DisplayHigh == RequestedHigh && FullScale == RequestedFullScale &&
        LogScale == RequestedLogScale)
        return;
    DisplayLow = RequestedLow;
    DisplayHigh = RequestedHigh;
    FullScale = RequestedFullScale;
    LogScale = RequestedLogScale;
    ScaleY = static_cast<double>(PlotHeight) / FullScale;
    ScaleX = static_cast<double>(PlotWidth) / (DisplayHigh - DisplayLow);
    DrawAxes();
    ClearPlotBitmap();
    // Every channel shown, in ascending order, with MarkChannel's erase step and point.
    Points.DrawAll(PlotBitmap, Spectrum, CurrentPointPlot());
    ShowPlotBitmap();
    UpdateCursorAndRegion();
}

void TForm2::RedrawAfterClear() {
    if (PlotBitmap.isNull())
        return; // nothing is drawn before the one-time set-up
    {
        QPainter painter(&Image1->Picture);
        painter.fillRect(AxesRect, PlotBackColor);
        painter.setPen(PlotForeColor);
        painter.drawLine(AxisOriginX, AxisOriginY,
                         AxisOriginX + TruncToInt32((DisplayHigh - DisplayLow) * ScaleX), AxisOriginY);
        painter.drawLine(AxisOriginX, AxisOriginY, AxisOriginX,
                         AxisOriginY - TruncToInt32(FullScale * ScaleY));
    }
    ClearPlotBitmap();
    FullScale = 0; // so that the next refresh always redraws
    RefreshPlot();
}

void TForm2::ShowPlotBitmap() {
    RenewPlotPicture();
    Image3->update();
}

void TForm2::RenewPlotPicture() {
    Image3->Picture = PlotBitmap;
    // The comparison lies on the picture only, never in PlotBitmap: the live drawing of the points
    // keeps the full redraw's bitmap, and the comparison drawn over either is the same.
    Comparison.Draw(Image3->Picture, Spectrum, Times.LiveSeconds(), CurrentMapping(), DisplayLow,
                    DisplayHigh);
}

void TForm2::UpDown1Click(bool next) {
    CheckBox1->setChecked(false);
    RequestedFullScale = LogScale ? SteppedLogFullScale(FullScale, next) : SteppedFullScale(FullScale, next);
    RefreshPlot();
}

void TForm2::LogarithmicScaleItemClick(bool checked) {
    RequestedLogScale = checked;
    RefreshPlot();
}

void TForm2::UpDown3Click(bool next) {
    RequestedLow = SteppedLowChannel(DisplayLow, DisplayHigh, next);
    RefreshPlot();
}

void TForm2::UpDown2Click(bool next) {
    RequestedHigh = SteppedHighChannel(DisplayLow, DisplayHigh, next);
    RefreshPlot();
}

void TForm2::Edit1Exit() {
    const std::optional<int32_t> value = TryStrToInt(TrimSpaces(Edit1->text()));
    // A full scale of 0 or below would divide by zero; it is refused like a text that does not
    // convert.
    if (!value || !IsUsableFullScale(*value)) {
        RefuseInput(Edit1);
        return;
    }
    RequestedFullScale = *value;
    CheckBox1->setChecked(false);
    RefreshPlot();
    // Without a change there was no redraw: the box still shows the text as typed.
    Edit1->setText(QString::asprintf("%10d", FullScale));
}

void TForm2::Edit2Exit() {
    const std::optional<int32_t> value = TryStrToInt(TrimSpaces(Edit2->text()));
    if (!value) {
        RefuseInput(Edit2);
        return;
    }
    RequestedLow = TypedLowChannel(*value, DisplayHigh);
    RefreshPlot();
    // A value brought inside the limits may leave the range as it was, without a redraw.
    Edit2->setText(QString::asprintf("%5d ", DisplayLow));
}

void TForm2::Edit3Exit() {
    const std::optional<int32_t> value = TryStrToInt(TrimSpaces(Edit3->text()));
    if (!value) {
        RefuseInput(Edit3);
        return;
    }
    RequestedHigh = TypedHighChannel(*value, DisplayLow);
    RefreshPlot();
    // A value brought inside the limits may leave the range as it was, without a redraw.
    Edit3->setText(QString::asprintf("%5d ", DisplayHigh));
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
