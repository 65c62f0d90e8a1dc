// Every window within the available area of a small screen: 1280 x 720 logical pixels, what a
// 1920 x 1080 screen at 150 % gives. Switching the detector on under a centred bench keeps the
// analyzer on the screen and directly below the bench; every other window opens within it,
// wherever the window system would have put it.
#include <QApplication>
#include <QScreen>
#include <QtTest>
#include <functional>
#include <memory>

#include "localization/LanguageDlg.h"
#include "platform/WindowPlacement.h"
#include "reference/About.h"
#include "reference/Generg.h"
#include "reference/Sugo.h"
#include "tests/bench/BenchFixture.h"
#include "tests/support/OffscreenScreen.h"

namespace {

QRect Available() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class WindowsWithinScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(Available(), QRect(0, 0, 1280, 720));
        KeepWindowsWithinScreens();
    }

    void switchingOnUnderACentredBenchKeepsBothOnTheScreen() {
        BenchWindows windows;
        windows.SetUpBench();
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // Centred, as Windows places the first window of a program.
        const QRect frame = FrameOf(Form1);
        Form1->move(Form1->pos() + Available().center() - frame.center());
        QTRY_COMPARE(FrameOf(Form1).center(), Available().center());
        QVERIFY(FrameOf(Form1).bottom() + FrameOf(Form2).height() > Available().bottom()); // no room below

        Form1->Bekapcsolas->trigger();
        QVERIFY(Form2->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        QTRY_VERIFY(Available().contains(FrameOf(Form2)));
        QVERIFY(Available().contains(FrameOf(Form1)));
        // Still directly below the bench, left edges equal: the bench made room.
        QCOMPARE(FrameOf(Form2).top(), FrameOf(Form1).bottom() + 1);
        QCOMPARE(FrameOf(Form2).left(), FrameOf(Form1).left());
    }

    void everyWindowOpensWithinTheScreen_data() {
        QTest::addColumn<int>("window");
        QTest::newRow("bench") << 0;
        QTest::newRow("analyzer") << 1;
        QTest::newRow("gamma energies") << 2;
        QTest::newRow("help") << 3;
        QTest::newRow("About") << 4;
        QTest::newRow("detector parameters") << 5;
        QTest::newRow("language") << 6;
    }

    void everyWindowOpensWithinTheScreen() {
        QFETCH(int, window);
        BenchWindows windows;
        const std::function<std::unique_ptr<QWidget>()> makers[] = {
            [] { return std::make_unique<TForm1>(); },      [] { return std::make_unique<TForm2>(); },
            [] { return std::make_unique<TGamEnergy>(); },  [] { return std::make_unique<TForm3>(); },
            [] { return std::make_unique<TAboutBox>(); },   [] { return std::make_unique<TDetParam>(); },
            [] { return std::make_unique<TLanguageDlg>(); }};
        const std::unique_ptr<QWidget> shown = makers[window]();
        shown->hide();
        // Where a window system might put it on a larger desktop: partly off this one.
        shown->move(1000, 600);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QTRY_VERIFY2(Available().contains(FrameOf(shown.get())),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(FrameOf(shown.get()).x())
                                    .arg(FrameOf(shown.get()).y())
                                    .arg(FrameOf(shown.get()).width())
                                    .arg(FrameOf(shown.get()).height())));
    }
};

VELORIN_QTEST_MAIN_ON_SCREEN(WindowsWithinScreenTest, 1280, 720, 1.0)
#include "WindowsWithinScreenTest.moc"
