#include "bench/BenchShape.h"

#include <QPainter>
#include <algorithm>

BenchShape::BenchShape(Form form, const QColor& pen, const QColor& brush, QWidget* parent)
    : QWidget(parent), TheForm(form), Pen(pen), Brush(brush) {}

void BenchShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A one-pixel pen drawn inside the widget's rectangle, as the design's shapes are.
    painter.setPen(QPen(Pen, 1));
    painter.setBrush(Brush);
    const QRect box = rect().adjusted(0, 0, -1, -1);
    switch (TheForm) {
    case Form::Rectangle:
        painter.drawRect(box);
        break;
    case Form::Circle: {
        // The largest circle centred in the rectangle.
        const int diameter = std::min(box.width(), box.height());
        QRect circle(0, 0, diameter, diameter);
        circle.moveCenter(box.center());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawEllipse(circle);
        break;
    }
    case Form::RoundRect: {
        // Corners rounded with a quarter of the shorter side.
        const int corner = std::min(width(), height()) / 4;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(box, corner, corner);
        break;
    }
    }
}
