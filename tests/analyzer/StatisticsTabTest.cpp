// The statistics tab of the analyzer window: its texts in both languages, the times, the whole
// spectrum and the region's figures with their uncertainties, and when it is brought up to date.
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <functional>
#include <numeric>

#include "analyzer/ImageBox.h"
#include "analyzer/SpectrumImport.h"
#include "analyzer/StatisticsTab.h"
#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumtool/SpectrumAnalysis.h"
#include "statistics/CountingStatistics.h"
#include "statistics/FitFigureText.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

using namespace std::chrono_literals;

const QString Dash = QStringLiteral("\u2014");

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
        // tab, menu item, headings, N ± sigma, live and dead time, no region, the fit's heading and rows
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Hungarian") << 0
                                   << QStringList{"Statisztika",
                                                  "Logaritmikus skála",
                                                  "Idők",
                                                  "Teljes spektrum",
                                                  "Kijelölt tartomány",
                                                  "Nettó N ± σ",
                                                  "Élő idő (s)",
                                                  "Holtidő (%)",
                                                  "Nincs elfogadott tartomány",
                                                  "Gauss-illesztés",
                                                  "Csúcshely μ (csatorna)",
                                                  "Félértékszélesség (csatorna)",
                                                  "Csúcsterület",
                                                  "χ²/szabadsági fok"};
        QTest::newRow("English") << 1
                                 << QStringList{"Statistics",
                                                "Logarithmic scale",
                                                "Times",
                                                "Whole spectrum",
                                                "Region of interest",
                                                "Net N ± σ",
                                                "Live time (s)",
                                                "Dead time (%)",
                                                "No region accepted",
                                                "Gaussian fit",
                                                "Centroid μ (channel)",
                                                "FWHM (channels)",
                                                "Peak area",
                                                "χ²/ndf"};
    }

    void textsInTheChosenLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        SelectLanguage(language);
        TForm2 form;
        const bool setUp = ShowAndSetUp(form);
        const QStringList shown{form.PageControl1->tabText(1),
                                form.LogarithmicScaleItem->text(),
                                form.TabStatistics->TimesHeading->text(),
                                form.TabStatistics->WholeSpectrumHeading->text(),
                                form.TabStatistics->RegionStatisticsHeading->text(),
                                form.TabStatistics->NetSigmaLabel->text(),
                                form.TabStatistics->LiveTimeLabel->text(),
                                form.TabStatistics->DeadTimeLabel->text(),
                                form.TabStatistics->NoRegionLabel->text(),
                                form.TabStatistics->FitHeading->text(),
                                form.TabStatistics->FitCentroidLabel->text(),
                                form.TabStatistics->FitFwhmLabel->text(),
                                form.TabStatistics->FitAreaLabel->text(),
                                form.TabStatistics->FitChiSquareLabel->text()};
        const bool noRegionShown = !form.TabStatistics->NoRegionLabel->isHidden();
        SelectLanguage(1);
        QVERIFY(setUp);
        QCOMPARE(shown, texts);
        QCOMPARE(form.PageControl1->count(), 2);
        QCOMPARE(form.PageControl1->widget(1), form.TabStatistics);
        QVERIFY(noRegionShown);
    }

    void everyCaptionKeepsTheWindowsFont_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Hungarian") << 0;
        QTest::newRow("English") << 1;
    }

    // A caption too long for the room before its box was set in the condensed cut, which looked a
    // smaller font than its neighbours ("Nettó számlálási sebesség (1/s)"): every caption fits in
    // the window's own font, whole, left of its box.
    void everyCaptionKeepsTheWindowsFont() {
        QFETCH(int, language);
        SelectLanguage(language);
        TForm2 form;
        const bool setUp = ShowAndSetUp(form);
        SelectLanguage(1);
        QVERIFY(setUp);
        int rows = 0;
        for (QLineEdit* box : form.TabStatistics->findChildren<QLineEdit*>()) {
            for (QLabel* label : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (label->y() > box->y() + 2 || label->y() + label->height() < box->y() + 4)
                    continue; // not the box's row
                ++rows;
                QVERIFY2(label->font().stretch() == QFont::Unstretched || label->font().stretch() == 0,
                         qPrintable(label->text()));
                QCOMPARE(label->font().pixelSize(), 12);
                QVERIFY2(label->x() + QFontMetrics(label->font()).horizontalAdvance(label->text()) < box->x(),
                         qPrintable(label->text()));
            }
        }
        QCOMPARE(rows, 17); // four times, two of the whole spectrum, seven of the region, four of the fit
    }

    void liveTimeIsTheCountedPassesAndRealTimeTheRunsWallClock() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        // 137 passes without a source: 137 x 20 ms = 2.74 s of live time.
        const auto began = std::chrono::steady_clock::now();
        form.Model().Times.BeginRun(began, QDateTime::currentDateTime());
        RunPasses(form, 137);
        form.Model().Times.EndRun(began + 3250ms); // the run's wall-clock time, as the loop's end gives it
        form.TabStatistics->ShowFigures();
        QCOMPARE(form.Model().Times.PassCount(), int64_t{137});
        QCOMPARE(form.TabStatistics->LiveTimeEdit->text(), QStringLiteral("2.74"));
        QCOMPARE(form.TabStatistics->RealTimeEdit->text(), QStringLiteral("3.25"));
        QCOMPARE(form.TabStatistics->DeadTimeEdit->text(), QStringLiteral("15.7")); // 100 (1 - 2.74 / 3.25)
        QCOMPARE(form.TabStatistics->TotalCountsEdit->text(), QStringLiteral("0"));
        QCOMPARE(form.TabStatistics->TotalRateEdit->text(), QStringLiteral("0 \u00B1 0"));
        // Clear starts both times again.
        form.BitBtn1Click(nullptr);
        QCOMPARE(form.TabStatistics->LiveTimeEdit->text(), QStringLiteral("0.00"));
        QCOMPARE(form.TabStatistics->RealTimeEdit->text(), QStringLiteral("0.00"));
        QCOMPARE(form.TabStatistics->TotalRateEdit->text(), Dash); // no live time: no rate
        QCOMPARE(form.TabStatistics->DeadTimeEdit->text(), Dash);  // no real time: no share of it
    }

    void noDeadTimeWhenAFilesLiveTimeCameWithoutItsRealTime() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        // A file with 12 s of live time and no real time, and a run of 10 passes gone on from it.
        LoadSpectrumIntoWindow(form, std::vector<uint64_t>(4096, 0), 12.0, 0.0, QDateTime(),
                               QStringLiteral("live-only.n42"));
        form.TabStatistics->ShowFigures();
        QCOMPARE(form.TabStatistics->DeadTimeEdit->text(), Dash); // no real time at all
        const auto began = std::chrono::steady_clock::now();
        form.Model().Times.BeginRun(began, QDateTime::currentDateTime());
        RunPasses(form, 10);
        form.Model().Times.EndRun(began + 300ms);
        form.TabStatistics->ShowFigures();
        QCOMPARE(form.TabStatistics->LiveTimeEdit->text(), QStringLiteral("12.20"));
        QCOMPARE(form.TabStatistics->RealTimeEdit->text(), QStringLiteral("0.30"));
        QCOMPARE(form.TabStatistics->DeadTimeEdit->text(), Dash); // not -3966.7
    }

    void regionFiguresWithTheirUncertainties_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        // gross, background, net, N ± sigma, net rate, centroid, and the fit's centroid
        QTest::addColumn<QStringList>("figures");
        // 10 counts at 104 and 30 at 105 over 40 passes (0.8 s): N = 40 ± 6.3, 50 ± 7.9 per
        // second, centroid 104.75 ± sqrt(10 0.75^2 + 30 0.25^2) / 40.
        QTest::newRow("isolated peak")
            << 100 << 110 << QStringList{"40", "0", "40", "40.0 ± 6.3", "50.0 ± 7.9", "104.750 ± 0.068"};
        // The ends 10 and 19 over a width of 3: the background keeps its half count, which the
        // spectrum tab's box drops (43). The ends' means from their neighbours, two either side
        // (40, 20 and two empty channels each): sigma^2 = 40 + 20 + (1 - 3/2)^2 (15 + 15) = 67.5;
        // the centroid 200 + 35/31 with sigma sqrt(179895) / 2883 (worked as in the unit's tests).
        QTest::newRow("trapezoid with a half count")
            << 200 << 203 << QStringList{"89", "43.5", "45.5", "45.5 ± 8.2", "57 ± 10", "201.13 ± 0.15"};
        // The ends above the middle: a negative net area, and no centroid. The ends' neighbours
        // are the middle's 5s and empty channels: sigma^2 = 15 + (1 - 2)^2 (2.5 + 2.5) = 20.
        QTest::newRow("negative net")
            << 300 << 304 << QStringList{"115", "200", "-85", "-85.0 ± 4.5", "-106.3 ± 5.6", Dash};
    }

    void regionFiguresWithTheirUncertainties() {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QStringList, figures);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        RunPasses(form, 40); // no source: live time only
        form.Model().Spectrum[104] = 10;
        form.Model().Spectrum[105] = 30;
        const int32_t trapezoid[] = {10, 40, 20, 19};
        const int32_t negative[] = {50, 5, 5, 5, 50};
        std::copy(std::begin(trapezoid), std::end(trapezoid), form.Model().Spectrum.begin() + 200);
        std::copy(std::begin(negative), std::end(negative), form.Model().Spectrum.begin() + 300);
        AcceptRegion(form, low, high);
        const QStringList shown{
            form.TabStatistics->GrossEdit->text(),   form.TabStatistics->BackgroundEdit->text(),
            form.TabStatistics->NetEdit->text(),     form.TabStatistics->NetSigmaEdit->text(),
            form.TabStatistics->NetRateEdit->text(), form.TabStatistics->CentroidEdit->text()};
        QCOMPARE(shown, figures);
        // Under seven channels there is no fit.
        if (high - low + 1 < 7) {
            for (QLineEdit* box : {form.TabStatistics->FitCentroidEdit, form.TabStatistics->FitFwhmEdit,
                                   form.TabStatistics->FitAreaEdit, form.TabStatistics->FitChiSquareEdit})
                QCOMPARE(box->text(), Dash);
        }
        QCOMPARE(form.TabStatistics->RegionChannelsEdit->text(),
                 QStringLiteral("%1 \u2013 %2").arg(low).arg(high));
        QVERIFY(form.TabStatistics->NoRegionLabel->isHidden());
        QCOMPARE(form.TabStatistics->TotalCountsEdit->text(), QStringLiteral("244")); // 40 + 89 + 115

        // A refused Accept drops the region: its figures go.
        form.Edit11->setText(QStringLiteral("x"));
        form.Button2Click();
        QVERIFY(!form.TabStatistics->NoRegionLabel->isHidden());
        QCOMPARE(form.TabStatistics->NetSigmaEdit->text(), Dash);
        QCOMPARE(form.TabStatistics->GrossEdit->text(), Dash);
    }

    void theGaussianFitOfAPeakOnABackground() {
        // A peak of 1000 counts above a flat 50 at channel 520.3, s = 4 (FWHM 9.42, area
        // 1000 * 4 * sqrt(2 pi) = 10027), in whole counts.
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        for (int i = 500; i <= 540; ++i)
            form.Model().Spectrum[static_cast<size_t>(i)] = static_cast<int32_t>(
                std::lround(50.0 + 1000.0 * std::exp(-(i - 520.3) * (i - 520.3) / 32.0)));
        AcceptRegion(form, 500, 540);
        // Each figure as "value ± sigma": within its sigma of the truth (the rounding to whole
        // counts moves it by far less), the sigma above 0.
        const auto near = [](const QString& text, double truth) {
            const QStringList parts = text.split(QStringLiteral(" \u00B1 "));
            if (parts.size() != 2)
                return false;
            const double value = parts[0].toDouble(), sigma = parts[1].toDouble();
            return sigma > 0.0 && std::abs(value - truth) < sigma;
        };
        QVERIFY2(near(form.TabStatistics->FitCentroidEdit->text(), 520.3),
                 qPrintable(form.TabStatistics->FitCentroidEdit->text()));
        QVERIFY2(near(form.TabStatistics->FitFwhmEdit->text(), 2.3548 * 4.0),
                 qPrintable(form.TabStatistics->FitFwhmEdit->text()));
        QVERIFY2(near(form.TabStatistics->FitAreaEdit->text(), 1000.0 * 4.0 * std::sqrt(2.0 * M_PI)),
                 qPrintable(form.TabStatistics->FitAreaEdit->text()));
        // "chi^2/ndf" with ndf = 41 channels less 5 parameters; the rounding's residuals are a
        // fraction of a count against variances of 50 and more.
        const QStringList chiSquare = form.TabStatistics->FitChiSquareEdit->text().split(u'/');
        QCOMPARE(chiSquare.size(), 2);
        QCOMPARE(chiSquare[1], QStringLiteral("36"));
        QVERIFY2(chiSquare[0].toDouble() < 0.05 * 36,
                 qPrintable(form.TabStatistics->FitChiSquareEdit->text()));
        QCOMPARE(form.TabStatistics->FitRefusalLabel->text(), QString());
        // Dropping the region empties the group.
        form.Edit11->setText(QStringLiteral("x"));
        form.Button2Click();
        QCOMPARE(form.TabStatistics->FitCentroidEdit->text(), Dash);
        QCOMPARE(form.TabStatistics->FitAreaEdit->text(), Dash);
    }

    void aRefusedFitSaysWhyInTheChosenLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("reason");
        // A flat 50 a channel over 600..700, and a narrow region of it.
        QTest::newRow("no peak, English") << 1 << 600 << 700 << QString("No significant peak in the region.");
        QTest::newRow("no peak, Hungarian")
            << 0 << 600 << 700 << QString("A tartományban nincs szignifikáns csúcs.");
        QTest::newRow("six channels, English")
            << 1 << 610 << 615 << QString("The region has fewer than 7 channels.");
        QTest::newRow("six channels, Hungarian")
            << 0 << 610 << 615 << QString("A tartomány 7-nél kevesebb csatornából áll.");
    }

    void aRefusedFitSaysWhyInTheChosenLanguage() {
        QFETCH(int, language);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, reason);
        SelectLanguage(language);
        TForm2 form;
        const bool setUp = ShowAndSetUp(form);
        std::fill(form.Model().Spectrum.begin() + 600, form.Model().Spectrum.begin() + 701, 50);
        AcceptRegion(form, low, high);
        const QString shown = form.TabStatistics->FitRefusalLabel->toolTip();
        const QString centroid = form.TabStatistics->FitCentroidEdit->text();
        const QString chiSquare = form.TabStatistics->FitChiSquareEdit->text();
        // Without a region there is nothing to refuse.
        form.Edit11->setText(QStringLiteral("x"));
        form.Button2Click();
        const QString withoutRegion = form.TabStatistics->FitRefusalLabel->text();
        SelectLanguage(1);
        QVERIFY(setUp);
        QCOMPARE(shown, reason);
        QCOMPARE(centroid, Dash);
        QCOMPARE(chiSquare, Dash);
        QCOMPARE(withoutRegion, QString());
    }

    // A teacher's answer key from velorin-spectrum --analyze holds the tab's own figures: the same
    // file, opened into the analyzer and analysed by the tool, read side by side.
    void theBatchToolsAnalysisOfAFileIsWhatTheTabShows_data() {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("peak on a line, fitted") << 1960 << 2040;
        QTest::newRow("line alone, fit refused") << 2200 << 2300;
    }

    void theBatchToolsAnalysisOfAFileIsWhatTheTabShows() {
        QFETCH(int, low);
        QFETCH(int, high);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("key.spe"));
        {
            // An SPE file with its times; a made-up peak at 2000.4, s = 6, on a falling line.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QByteArray text = "$SPEC_ID:\r\nanswer key\r\n$MEAS_TIM:\r\n12.5 13.0\r\n$DATA:\r\n0 4095\r\n";
            for (int i = 0; i < 4096; ++i)
                text += QByteArray::number(std::lround(300.0 - 0.05 * i +
                                                       900.0 * std::exp(-(i - 2000.4) * (i - 2000.4) / 72.0) +
                                                       9.0 * std::sin(i))) +
                        "\r\n";
            file.write(text);
        }
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        QString reason;
        const std::optional<LoadedSpectrum> loaded = ReadSpectrumFile(path, &reason);
        QVERIFY2(loaded, qPrintable(reason));
        LoadSpectrumIntoWindow(form, loaded->Counts, *loaded->LiveSeconds, *loaded->RealSeconds,
                               loaded->StartTime, QFileInfo(path).fileName());
        AcceptRegion(form, low, high);

        const AnalysisResult analysis = AnalyzeSpectrumFile(path.toStdString(), low, high);
        QVERIFY2(analysis.Row, analysis.Error.c_str());
        const QStringList header = QString::fromLatin1(AnalysisHeader).split(u',');
        const QStringList row = QString::fromStdString(*analysis.Row).split(u',');
        QCOMPARE(row.size(), header.size());
        const auto field = [&](const char* name) { return row[header.indexOf(QLatin1String(name))]; };
        const auto figure = [&](const char* value, const char* sigma) {
            return field(value).isEmpty()
                       ? Dash
                       : FormatWithUncertainty(field(value).toDouble(), field(sigma).toDouble());
        };
        const StatisticsTab& tab = *form.TabStatistics;
        QCOMPARE(tab.GrossEdit->text(), field("gross"));
        QCOMPARE(tab.NetSigmaEdit->text(), figure("net", "net_sigma"));
        QCOMPARE(tab.NetRateEdit->text(), figure("net_rate", "net_rate_sigma"));
        QCOMPARE(tab.CentroidEdit->text(), figure("centroid", "centroid_sigma"));
        QCOMPARE(tab.FitCentroidEdit->text(), figure("fit_centroid", "fit_centroid_sigma"));
        QCOMPARE(tab.FitFwhmEdit->text(), figure("fit_fwhm", "fit_fwhm_sigma"));
        QCOMPARE(tab.FitAreaEdit->text(), figure("fit_area", "fit_area_sigma"));
        QCOMPARE(tab.FitChiSquareEdit->text(),
                 field("fit") == u'1'
                     ? FormatChiSquareOverDegrees(field("fit_chi2").toDouble(), field("fit_ndf").toInt())
                     : Dash);
        // The tool's reason is the English table's text of the tab's.
        QCOMPARE(tab.FitRefusalLabel->toolTip(), field("fit_reason"));
        QCOMPARE(field("fit"), QString(low == 1960 ? "1" : "0"));
    }

    // A held Ctrl+Alt run moves a bound at every repeat: the region is fitted when the key is
    // released, not at each step, and a count that changes afterwards is fitted anew.
    void aKeyboardRunFitsTheRegionItSetOnRelease() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        // From column 100 the run selects channels 913 to 941; a peak at 927.0, s = 3, on 20.
        for (int i = 900; i <= 960; ++i)
            form.Model().Spectrum[static_cast<size_t>(i)] =
                static_cast<int32_t>(std::lround(20.0 + 800.0 * std::exp(-(i - 927.0) * (i - 927.0) / 18.0)));
        QTest::mouseClick(form.Image3, Qt::LeftButton, {}, QPoint(100, 100)); // the cursor at column 100
        const Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::AltModifier;
        for (int press = 0; press < 4; ++press)
            QTest::keyPress(&form, Qt::Key_Right, held);
        QVERIFY(form.Model().RegionValid && form.Model().RegionSelecting);
        QCOMPARE(form.TabStatistics->FitCentroidEdit->text(), Dash);
        QCOMPARE(form.Edit11->text(), QStringLiteral("941"));
        QTest::keyRelease(&form, Qt::Key_Right, held);
        const QString first = form.TabStatistics->FitCentroidEdit->text();
        QVERIFY2(first.startsWith(QStringLiteral("927.0")), qPrintable(first));

        for (int i = 913; i <= 941; ++i) // the peak moves by a channel
            form.Model().Spectrum[static_cast<size_t>(i)] =
                static_cast<int32_t>(std::lround(20.0 + 800.0 * std::exp(-(i - 928.0) * (i - 928.0) / 18.0)));
        form.UpdateCursorAndRegion();
        QVERIFY2(form.TabStatistics->FitCentroidEdit->text().startsWith(QStringLiteral("928.0")),
                 qPrintable(form.TabStatistics->FitCentroidEdit->text()));
    }

    void followsTheAcquisitionOnceASecondAndAfterClearAndStop() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        AcceptRegion(form, 880, 950); // the photopeak
        ScriptedPrompt prompt{PromptAnswer::Yes};
        bool refreshedWhileAcquiring = false, zeroAfterClear = false;
        int phase = 0;
        BetweenPasses between([&] {
            if (!AcquisitionRunning)
                return;
            if (phase == 0 && form.TabStatistics->TotalCountsEdit->text() != QStringLiteral("0")) {
                // The timer brought the tab up to date while the loop runs.
                refreshedWhileAcquiring = form.TabStatistics->LiveTimeEdit->text() != QStringLiteral("0.00");
                form.BitBtn1->click();
                zeroAfterClear = form.TabStatistics->TotalCountsEdit->text() == QStringLiteral("0") &&
                                 form.TabStatistics->LiveTimeEdit->text() == QStringLiteral("0.00");
                phase = 1;
            } else if (phase == 1 && form.Model().Times.PassCount() >= 25) {
                form.Button1Click(); // Stop
            }
        });
        form.Button1Click(); // Start; returns after the Stop
        QVERIFY(!between.LimitReached);
        QVERIFY(refreshedWhileAcquiring);
        QVERIFY(zeroAfterClear);
        // After the Stop the tab shows the final counts and times.
        const int64_t total =
            std::accumulate(form.Model().Spectrum.begin(), form.Model().Spectrum.begin() + 4096, int64_t{0});
        QCOMPARE(form.TabStatistics->TotalCountsEdit->text(), QString::number(total));
        QCOMPARE(form.TabStatistics->LiveTimeEdit->text(),
                 QString::asprintf("%.2f", form.Model().Times.PassCount() * 0.02));
        QCOMPARE(form.TabStatistics->RealTimeEdit->text(),
                 QString::asprintf("%.2f", form.Model().Times.RealSeconds(std::chrono::steady_clock::now())));
        QVERIFY(form.TabStatistics->NetSigmaEdit->text().contains(QStringLiteral(" \u00B1 ")));
        QVERIFY(!form.TabStatistics->StatisticsTimer->isActive());
    }
};

QTEST_MAIN(StatisticsTabTest)
#include "StatisticsTabTest.moc"
