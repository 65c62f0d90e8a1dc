// The program's start-up order, the language dialog's refusal and the process-wide values the
// start-up sets.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "analyzer/Detektor.h"
#include "analyzer/PictureExport.h"
#include "analyzer/StatisticsTab.h"
#include "bench/BenchShape.h"
#include "bench/DetPar.h"
#include "bench/Main.h"
#include "bench/Startup.h"
#include "engine/EngineLifecycle.h"
#include "localization/Language.h"
#include "localization/LanguageDlg.h"
#include "reference/About.h"
#include "reference/Generg.h"
#include "reference/Sugo.h"
#include "tests/bench/BenchFixture.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

// Which references exist at a given step, in start-up order.
QString ExistingWindows() {
    QStringList names;
    if (Form1)
        names << "Form1";
    if (LanguageDlg)
        names << "LanguageDlg";
    if (GamEnergy)
        names << "GamEnergy";
    if (Form3)
        names << "Form3";
    if (AboutBox)
        names << "AboutBox";
    if (Form2)
        names << "Form2";
    if (DetParam)
        names << "DetParam";
    return names.join(' ');
}

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

    // A failing check while a modal window is open closes it, instead of hanging the program.
    ModalDialogGuard Guard;

private slots:
    void cleanup() { ShutdownVelorin(); }

    void startupOrderWithEnglish();
    void decliningLanguageEndsProgram_data();
    void decliningLanguageEndsProgram();
    void programDirEndsWithOneSeparator_data();
    void programDirEndsWithOneSeparator();
    void startInAFreshlyActivatedAnalyzerKeepsAuto_data();
    void startInAFreshlyActivatedAnalyzerKeepsAuto();
    void theCommandLinesOneArgumentIsTheSpectrumFile();
    void aSpectrumFileNamedOnTheCommandLineOpensAsOpenWould_data();
    void aSpectrumFileNamedOnTheCommandLineOpensAsOpenWould();
};

void StartupTest::startupOrderWithEnglish() {
    PictureCounter = 7; // a picture number of an earlier run must not carry over
    PixelsPerCm = 0.0;
    QStringList steps;
    QStringList windowsAtStep;
    bool analyzerShownWhenCreated = false;
    double scaleBeforeFirstWindow = 0.0;
    WhenModal([](QDialog* dialog) {
        auto* language = qobject_cast<TLanguageDlg*>(dialog);
        if (!language)
            return;
        language->ComboBox1->setCurrentIndex(1);
        language->BitBtn1->click();
    });
    const StartupResult result = StartVelorin([&](const QString& step) {
        steps << step;
        windowsAtStep << ExistingWindows();
        if (step == "EngineStartup")
            scaleBeforeFirstWindow = PixelsPerCm;
        if (step == "Form2")
            analyzerShownWhenCreated = Form2->isVisible();
    });

    QCOMPARE(result, StartupResult::Running);
    QCOMPARE(steps, QStringList({"EngineStartup", "ApplicationTitle", "Form1", "LanguageDlg", "GamEnergy",
                                 "Form3", "AboutBox", "Form2", "DetParam", "BenchLink", "ShowForm1"}));
    // No window exists before the engine has started; each appears at its own step.
    QCOMPARE(windowsAtStep.at(0), QString());
    QCOMPARE(windowsAtStep.at(2), QStringLiteral("Form1"));
    QCOMPARE(windowsAtStep.at(8),
             QStringLiteral("Form1 LanguageDlg GamEnergy Form3 AboutBox Form2 DetParam"));
    QCOMPARE(scaleBeforeFirstWindow, 10.0);
    QVERIFY(analyzerShownWhenCreated);
    QCOMPARE(QCoreApplication::applicationName(), ApplicationTitle);
    QCOMPARE(LanguageIndex, 1);
    QCOMPARE(PictureCounter, 0);

    // The event loop: the bench's first activation, then its set-up after the analyzer's.
    QTRY_COMPARE(Form1->windowTitle(), QStringLiteral("Velorin 2020    (user)"));
    QTRY_VERIFY(Form1->Panel1->isVisible());
    QVERIFY(!Form2->isVisible());
    QCOMPARE(Form1->Shape4->geometry(), QRect(85, 114, 60, 60));
    QCOMPARE(Form1->Label3->text(), QStringLiteral("Distance of detector from the source: 26 cm"));
    QCOMPARE(Form1->Label1->text(), QStringLiteral("DETECTOR"));
    QVERIFY(DetParam->RadioButton1->isChecked());

    // The analyzer reaches the bench drawing through the link.
    Form2->Model().Geometry.Radius = 2.0;
    Form2->SyncBenchDetector();
    QCOMPARE(Form1->Shape4->height(), 40);

    ShutdownVelorin();
    QCOMPARE(ExistingWindows(), QString());
}

