#include "analyzer/ImageBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

qreal ImageBox::DeviceRatio() const {
    return std::max<qreal>(1.0, devicePixelRatioF());
}

QImage ImageBox::BlankPicture() const {
    const qreal ratio = DeviceRatio();
    QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    return picture;
}

QImage ImageBox::OnDevice(const QImage& picture) const {
    const qreal ratio = DeviceRatio();
    if (ratio == 1.0 || picture.isNull())
        return picture;
    QImage scaled = picture.scaled((QSizeF(picture.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

void ImageBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!Picture.isNull())
        painter.drawImage(0, 0, Picture);
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void ImageBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->buttons(), at.x(), at.y());
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->button(), at.x(), at.y());
}
