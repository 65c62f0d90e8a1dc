#include "platform/NormalWindows.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class NormalWindowsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        const Qt::WindowStates state = window->windowState();
        if (window->isWindow() && state.testFlag(Qt::WindowFullScreen)) {
            // The geometry the window had before it went full screen comes back with the state.
            window->setWindowState(state & ~Qt::WindowFullScreen);
        }
        return false;
    }
};

} // namespace

QObject* NewNormalWindowsFilter(QObject* parent) {
    return new NormalWindowsFilter(parent);
}

void KeepWindowsNormal() {
    static bool installed = false;
    if (installed || QApplication::instance() == nullptr)
        return;
    installed = true;
    QApplication::instance()->installEventFilter(NewNormalWindowsFilter(QApplication::instance()));
}
