#pragma once
// An image control: shows its Picture at its top-left corner and reports the mouse in its own
// pixel coordinates. Where the picture does not reach, the control shows its background colour.
// On a scaled screen the picture is held at the screen's device pixels (its devicePixelRatio
// set), so that lines and text drawn on it with a QPainter, in the control's own coordinates, are
// as sharp as the screen allows.
#include <QImage>
#include <QWidget>

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    QImage Picture;

    // The device pixels per control pixel of the screen the control is on (never below 1).
    qreal DeviceRatio() const;
    // A picture of the control's size at its device pixels, not yet painted.
    QImage BlankPicture() const;
    // A picture drawn in control pixels, at the device pixels: every pixel becomes a block of
    // device pixels (nearest neighbour, no blurring); the same image when the ratio is 1.
    QImage OnDevice(const QImage& picture) const;

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void MouseMove(Qt::MouseButtons buttons, int x, int y);
    void MouseUp(Qt::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
