#include "analyzer/UpDownStepper.h"

#include <QToolButton>

UpDownStepper::UpDownStepper(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), Orientation(orientation) {
    const bool vertical = orientation == Qt::Vertical;
    NextButton = new QToolButton(this);
    PreviousButton = new QToolButton(this);
    NextButton->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
    PreviousButton->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton* button : {NextButton, PreviousButton}) {
        // A held button repeats like a held key.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(NextButton, &QToolButton::clicked, this, [this] { emit Stepped(true); });
    connect(PreviousButton, &QToolButton::clicked, this, [this] { emit Stepped(false); });
}

void UpDownStepper::resizeEvent(QResizeEvent*) {
    if (Orientation == Qt::Vertical) {
        const int half = height() / 2;
        NextButton->setGeometry(0, 0, width(), half);
        PreviousButton->setGeometry(0, half, width(), height() - half);
    } else {
        const int half = width() / 2;
        PreviousButton->setGeometry(0, 0, half, height());
        NextButton->setGeometry(half, 0, width() - half, height());
    }
}
