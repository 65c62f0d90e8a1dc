#pragma once
// An up-down stepper: two arrow buttons side by side (horizontal) or one above the other
// (vertical). The analyzer uses only the direction of a click, so the stepper keeps no value.
#include <QWidget>

class QToolButton;

class UpDownStepper : public QWidget {
    Q_OBJECT
public:
    UpDownStepper(Qt::Orientation orientation, QWidget* parent = nullptr);

    QToolButton* NextButton = nullptr;     // up (vertical) or right (horizontal)
    QToolButton* PreviousButton = nullptr; // down (vertical) or left (horizontal)

signals:
    void Stepped(bool next);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Qt::Orientation Orientation;
};
