// The analyzer window: the spectrum plot, its axes and scale labels, the full-scale and range
// controls.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>

#include "analyzer/Detektor.h"
#include "analyzer/ImageBox.h"
#include "analyzer/PlotMapping.h"
#include "analyzer/PlotScale.h"
#include "platform/Conversion.h"

namespace {

// Paints one pixel when it lies on the picture; pixels outside are ignored.
inline void PutPixel(uchar* bits, qsizetype bytesPerLine, int width, int height, int x, int y, QRgb colour) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] = colour;
}

// A point is a 2 x 2 square whose lower row is the given row.
inline void PutSquare(QImage& image, int x, int y, QRgb colour) {
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int w = image.width();
    const int h = image.height();
    PutPixel(bits, stride, w, h, x, y, colour);
    PutPixel(bits, stride, w, h, x + 1, y, colour);
    PutPixel(bits, stride, w, h, x, y - 1, colour);
    PutPixel(bits, stride, w, h, x + 1, y - 1, colour);
}

} // namespace

void TForm2::MarkChannel(int32_t channel) {
    if (channel < 0 || channel > 4095)
        return; // channel 4096 is never drawn
    const PlotMapping map{DisplayLow, ScaleX, ScaleY, PlotBitmap.height()};
    const int32_t x = map.ColumnOfChannel(channel);
    if (x <= 0 || x >= PlotBitmap.width())
        return; // column 0 is never painted
    const int32_t count = Spectrum[static_cast<size_t>(channel)];
    // The erase step clears whatever was at the previous count's height, a neighbouring
    // channel's point included.
    PutSquare(PlotBitmap, x, map.RowOfCount(static_cast<double>(count) - 1.0), PlotBackColor.rgb());
    const int32_t y = map.RowOfCount(count);
    if (y > PlotBitmap.height() || y < 0)
        return; // above the full scale
    PutSquare(PlotBitmap, x, y, PlotForeColor.rgb());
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
    if (CheckBox1->isChecked())
        RequestedFullScale = AutomaticFullScale(LargestCount(Spectrum, RequestedLow, RequestedHigh));
    if (DisplayLow == RequestedLow && DisplayHigh == RequestedHigh && FullScale == RequestedFullScale)
        return;
    DisplayLow = RequestedLow;
    DisplayHigh = RequestedHigh;
    FullScale = RequestedFullScale;
    ScaleY = static_cast<double>(PlotHeight) / FullScale;
    ScaleX = static_cast<double>(PlotWidth) / (DisplayHigh - DisplayLow);
    DrawAxes();
    ClearPlotBitmap();
    for (int32_t c = DisplayLow; c <= DisplayHigh; ++c)
        MarkChannel(c);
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
    Image3->Picture = PlotBitmap;
    Image3->update();
}

void TForm2::UpDown1Click(bool next) {
    CheckBox1->setChecked(false);
    RequestedFullScale = SteppedFullScale(FullScale, next);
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
