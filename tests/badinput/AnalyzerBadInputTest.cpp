// Bad input in every edit box of the analyzer window: the preset time (taken by Start), the full
// scale and the two channel-range boxes (taken on leaving and on Enter), and the two region
// bounds (taken by Accept as integers, and on leaving and on Enter as real numbers).
//
// Each row states what the box's rules make of the text: the value that comes into force, or a
// refusal, after which the box holds the focus with its whole text selected and nothing changed.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "analyzer/BenchLink.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/badinput/BadInputTexts.h"

namespace {

constexpr int Refused = -1; // in the columns whose accepted values are never negative

enum class Finish { Enter, Leaving };

// Enter in the box, or leaving it for another control as a mouse click would.
void FinishTyping(TForm2& form, QLineEdit* box, Finish how) {
    if (how == Finish::Enter)
        QTest::keyClick(box, Qt::Key_Return);
    else
        form.Edit5->setFocus(Qt::MouseFocusReason);
}

const char* Name(Finish how) {
    return how == Finish::Enter ? "Enter" : "leaving";
}

// Puts the focus into the box and the text into it, as typed: nothing selected.
[[nodiscard]] bool Type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    box->setText(text);
    box->setCursorPosition(0);
    return box->hasFocus() && box->text() == text && !box->hasSelectedText();
}

// Runs Start with a probe that looks at the window once the loop is between two passes and then
// stops it. A watchdog ends a loop that Stop would not end, so that a fault cannot hang the run.
struct StartProbe {
    bool Probed = false;
    bool Running = false;
    bool CountdownRunning = false;
    int32_t Remaining = 0;
    QString Caption;
    bool WatchdogFired = false;

    void Start(TForm2& form) {
        QTimer probe;
        probe.setSingleShot(true);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (!AcquisitionRunning)
                return;
            Probed = true;
            Running = AcquisitionRunning;
            CountdownRunning = form.Timer3->isActive();
            Remaining = form.Model().RemainingSeconds;
            Caption = form.Button1->text();
            form.Button1Click(); // Stop
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [&] {
            WatchdogFired = true;
            AcquisitionRunning = false;
        });
        probe.start(0);
        watchdog.start(10'000);
        form.Button1Click();
        // A refused Start returns at once, before either timer could fire; both die here.
    }
};

} // namespace

class AnalyzerBadInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A locale with a decimal comma: the window's conversions must not follow it.
        QLocale::setDefault(QLocale(QLocale::Hungarian));
        PrepareAnalyzerProcess();
    }

    void init() {
        PlaceSource(-1); // no source: a started acquisition only idles
        AcquisitionRunning = false;
    }

    void cleanup() {
        TheBenchLink() = BenchLink{};
        AcquisitionRunning = false;
    }

    // ---- Edit5, the preset time, taken by Start with the untrimmed integer conversion --------
    void presetTimeTakenByStart_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("seconds"); // the preset when accepted
        auto take = [](const char* name, const QString& typed, int seconds) {
            QTest::newRow(name) << typed << true << seconds;
        };
        auto refuse = [](const char* name, const QString& typed) {
            QTest::newRow(name) << typed << false << 0;
        };
        refuse("empty", QString());
        refuse("blanks only", QStringLiteral("   "));
        refuse("1.5", QStringLiteral("1.5"));
        refuse("trailing blank", QStringLiteral("10 "));
        take("leading blank", QStringLiteral(" 10"), 10);
        take("$A", QStringLiteral("$A"), 10);
        refuse("0x without digits", QStringLiteral("0x"));
        refuse("x without digits", QStringLiteral("x"));
        take("-0", QStringLiteral("-0"), 0);
        take("+5", QStringLiteral("+5"), 5);
        take("2147483647", QStringLiteral("2147483647"), 2147483647);
        refuse("2147483648", QStringLiteral("2147483648"));
        refuse("-2147483649", QStringLiteral("-2147483649"));
        refuse("1e309", QStringLiteral("1e309"));
        refuse("nan", QStringLiteral("nan"));
        refuse("inf", QStringLiteral("inf"));
        refuse("full-width 12", QStringLiteral("１２"));
        refuse("10,000 nines", BadInput::Nines());
        take("10,000 characters: zeros and 7", BadInput::ZerosThen(u'7'), 7);
        refuse("10,000 letters", BadInput::Letters());
        refuse("tab before 10", BadInput::TabThenTen());
        refuse("control characters", BadInput::ControlCharacters());
        refuse("Hungarian letters", QStringLiteral("őű"));
        refuse("Hungarian letter after 5", QStringLiteral("5ő"));
    }

    void presetTimeTakenByStart() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(int, seconds);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Button1->setFocus(Qt::MouseFocusReason);
        QVERIFY(form.Button1->hasFocus());
        PresetSeconds = 4711; // the preset of an earlier Start
        form.Edit5->setText(typed);
        QCOMPARE(form.Edit5->text(), typed);

        StartProbe probe;
        probe.Start(form);
        QVERIFY(!probe.WatchdogFired);
        QVERIFY(!AcquisitionRunning);
        QVERIFY(!form.Timer3->isActive());
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QVERIFY(form.Panel3->isVisible());
        if (accepted) {
            QVERIFY(probe.Probed);
            QVERIFY(probe.Running);
            QCOMPARE(probe.Caption, QStringLiteral("Stop"));
            QCOMPARE(PresetSeconds, seconds);
            // Only a preset other than 0 runs the countdown, from the preset itself.
            QCOMPARE(probe.CountdownRunning, seconds != 0);
            if (seconds != 0)
                QCOMPARE(probe.Remaining, seconds);
        } else {
            QVERIFY(!probe.Probed); // no acquisition ran
            QCOMPARE(PresetSeconds, 4711);
            QVERIFY(form.Edit5->hasFocus());
            QCOMPARE(form.Edit5->text(), typed);
            QCOMPARE(form.Edit5->selectedText(), typed);
        }
    }

    // ---- Edit1 (full scale), Edit2 (lowest channel), Edit3 (highest channel): blanks trimmed,
    //      then the integer conversion; the range brought within its limits --------------------
    void scaleAndRangeBoxes_data() {
        QTest::addColumn<int>("box"); // 1, 2 or 3
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result"); // full scale, lowest or highest channel drawn; Refused
        // One input, and what each of the three boxes makes of it with the default range 0..4096.
        auto row = [](const char* name, const QString& typed, int fullScale, int low, int high) {
            QTest::addRow("Edit1 %s", name) << 1 << typed << fullScale;
            QTest::addRow("Edit2 %s", name) << 2 << typed << low;
            QTest::addRow("Edit3 %s", name) << 3 << typed << high;
        };
        // clang-format off
        //    input                                         text                           Edit1       Edit2    Edit3
        row("empty",                                       QString(),                      Refused,    Refused, Refused);
        row("blanks only",                                 QStringLiteral("   "),          Refused,    Refused, Refused);
        row("1.5",                                         QStringLiteral("1.5"),          Refused,    Refused, Refused);
        row("trailing blank",                              QStringLiteral("10 "),          10,         10,      256);
        row("leading blank",                               QStringLiteral(" 10"),          10,         10,      256);
        row("$A",                                          QStringLiteral("$A"),           10,         10,      256);
        row("0x without digits",                           QStringLiteral("0x"),           Refused,    Refused, Refused);
        row("x without digits",                            QStringLiteral("x"),            Refused,    Refused, Refused);
        // A full scale of 0 or below is refused: the vertical scale divides by it.
        row("-0",                                          QStringLiteral("-0"),           Refused,    0,       256);
        row("+5",                                          QStringLiteral("+5"),           5,          5,       256);
        row("2147483647",                                  QStringLiteral("2147483647"),   2147483647, 3840,    4096);
        row("2147483648",                                  QStringLiteral("2147483648"),   Refused,    Refused, Refused);
        row("-2147483649",                                 QStringLiteral("-2147483649"),  Refused,    Refused, Refused);
        row("-2147483648",                                 QStringLiteral("-2147483648"),  Refused,    0,       256);
        row("1e309",                                       QStringLiteral("1e309"),        Refused,    Refused, Refused);
        row("nan",                                         QStringLiteral("nan"),          Refused,    Refused, Refused);
        row("inf",                                         QStringLiteral("inf"),          Refused,    Refused, Refused);
        row("full-width 12",                               QStringLiteral("１２"),         Refused,    Refused, Refused);
        row("10,000 nines",                                BadInput::Nines(),              Refused,    Refused, Refused);
        row("10,000 characters: zeros and 7",              BadInput::ZerosThen(u'7'),      7,          7,       256);
        row("10,000 letters",                              BadInput::Letters(),            Refused,    Refused, Refused);
        row("tab before 10",                               BadInput::TabThenTen(),         Refused,    Refused, Refused);
        row("control characters",                          BadInput::ControlCharacters(),  Refused,    Refused, Refused);
        row("Hungarian letters",                           QStringLiteral("őű"),           Refused,    Refused, Refused);
        // clang-format on
    }

    void scaleAndRangeBoxes() {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(int, result);
        for (const Finish how : {Finish::Enter, Finish::Leaving}) {
            qInfo("%s", Name(how));
            TForm2 form;
            QVERIFY(ShowAndSetUp(form));
            form.CheckBox1->setChecked(true); // only a full scale taken from Edit1 unchecks it
            QLineEdit* const boxes[] = {form.Edit1, form.Edit2, form.Edit3};
            QLineEdit* edit = boxes[box - 1];
            QVERIFY(Type(edit, typed));
            FinishTyping(form, edit, how);

            // What the box leaves alone stays at the defaults: full scale 100, range 0..4096.
            const int fullScale = box == 1 && result != Refused ? result : 100;
            const int low = box == 2 && result != Refused ? result : 0;
            const int high = box == 3 && result != Refused ? result : 4096;
            QCOMPARE(form.Model().FullScale, fullScale);
            QCOMPARE(form.Model().RequestedFullScale, fullScale);
            QCOMPARE(form.Model().DisplayLow, low);
            QCOMPARE(form.Model().RequestedLow, low);
            QCOMPARE(form.Model().DisplayHigh, high);
            QCOMPARE(form.Model().RequestedHigh, high);
            QCOMPARE(form.CheckBox1->isChecked(), !(box == 1 && result != Refused));
            if (result == Refused) {
                QVERIFY(edit->hasFocus());
                QCOMPARE(edit->text(), typed);
                QCOMPARE(edit->selectedText(), typed);
            } else {
                // The box shows the value now drawn, and the focus is where the user put it.
                const QString shown =
                    box == 1 ? QString::asprintf("%10d", result) : QString::asprintf("%5d ", result);
                QCOMPARE(edit->text(), shown);
                QVERIFY((how == Finish::Enter ? edit : form.Edit5)->hasFocus());
            }
        }
    }

    // ---- Edit10 / Edit11 by Accept: the untrimmed integer conversion, bounds within 0..4096 --
    void regionBoundsTakenByAccept_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bound"); // the bound taken; Refused
        QTest::newRow("empty") << QString() << Refused;
        QTest::newRow("blanks only") << QStringLiteral("   ") << Refused;
        QTest::newRow("1.5") << QStringLiteral("1.5") << Refused;
        QTest::newRow("trailing blank") << QStringLiteral("10 ") << Refused;
        QTest::newRow("leading blank") << QStringLiteral(" 10") << 10;
        QTest::newRow("$A") << QStringLiteral("$A") << 10;
        QTest::newRow("0x without digits") << QStringLiteral("0x") << Refused;
        QTest::newRow("x without digits") << QStringLiteral("x") << Refused;
        QTest::newRow("-0") << QStringLiteral("-0") << 0;
        QTest::newRow("+5") << QStringLiteral("+5") << 5;
        QTest::newRow("2147483647: beyond the spectrum") << QStringLiteral("2147483647") << Refused;
        QTest::newRow("2147483648") << QStringLiteral("2147483648") << Refused;
        QTest::newRow("-2147483649") << QStringLiteral("-2147483649") << Refused;
        QTest::newRow("-1: below the spectrum") << QStringLiteral("-1") << Refused;
        QTest::newRow("4096: last channel") << QStringLiteral("4096") << 4096;
        QTest::newRow("1e309") << QStringLiteral("1e309") << Refused;
        QTest::newRow("nan") << QStringLiteral("nan") << Refused;
        QTest::newRow("inf") << QStringLiteral("inf") << Refused;
        QTest::newRow("full-width 12") << QStringLiteral("１２") << Refused;
        QTest::newRow("10,000 nines") << BadInput::Nines() << Refused;
        QTest::newRow("10,000 characters: zeros and 7") << BadInput::ZerosThen(u'7') << 7;
        QTest::newRow("10,000 letters") << BadInput::Letters() << Refused;
        QTest::newRow("tab before 10") << BadInput::TabThenTen() << Refused;
        QTest::newRow("control characters") << BadInput::ControlCharacters() << Refused;
        QTest::newRow("Hungarian letters") << QStringLiteral("őű") << Refused;
    }

    void regionBoundsTakenByAccept() {
        QFETCH(QString, typed);
        QFETCH(int, bound);
        for (const bool lowBox : {true, false}) {
            qInfo("%s", lowBox ? "Edit10" : "Edit11");
            TForm2 form;
            QVERIFY(ShowAndSetUp(form));
            form.Edit10->setText(QStringLiteral("100"));
            form.Edit11->setText(QStringLiteral("200"));
            form.Button2->click();
            QVERIFY(form.Model().RegionValid);
            // The typed text in one box, the widest partner in the other.
            QLineEdit* edit = lowBox ? form.Edit10 : form.Edit11;
            QLineEdit* partner = lowBox ? form.Edit11 : form.Edit10;
            partner->setText(lowBox ? QStringLiteral("4096") : QStringLiteral("0"));
            edit->setText(typed);
            QCOMPARE(edit->text(), typed);
            form.Button1->setFocus(Qt::MouseFocusReason); // Accept is clicked, not reached by leaving
            form.Button2->click();
            if (bound == Refused) {
                QVERIFY(!form.Model().RegionValid); // the region is dropped
                // Accept takes the low bound before it reads the high one.
                QCOMPARE(form.Model().RegionLow, lowBox ? 100 : 0);
                QCOMPARE(form.Model().RegionHigh, 200);
                QVERIFY(edit->hasFocus());
                QCOMPARE(edit->text(), typed);
                QCOMPARE(edit->selectedText(), typed);
            } else {
                QVERIFY(form.Model().RegionValid);
                QCOMPARE(form.Model().RegionLow, lowBox ? bound : 0);
                QCOMPARE(form.Model().RegionHigh, lowBox ? 4096 : bound);
                QCOMPARE(edit->text(), QString::number(bound)); // the stored bound shown back
            }
        }
    }

    // ---- Edit10 / Edit11 on leaving and on Enter: blanks trimmed, the real-number conversion,
    //      stored truncated toward zero when it is a channel of the spectrum --------------------
    void regionBoundsOnLeavingAndEnter_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("bound"); // the bound stored; Refused
        QTest::newRow("empty") << QString() << Refused;
        QTest::newRow("blanks only") << QStringLiteral("   ") << Refused;
        QTest::newRow("1.5") << QStringLiteral("1.5") << 1;
        QTest::newRow("trailing blank") << QStringLiteral("10 ") << 10;
        QTest::newRow("leading blank") << QStringLiteral(" 10") << 10;
        QTest::newRow("$A: no real number") << QStringLiteral("$A") << Refused;
        QTest::newRow("0x") << QStringLiteral("0x") << Refused;
        QTest::newRow("x") << QStringLiteral("x") << Refused;
        QTest::newRow("-0") << QStringLiteral("-0") << 0;
        QTest::newRow("-0.5: truncated to 0") << QStringLiteral("-0.5") << 0;
        QTest::newRow("+5") << QStringLiteral("+5") << 5;
        QTest::newRow("4096.99: last channel") << QStringLiteral("4096.99") << 4096;
        QTest::newRow("2147483647: beyond the spectrum") << QStringLiteral("2147483647") << Refused;
        QTest::newRow("2147483648") << QStringLiteral("2147483648") << Refused;
        QTest::newRow("-2147483649") << QStringLiteral("-2147483649") << Refused;
        QTest::newRow("-1: below the spectrum") << QStringLiteral("-1") << Refused;
        QTest::newRow("1e309: beyond a double") << QStringLiteral("1e309") << Refused;
        QTest::newRow("1e-309: next to zero") << QStringLiteral("1e-309") << 0;
        QTest::newRow("nan") << QStringLiteral("nan") << Refused;
        QTest::newRow("inf") << QStringLiteral("inf") << Refused;
        QTest::newRow("full-width 12") << QStringLiteral("１２") << Refused;
        QTest::newRow("10,000 nines") << BadInput::Nines() << Refused;
        QTest::newRow("10,000 characters: zeros and 7") << BadInput::ZerosThen(u'7') << 7;
        QTest::newRow("10,000 letters") << BadInput::Letters() << Refused;
        QTest::newRow("tab before 10") << BadInput::TabThenTen() << Refused;
        QTest::newRow("control characters") << BadInput::ControlCharacters() << Refused;
        QTest::newRow("Hungarian letters") << QStringLiteral("őű") << Refused;
    }

    void regionBoundsOnLeavingAndEnter() {
        QFETCH(QString, typed);
        QFETCH(int, bound);
        for (const bool lowBox : {true, false}) {
            for (const Finish how : {Finish::Enter, Finish::Leaving}) {
                qInfo("%s, %s", lowBox ? "Edit10" : "Edit11", Name(how));
                int syncs = 0;
                TheBenchLink().SyncBenchDetector = [&syncs] { ++syncs; };
                TForm2 form;
                QVERIFY(ShowAndSetUp(form));
                form.Model().RegionLow = 55;
                form.Model().RegionHigh = 66;
                QLineEdit* edit = lowBox ? form.Edit10 : form.Edit11;
                QVERIFY(Type(edit, typed));
                FinishTyping(form, edit, how);
                QVERIFY(!form.Model().RegionValid); // only Accept makes a region
                if (bound == Refused) {
                    QCOMPARE(form.Model().RegionLow, 55);
                    QCOMPARE(form.Model().RegionHigh, 66);
                    QCOMPARE(syncs, 0);
                    QVERIFY(edit->hasFocus());
                    QCOMPARE(edit->text(), typed);
                    QCOMPARE(edit->selectedText(), typed);
                } else {
                    QCOMPARE(form.Model().RegionLow, lowBox ? bound : 55);
                    QCOMPARE(form.Model().RegionHigh, lowBox ? 66 : bound);
                    QCOMPARE(syncs, 1); // the bench follows the stored bound
                    QVERIFY((how == Finish::Enter ? edit : form.Edit5)->hasFocus());
                }
                TheBenchLink() = BenchLink{};
            }
        }
    }
};

QTEST_MAIN(AnalyzerBadInputTest)
#include "AnalyzerBadInputTest.moc"
