// Bad input in the detector parameters dialog's two size edits (radius and half-length): the
// range check on leaving an edit and on Enter, and the check of a confirmed close (OK).
//
// An edit takes only a whole decimal number (optional leading blanks, optional sign, digits with
// an optional fraction, an optional exponent, nothing after) within 1 to 4 cm. A refusal puts
// the focus back into the edit with its text selected; the dialog applies nothing until OK.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "tests/badinput/BadInputTexts.h"
#include "tests/bench/BenchFixture.h"

namespace {

constexpr double Refused = 0.0; // accepted sizes are at least 1 cm

// Lets every zero-time timer and queued call made so far run: one queued now runs after them.
[[nodiscard]] bool RunQueuedCalls() {
    auto ran = std::make_shared<bool>(false);
    QTimer::singleShot(0, qApp, [ran] { *ran = true; });
    return QTest::qWaitFor([ran] { return *ran; });
}

} // namespace

class DetectorDialogBadInputTest : public QObject {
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

    void sizeOnLeavingAndEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("size"); // cm taken; Refused
        QTest::newRow("empty") << QString() << Refused;
        QTest::newRow("blanks only") << QStringLiteral("   ") << Refused;
        QTest::newRow("1.5") << QStringLiteral("1.5") << 1.5;
        QTest::newRow("trailing blank") << QStringLiteral("2 ") << Refused;
        QTest::newRow("10 with a trailing blank") << QStringLiteral("10 ") << Refused;
        QTest::newRow("leading blank") << QStringLiteral(" 2") << 2.0;
        QTest::newRow("10 with a leading blank: above 4 cm") << QStringLiteral(" 10") << Refused;
        QTest::newRow("$A") << QStringLiteral("$A") << Refused;
        QTest::newRow("0x") << QStringLiteral("0x") << Refused;
        QTest::newRow("x") << QStringLiteral("x") << Refused;
        QTest::newRow("-0: below 1 cm") << QStringLiteral("-0") << Refused;
        QTest::newRow("+5: above 4 cm") << QStringLiteral("+5") << Refused;
        QTest::newRow("+4") << QStringLiteral("+4") << 4.0;
        QTest::newRow("exponent") << QStringLiteral("0.3e1") << 3.0;
        QTest::newRow("2147483647") << QStringLiteral("2147483647") << Refused;
        QTest::newRow("2147483648") << QStringLiteral("2147483648") << Refused;
        QTest::newRow("-2147483649") << QStringLiteral("-2147483649") << Refused;
        QTest::newRow("1e309") << QStringLiteral("1e309") << Refused;
        QTest::newRow("nan") << QStringLiteral("nan") << Refused;
        QTest::newRow("inf") << QStringLiteral("inf") << Refused;
        QTest::newRow("full-width 12") << QStringLiteral("１２") << Refused;
        QTest::newRow("full-width 3") << QStringLiteral("３") << Refused;
        QTest::newRow("10,000 nines") << BadInput::Nines() << Refused;
        QTest::newRow("10,000 characters: zeros and 3") << BadInput::ZerosThen(u'3') << 3.0;
        QTest::newRow("10,000 letters") << BadInput::Letters() << Refused;
        QTest::newRow("tab before 3") << QStringLiteral("\t3") << Refused;
        QTest::newRow("control characters") << BadInput::ControlCharacters() << Refused;
        QTest::newRow("Hungarian letters") << QStringLiteral("őű") << Refused;
    }

    void sizeOnLeavingAndEnter() {
        QFETCH(QString, typed);
        QFETCH(double, size);
        for (const bool radius : {true, false}) {
            for (const bool enter : {true, false}) {
                qInfo("%s, %s", radius ? "Edit1" : "Edit2", enter ? "Enter" : "leaving");
                QVERIFY(Open());
                QLineEdit* edit = radius ? DetParam->Edit1 : DetParam->Edit2;
                edit->setFocus(Qt::MouseFocusReason);
                QVERIFY(edit->hasFocus());
                edit->setText(typed);
                edit->setCursorPosition(0);
                QCOMPARE(edit->text(), typed);
                if (enter)
                    QTest::keyClick(edit, Qt::Key_Return);
                else
                    DetParam->RadioButton1->setFocus(Qt::MouseFocusReason);
                QVERIFY(RunQueuedCalls()); // a refusal on leaving comes once the focus has moved
                if (size == Refused) {
                    QVERIFY(DetParam->isVisible());
                    QVERIFY(edit->hasFocus());
                    QCOMPARE(edit->text(), typed);
                    QCOMPARE(edit->selectedText(), typed);
                } else if (enter) {
                    // A valid number lets the Enter go on to the default button: confirmed.
                    QVERIFY(!DetParam->isVisible());
                    QCOMPARE(DetParam->result(), int(QDialog::Accepted));
                } else {
                    QVERIFY(DetParam->RadioButton1->hasFocus());
                }
                // Neither leaving nor Enter applies a size; only the opener does, after OK.
                QCOMPARE(Form2->Model().Geometry.Radius, 3.0);
                QCOMPARE(Form2->Model().Geometry.HalfLength, 3.0);
                if (DetParam->isVisible())
                    DetParam->reject();
            }
        }
    }

    void sizeConfirmedByOk_data() { sizeOnLeavingAndEnter_data(); }

    void sizeConfirmedByOk() {
        QFETCH(QString, typed);
        QFETCH(double, size);
        for (const bool radius : {true, false}) {
            qInfo("%s", radius ? "Edit1" : "Edit2");
            Form2->Model().Geometry.Radius = 3.0;
            Form2->Model().Geometry.HalfLength = 3.0;
            bool acted = false, stayedOpen = false, focusKept = false;
            QString selected;
            WhenModal([&](QDialog*) {
                acted = true;
                QLineEdit* edit = radius ? DetParam->Edit1 : DetParam->Edit2;
                edit->setText(typed); // the other edit keeps the 3 it was opened with
                DetParam->OKBtn->click();
                stayedOpen = DetParam->isVisible();
                if (!stayedOpen)
                    return;
                focusKept = QTest::qWaitForWindowActive(DetParam) && edit->hasFocus();
                selected = edit->selectedText();
                DetParam->reject();
            });
            Form1->Detektorpramterek1->trigger(); // opens the dialog modally, applies after OK
            QVERIFY(acted);
            const double other = 3.0;
            if (size == Refused) {
                QVERIFY(stayedOpen);
                QVERIFY(focusKept);
                QCOMPARE(selected, typed);
                QCOMPARE(DetParam->result(), int(QDialog::Rejected));
                QCOMPARE(Form2->Model().Geometry.Radius, 3.0);
                QCOMPARE(Form2->Model().Geometry.HalfLength, 3.0);
            } else {
                QVERIFY(!stayedOpen);
                QCOMPARE(DetParam->result(), int(QDialog::Accepted));
                QCOMPARE(Form2->Model().Geometry.Radius, radius ? size : other);
                QCOMPARE(Form2->Model().Geometry.HalfLength, radius ? other : size);
            }
        }
    }

    // Two refused edits: leaving one for the other must not send the focus back and forth for
    // ever; it settles in one of them, with its text selected.
    void twoRefusedEditsSettle() {
        QVERIFY(Open());
        DetParam->Edit1->setText(QStringLiteral("x"));
        DetParam->Edit2->setText(QStringLiteral("y"));
        DetParam->Edit1->setFocus(Qt::MouseFocusReason);
        QVERIFY(DetParam->Edit1->hasFocus());
        int focusChanges = 0;
        const QMetaObject::Connection counting =
            connect(qApp, &QApplication::focusChanged, this, [&focusChanges] { ++focusChanges; });
        DetParam->Edit2->setFocus(Qt::MouseFocusReason); // leaves Edit1
        for (int turn = 0; turn < 10; ++turn)
            QVERIFY(RunQueuedCalls());
        const int settledAfter = focusChanges;
        for (int turn = 0; turn < 10; ++turn)
            QVERIFY(RunQueuedCalls());
        disconnect(counting);
        QCOMPARE(focusChanges, settledAfter);
        QLineEdit* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(focused == DetParam->Edit1 || focused == DetParam->Edit2);
        QCOMPARE(focused->selectedText(), focused->text());
    }

private:
    // Shows the dialog (not modally), filled as at every opening, and waits until it takes input.
    [[nodiscard]] static bool Open() {
        DetParam->show();
        return QTest::qWaitForWindowActive(DetParam) && DetParam->Edit1->text() == QStringLiteral("3") &&
               DetParam->Edit2->text() == QStringLiteral("3");
    }

    std::unique_ptr<BenchWindows> Windows;
};

QTEST_MAIN(DetectorDialogBadInputTest)
#include "DetectorDialogBadInputTest.moc"
