// Both ways of driving the acquisition's passes, the desktop's nested loop and the browser's
// timer, against the same table of what the acquisition must do: passes at least 20 ms apart,
// the window system served between every two passes, the end of the run when AcquisitionRunning
// falls, a modal dialog holding the passes until it closes, a Start inside a run that has not
// ended yet. Then the analyzer window driven by the timer, as the browser drives it.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <memory>
#include <numeric>
#include <vector>

#include "analyzer/PassDriver.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/support/ScriptedPrompt.h"

Q_DECLARE_METATYPE(PassDriverKind)

namespace {

using Clock = std::chrono::steady_clock;

// One run of a driver: its passes' start times, its end, any pass after its end.
struct RecordedRun {
    std::vector<Clock::time_point> Passes;
    int Ended = 0;
    int PassesAfterEnd = 0;
};

void Drive(PassDriver& driver, RecordedRun& run, int stopAfter) {
    AcquisitionRunning = true;
    driver.Run(
        [&run, stopAfter] {
            if (run.Ended > 0)
                ++run.PassesAfterEnd;
            run.Passes.push_back(Clock::now());
            if (stopAfter > 0 && static_cast<int>(run.Passes.size()) == stopAfter)
                AcquisitionRunning = false;
        },
        [&run] { ++run.Ended; });
}

[[nodiscard]] bool WaitForEnd(const RecordedRun& run) {
    return QTest::qWaitFor([&run] { return run.Ended > 0; }, 20000);
}

int64_t SpectrumSum(const TForm2& form) {
    return std::accumulate(form.Model().Spectrum.begin(), form.Model().Spectrum.end(), int64_t{0});
}

} // namespace

class PassDriverTest : public QObject {
    Q_OBJECT

