#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

QPoint FramePositionWithin(const QRect& frame, const QRect& available) {
    QPoint at = frame.topLeft();
    // Back over the right and bottom edges first, then over the left and top ones: the top-left
    // corner wins when the frame is the larger.
    at.setX(std::min(at.x(), available.x() + available.width() - frame.width()));
    at.setY(std::min(at.y(), available.y() + available.height() - frame.height()));
    at.setX(std::max(at.x(), available.x()));
    at.setY(std::max(at.y(), available.y()));
    return at;
}

BenchAndAnalyzer PlaceAnalyzerBelowBench(const QRect& benchFrame, QSize analyzerFrame,
                                         const QRect& available) {
    QRect bench = benchFrame;
    const int availableBottom = available.y() + available.height();
    const int overhang = bench.y() + bench.height() + analyzerFrame.height() - availableBottom;
    if (overhang > 0)
        bench.moveTop(bench.y() - std::min(overhang, std::max(bench.y() - available.y(), 0)));
    bench.moveTopLeft(FramePositionWithin(bench, available));
    const QRect analyzer(QPoint(bench.x(), bench.y() + bench.height()), analyzerFrame);
    return {bench.topLeft(), FramePositionWithin(analyzer, available)};
}

QRect AvailableAreaFor(const QRect& frame) {
    const QScreen* best = QGuiApplication::primaryScreen();
    qint64 bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->geometry().intersected(frame);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (!overlap.isEmpty() && area > bestArea) {
            bestArea = area;
            best = screen;
        }
    }
    return best ? best->availableGeometry() : QRect();
}

QRect FrameOf(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    if (frame != window->geometry() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return frame;
    // Not told yet: the margins of a window of the program that has them.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible())
            continue;
        const QRect otherFrame = other->frameGeometry();
        const QRect otherClient = other->geometry();
        if (otherFrame != otherClient)
            return frame.adjusted(
                otherFrame.left() - otherClient.left(), otherFrame.top() - otherClient.top(),
                otherFrame.right() - otherClient.right(), otherFrame.bottom() - otherClient.bottom());
    }
    return frame;
}

void KeepWithinScreen(QWidget* window) {
    const QRect frame = FrameOf(window);
    const QRect available = AvailableAreaFor(frame);
    if (available.isEmpty())
        return;
    const QPoint at = FramePositionWithin(frame, available);
    if (at != frame.topLeft())
        window->move(window->pos() + (at - frame.topLeft()));
}

namespace {

// Watches the application's top-level windows as they are shown.
class ScreenKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            // Menus and tool tips place themselves on the screen already.
            if (widget && widget->isWindow() && widget->windowType() != Qt::Popup &&
                widget->windowType() != Qt::ToolTip) {
                // After the window system has placed the window and told its frame.
                QPointer<QWidget> window(widget);
                QTimer::singleShot(0, this, [window] {
                    if (window && window->isVisible())
                        KeepWithinScreen(window);
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void KeepWindowsWithinScreens() {
    static ScreenKeeper* keeper = nullptr;
    if (keeper)
        return;
    keeper = new ScreenKeeper(qApp);
    qApp->installEventFilter(keeper);
}
