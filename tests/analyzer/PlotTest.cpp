// The spectrum plot: points, axes and labels, the automatic full scale and the scale and range
// controls with their typed boxes.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "analyzer/ImageBox.h"
#include "analyzer/UpDownStepper.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"

namespace {

const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);

bool SquareIs(const QImage& image, int x, int y, QRgb colour) {
    return image.pixel(x, y) == colour && image.pixel(x + 1, y) == colour &&
           image.pixel(x, y - 1) == colour && image.pixel(x + 1, y - 1) == colour;
}

// Forces the full redraw that a change of range or full scale would cause.
void Redraw(TForm2& form) {
    form.Model().FullScale = 0;
    form.RefreshPlot();
}

// Pixels of the foreground colour, smoothed text edges included.
int WhitePixelsIn(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) > 96 ? 1 : 0;
    return count;
}

} // namespace

class PlotTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }

    void labelsAfterARedrawWithTheDefaults() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QCOMPARE(form.Edit1->text(), QStringLiteral("       100"));
        QCOMPARE(form.Edit2->text(), QStringLiteral("    0 "));
        QCOMPARE(form.Edit3->text(), QStringLiteral(" 4096 "));
        QCOMPARE(form.Model().ScaleX, 453.0 / 4096.0);
        QCOMPARE(form.Model().ScaleY, 290.0 / 100.0);
        const QImage& axes = form.Image1->Picture;
        // The channel axis runs from the origin (55, 310) 453 pixels to the right, the count
        // axis 290 pixels up; both in the foreground colour.
        QCOMPARE(axes.pixel(55, 310), White);
        QCOMPARE(axes.pixel(55 + 453, 310), White);
        QCOMPARE(axes.pixel(55 + 454, 310), Black);
        QCOMPARE(axes.pixel(55, 20), White);
        QCOMPARE(axes.pixel(55, 19), Black);
        // The three labels: left of the top of the count axis, under the origin, under the end.
        QVERIFY(WhitePixelsIn(axes, QRect(0, 8, 50, 24)) > 0);
        QVERIFY(WhitePixelsIn(axes, QRect(30, 314, 50, 14)) > 0);
        QVERIFY(WhitePixelsIn(axes, QRect(480, 314, 50, 14)) > 0);
        QCOMPARE(WhitePixelsIn(axes, QRect(100, 100, 300, 150)), 0);
    }

    void pointsSitAtTheirCountsAndTheEraseStepClearsThePreviousHeight() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.CheckBox1->setChecked(false);
        form.Model().Spectrum[1000] = 50; // column 110, row 289 - trunc(50 * 2.9) = 144
        form.Model().Spectrum[2000] = 0;
        form.Model().Spectrum[3000] = 150; // above the full scale of 100
        Redraw(form);
        const QImage& plot = form.Model().PlotBitmap;
        QVERIFY(SquareIs(plot, 110, 144, White));
        // An empty channel shows its square on the bottom row only (its upper row lies below).
        QCOMPARE(plot.pixel(221, 288), White); // channel 2000: column 221
        QCOMPARE(plot.pixel(221, 287), Black);
        QCOMPARE(WhitePixelsIn(plot, QRect(331, 0, 2, 288)), 0); // channel 3000 is not drawn
        // Column 0 is never painted, although channel 0 has no counts.
        QCOMPARE(plot.pixel(0, 288), Black);
        QCOMPARE(form.Image3->Picture, form.Model().PlotBitmap);

        form.Model().Spectrum[1000] = 51;
        form.Model().MarkChannel(1000);
        QVERIFY(SquareIs(plot, 110, 144, Black)); // the previous height
        QVERIFY(SquareIs(plot, 110, 142, White)); // 289 - trunc(51 * 2.9)
    }

    void channelsSharingAColumnKeepTheirOwnSquares() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.CheckBox1->setChecked(false);
        form.Model().Spectrum[1000] = 10; // both in column 110
        form.Model().Spectrum[1001] = 60;
        Redraw(form);
        QVERIFY(SquareIs(form.Model().PlotBitmap, 110, 289 - 29, White));
        QVERIFY(SquareIs(form.Model().PlotBitmap, 110, 289 - 174, White));
    }

    void automaticFullScaleFollowsTheLargestCountOfTheRequestedRange() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QVERIFY(form.CheckBox1->isChecked());
        form.Model().Spectrum[500] = 150;
        form.RefreshPlot();
        QCOMPARE(form.Model().FullScale, 200);
        QCOMPARE(form.Edit1->text(), QStringLiteral("       200"));
        form.Edit3->setText(QStringLiteral("256"));
        form.Edit3Exit();
        QCOMPARE(form.Model().DisplayHigh, 256);
        QCOMPARE(form.Model().FullScale, 100); // channel 500 lies outside the range now
    }

    void fullScaleStepperWalksTheSeriesAndUnchecksAuto() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QStringList shown;
        for (int i = 0; i < 3; ++i) {
            form.UpDown1->NextButton->click();
            shown << form.Edit1->text().trimmed();
        }
        QCOMPARE(shown, (QStringList{"200", "500", "1000"}));
        QVERIFY(!form.CheckBox1->isChecked());
        for (int i = 0; i < 4; ++i)
            form.UpDown1->PreviousButton->click();
        QCOMPARE(form.Model().FullScale, 100);
    }

    void typedFullScale_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("fullScale"); // 0: refused
        QTest::newRow("blank-padded 300") << QStringLiteral("  300  ") << 300;
        QTest::newRow("hexadecimal") << QStringLiteral("$100") << 256;
        QTest::newRow("exponent") << QStringLiteral("3e2") << 0;
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("negative") << QStringLiteral("-5") << 0;
    }

    void typedFullScale() {
        QFETCH(QString, typed);
        QFETCH(int, fullScale);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Edit1->setFocus();
        form.Edit1->setText(typed);
        form.Edit1->setCursorPosition(0);
        QTest::keyClick(form.Edit1, Qt::Key_Return); // Enter acts like leaving the box
        if (fullScale != 0) {
            QCOMPARE(form.Model().FullScale, fullScale);
            QVERIFY(!form.CheckBox1->isChecked());
            QCOMPARE(form.Edit1->text(), QString::asprintf("%10d", fullScale));
        } else {
            QCOMPARE(form.Model().FullScale, 100);
            QVERIFY(form.CheckBox1->isChecked());
            QVERIFY(form.Edit1->hasFocus());
            QCOMPARE(form.Edit1->selectedText(), typed);
            QCOMPARE(form.Edit1->text(), typed);
        }
    }

    void leavingARefusedBoxKeepsTheFocusThere() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Edit2->setFocus();
        form.Edit2->setText(QStringLiteral("abc"));
        form.Edit3->setFocus(); // leaving Edit2
        QVERIFY(form.Edit2->hasFocus());
        QCOMPARE(form.Edit2->selectedText(), QStringLiteral("abc"));
        QCOMPARE(form.Model().DisplayLow, 0);
        // Two refusing boxes do not hand the focus to each other for ever.
        form.Edit3->setText(QStringLiteral("xyz"));
        form.Edit3->setFocus();
        QVERIFY(form.Edit2->hasFocus() || form.Edit3->hasFocus());
    }

    void typedRange_data() {
        QTest::addColumn<bool>("lowBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("high 5000") << false << QStringLiteral("5000") << 0 << 4096;
        QTest::newRow("high 100") << false << QStringLiteral("100") << 0 << 256;
        QTest::newRow("low -7") << true << QStringLiteral("-7") << 0 << 4096;
        QTest::newRow("low 4000") << true << QStringLiteral(" 4000 ") << 3840 << 4096;
    }

    void typedRange() {
        QFETCH(bool, lowBox);
        QFETCH(QString, typed);
        QFETCH(int, low);
        QFETCH(int, high);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        (lowBox ? form.Edit2 : form.Edit3)->setText(typed);
        lowBox ? form.Edit2Exit() : form.Edit3Exit();
        QCOMPARE(form.Model().DisplayLow, low);
        QCOMPARE(form.Model().DisplayHigh, high);
        QCOMPARE(form.Edit2->text(), QString::asprintf("%5d ", low));
        QCOMPARE(form.Edit3->text(), QString::asprintf("%5d ", high));
    }

    void rangeSteppersMoveInBlocksWithinTheLimits() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QList<int> lows;
        for (int i = 0; i < 16; ++i) {
            form.UpDown3->NextButton->click();
            lows << form.Model().DisplayLow;
        }
        QCOMPARE(lows.first(), 256);
        QCOMPARE(lows.at(1), 512);
        QCOMPARE(lows.at(14), 3840);
        QCOMPARE(lows.last(), 3840);
        form.Edit2->setText(QStringLiteral("0"));
        form.Edit2Exit();
        QList<int> highs;
        for (int i = 0; i < 16; ++i) {
            form.UpDown2->PreviousButton->click();
            highs << form.Model().DisplayHigh;
        }
        QCOMPARE(highs.first(), 3840);
        QCOMPARE(highs.at(14), 256);
        QCOMPARE(highs.last(), 256);
        QCOMPARE(form.Model().ScaleX, 453.0 / 256.0);
    }

    // A held arrow steps again and again, like a held key, in its own direction only; the
    // release ends the repeating.
    void heldStepperButtonRepeats_data() {
        QTest::addColumn<bool>("next");
        QTest::newRow("next") << true;
        QTest::newRow("previous") << false;
    }

    void heldStepperButtonRepeats() {
        QFETCH(bool, next);
        UpDownStepper stepper(Qt::Vertical);
        stepper.resize(17, 40);
        stepper.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stepper));
        QList<bool> steps;
        connect(&stepper, &UpDownStepper::Stepped, &stepper,
                [&steps](bool direction) { steps << direction; });
        QToolButton* button = next ? stepper.NextButton : stepper.PreviousButton;
        QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
        QTRY_VERIFY(steps.size() >= 3); // still held: the repeats alone step
        QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(steps, QList<bool>(steps.size(), next));
        QVERIFY(!button->isDown());
    }
};

QTEST_MAIN(PlotTest)
#include "PlotTest.moc"
