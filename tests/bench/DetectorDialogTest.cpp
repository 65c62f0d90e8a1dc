// The detector parameters dialog: filling at opening, the range check on leaving an edit, on
// Enter and on OK, applying after OK, Cancel, and the resolution of the two detector types.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "bench/BenchShape.h"
#include "tests/bench/BenchFixture.h"
#include "tests/bench/CaptionChecks.h"

class DetectorDialogTest : public QObject {
    Q_OBJECT

    // A failing check while a modal window is open closes it, instead of hanging the program.
    ModalDialogGuard Guard;

private slots:
    void init() {
        Windows = std::make_unique<BenchWindows>();
        Windows->SetUpBench();
    }
    void cleanup() {
        if (DetParam && DetParam->isVisible())
            DetParam->reject();
        Windows.reset();
    }

    void openingFillsDialog();
    void captionsFitTheirBoxes_data();
    void captionsFitTheirBoxes();
    void confirmChecksRange_data();
    void confirmChecksRange();
    void bothOutOfRangeSelectsEdit1First();
    void leavingEditWithBadNumberKeepsFocus();
    void enterInEditChecksLikeLeaving();
    void okAppliesSizeAndKeepsDistance();
    void cancelAppliesNothing();
    void semiconductorResolution();

private:
    // Opens the dialog (not modally) and waits until it takes input.
    void Open() {
        DetParam->show();
        QVERIFY(QTest::qWaitForWindowActive(DetParam));
    }

    std::unique_ptr<BenchWindows> Windows;
};

void DetectorDialogTest::openingFillsDialog() {
    Form2->Model().ResolutionCoefficient = 0.0;
    Open();
    QCOMPARE(DetParam->size(), QSize(296, 232));
    QCOMPARE(DetParam->palette().color(QPalette::Window), QColor(192, 220, 192));
    QCOMPARE(DetParam->Panel2->palette().color(QPalette::Window), QColor(0, 128, 128));
    QVERIFY(DetParam->Panel2->font().bold());
    QCOMPARE(DetParam->Panel2->font().pixelSize(), 11);
    QCOMPARE(DetParam->windowTitle(), QStringLiteral("Detector parameters"));
    QCOMPARE(DetParam->Label4->text(), QStringLiteral("Detector parameters"));
    QCOMPARE(DetParam->Label5->text(), QStringLiteral("Diameter (cm)"));
    QCOMPARE(DetParam->Label6->text(), QStringLiteral("Height (cm)"));
    QCOMPARE(DetParam->RadioGroup1->title(), QStringLiteral("Type"));
    QCOMPARE(DetParam->RadioButton1->text(), QStringLiteral("Scintillator"));
    QCOMPARE(DetParam->RadioButton2->text(), QStringLiteral("Semiconductor"));
    QCOMPARE(DetParam->OKBtn->text(), QStringLiteral("OK"));
    QCOMPARE(DetParam->Edit1->toolTip(), QStringLiteral("Min: 1 cm, Max: 4 cm"));
    // The analyzer's defaults: radius and half-length 3 cm, scintillator.
    QCOMPARE(DetParam->Edit1->text(), QStringLiteral("3"));
    QCOMPARE(DetParam->Edit2->text(), QStringLiteral("3"));
    QVERIFY(DetParam->RadioButton1->isChecked());
    QCOMPARE(Form2->Model().ResolutionCoefficient, 20.0);
}

void DetectorDialogTest::captionsFitTheirBoxes_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Hungarian") << 0;
    QTest::newRow("English") << 1;
}

void DetectorDialogTest::captionsFitTheirBoxes() {
    QFETCH(int, language);
    Windows.reset();
    Windows = std::make_unique<BenchWindows>(language);
    Windows->SetUpBench();
    Open();
    DetParam->hide();
    Open(); // a second opening fits the captions again, from the same design boxes
    const QList<QList<CaptionMember>> groups = {
        {{DetParam->Label5, {DetParam->Label5->text()}}, {DetParam->Label6, {DetParam->Label6->text()}}},
        {{DetParam->RadioButton1, {DetParam->RadioButton1->text()}},
         {DetParam->RadioButton2, {DetParam->RadioButton2->text()}}},
        {{DetParam->Label4, {DetParam->Label4->text()}}},
    };
    for (const QList<CaptionMember>& group : groups) {
        const QString broken = GroupSizeBroken(group, 11);
        QVERIFY2(broken.isEmpty(), qPrintable(CaptionOf(group.first().Box) + QStringLiteral(": ") + broken));
    }
    // The size labels end before their edits, and each shows every row of its caption's ink.
    QVERIFY(DetParam->Label5->geometry().right() < DetParam->Edit1->x());
    QVERIFY(DetParam->Label6->geometry().right() < DetParam->Edit2->x());
    for (QLabel* label : {DetParam->Label4, DetParam->Label5, DetParam->Label6}) {
        const QString cut = LabelInkCut(label);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }
}

void DetectorDialogTest::confirmChecksRange_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("4") << "4" << true;
    QTest::newRow("2.5 with leading blanks") << "  2.5" << true;
    QTest::newRow("0.99") << "0.99" << false;
    QTest::newRow("4.01") << "4.01" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("decimal comma") << "2,5" << false;
}

void DetectorDialogTest::confirmChecksRange() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    // Each edit in turn carries the text while the other one is valid.
    for (QLineEdit* edit : {DetParam->Edit1, DetParam->Edit2}) {
        Open();
        edit->setText(text);
        DetParam->OKBtn->click();
        QCOMPARE(DetParam->isVisible(), !accepted);
        if (accepted) {
            QCOMPARE(DetParam->result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(QApplication::focusWidget(), edit);
            QCOMPARE(edit->selectedText(), edit->text());
            DetParam->reject();
        }
    }
}