void StartupTest::decliningLanguageEndsProgram_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "cancel";
    QTest::newRow("Esc key") << "escape";
    QTest::newRow("closed") << "close";
}

void StartupTest::decliningLanguageEndsProgram() {
    QFETCH(QString, how);
    QStringList steps;
    WhenModal([how](QDialog* dialog) {
        auto* language = qobject_cast<TLanguageDlg*>(dialog);
        if (!language)
            return;
        if (how == "cancel")
            language->BitBtn2->click();
        else if (how == "escape")
            QTest::keyClick(language, Qt::Key_Escape);
        else
            language->close();
    });
    const StartupResult result = StartVelorin([&](const QString& step) { steps << step; });

    QCOMPARE(result, StartupResult::LanguageDeclined);
    QCOMPARE(steps, QStringList({"EngineStartup", "ApplicationTitle", "Form1", "LanguageDlg"}));
    QCOMPARE(ExistingWindows(), QStringLiteral("Form1 LanguageDlg"));
    QVERIFY(!Form1->isVisible());
    QVERIFY(!Form1->Panel1->isVisible());

    ShutdownVelorin();
    QCOMPARE(ExistingWindows(), QString());
}

void StartupTest::programDirEndsWithOneSeparator_data() {
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ordinary folder") << "/opt/velorin"
                                     << "/opt/velorin/";
    QTest::newRow("root folder") << "/"
                                 << "/";
    QTest::newRow("already ending with separator") << "/usr/bin/"
                                                   << "/usr/bin/";
}

void StartupTest::programDirEndsWithOneSeparator() {
    QFETCH(QString, directory);
    QFETCH(QString, expected);
    // On Windows in its own writing: '\' throughout.
    QCOMPARE(DirectoryWithSeparator(directory), QDir::toNativeSeparators(expected));

    // The bench's creation takes it from the running executable.
    SelectLanguage(1);
    TForm1 bench;
    const QString programDir = QString::fromStdString(ProgramDir);
    QCOMPARE(programDir,
             QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator());
    QVERIFY(!programDir.endsWith(QString(2, QDir::separator())));
}

void StartupTest::startInAFreshlyActivatedAnalyzerKeepsAuto_data() {
    QTest::addColumn<bool>("activatedWhileHidden");
    QTest::newRow("as on Linux") << false;
    // Windows hands the activation to the analyzer after the bench's set-up has hidden it.
    QTest::newRow("activated while hidden, as on Windows") << true;
}

// A user's first click on Start, in an analyzer just switched on and activated, starts the
// acquisition and leaves the automatic full scale on: the click takes the focus from wherever the
// window's activation put it, which must not be the full-scale box, whose leaving counts as a
// typed full scale.
void StartupTest::startInAFreshlyActivatedAnalyzerKeepsAuto() {
    QFETCH(bool, activatedWhileHidden);
    WhenModal([](QDialog* dialog) {
        if (auto* language = qobject_cast<TLanguageDlg*>(dialog)) {
            language->ComboBox1->setCurrentIndex(1);
            language->BitBtn1->click();
        }
    });
    QCOMPARE(StartVelorin(), StartupResult::Running);
    QTRY_VERIFY(Form1->Panel1->isVisible()); // the bench's set-up has hidden the analyzer
    QVERIFY(!Form2->isVisible());
    if (activatedWhileHidden)
        QApplication::setActiveWindow(Form2);
    Form1->Button1->click(); // switch on
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QVERIFY(Form2->CheckBox1->isChecked());
    QVERIFY(QApplication::focusWidget() != static_cast<QWidget*>(Form2->Edit1));

    bool acquired = false;
    QTimer::singleShot(0, Form2, [&acquired] {
        acquired = AcquisitionRunning;
        if (AcquisitionRunning)
            Form2->Button1Click(); // Stop
    });
    QTest::mouseClick(Form2->Button1, Qt::LeftButton); // Start; returns when stopped
    QVERIFY(acquired);
    QVERIFY(Form2->CheckBox1->isChecked());
    QCOMPARE(Form2->Button1->text(), QStringLiteral("Start"));
    ShutdownVelorin();
}

