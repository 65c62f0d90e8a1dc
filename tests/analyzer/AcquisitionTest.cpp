// The analyzer window's creation, captions, set-up, Start/Stop, the paced loop, the preset-time
// countdown, clearing, the source-too-close reaction and closing.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

#include "analyzer/BenchLink.h"
#include "analyzer/ImageBox.h"
#include "analyzer/PlotScale.h"
#include "analyzer/SpectrumExport.h"
#include "platform/MemIniFile.h"
#include "spectrumfile/SpectrumFormat.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

int64_t SpectrumSum(const TForm2& form) {
    return std::accumulate(form.Model().Spectrum.begin(), form.Model().Spectrum.end(), int64_t{0});
}

// Runs a step on every turn of the acquisition loop's event processing, so a test can act
// between passes; a generous time limit ends a loop that would otherwise never stop.
class BetweenPasses {
public:
    explicit BetweenPasses(std::function<void()> step) {
        Turn.setInterval(0);
        QObject::connect(&Turn, &QTimer::timeout, std::move(step));
        Turn.start();
        Limit.setSingleShot(true);
        QObject::connect(&Limit, &QTimer::timeout, [this] {
            LimitReached = true;
            AcquisitionRunning = false;
        });
        Limit.start(20000);
    }
    bool LimitReached = false;

private:
    QTimer Turn;
    QTimer Limit;
};

} // namespace

class AcquisitionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A locale that writes a decimal comma: the window must put the point back for the process.
        QLocale::setDefault(QLocale(QLocale::Hungarian));
        PrepareAnalyzerProcess();
    }

    void init() {
        PlaceSource(-1);
        SeedRandom(4242);
        AcquisitionRunning = false;
    }

    void cleanup() { TheBenchLink() = BenchLink{}; }

    void creationSetsThePointAndTheSetUpItsDefaults() {
        int scintillatorChecks = 0;
        TheBenchLink().SelectScintillator = [&scintillatorChecks] { ++scintillatorChecks; };
        TForm2 form;
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral("."));
        QCOMPARE(QLocale().toString(2.5), QStringLiteral("2.5"));
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 2.5);
        QCOMPARE(QString::fromLatin1(printed), QStringLiteral("2.5"));
        QVERIFY(form.isVisible());
        QCOMPARE(form.size(), QSize(656, 405));
        QVERIFY(form.AwaitsSetUp());
        // The window's own periods; other tests shorten the countdown, so they are checked here.
        QCOMPARE(form.Timer1->interval(), 20);   // the set-up, after the first activation
        QCOMPARE(form.Timer3->interval(), 1000); // the preset-time countdown, one second a tick
        QCOMPARE(form.TabStatistics->StatisticsTimer->interval(), 1000);

        QVERIFY(ShowAndSetUp(form));
        QVERIFY(!form.Timer1->isActive());
        QCOMPARE(scintillatorChecks, 1);
        QCOMPARE(form.Model().Geometry.CentreZ, 10.0);
        QCOMPARE(form.Model().Geometry.HalfLength, 3.0);
        QCOMPARE(form.Model().Geometry.Radius, 3.0);
        QCOMPARE(form.Model().ResolutionCoefficient, 20.0);
        QCOMPARE(form.Model().ChannelOffset, 120.0);
        QCOMPARE(form.Model().ChannelGain, 1200.0);
        QCOMPARE(form.Model().PlotBitmap.size(), QSize(451, 289));
        QCOMPARE(form.Model().AxisOriginX, 55);
        QCOMPARE(form.Model().AxisOriginY, 310);
        QCOMPARE(form.Model().FullScale, 100);
        QCOMPARE(form.Shape1->x() - form.Image3->x(), 226);
        QCOMPARE(form.Shape1->height(), 290);
        QCOMPARE(PresetSeconds, 0);
        QVERIFY(!form.Timer3->isActive());

        QCOMPARE(form.windowTitle(), QStringLiteral("Detector"));
        QCOMPARE(form.PageControl1->tabText(0), QStringLiteral("Spectrum"));
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QCOMPARE(form.BitBtn1->text(), QStringLiteral("Clear"));
        QCOMPARE(form.Button2->text(), QStringLiteral("Accept"));
        QCOMPARE(form.Label1->text(), QStringLiteral("Peak position"));
        QCOMPARE(form.Label17->text(), QStringLiteral("Background"));
        QCOMPARE(form.Label11->text(), QStringLiteral("Content"));
        QCOMPARE(form.Kpmentse1->text(), QStringLiteral("Save picture"));
    }

    void captionsInTheChosenLanguage_data() {
        QTest::addColumn<int>("language");
        // title, tab, Clear, Region, the two menu items, Could not
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("Hungarian") << 0 << QStringList{"Detektor",   "Spektrum",    "Törlés",
                                                       "Tartomány",  "Kép mentése", "Spektrum mentése…",
                                                       "Nem hat.meg"};
        QTest::newRow("English") << 1 << QStringList{"Detector",     "Spectrum",       "Clear",    "Region",
                                                     "Save picture", "Save spectrum…", "Could not"};
    }

    void captionsInTheChosenLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        SelectLanguage(language);
        TForm2 form;
        const bool setUp = ShowAndSetUp(form);
        // A flat region starting at channel 0 has no peak position.
        for (int i = 0; i <= 20; ++i)
            form.Model().Spectrum[static_cast<size_t>(i)] = 3;
        form.Edit10->setText(QStringLiteral("0"));
        form.Edit11->setText(QStringLiteral("10"));
        form.Button2Click();
        const QStringList shown{
            form.windowTitle(),     form.PageControl1->tabText(0), form.BitBtn1->text(), form.Label13->text(),
            form.Kpmentse1->text(), form.SaveSpectrumItem->text(), form.Edit4->text()};
        SelectLanguage(1);
        QVERIFY(setUp);
        QCOMPARE(shown, captions);
    }

    void missingTitleKeepsTheDesignCaptionsUntilALaterActivation() {
        MemIniFile withoutTitle;
        withoutTitle.SetText(QStringLiteral("[General]\nS0203=Go\n"));
        MemIniFile* chosen = LanguageIni;
        LanguageIni = &withoutTitle;
        TForm2 form;
        form.ApplyCaptions();
        QCOMPARE(form.windowTitle(), QStringLiteral("None"));
        QVERIFY(!form.CaptionsAreLocalized());
        QCOMPARE(form.Button1->text(), QStringLiteral("Start")); // the design text, not "Go"
        LanguageIni = chosen;
        form.FormActivate();
        QVERIFY(form.CaptionsAreLocalized());
        QCOMPARE(form.windowTitle(), QStringLiteral("Detector"));
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QCOMPARE(form.Label13->text(), QStringLiteral("Region"));
    }

    void startRefusesAPresetThatDoesNotConvert_data() {
        QTest::addColumn<QString>("preset");
        QTest::newRow("empty") << QString();
        QTest::newRow("fraction") << QStringLiteral("1.5");
        QTest::newRow("trailing blank") << QStringLiteral("10 ");
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("beyond 32 bits") << QStringLiteral("3000000000");
    }

    void startRefusesAPresetThatDoesNotConvert() {
        QFETCH(QString, preset);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Button1->setFocus();
        form.Edit5->setText(preset);
        form.Button1Click();
        QVERIFY(!AcquisitionRunning);
        QVERIFY(form.Edit5->hasFocus());
        QVERIFY(!form.Timer3->isActive());
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QVERIFY(form.Panel3->isVisible());
    }

    void startAcceptsAPresetAndStopRestoresTheIdleLook_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("seconds");
        QTest::newRow("leading blank") << QStringLiteral(" 10") << 10;
        QTest::newRow("hexadecimal") << QStringLiteral("$A") << 10;
        QTest::newRow("no preset") << QStringLiteral("0") << 0;
    }

    void startAcceptsAPresetAndStopRestoresTheIdleLook() {
        QFETCH(QString, preset);
        QFETCH(int, seconds);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Edit5->setText(preset);
        bool running = false, countdown = false, panelsHidden = false;
        QString caption;
        BetweenPasses between([&] {
            if (!AcquisitionRunning)
                return;
            running = true;
            caption = form.Button1->text();
            countdown = form.Timer3->isActive();
            panelsHidden =
                !form.Panel3->isVisible() && !form.Panel4->isVisible() && !form.Shape1->isVisible();
            form.Button1Click(); // Stop
        });
        form.Button1Click(); // Start; returns when stopped
        QVERIFY(!between.LimitReached);
        QVERIFY(running);
        QCOMPARE(caption, QStringLiteral("Stop"));
        QVERIFY(panelsHidden);
        QCOMPARE(countdown, seconds != 0);
        QCOMPARE(PresetSeconds, seconds);
        if (seconds != 0)
            QCOMPARE(form.Model().RemainingSeconds, seconds);
        QVERIFY(!AcquisitionRunning);
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QVERIFY(form.Panel3->isVisible() && form.Panel4->isVisible() && form.Shape1->isVisible());
        QVERIFY(!form.Timer3->isActive());
    }

    void presetOfThreeStopsByItselfAndShowsThreeAgain() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Edit5->setText(QStringLiteral("3"));
        form.Timer3->setInterval(1); // the countdown's logic, not its second, is under test
        QStringList shown;
        connect(form.Timer3, &QTimer::timeout, &form, [&] { shown << form.Edit5->text(); });
        BetweenPasses guard([] {});
        form.Button1Click();
        QVERIFY(!guard.LimitReached);
        QCOMPARE(shown, (QStringList{"2", "1", "3"}));
        QVERIFY(!AcquisitionRunning);
        QCOMPARE(form.Edit5->text(), QStringLiteral("3"));
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QVERIFY(form.Panel3->isVisible() && form.Panel4->isVisible() && form.Shape1->isVisible());
        QVERIFY(!form.Timer3->isActive());
    }

    void presetOnEitherClockEndsTheRunAndIsNamed_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("remark");
        QTest::newRow("live time, English") << 1 << true << "1, live time"
                                            << "Timing: 1 s of live time";
        QTest::newRow("live time, Hungarian") << 0 << true << "1, élő idő"
                                              << "Időzítés: 1 s élő idő";
        QTest::newRow("real time, English") << 1 << false << "1, real time"
                                            << "Timing: 1 s of real time";
        QTest::newRow("real time, Hungarian") << 0 << false << "1, valós idő"
                                              << "Időzítés: 1 s valós idő";
    }

    // "Timing by live time" in the plot's menu: the preset then ends the run when the spectrum
    // holds that much live time, counted after every pass, whatever the wall clock says; the
    // real-time preset stays the default and keeps its one-second countdown. The statistics tab
    // and the saved spectra name the preset and its clock.
    void presetOnEitherClockEndsTheRunAndIsNamed() {
        QFETCH(int, language);
        QFETCH(bool, live);
        QFETCH(QString, tab);
        QFETCH(QString, remark);
        SelectLanguage(language);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QVERIFY(!form.LiveTimePresetItem->isChecked()); // real time unless chosen
        PlaceSource(Cs137Source);
        if (live)
            form.LiveTimePresetItem->trigger();
        QCOMPARE(form.LiveTimePresetItem->isChecked(), live);
        form.Edit5->setText(QStringLiteral("1"));
        form.Timer3->setInterval(1); // the real-time countdown's logic, not its second, is under test
        QStringList shown;
        connect(form.Edit5, &QLineEdit::textChanged, &form, [&shown](const QString& text) { shown << text; });
        bool countdownTicked = false;
        BetweenPasses guard([&] { countdownTicked = countdownTicked || form.Timer3->isActive(); });
        form.Button1Click(); // Start; returns when the preset has run out
        QVERIFY(!guard.LimitReached);
        QVERIFY(!AcquisitionRunning);
        QCOMPARE(form.Button1->text(), LangStr(TextId::Start));
        QCOMPARE(shown, (QStringList{"0", "1"})); // down to 0, then the preset shown again
        QCOMPARE(countdownTicked, !live);
        if (live) {
            // Exactly the preset's live time: 50 passes of 20 ms, not a pass more or less.
            QCOMPARE(form.Model().Times.PassCount(), int64_t{50});
            QCOMPARE(form.Model().Times.LiveSeconds(), 1.0);
        }
        QCOMPARE(form.TabStatistics->TimingEdit->text(), tab);
        const SpectrumRecord record = AnalyzerSpectrumRecord(form.Model(), std::chrono::steady_clock::now(),
                                                             QDateTime::currentDateTime());
        QVERIFY2(record.Remarks.contains(remark), qPrintable(record.Remarks.join(" | ")));
        const QString n42 = QString::fromUtf8(WriteSpectrum(SpectrumFormat::N42, record, StampNow()));
        QVERIFY(n42.contains(remark));
        const QString spe = QString::fromUtf8(WriteSpectrum(SpectrumFormat::Spe, record, StampNow()));
        QVERIFY(spe.contains(remark));

        // A Clear while idle: the new spectrum has not been measured with any preset yet.
        form.BitBtn1Click(nullptr);
        QCOMPARE(form.TabStatistics->TimingEdit->text(), QStringLiteral("\u2014"));
        SelectLanguage(1);
    }

    void elapsedTimesStandInTheCursorReadOutsPlaceWhileAcquiring_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("English") << 1 << "^Live: 0\\.1 s   Real: [0-9]+\\.[0-9] s$";
        QTest::newRow("Hungarian") << 0 << "^Élő: 0\\.1 s   Valós: [0-9]+\\.[0-9] s$";
    }

    // The cursor read-out is hidden while acquiring; the spectrum's live and real time stand in
    // its place, and give it back at the Stop.
    void elapsedTimesStandInTheCursorReadOutsPlaceWhileAcquiring() {
        QFETCH(int, language);
        QFETCH(QString, pattern);
        SelectLanguage(language);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QVERIFY(!form.ElapsedPanel->isVisible());
        QCOMPARE(form.ElapsedPanel->geometry(), form.Panel4->geometry());
        PlaceSource(Cs137Source);
        QString shownAtFivePasses;
        bool inPlace = false;
        BetweenPasses between([&] {
            if (!AcquisitionRunning || form.Model().Times.PassCount() < 5)
                return;
            shownAtFivePasses = form.ElapsedLabel->text();
            inPlace = form.ElapsedPanel->isVisible() && !form.Panel4->isVisible();
            form.Button1Click(); // Stop
        });
        form.Button1Click();
        QVERIFY(!between.LimitReached);
        QVERIFY(inPlace);
        QVERIFY2(QRegularExpression(pattern).match(shownAtFivePasses).hasMatch(),
                 qPrintable(shownAtFivePasses));
        QVERIFY(!form.ElapsedPanel->isVisible());
        QVERIFY(form.Panel4->isVisible());
        SelectLanguage(1);
    }

    // A negative preset never ends the acquisition: the countdown runs away from zero, and stops
    // at the lowest 32-bit number instead of running past it.
    void negativePresetCountsAwayFromZeroUntilStop_data() {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QStringList>("ticks");
        QTest::newRow("-5") << QStringLiteral("-5") << QStringList{"-6", "-7", "-8"};
        QTest::newRow("one above the lowest")
            << QStringLiteral("-2147483647") << QStringList{"-2147483648", "-2147483648", "-2147483648"};
        QTest::newRow("the lowest") << QStringLiteral("-2147483648")
                                    << QStringList{"-2147483648", "-2147483648", "-2147483648"};
        QTest::newRow("the lowest in hexadecimal")
            << QStringLiteral("-$80000000") << QStringList{"-2147483648", "-2147483648", "-2147483648"};
    }

    void negativePresetCountsAwayFromZeroUntilStop() {
        QFETCH(QString, preset);
        QFETCH(QStringList, ticks);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Edit5->setText(preset);
        form.Timer3->setInterval(1);
        QStringList shown;
        connect(form.Timer3, &QTimer::timeout, &form, [&] {
            shown << form.Edit5->text();
            if (shown.size() == 3 && AcquisitionRunning)
                form.Button1Click();
        });
        BetweenPasses guard([] {});
        form.Button1Click();
        QVERIFY(!guard.LimitReached);
        QCOMPARE(shown, ticks);
        QCOMPARE(form.Edit5->text(), ticks.last()); // a Stop keeps the remainder
    }

    void idleLoopWithoutSourceCountsNothingAndStaysResponsive() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        int turns = 0;
        BetweenPasses between([&] {
            if (AcquisitionRunning && ++turns == 5)
                form.Button1->click();
        });
        form.Button1Click();
        QVERIFY(!between.LimitReached);
        QCOMPARE(turns, 5);
        QCOMPARE(SpectrumSum(form), int64_t{0});
    }

    void passesAreAtLeastTwentyMillisecondsApart() {
        // The loop waits for each pass's deadline before it serves the window system again, so
        // two consecutive turns of event processing can never be closer than the pass period.
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        std::vector<std::chrono::steady_clock::time_point> turns;
        BetweenPasses between([&] {
            if (!AcquisitionRunning)
                return;
            turns.push_back(std::chrono::steady_clock::now());
            if (turns.size() == 6)
                form.Button1Click();
        });
        form.Button1Click();
        QVERIFY(!between.LimitReached);
        QCOMPARE(turns.size(), size_t{6});
        for (size_t i = 1; i < turns.size(); ++i)
            QVERIFY(turns[i] - turns[i - 1] >= std::chrono::milliseconds(20));
    }

    void cs137PassesFillThePhotopeakAndShowThePlot() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        form.Model().Geometry.CentreZ =
            1.5 + form.Model().Geometry.HalfLength; // front face 1.5 cm from the source
        bool pictureShown = true;
        int passes = 0;
        BetweenPasses between([&] {
            if (!AcquisitionRunning)
                return;
            // Between passes the picture is the point bitmap of the pass just finished.
            pictureShown = pictureShown && form.Image3->Picture == form.Model().PlotBitmap;
            if (++passes == 30)
                form.Button1Click();
        });
        form.Button1Click();
        QVERIFY(!between.LimitReached);
        QVERIFY(pictureShown);
        QVERIFY(SpectrumSum(form) > 0);
        // 0.662 MeV lands near channel 120 + 0.662 * 1200 = 914: the tallest channel is there.
        const int32_t tallest = LargestCount(form.Model().Spectrum, 0, 4096);
        QCOMPARE(LargestCount(form.Model().Spectrum, 880, 950), tallest);
        QVERIFY(form.Model().FullScale > tallest); // the automatic full scale follows the counts
        QCOMPARE(form.Model().Spectrum[4095] + form.Model().Spectrum[4096], 0);
    }

    void clearAnsweredNoKeepsTheCounts() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Model().Spectrum[10] = 5;
        form.Model().Spectrum[4000] = 7;
        ScriptedPrompt prompt{PromptAnswer::No};
        form.BitBtn1->click();
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Title, QStringLiteral("*** CONFIRMATION ***"));
        QCOMPARE(prompt.Asked()[0].Text, QStringLiteral("Are you sure to erase the whole spectrum?"));
        QCOMPARE(prompt.Asked()[0].Buttons, PromptButtons::YesNo);
        QCOMPARE(form.Model().Spectrum[10], 5);
        QCOMPARE(form.Model().Spectrum[4000], 7);
    }

    void clearAnsweredYesWhileZoomedZeroesEveryChannel() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.UpDown3Click(true);
        form.UpDown2Click(false);
        QCOMPARE(form.Model().DisplayLow, 256);
        QCOMPARE(form.Model().DisplayHigh, 3840);
        form.Model().RegionLow = 300;
        form.Model().RegionHigh = 400;
        form.Model().Spectrum[10] = 5;
        form.Model().Spectrum[1000] = 9;
        form.Model().Spectrum[4096] = 7;
        ScriptedPrompt prompt{PromptAnswer::Yes};
        form.BitBtn1Click(form.BitBtn1);
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(SpectrumSum(form), int64_t{0});
        QCOMPARE(form.Model().DisplayLow, 256);
        QCOMPARE(form.Model().DisplayHigh, 3840);
        QCOMPARE(form.Model().RegionLow, 300);
        QCOMPARE(form.Model().RegionHigh, 400);
        // Clearing without a sender (the set-up) asks nothing.
        form.Model().Spectrum[20] = 1;
        form.BitBtn1Click(nullptr);
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(form.Model().Spectrum[20], 0);
    }

    void clearDuringAnAcquisitionRestartsTheCounts() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        ScriptedPrompt prompt{PromptAnswer::Yes};
        bool clearedToZero = false, runningAfterClear = false;
        int phase = 0;
        BetweenPasses between([&] {
            if (!AcquisitionRunning)
                return;
            if (phase == 0 && SpectrumSum(form) > 0) {
                form.BitBtn1->click();
                clearedToZero = SpectrumSum(form) == 0;
                runningAfterClear = AcquisitionRunning;
                phase = 1;
            } else if (phase == 1 && SpectrumSum(form) > 0) {
                form.Button1Click();
            }
        });
        form.Button1Click();
        QVERIFY(!between.LimitReached);
        QVERIFY(clearedToZero);
        QVERIFY(runningAfterClear);
        QVERIFY(SpectrumSum(form) > 0); // counting went on after the clearing
        QCOMPARE(prompt.Asked().size(), size_t{1});
    }

    void onePassRunsTotalActivityPlusOneHistories() {
        // Every history here draws three numbers (the line, the polar and the azimuth number)
        // and misses: 0 aims the photon square to the axis, past the crystal. A script of three
        // numbers per history is used up exactly by TotalActivity + 1 of them.
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        QVERIFY(TotalActivity > 0);
        const std::vector<double> script(3 * (static_cast<size_t>(TotalActivity) + 1), 0.0);
        AcquisitionRunning = true;
        {
            ScriptedRandom draws(script);
            form.RunPass();
            QCOMPARE(draws.Used(), script.size());
        }
        AcquisitionRunning = false;
        QCOMPARE(form.Model().Times.PassCount(), int64_t{1});
        QCOMPARE(std::accumulate(form.Model().Spectrum.begin(), form.Model().Spectrum.end(), int64_t{0}),
                 int64_t{0});
    }

    void liveAndRealTimeAcrossStartStopStartAndClear() {
        // Live time is the passes run × 20 ms; real time adds up the runs but not the pause
        // between them; the start is the first Start after the last Clear.
        using Clock = std::chrono::steady_clock;
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        auto runUntilPasses = [&form](int64_t passes) {
            BetweenPasses between([&form, passes] {
                if (AcquisitionRunning && form.Model().Times.PassCount() >= passes)
                    form.Button1Click(); // Stop
            });
            form.Button1Click(); // Start; returns when stopped
            return !between.LimitReached;
        };

        const QDateTime beforeFirstStart = QDateTime::currentDateTime();
        QVERIFY(runUntilPasses(5));
        const QDateTime afterFirstRun = QDateTime::currentDateTime();
        QCOMPARE(form.Model().Times.PassCount(), int64_t{5});
        QCOMPARE(form.Model().Times.LiveSeconds(), 0.1);
        const double firstReal = form.Model().Times.RealSeconds(Clock::now());
        QVERIFY2(firstReal >= 0.1, qPrintable(QString::number(firstReal))); // every pass lasts 20 ms
        const QDateTime start = form.Model().Times.StartTime();
        QVERIFY(start >= beforeFirstStart && start <= afterFirstRun);

        QTest::qWait(50); // idle: no acquiring time
        QCOMPARE(form.Model().Times.RealSeconds(Clock::now()), firstReal);

        QVERIFY(runUntilPasses(8));
        QCOMPARE(form.Model().Times.PassCount(), int64_t{8});
        QCOMPARE(form.Model().Times.LiveSeconds(), 0.16);
        const double bothReal = form.Model().Times.RealSeconds(Clock::now());
        QVERIFY(bothReal >= firstReal + 0.06);
        QCOMPARE(form.Model().Times.StartTime(), start);

        ScriptedPrompt prompt{PromptAnswer::Yes};
        form.BitBtn1->click();
        QCOMPARE(form.Model().Times.PassCount(), int64_t{0});
        QCOMPARE(form.Model().Times.LiveSeconds(), 0.0);
        QCOMPARE(form.Model().Times.RealSeconds(Clock::now()), 0.0);
        QVERIFY(!form.Model().Times.StartTime().isValid());
    }

    void sourceTooCloseWithACountdownRunning() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        ScriptedPrompt prompt;
        form.Edit5->setText(QStringLiteral("10"));
        form.Timer3->setInterval(1);
        connect(form.Timer3, &QTimer::timeout, &form, [&] {
            if (form.Edit5->text() != QStringLiteral("8"))
                return;
            // The detector is slid over the source while counts are on display.
            form.Model().Spectrum[50] = 9;
            const SourceRecord& source = Sources[Cs137Source];
            form.Model().Geometry.CentreX = source.Position[0];
            form.Model().Geometry.CentreY = source.Position[1];
            form.Model().Geometry.CentreZ = source.Position[2];
            PlaceSource(Cs137Source);
        });
        BetweenPasses guard([] {});
        form.Button1Click();
        QVERIFY(!guard.LimitReached);
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Title, QStringLiteral("*** ERROR ! ***"));
        QCOMPARE(prompt.Asked()[0].Text, QStringLiteral("The source is too close to the Detector!"));
        QCOMPARE(prompt.Asked()[0].Buttons, PromptButtons::Ok);
        QCOMPARE(prompt.Asked()[0].Icon, PromptIcon::Error);
        QVERIFY(!AcquisitionRunning);
        QVERIFY(!form.Timer3->isActive());
        QCOMPARE(form.Edit5->text(), QStringLiteral("8"));
        QCOMPARE(form.Model().RemainingSeconds, 8);
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QVERIFY(form.Panel3->isVisible() && form.Panel4->isVisible() && form.Shape1->isVisible());
        QCOMPARE(form.Model().Spectrum[50], 9);
    }

    void closingDuringAnAcquisitionEndsItAndHidesTheWindow() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        form.Edit5->setText(QStringLiteral("5"));
        BetweenPasses between([&] {
            if (AcquisitionRunning && form.isVisible())
                form.close();
        });
        form.Button1Click();
        QVERIFY(!between.LimitReached);
        QVERIFY(!AcquisitionRunning);
        QVERIFY(!form.isVisible());
        // The window does not go on reading "Stop" with a countdown that would restart it.
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
        QVERIFY(!form.Timer3->isActive());
    }

    void countdownEndingWithoutAnAcquisitionStartsNothing() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PresetSeconds = 4;
        form.Model().RemainingSeconds = 1;
        form.Timer3->start();
        BetweenPasses guard([] {}); // a wrongly started loop would end here, and fail below
        form.Timer3Timer();
        QVERIFY(!guard.LimitReached);
        QVERIFY(!AcquisitionRunning);
        QVERIFY(!form.Timer3->isActive());
        QCOMPARE(form.Edit5->text(), QStringLiteral("4"));
        QCOMPARE(form.Button1->text(), QStringLiteral("Start"));
    }
};

QTEST_MAIN(AcquisitionTest)
#include "AcquisitionTest.moc"
