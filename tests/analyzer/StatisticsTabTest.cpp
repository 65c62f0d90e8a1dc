// The statistics tab of the analyzer window: its texts in both languages, the times, the whole
// spectrum and the region's figures with their uncertainties, and when it is brought up to date.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <numeric>

#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

using namespace std::chrono_literals;

const QString Dash = QStringLiteral("\u2014");

void Accept(TForm2& form, int low, int high) {
    form.Edit10->setText(QString::number(low));
    form.Edit11->setText(QString::number(high));
    form.Button2Click();
}

// Passes counted on the window's own clock of live time: each pass is 20 ms of the sources.
void RunPasses(TForm2& form, int passes) {
    AcquisitionRunning = true;
    for (int i = 0; i < passes; ++i)
        form.RunPass();
    AcquisitionRunning = false;
}

// Runs a step on every turn of the acquisition loop's event processing; a time limit ends a loop
// that would otherwise never stop.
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

class StatisticsTabTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }
    void init() {
        PlaceSource(-1);
        SeedRandom(5050);
        AcquisitionRunning = false;
    }

    void textsInTheChosenLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // tab, menu item, headings, N ± sigma, no region
        QTest::newRow("Hungarian") << 0
                                   << QStringList{
                                          "Statisztika",     "Logaritmikus skála",        "Idők",
                                          "Teljes spektrum", "Kijelölt tartomány",        "Nettó N ± σ",
                                          "Élő idő (s)",     "Nincs elfogadott tartomány"};
        QTest::newRow("English") << 1 << QStringList{"Statistics",     "Logarithmic scale",  "Times",
                                                     "Whole spectrum", "Region of interest", "Net N ± σ",
                                                     "Live time (s)",  "No region accepted"};
    }

    void textsInTheChosenLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        SelectLanguage(language);
        TForm2 form;
        const bool setUp = ShowAndSetUp(form);
        const QStringList shown{form.PageControl1->tabText(1),
                                form.LogarithmicScaleItem->text(),
                                form.TimesHeading->text(),
                                form.WholeSpectrumHeading->text(),
                                form.RegionStatisticsHeading->text(),
                                form.NetSigmaLabel->text(),
                                form.LiveTimeLabel->text(),
                                form.NoRegionLabel->text()};
        const bool noRegionShown = !form.NoRegionLabel->isHidden();
        SelectLanguage(1);
        QVERIFY(setUp);
        QCOMPARE(shown, texts);
        QCOMPARE(form.PageControl1->count(), 2);
        QCOMPARE(form.PageControl1->widget(1), form.TabStatistics);
        QVERIFY(noRegionShown);
    }

    void liveTimeIsTheCountedPassesAndRealTimeTheRunsWallClock() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        // 137 passes without a source: 137 x 20 ms = 2.74 s of live time.
        const auto began = std::chrono::steady_clock::now();
        form.Times.BeginRun(began, QDateTime::currentDateTime());
        RunPasses(form, 137);
        form.Times.EndRun(began + 3250ms); // the run's wall-clock time, as the loop's end gives it
        form.UpdateStatistics();
        QCOMPARE(form.Times.PassCount(), int64_t{137});
        QCOMPARE(form.LiveTimeEdit->text(), QStringLiteral("2.74"));
        QCOMPARE(form.RealTimeEdit->text(), QStringLiteral("3.25"));
        QCOMPARE(form.TotalCountsEdit->text(), QStringLiteral("0"));
        QCOMPARE(form.TotalRateEdit->text(), QStringLiteral("0 \u00B1 0"));
        // Clear starts both times again.
        form.BitBtn1Click(nullptr);
        QCOMPARE(form.LiveTimeEdit->text(), QStringLiteral("0.00"));
        QCOMPARE(form.RealTimeEdit->text(), QStringLiteral("0.00"));
        QCOMPARE(form.TotalRateEdit->text(), Dash); // no live time: no rate
    }

    void regionFiguresWithTheirUncertainties_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        // gross, background, net, N ± sigma, net rate, centroid, FWHM
        QTest::addColumn<QStringList>("figures");
        // 10 counts at 104 and 30 at 105 over 40 passes (0.8 s): N = 40 ± 6.3, 50 ± 7.9 per
        // second, centroid 104.75 ± 0.433 / sqrt(40), FWHM 2.355 x 0.433.
        QTest::newRow("isolated peak")
            << 100 << 110
            << QStringList{"40", "0", "40", "40.0 ± 6.3", "50.0 ± 7.9", "104.750 ± 0.068", "1.02"};
        // The ends 10 and 19 over a width of 3: the background keeps its half count, which the
        // spectrum tab's box drops (43).
        QTest::newRow("trapezoid with a half count")
            << 200 << 203
            << QStringList{"89", "43.5", "45.5", "46 ± 12", "57 ± 16", "201.129 ± 0.050", "0.79"};
        // The ends above the middle: a negative net area, and no centroid.
        QTest::newRow("negative net")
            << 300 << 304 << QStringList{"115", "200", "-85", "-85 ± 23", "-106 ± 28", Dash, Dash};
    }

    void regionFiguresWithTheirUncertainties() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QStringList, figures);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        RunPasses(form, 40); // no source: live time only
        form.Spectrum[104] = 10;
        form.Spectrum[105] = 30;
        const int32_t trapezoid[] = {10, 40, 20, 19};
        const int32_t negative[] = {50, 5, 5, 5, 50};
        std::copy(std::begin(trapezoid), std::end(trapezoid), form.Spectrum.begin() + 200);
        std::copy(std::begin(negative), std::end(negative), form.Spectrum.begin() + 300);
        Accept(form, low, high);
        const QStringList shown{form.GrossEdit->text(),   form.BackgroundEdit->text(),
                                form.NetEdit->text(),     form.NetSigmaEdit->text(),
                                form.NetRateEdit->text(), form.CentroidEdit->text(),
                                form.FwhmEdit->text()};
        QCOMPARE(shown, figures);
        QCOMPARE(form.RegionChannelsEdit->text(), QStringLiteral("%1 \u2013 %2").arg(low).arg(high));
        QVERIFY(form.NoRegionLabel->isHidden());
        QCOMPARE(form.TotalCountsEdit->text(), QStringLiteral("244")); // 40 + 89 + 115

        // A refused Accept drops the region: its figures go.
        form.Edit11->setText(QStringLiteral("x"));
        form.Button2Click();
        QVERIFY(!form.NoRegionLabel->isHidden());
        QCOMPARE(form.NetSigmaEdit->text(), Dash);
        QCOMPARE(form.GrossEdit->text(), Dash);
    }

    void followsTheAcquisitionOnceASecondAndAfterClearAndStop() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        Accept(form, 880, 950); // the photopeak
        ScriptedPrompt prompt{PromptAnswer::Yes};
        bool refreshedWhileAcquiring = false, zeroAfterClear = false;
        int phase = 0;
        BetweenPasses between([&] {
            if (!AcquisitionRunning)
                return;
            if (phase == 0 && form.TotalCountsEdit->text() != QStringLiteral("0")) {
                // The timer brought the tab up to date while the loop runs.
                refreshedWhileAcquiring = form.LiveTimeEdit->text() != QStringLiteral("0.00");
                form.BitBtn1->click();
                zeroAfterClear = form.TotalCountsEdit->text() == QStringLiteral("0") &&
                                 form.LiveTimeEdit->text() == QStringLiteral("0.00");
                phase = 1;
            } else if (phase == 1 && form.Times.PassCount() >= 25) {
                form.Button1Click(); // Stop
            }
        });
        form.Button1Click(); // Start; returns after the Stop
        QVERIFY(!between.LimitReached);
        QVERIFY(refreshedWhileAcquiring);
        QVERIFY(zeroAfterClear);
        // After the Stop the tab shows the final counts and times.
        const int64_t total =
            std::accumulate(form.Spectrum.begin(), form.Spectrum.begin() + 4096, int64_t{0});
        QCOMPARE(form.TotalCountsEdit->text(), QString::number(total));
        QCOMPARE(form.LiveTimeEdit->text(), QString::asprintf("%.2f", form.Times.PassCount() * 0.02));
        QCOMPARE(form.RealTimeEdit->text(),
                 QString::asprintf("%.2f", form.Times.RealSeconds(std::chrono::steady_clock::now())));
        QVERIFY(form.NetSigmaEdit->text().contains(QStringLiteral(" \u00B1 ")));
        QVERIFY(!form.StatisticsTimer->isActive());
    }
};

QTEST_MAIN(StatisticsTabTest)
#include "StatisticsTabTest.moc"