void StartupTest::theCommandLinesOneArgumentIsTheSpectrumFile() {
    QCOMPARE(SpectrumFileArgument({"velorin"}), QString());
    QCOMPARE(SpectrumFileArgument({"velorin", "/home/anna/1.n42"}), QStringLiteral("/home/anna/1.n42"));
    QCOMPARE(SpectrumFileArgument({"velorin", "a b.spe", "ignored"}), QStringLiteral("a b.spe"));
}

void StartupTest::aSpectrumFileNamedOnTheCommandLineOpensAsOpenWould_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // empty: no such file
    QTest::addColumn<int>("countAt100");     // what the analyzer holds afterwards in channel 100
    QTest::addColumn<QString>("message");    // what Open's messages say about it; empty: nothing
    QByteArray csv = "channel,counts\n";
    for (int channel = 0; channel < 4096; ++channel)
        csv += QByteArray::number(channel) + ',' + QByteArray::number(channel == 100 ? 40 : 0) + '\n';
    QByteArray narrow = "channel,counts\n";
    for (int channel = 0; channel < 512; ++channel)
        narrow += QByteArray::number(channel) + ",3\n";
    QTest::newRow("a spectrum") << "known.csv" << csv << 40 << QString();
    QTest::newRow("a file that is no spectrum")
        << "notes.txt" << QByteArray("Measure the unknown source at 5 cm.\n") << 0 << "notes.txt";
    QTest::newRow("no such file") << "missing.n42" << QByteArray() << 0 << "missing.n42";
    QTest::newRow("a spectrum Open does not take")
        << "narrow.csv" << narrow << 0
        << "narrow.csv: CSV file of 512 channels; Open takes 4096 channels or a multiple of 4096";
}

// The program's one argument is a spectrum file (a file association passes it): once the language
// is chosen and the bench is set up, the detector is switched on and the file goes into the
// analyzer through Open's own checks, and its refusals are Open's messages.
void StartupTest::aSpectrumFileNamedOnTheCommandLineOpensAsOpenWould() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, countAt100);
    QFETCH(QString, message);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    ScriptedPrompt prompt;
    WhenModal([](QDialog* dialog) {
        if (auto* language = qobject_cast<TLanguageDlg*>(dialog)) {
            language->ComboBox1->setCurrentIndex(1);
            language->BitBtn1->click();
        }
    });
    QCOMPARE(StartVelorin({}, path), StartupResult::Running);
    QTRY_VERIFY(Form1->Panel1->isVisible()); // the bench's set-up has run
    QVERIFY(Form2->isVisible());             // the detector is on
    QVERIFY(Form1->Button2->isVisible());
    QCOMPARE(Form2->Model().Spectrum[100], countAt100);
    if (message.isEmpty()) {
        QCOMPARE(prompt.Asked().size(), size_t{0});
        QCOMPARE(Form2->Model().SpectrumFileName, name);
        QCOMPARE(Form2->TabStatistics->SpectrumFileLabel->toolTip(), "Spectrum file: " + name);
    } else {
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Title, QStringLiteral("*** ERROR ! ***"));
        QVERIFY2(prompt.Asked()[0].Text.contains(message), qPrintable(prompt.Asked()[0].Text));
        QCOMPARE(prompt.Asked()[0].Parent, static_cast<QWidget*>(Form2));
        QCOMPARE(Form2->Model().SpectrumFileName, QString());
    }
    ShutdownVelorin();
}

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