    void drivers() {
        QTest::addColumn<PassDriverKind>("kind");
        QTest::newRow("nested loop (desktop)") << PassDriverKind::NestedLoop;
        QTest::newRow("timer (browser)") << PassDriverKind::Timer;
    }

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }
    void init() {
        AcquisitionRunning = false;
        PlaceSource(-1);
    }

    void thePlatformsOwnDriver() {
#ifdef __EMSCRIPTEN__
        QCOMPARE(PlatformPassDriver(), PassDriverKind::Timer);
#else
        QCOMPARE(PlatformPassDriver(), PassDriverKind::NestedLoop);
#endif
    }

    void passesStartAtLeastAPeriodApartAndTheRunEndsOnce_data() {
        drivers();
    }
    void passesStartAtLeastAPeriodApartAndTheRunEndsOnce() {
        QFETCH(PassDriverKind, kind);
        const std::unique_ptr<PassDriver> driver = MakePassDriver(kind);
        RecordedRun run;
        Drive(*driver, run, 6);
        QVERIFY(WaitForEnd(run));
        QVERIFY(!driver->Driving());
        QCOMPARE(run.Passes.size(), size_t{6});
        for (size_t i = 1; i < run.Passes.size(); ++i)
            QVERIFY(run.Passes[i] - run.Passes[i - 1] >= PassPeriod);
        QTest::qWait(3 * static_cast<int>(PassPeriod.count())); // nothing comes after the end
        QCOMPARE(run.Ended, 1);
        QCOMPARE(run.Passes.size(), size_t{6});
    }

    void handlersRunBetweenEveryTwoPasses_data() {
        drivers();
    }
    void handlersRunBetweenEveryTwoPasses() {
        QFETCH(PassDriverKind, kind);
        const std::unique_ptr<PassDriver> driver = MakePassDriver(kind);
        RecordedRun run;
        std::vector<size_t> passesSeen; // the passes done when the handler ran
        QTimer handler;
        handler.setInterval(0);
        connect(&handler, &QTimer::timeout, [&] {
            passesSeen.push_back(run.Passes.size());
            if (run.Passes.size() == 5) // Stop, as a click would
                AcquisitionRunning = false;
        });
        handler.start();
        Drive(*driver, run, 0);
        QVERIFY(WaitForEnd(run));
        handler.stop();
        // Between every two passes the handler had its turn.
        for (size_t pass = 1; pass < run.Passes.size(); ++pass)
            QVERIFY2(std::find(passesSeen.begin(), passesSeen.end(), pass) != passesSeen.end(),
                     qPrintable(QStringLiteral("no handler after pass %1").arg(pass)));
        QCOMPARE(run.Passes.size(), size_t{5});
        QCOMPARE(run.PassesAfterEnd, 0);
    }

    void aModalDialogHoldsThePassesUntilItCloses_data() {
        drivers();
    }
    void aModalDialogHoldsThePassesUntilItCloses() {
        QFETCH(PassDriverKind, kind);
        const std::unique_ptr<PassDriver> driver = MakePassDriver(kind);
        RecordedRun run;
        size_t passesWhenOpened = 0, passesWhenClosed = 0;
        QTimer::singleShot(3 * PassPeriod, [&] {
            QDialog box;
            box.setModal(true);
            QTimer::singleShot(10 * PassPeriod, &box, &QDialog::accept);
            passesWhenOpened = run.Passes.size();
            box.exec();
            passesWhenClosed = run.Passes.size();
            QTimer::singleShot(3 * PassPeriod, [] { AcquisitionRunning = false; });
        });
        Drive(*driver, run, 0);
        QVERIFY(WaitForEnd(run));
        QVERIFY(passesWhenOpened > 0);
        QCOMPARE(passesWhenClosed, passesWhenOpened);  // ten periods open, no pass
        QVERIFY(run.Passes.size() > passesWhenClosed); // and the passes went on after it
    }

    void aStartBeforeTheLastRunHasEndedEndsThatRun_data() {
        drivers();
    }
    void aStartBeforeTheLastRunHasEndedEndsThatRun() {
        QFETCH(PassDriverKind, kind);
        const std::unique_ptr<PassDriver> driver = MakePassDriver(kind);
        RecordedRun first, second;
        QTimer::singleShot(3 * PassPeriod, [&] {
            AcquisitionRunning = false; // Stop, and Start in the same turn of the event loop
            Drive(*driver, second, 4);
        });
        Drive(*driver, first, 0);
        QVERIFY(WaitForEnd(first));
        QVERIFY(WaitForEnd(second));
        QCOMPARE(first.Ended, 1);
        QCOMPARE(second.Ended, 1);
        QCOMPARE(second.Passes.size(), size_t{4});
        QVERIFY(first.Passes.back() < second.Passes.front()); // the first run passed no more
    }

    // ---- The analyzer window on the browser's driver --------------------------------------

    void startReturnsAtOnceAndStopRestoresTheIdleLook() {
        TForm2 form;
        form.DrivePassesWith(PassDriverKind::Timer);
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        form.Button1Click();
        QVERIFY(AcquisitionRunning); // Start has returned; the timer runs the passes
        QCOMPARE(form.Button1->text(), QStringLiteral("Stop"));
        QVERIFY(!form.Panel3->isVisible());
        QVERIFY(QTest::qWaitFor([&form] { return form.Model().Times.PassCount() >= 5; }, 20000));
        QVERIFY(SpectrumSum(form) > 0);
        form.Button1->click(); // Stop
        QVERIFY(!AcquisitionRunning);
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QVERIFY(form.Panel3->isVisible() && form.Panel4->isVisible() && form.Shape1->isVisible());
        const int64_t passes = form.Model().Times.PassCount();
        QTest::qWait(5 * static_cast<int>(PassPeriod.count()));
        QVERIFY(form.Model().Times.PassCount() <= passes + 1); // at most the tick already due
        QVERIFY(!form.Model().Times.Running());
    }

    void presetOfThreeStopsByItselfAndShowsThreeAgain() {
        TForm2 form;
        form.DrivePassesWith(PassDriverKind::Timer);
        QVERIFY(ShowAndSetUp(form));
        form.Edit5->setText(QStringLiteral("3"));
        form.Timer3->setInterval(1); // the countdown's logic, not its second, is under test
        QStringList shown;
        connect(form.Timer3, &QTimer::timeout, &form, [&] { shown << form.Edit5->text(); });
        form.Button1Click();
        QVERIFY(QTest::qWaitFor([&form] { return form.Button1->text() == QStringLiteral("Start"); }, 20000));
        QCOMPARE(shown, (QStringList{"2", "1", "3"}));
        QVERIFY(!AcquisitionRunning);
        QVERIFY(!form.Timer3->isActive());
    }

    void sourceTooCloseEndsTheRunWithOneMessage() {
        TForm2 form;
        form.DrivePassesWith(PassDriverKind::Timer);
        QVERIFY(ShowAndSetUp(form));
        ScriptedPrompt prompt;
        const SourceRecord& source = Sources[Cs137Source];
        form.Model().Geometry.CentreX = source.Position[0];
        form.Model().Geometry.CentreY = source.Position[1];
        form.Model().Geometry.CentreZ = source.Position[2];
        PlaceSource(Cs137Source);
        form.Button1Click();
        QVERIFY(QTest::qWaitFor([&form] { return !form.Model().Times.Running(); }, 20000));
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Text, QStringLiteral("The source is too close to the Detector!"));
        QVERIFY(!AcquisitionRunning);
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
    }

    void closingDuringAnAcquisitionEndsIt() {
        TForm2 form;
        form.DrivePassesWith(PassDriverKind::Timer);
        QVERIFY(ShowAndSetUp(form));
        form.Edit5->setText(QStringLiteral("5"));
        form.Button1Click();
        QVERIFY(QTest::qWaitFor([&form] { return form.Model().Times.PassCount() >= 2; }, 20000));
        form.close();
        QVERIFY(QTest::qWaitFor([&form] { return !form.Model().Times.Running(); }, 20000));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QVERIFY(!form.Timer3->isActive());
    }
};

QTEST_MAIN(PassDriverTest)
#include "PassDriverTest.moc"
