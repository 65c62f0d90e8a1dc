// The filter that keeps top-level windows normal: a window shown full screen, as Qt's WebAssembly
// platform shows every window that is not a dialog, comes back to the normal state at its own
// geometry; without the filter the same window stays full screen.
#include <QTest>
#include <QWidget>

#include "platform/NormalWindows.h"

class NormalWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void aWindowShownFullScreenComesBackAtItsOwnGeometry_data() {
        QTest::addColumn<bool>("filtered");
        QTest::newRow("with the filter") << true;
        QTest::newRow("without it") << false;
    }

    void aWindowShownFullScreenComesBackAtItsOwnGeometry() {
        QFETCH(bool, filtered);
        QWidget window(nullptr, Qt::Window);
        window.setGeometry(120, 90, 320, 210);
        const QRect design = window.geometry();
        QObject* filter = NewNormalWindowsFilter(&window);
        if (filtered)
            window.installEventFilter(filter);
        window.showFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.isFullScreen(), !filtered);
        if (filtered) {
            QCOMPARE(window.windowState(), Qt::WindowNoState);
            QTRY_COMPARE(window.geometry(), design);
        }
    }

    void aChildWidgetIsLeftAlone() {
        QWidget window(nullptr, Qt::Window);
        window.installEventFilter(NewNormalWindowsFilter(&window));
        QWidget child(&window);
        child.installEventFilter(NewNormalWindowsFilter(&child));
        child.setWindowState(Qt::WindowFullScreen); // not a window: its state is only a flag
        QCOMPARE(child.windowState(), Qt::WindowFullScreen);
    }
};

QTEST_MAIN(NormalWindowsTest)
#include "NormalWindowsTest.moc"