void DetectorDialogTest::bothOutOfRangeSelectsEdit1First() {
    Open();
    DetParam->Edit1->setText(QStringLiteral("0.5"));
    DetParam->Edit2->setText(QStringLiteral("9"));
    DetParam->Edit2->setFocus();
    DetParam->OKBtn->click();
    QVERIFY(DetParam->isVisible());
    QCOMPARE(QApplication::focusWidget(), DetParam->Edit1);
    QCOMPARE(DetParam->Edit1->selectedText(), QStringLiteral("0.5"));

    // Mended Edit1: now the second edit is the one refused.
    DetParam->Edit1->setText(QStringLiteral("2"));
    DetParam->OKBtn->click();
    QVERIFY(DetParam->isVisible());
    QCOMPARE(QApplication::focusWidget(), DetParam->Edit2);
    QCOMPARE(DetParam->Edit2->selectedText(), QStringLiteral("9"));
}

void DetectorDialogTest::leavingEditWithBadNumberKeepsFocus() {
    Open();
    DetParam->Edit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), DetParam->Edit1);
    DetParam->Edit1->setText(QStringLiteral("5"));
    QTest::keyClick(DetParam->Edit1, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), DetParam->Edit1);
    QCOMPARE(DetParam->Edit1->selectedText(), QStringLiteral("5"));

    // A valid number lets the focus go on.
    DetParam->Edit1->setText(QStringLiteral("3.5"));
    QTest::keyClick(DetParam->Edit1, Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), DetParam->Edit2);
}

void DetectorDialogTest::enterInEditChecksLikeLeaving() {
    Open();
    DetParam->Edit2->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), DetParam->Edit2);
    DetParam->Edit2->setText(QStringLiteral("x"));
    QTest::keyClick(DetParam->Edit2, Qt::Key_Return);
    QVERIFY(DetParam->isVisible());
    QCOMPARE(QApplication::focusWidget(), DetParam->Edit2);
    QCOMPARE(DetParam->Edit2->selectedText(), QStringLiteral("x"));

    // With both numbers valid, Enter reaches the default button and confirms.
    DetParam->Edit2->setText(QStringLiteral("2"));
    QTest::keyClick(DetParam->Edit2, Qt::Key_Return);
    QVERIFY(!DetParam->isVisible());
    QCOMPARE(DetParam->result(), int(QDialog::Accepted));
}

void DetectorDialogTest::okAppliesSizeAndKeepsDistance() {
    const QString distance = Form1->Label3->text();
    const double centreBefore = Form2->Model().Geometry.CentreZ;
    WhenModal([](QDialog*) {
        DetParam->Edit1->setText(QStringLiteral("4"));
        DetParam->Edit2->setText(QStringLiteral("4"));
        DetParam->OKBtn->click();
    });
    Form1->Detektorpramterek1->trigger();
    QCOMPARE(DetParam->result(), int(QDialog::Accepted));
    QCOMPARE(Form2->Model().Geometry.Radius, 4.0);
    QCOMPARE(Form2->Model().Geometry.HalfLength, 4.0);
    QCOMPARE(Form1->Shape4->size(), QSize(80, 80));
    QCOMPARE(Form1->Label3->text(), distance);
    QVERIFY(qAbs(Form2->Model().Geometry.CentreZ - centreBefore - 1.0) < 1e-9);
    QCOMPARE(Form2->Model().ResolutionCoefficient, 20.0);
}

void DetectorDialogTest::cancelAppliesNothing() {
    WhenModal([](QDialog* dialog) {
        DetParam->Edit1->setText(QStringLiteral("2"));
        DetParam->Edit2->setText(QStringLiteral("oops"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Form1->Detektorpramterek1->trigger();
    QCOMPARE(DetParam->result(), int(QDialog::Rejected));
    QCOMPARE(Form2->Model().Geometry.Radius, 3.0);
    QCOMPARE(Form2->Model().Geometry.HalfLength, 3.0);
    QCOMPARE(Form1->Shape4->size(), QSize(60, 60));
}

void DetectorDialogTest::semiconductorResolution() {
    // Confirming the semiconductor sets 2.0.
    WhenModal([](QDialog*) {
        DetParam->RadioButton2->setChecked(true);
        DetParam->OKBtn->click();
    });
    Form1->Detektorpramterek1->trigger();
    QCOMPARE(Form2->Model().ResolutionCoefficient, 2.0);

    // Opening again sets 1.0 at once; cancelling leaves it there.
    double whileOpen = 0.0;
    WhenModal([&whileOpen](QDialog* dialog) {
        whileOpen = Form2->Model().ResolutionCoefficient;
        dialog->reject();
    });
    Form1->Detektorpramterek1->trigger();
    QCOMPARE(whileOpen, 1.0);
    QCOMPARE(Form2->Model().ResolutionCoefficient, 1.0);
    QVERIFY(DetParam->RadioButton2->isChecked()); // the choice persists across openings

    // Confirming that opening sets 2.0 again.
    WhenModal([](QDialog*) { DetParam->OKBtn->click(); });
    Form1->Detektorpramterek1->trigger();
    QCOMPARE(Form2->Model().ResolutionCoefficient, 2.0);

    // The scintillator again: 20.0.
    WhenModal([](QDialog*) {
        DetParam->RadioButton1->setChecked(true);
        DetParam->OKBtn->click();
    });
    Form1->Detektorpramterek1->trigger();
    QCOMPARE(Form2->Model().ResolutionCoefficient, 20.0);
}

QTEST_MAIN(DetectorDialogTest)
#include "DetectorDialogTest.moc"
