// The cursor, its read-out, the region of interest with its figures and the keyboard and mouse
// ways of selecting it; Accept and the bound boxes.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "analyzer/BenchLink.h"
#include "analyzer/ImageBox.h"
#include "analyzer/RegionFigures.h"
#include "analyzer/StatisticsTab.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"

namespace {

const QRgb Yellow = qRgb(255, 255, 0);

void PlaceCursor(TForm2& form, int column) {
    QTest::mousePress(form.Image3, Qt::LeftButton, {}, QPoint(column, 100));
    QTest::mouseRelease(form.Image3, Qt::LeftButton, {}, QPoint(column, 100));
}

void Accept(TForm2& form, const QString& low, const QString& high) {
    form.Edit10->setText(low);
    form.Edit11->setText(high);
    form.Button2Click();
}

} // namespace

class RegionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian)); // the window puts "." back
        PrepareAnalyzerProcess();
    }

    void cleanup() { TheBenchLink() = BenchLink{}; }

    void cursorReadsTheChannelUnderItsColumn_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("readOut");
        QTest::newRow("start column") << 226 << QStringLiteral("X=2052   ");
        QTest::newRow("last column") << 452 << QStringLiteral("X=4096   ");
        QTest::newRow("first column") << 0 << QStringLiteral("X=9   ");
    }

    void cursorReadsTheChannelUnderItsColumn() {
        QFETCH(int, column);
        QFETCH(QString, readOut);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Model().Spectrum[2052] = 17;
        PlaceCursor(form, column);
        QCOMPARE(form.Model().CursorColumn, column);
        QCOMPARE(form.Label9->text(), readOut);
        QCOMPARE(form.Label10->text(), QStringLiteral("Y=%1   ").arg(column == 226 ? 17 : 0));
    }

    void cursorReachesColumnMinusOneAndReadsTheLowestChannel() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceCursor(form, 0);
        QTest::keyClick(&form, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(form.Model().CursorColumn, -1);
        QCOMPARE(form.Label9->text(), QStringLiteral("X=0   "));
        QTest::keyClick(&form, Qt::Key_Left, Qt::AltModifier); // at its end: nothing moves
        QCOMPARE(form.Model().CursorColumn, -1);

        form.Edit3->setText(QStringLiteral("256")); // range 0 to 256: 1.76953125 pixels per channel
        form.Edit3Exit();
        PlaceCursor(form, 0);
        QCOMPARE(form.Label9->text(), QStringLiteral("X=0   "));
        PlaceCursor(form, 452);
        QCOMPARE(form.Label9->text(), QStringLiteral("X=256   "));
    }

    void regionFiguresThroughAccept_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QList<int>>("counts");   // channel, count pairs
        QTest::addColumn<QStringList>("figures"); // gross, background, net, position
        QTest::newRow("flat stretch")
            << 10 << 20 << QList<int>{} << QStringList{"77", "70", "7", "      10.000"};
        QTest::newRow("flat from channel 0")
            << 0 << 20 << QList<int>{} << QStringList{"147", "140", "7", "Could not"};
        QTest::newRow("isolated peak")
            << 100 << 110 << QList<int>{104, 10, 105, 30} << QStringList{"40", "0", "40", "     104.750"};
        QTest::newRow("negative net")
            << 200 << 210 << QList<int>{200, 50, 210, 50} << QStringList{"190", "500", "-310", "Could not"};
    }

    void regionFiguresThroughAccept() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QList<int>, counts);
        QFETCH(QStringList, figures);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        if (counts.isEmpty()) {
            for (int i = 0; i <= 40; ++i)
                form.Model().Spectrum[static_cast<size_t>(i)] = 7;
        } else {
            for (int i = low; i <= high; ++i)
                form.Model().Spectrum[static_cast<size_t>(i)] = low == 200 ? 10 : 0;
            for (int k = 0; k + 1 < counts.size(); k += 2)
                form.Model().Spectrum[static_cast<size_t>(counts[k])] = counts[k + 1];
        }
        Accept(form, QString::number(low), QString::number(high));
        QVERIFY(form.Model().RegionValid);
        QCOMPARE(
            (QStringList{form.Edit12->text(), form.Edit13->text(), form.Edit14->text(), form.Edit4->text()}),
            figures);
        QCOMPARE(form.Model().RegionGross, figures[0].toInt());
        QCOMPARE(form.Model().RegionNet, figures[2].toInt());
    }

    void regionLinesAreDrawnOverThePlotOnly() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Model().Spectrum[1000] = 50; // column 110
        form.RefreshPlot();
        Accept(form, QStringLiteral("990"), QStringLiteral("1010"));
        const QImage& picture = form.Image3->Picture;
        // From the background line (0: row 289, off the picture) up to row 289 - trunc(50 * 2.9).
        QCOMPARE(picture.pixel(110, 288), Yellow);
        QCOMPARE(picture.pixel(110, 145), Yellow);
        QCOMPARE(picture.pixel(110, 200), Yellow);
        QCOMPARE(form.Model().PlotBitmap.pixel(110, 200), qRgb(0, 0, 0));
        // A rejected Accept drops the region; its lines go at the next update.
        Accept(form, QStringLiteral("abc"), QStringLiteral("1010"));
        QVERIFY(!form.Model().RegionValid);
        form.UpdateCursorAndRegion();
        QCOMPARE(form.Image3->Picture.pixel(110, 200), qRgb(0, 0, 0));
    }

    void acceptRefusesBadBounds_data() {
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<bool>("lowBoxRefused");
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("20") << true;
        QTest::newRow("trailing blank") << QStringLiteral("10 ") << QStringLiteral("20") << true;
        QTest::newRow("below the spectrum") << QStringLiteral("-1") << QStringLiteral("20") << true;
        QTest::newRow("above the spectrum") << QStringLiteral("10") << QStringLiteral("4097") << false;
        QTest::newRow("empty max") << QStringLiteral("10") << QString() << false;
        QTest::newRow("max below min") << QStringLiteral("30") << QStringLiteral("20") << false;
    }

    void acceptRefusesBadBounds() {
        QFETCH(QString, low);
        QFETCH(QString, high);
        QFETCH(bool, lowBoxRefused);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        for (int i = 0; i <= 40; ++i)
            form.Model().Spectrum[static_cast<size_t>(i)] = 7;
        Accept(form, QStringLiteral("10"), QStringLiteral("20"));
        QVERIFY(form.Model().RegionValid);
        Accept(form, low, high);
        QVERIFY(!form.Model().RegionValid);
        QLineEdit* refused = lowBoxRefused ? form.Edit10 : form.Edit11;
        QVERIFY(refused->hasFocus());
        QCOMPARE(refused->selectedText(), refused->text());
        QCOMPARE(form.Edit12->text(), QStringLiteral("77")); // the figure boxes keep their texts
        QVERIFY(form.Model().RegionLow >= 0 && form.Model().RegionLow <= 4096);
        QVERIFY(form.Model().RegionHigh >= 0 && form.Model().RegionHigh <= 4096);
    }

    void acceptTakesALeadingBlankAndAOneChannelRegionKeepsTheFigures() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        for (int i = 0; i <= 40; ++i)
            form.Model().Spectrum[static_cast<size_t>(i)] = 7;
        Accept(form, QStringLiteral(" 10"), QStringLiteral("$14"));
        QVERIFY(form.Model().RegionValid);
        QCOMPARE(form.Edit10->text(), QStringLiteral("10"));
        QCOMPARE(form.Edit11->text(), QStringLiteral("20"));
        QCOMPARE(form.Edit12->text(), QStringLiteral("77"));
        Accept(form, QStringLiteral("5"), QStringLiteral("5"));
        QVERIFY(form.Model().RegionValid);
        QCOMPARE(form.Model().RegionGross, 0);
        QCOMPARE(form.Edit12->text(), QStringLiteral("77"));
    }

    void heldSelectionChordRightFromColumn100_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("held");
        QTest::newRow("Ctrl + Alt, as designed")
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier);
        // The second way, for desktops that take Ctrl + Alt + arrows for themselves.
        QTest::newRow("Ctrl + Shift") << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl + Alt + Shift")
            << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    }

    void heldSelectionChordRightFromColumn100() {
        QFETCH(Qt::KeyboardModifiers, held);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceCursor(form, 100);
        form.Edit5->setFocus();
        form.Edit5->setCursorPosition(0);
        QTest::keyPress(form.Edit5, Qt::Key_Right, held);
        QCOMPARE(form.Model().RegionLow, 913);
        QVERIFY(!form.Model().RegionValid);
        QVERIFY(form.Model().RegionSelecting);
        QList<int> highs;
        for (int repeat = 0; repeat < 3; ++repeat) {
            QTest::keyPress(form.Edit5, Qt::Key_Right, held);
            highs << form.Model().RegionHigh;
        }
        QCOMPARE(highs, (QList<int>{923, 932, 941}));
        QVERIFY(form.Model().RegionValid);
        QCOMPARE(form.Model().RegionLow, 913);
        QCOMPARE(form.Model().CursorColumn, 104);
        QCOMPARE(form.Label9->text(), QStringLiteral("X=949   "));
        QCOMPARE(form.Edit5->cursorPosition(), 0); // the focused box never saw the keys
        QTest::keyRelease(form.Edit5, Qt::Key_Right, held);
        QVERIFY(!form.Model().RegionSelecting);
        QCOMPARE(form.Edit10->text(), QStringLiteral("913"));
        QCOMPARE(form.Edit11->text(), QStringLiteral("941"));
    }

    void heldCtrlShiftLeftSelectsLikeCtrlAltLeft() {
        // Ctrl + Alt + Left held at column 104: the right end is the channel of column 104, then
        // the low end follows columns 103, 102 and 101, each minus 1.
        QList<QList<int>> regions;
        for (const Qt::KeyboardModifiers held :
             {Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
            TForm2 form;
            QVERIFY(ShowAndSetUp(form));
            PlaceCursor(form, 104);
            for (int press = 0; press < 4; ++press)
                QTest::keyPress(&form, Qt::Key_Left, held);
            QTest::keyRelease(&form, Qt::Key_Left, held);
            QVERIFY(form.Model().RegionValid);
            regions << QList<int>{form.Model().RegionLow, form.Model().RegionHigh, form.Model().CursorColumn};
        }
        QCOMPARE(regions.at(0), (QList<int>{921, 949, 100}));
        QCOMPARE(regions.at(1), regions.at(0));
    }

    void tapsReleasedInBetweenMoveOneBoundOnly() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceCursor(form, 100);
        const Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::AltModifier;
        QList<int> lows;
        for (int tap = 0; tap < 4; ++tap) {
            QTest::keyClick(&form, Qt::Key_Right, held);
            lows << form.Model().RegionLow;
        }
        QCOMPARE(lows, (QList<int>{913, 922, 931, 940}));
        QCOMPARE(form.Model().RegionHigh, 0);
        QVERIFY(!form.Model().RegionValid);
        QCOMPARE(form.Model().CursorColumn, 104);
    }

    void arrowsWithoutAltMoveNothingAndAltAloneMovesOnlyTheCursor() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceCursor(form, 100);
        QTest::keyClick(&form, Qt::Key_Right);
        QTest::keyClick(&form, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(form.Model().CursorColumn, 100);
        QTest::keyClick(&form, Qt::Key_Right, Qt::AltModifier);
        QTest::keyClick(&form, Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(form.Model().CursorColumn, 102);
        QCOMPARE(form.Model().RegionLow, 0);
        QCOMPARE(form.Model().RegionHigh, 0);
        QVERIFY(!form.Model().RegionValid);
    }

    void removeRegionDropsTheRegionAndItsFigures_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("English") << 1 << QStringLiteral("Remove region");
        QTest::newRow("Hungarian") << 0 << QStringLiteral("Tartomány törlése");
    }

    // "Remove region" in the plot's pop-up menu: no region, no yellow lines, the boxes as at
    // start-up, and nothing of it carried into the next spectrum, which Clear (as designed) and
    // Open would otherwise show it on.
    void removeRegionDropsTheRegionAndItsFigures() {
        QFETCH(int, language);
        QFETCH(QString, caption);
        SelectLanguage(language);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QCOMPARE(form.RemoveRegionItem->text(), caption);
        emit form.PopupMenu1->aboutToShow();
        QVERIFY(!form.RemoveRegionItem->isEnabled()); // nothing to remove yet
        form.Model().Spectrum[1000] = 50;             // column 110
        form.RefreshPlot();
        Accept(form, QStringLiteral("990"), QStringLiteral("1010"));
        QCOMPARE(form.Image3->Picture.pixel(110, 200), Yellow);
        QCOMPARE(form.Edit12->text(), QStringLiteral("50"));
        emit form.PopupMenu1->aboutToShow();
        QVERIFY(form.RemoveRegionItem->isEnabled());

        form.RemoveRegionItem->trigger();
        QVERIFY(!form.Model().RegionValid);
        QCOMPARE(form.Model().RegionLow, 0);
        QCOMPARE(form.Model().RegionHigh, 0);
        QCOMPARE(form.Image3->Picture.pixel(110, 200), qRgb(0, 0, 0));
        QCOMPARE(form.Image3->Picture, form.Model().PlotBitmap);
        QCOMPARE((QStringList{form.Edit10->text(), form.Edit11->text()}), (QStringList{"0", "0"}));
        for (QLineEdit* figure : {form.Edit4, form.Edit12, form.Edit13, form.Edit14})
            QCOMPARE(figure->text(), QString());
        QVERIFY(form.TabStatistics->NoRegionLabel->isVisibleTo(form.TabStatistics));
        QCOMPARE(form.TabStatistics->NetEdit->text(), QStringLiteral("\u2014"));
        emit form.PopupMenu1->aboutToShow();
        QVERIFY(!form.RemoveRegionItem->isEnabled());

        // The next spectrum has no figures of the old region.
        form.BitBtn1Click(nullptr);
        form.Model().Spectrum[995] = 9;
        form.RefreshPlot();
        form.UpdateCursorAndRegion();
        QVERIFY(!form.Model().RegionValid);
        QCOMPARE(form.Edit14->text(), QString());
        SelectLanguage(1);
    }

    void mouseDragSelectsLikeTheKeyboardRun_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("rightwards") << 100 << 104 << 913 << 941;
        // Ctrl + Alt + Left held at column 104 four times: the right end is the channel of
        // column 104, then the low end follows columns 103, 102 and 101, each minus 1.
        QTest::newRow("leftwards") << 104 << 100 << 921 << 949;
    }

    void mouseDragSelectsLikeTheKeyboardRun() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, low);
        QFETCH(int, high);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QTest::mousePress(form.Image3, Qt::LeftButton, {}, QPoint(from, 50));
        QCOMPARE(form.Model().CursorColumn, from);
        QTest::mouseMove(form.Image3, QPoint((from + to) / 2, 60));
        QTest::mouseMove(form.Image3, QPoint(to, 70));
        QTest::mouseRelease(form.Image3, Qt::LeftButton, {}, QPoint(to, 70));
        QCOMPARE(form.Model().RegionLow, low);
        QCOMPARE(form.Model().RegionHigh, high);
        QVERIFY(form.Model().RegionValid);
        QVERIFY(!form.Model().RegionSelecting);
        QCOMPARE(form.Model().CursorColumn, to);

        // The same columns by keyboard, in a second window, give the same region.
        TForm2 keyboard;
        QVERIFY(ShowAndSetUp(keyboard));
        PlaceCursor(keyboard, from);
        const Qt::Key arrow = to > from ? Qt::Key_Right : Qt::Key_Left;
        for (int press = 0; press < std::abs(to - from); ++press)
            QTest::keyPress(&keyboard, arrow, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyRelease(&keyboard, arrow, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(keyboard.Model().RegionLow, form.Model().RegionLow);
        QCOMPARE(keyboard.Model().RegionHigh, form.Model().RegionHigh);
        QCOMPARE(keyboard.Model().CursorColumn, form.Model().CursorColumn);
    }

    void clickWithoutMovementIsAPlainCursorMove() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        Accept(form, QStringLiteral("10"), QStringLiteral("20"));
        QTest::mousePress(form.Image3, Qt::LeftButton, {}, QPoint(300, 50));
        QTest::mouseRelease(form.Image3, Qt::LeftButton, {}, QPoint(300, 50));
        QCOMPARE(form.Model().CursorColumn, 300);
        QCOMPARE(form.Model().RegionLow, 10);
        QCOMPARE(form.Model().RegionHigh, 20);
        QVERIFY(form.Model().RegionValid);
        // The right button does not move the cursor.
        QTest::mousePress(form.Image3, Qt::RightButton, {}, QPoint(20, 50));
        QCOMPARE(form.Model().CursorColumn, 300);
        // The right click's context-menu request opens the pop-up menu on both images.
        for (ImageBox* image : {form.Image3, form.Image1}) {
            QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(20, 50),
                                      image->mapToGlobal(QPoint(20, 50)));
            QApplication::sendEvent(image, &request);
            QTRY_VERIFY(form.PopupMenu1->isVisible());
            QCOMPARE(form.PopupMenu1->actions(),
                     (QList<QAction*>{form.Kpmentse1, form.SaveSpectrumItem, form.LogarithmicScaleItem,
                                      form.OpenSpectrumItem, form.CompareItem, form.RemoveComparisonItem,
                                      form.RemoveRegionItem, form.LiveTimePresetItem}));
            QVERIFY(form.RemoveRegionItem->isEnabled()); // the accepted region can go
            form.PopupMenu1->close();
            QTRY_VERIFY(!form.PopupMenu1->isVisible());
        }
    }

    void clickThatSlipsIsAPlainCursorMove_data() {
        QTest::addColumn<QPoint>("slip");
        QTest::newRow("1 pixel right") << QPoint(1, 0);
        QTest::newRow("2 pixels right") << QPoint(2, 0);
        QTest::newRow("1 pixel left, 1 down") << QPoint(-1, 1);
        QTest::newRow("2 pixels up") << QPoint(0, -2);
    }

    void clickThatSlipsIsAPlainCursorMove() {
        QFETCH(QPoint, slip);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        for (int channel = 0; channel < 4096; ++channel)
            form.Model().Spectrum[static_cast<size_t>(channel)] = 400 - channel / 20;
        for (int channel = 900; channel <= 930; ++channel)
            form.Model().Spectrum[static_cast<size_t>(channel)] +=
                3000 - 10 * (channel - 915) * (channel - 915);
        Accept(form, QStringLiteral("880"), QStringLiteral("950"));
        QVERIFY(form.Model().RegionValid);
        const QList<QLineEdit*> boxes{form.Edit10, form.Edit11, form.Edit12,
                                      form.Edit13, form.Edit14, form.Edit4};
        QStringList before;
        for (QLineEdit* box : boxes)
            before << box->text();
        QVERIFY(QApplication::startDragDistance() > 2);

        const QPoint press(300, 50);
        QTest::mousePress(form.Image3, Qt::LeftButton, {}, press);
        QTest::mouseMove(form.Image3, press + slip);
        QTest::mouseRelease(form.Image3, Qt::LeftButton, {}, press + slip);
        QCOMPARE(form.Model().CursorColumn, 300);
        QCOMPARE(form.Model().RegionLow, 880);
        QCOMPARE(form.Model().RegionHigh, 950);
        QVERIFY(form.Model().RegionValid);
        QStringList after;
        for (QLineEdit* box : boxes)
            after << box->text();
        QCOMPARE(after, before);
    }

    void dragBeginsAtTheStartDragDistance() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        Accept(form, QStringLiteral("10"), QStringLiteral("20"));
        const int distance = QApplication::startDragDistance();
        QTest::mousePress(form.Image3, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseMove(form.Image3, QPoint(100 + 1, 50 + distance - 2)); // one pixel short
        QCOMPARE(form.Model().RegionLow, 10);
        QCOMPARE(form.Model().CursorColumn, 100);
        QTest::mouseMove(form.Image3, QPoint(100 + 4, 50 + distance - 4)); // the distance, 4 columns on
        QTest::mouseRelease(form.Image3, Qt::LeftButton, {}, QPoint(104, 50 + distance - 4));
        QCOMPARE(form.Model().CursorColumn, 104);
        QCOMPARE(form.Model().RegionLow, 913);
        QCOMPARE(form.Model().RegionHigh, 941);
        QVERIFY(form.Model().RegionValid);
    }

    void boundBoxStoresATruncatedRealAndSyncsTheBench_data() {
        QTest::addColumn<bool>("lowBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // -1: refused
        QTest::newRow("real") << true << QStringLiteral(" 12.7 ") << 12;
        QTest::newRow("exponent") << false << QStringLiteral("1e3") << 1000;
        QTest::newRow("last channel") << false << QStringLiteral("4096.9") << 4096;
        QTest::newRow("above the spectrum") << false << QStringLiteral("4097") << -1;
        QTest::newRow("negative") << true << QStringLiteral("-3") << -1;
        QTest::newRow("letters") << true << QStringLiteral("abc") << -1;
        QTest::newRow("comma") << true << QStringLiteral("12,5") << -1;
    }

    void boundBoxStoresATruncatedRealAndSyncsTheBench() {
        QFETCH(bool, lowBox);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        int syncs = 0;
        TheBenchLink().SyncBenchDetector = [&syncs] { ++syncs; };
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Model().RegionLow = 55;
        form.Model().RegionHigh = 66;
        QLineEdit* box = lowBox ? form.Edit10 : form.Edit11;
        box->setFocus();
        box->setText(typed);
        QTest::keyClick(box, Qt::Key_Return);
        const int32_t bound = lowBox ? form.Model().RegionLow : form.Model().RegionHigh;
        if (stored >= 0) {
            QCOMPARE(bound, stored);
            QCOMPARE(syncs, 1);
        } else {
            QCOMPARE(bound, lowBox ? 55 : 66);
            QCOMPARE(syncs, 0);
            QVERIFY(box->hasFocus());
            QCOMPARE(box->selectedText(), typed);
        }
    }

    // With a region on show, a bound typed into its box and confirmed with Enter or by leaving
    // the box either moves the region at once, figures and statistics tab included, or is refused
    // when it would cross the other bound: the window never shows figures of other bounds than
    // its own, nor a region whose low bound lies above its high one.
    void boundBoxWithARegionShownKeepsTheRegionWhole_data() {
        QTest::addColumn<bool>("lowBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("low"); // the bounds afterwards
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("refused");
        QTest::newRow("low inside") << true << QStringLiteral("150") << 150 << 200 << false;
        QTest::newRow("low onto high") << true << QStringLiteral("200") << 200 << 200 << false;
        QTest::newRow("low above high") << true << QStringLiteral("250") << 100 << 200 << true;
        QTest::newRow("high inside") << false << QStringLiteral("180.5") << 100 << 180 << false;
        QTest::newRow("high outward") << false << QStringLiteral("4096") << 100 << 4096 << false;
        QTest::newRow("high below low") << false << QStringLiteral("-0.5") << 100 << 200 << true;
    }

    void boundBoxWithARegionShownKeepsTheRegionWhole() {
        QFETCH(bool, lowBox);
        QFETCH(QString, typed);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(bool, refused);
        for (const bool byLeaving : {false, true}) {
            qInfo("%s", byLeaving ? "leaving the box" : "Enter");
            TForm2 form;
            QVERIFY(ShowAndSetUp(form));
            for (int channel = 0; channel <= 4096; ++channel)
                form.Model().Spectrum[static_cast<size_t>(channel)] =
                    channel % 97; // a different sum for every region
            Accept(form, QStringLiteral("100"), QStringLiteral("200"));
            QVERIFY(form.Model().RegionValid);
            QLineEdit* box = lowBox ? form.Edit10 : form.Edit11;
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            box->selectAll();
            QTest::keyClicks(box, typed);
            if (byLeaving)
                form.Edit5->setFocus(Qt::TabFocusReason);
            else
                QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(form.Model().RegionLow, low);
            QCOMPARE(form.Model().RegionHigh, high);
            QVERIFY(form.Model().RegionValid);
            if (refused) {
                QVERIFY(box->hasFocus());
                QCOMPARE(box->selectedText(), typed);
            }
            const std::optional<RegionFigures> figures =
                ComputeRegionFigures(form.Model().Spectrum, low, high);
            QCOMPARE(form.Model().RegionGross, figures ? figures->Gross : 0);
            QCOMPARE(form.Model().RegionNet, figures ? figures->Net : 0);
            if (figures)
                QCOMPARE(form.Edit12->text(), QString::number(figures->Gross));
            QCOMPARE(form.TabStatistics->RegionChannelsEdit->text(),
                     QStringLiteral("%1 \u2013 %2").arg(low).arg(high));
        }
    }
};

QTEST_MAIN(RegionTest)
#include "RegionTest.moc"
