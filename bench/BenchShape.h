#pragma once
// A shape of the bench drawing: a rectangle, circle or rounded rectangle painted with a pen and
// a brush colour, with its hint as tool tip.
#include <QColor>
#include <QWidget>

class BenchShape : public QWidget {
    Q_OBJECT
public:
    enum class Form { Rectangle, Circle, RoundRect };

    BenchShape(Form form, const QColor& pen, const QColor& brush, QWidget* parent = nullptr);

    Form ShapeForm() const { return TheForm; }
    QColor PenColour() const { return Pen; }
    QColor BrushColour() const { return Brush; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form TheForm;
    QColor Pen;
    QColor Brush;
};
