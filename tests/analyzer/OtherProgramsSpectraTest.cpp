// Other programs' spectrum files (tests/spectrumfile/fixtures) through the analyzer's "Open
// spectrum…" and "Compare with a spectrum…": what each opens or compares as, channel by channel,
// with its times; 8192 and 16384 channels combined into 4096 with the statistics tab saying so;
// and the refusals as they read in both languages.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTest>

#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/analyzer/SpectraFolder.h"
#include "tests/spectrumfile/FixturePattern.h"
#include "tests/support/FileDialogChoice.h"
#include "tests/support/ModalDialogGuard.h"
#include "tests/support/ScriptedPrompt.h"

namespace {

using Clock = std::chrono::steady_clock;

// The fixture's counts as Open holds them: `combined` neighbouring channels added into each of 4096.
SpectrumCounters CombinedFixture(int channels, int seed, int combined) {
    SpectrumCounters expected{};
    const std::vector<uint64_t> counts = FixtureCounts(channels, seed);
    for (int c = 0; c < 4096 * combined; ++c)
        expected[static_cast<std::size_t>(c / combined)] +=
            static_cast<int32_t>(counts[static_cast<std::size_t>(c)]);
    return expected;
}

} // namespace

class OtherProgramsSpectraTest : public QObject {
    Q_OBJECT

    ModalDialogGuard Guard;
    SpectraFolder Folder;

    QString InSpectra(const QString& name) const { return Folder.PathOf(name); }

    // The fixture copied into the Spectra folder, where the dialogs look.
    QString Fixture(const QString& name) const {
        const QString path = InSpectra(name);
        return QFile::copy(QStringLiteral(VELORIN_FIXTURE_DIR "/") + name, path) ? path : QString();
    }

    // A window with a known spectrum of 0.1 s live time, drawn.
    static void PrepareWindow(TForm2& form) {
        QVERIFY(ShowAndSetUp(form));
        GiveKnownSpectrum(form);
        form.RedrawAfterClear();
    }

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }

    void init() {
        SelectLanguage(1);
        QVERIFY(Folder.Make());
        AcquisitionRunning = false;
    }

    void cleanup() {
        Folder.Drop();
        SelectLanguage(1);
    }

    void filesOfOtherProgramsOpen_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("channels"); // the file's
        QTest::addColumn<int>("seed");     // of its counts (FixturePattern.h)
        QTest::addColumn<int>("combined"); // neighbouring channels added into each of 4096
        QTest::addColumn<double>("live");
        QTest::addColumn<double>("real");
        QTest::newRow("Canberra CNF, 16384 channels")
            << "genie-16384.cnf" << 16384 << 6 << 4 << 1795.5 << 1800.0;
        QTest::newRow("MAESTRO SPE, 8192 channels")
            << "maestro-8192.spe" << 8192 << 7 << 2 << 1000.0 << 1032.0;
        QTest::newRow("Canberra CNF, 4096 channels")
            << "genie-4096.cnf" << 4096 << 5 << 1 << 3600.25 << 3612.5;
        QTest::newRow("ORTEC CHN, 4096 channels") << "digibase-4096.chn" << 4096 << 2 << 1 << 280.0 << 300.0;
        QTest::newRow("the batch tool's table, 4097 rows")
            << "table-4097.csv" << 4096 << 18 << 1 << 0.0 << 0.0;
    }

    // Open: every channel of the file (combined where it has a multiple of 4096), its times, its
    // name on the statistics tab, and beside it the combination in the chosen language.
    void filesOfOtherProgramsOpen() {
        QFETCH(QString, file);
        QFETCH(int, channels);
        QFETCH(int, seed);
        QFETCH(int, combined);
        QFETCH(double, live);
        QFETCH(double, real);
        TForm2 form;
        PrepareWindow(form);
        const QString path = Fixture(file);
        QVERIFY(!path.isEmpty());
        ScriptedPrompt prompt{PromptAnswer::Yes}; // replaces the known spectrum
        ChooseInFileDialog(path);
        form.OpenSpectrumItem->trigger();
        QCOMPARE(form.Model().SpectrumFileName, file);
        QVERIFY(form.Model().Spectrum == CombinedFixture(channels, seed, combined));
        QCOMPARE(form.Model().Times.LiveSeconds(), live);
        QCOMPARE(form.Model().Times.RealSeconds(Clock::now()), real);
        const QString label = form.TabStatistics->SpectrumFileLabel->toolTip();
        const QString note =
            QStringLiteral("the file's %1 channels were combined into 4096, each %2 neighbouring "
                           "channels added")
                .arg(channels)
                .arg(combined);
        QCOMPARE(label.contains(note), combined > 1);
        if (combined > 1) {
            SelectLanguage(0);
            form.TabStatistics->ShowSpectrumFileName();
            QVERIFY2(form.TabStatistics->SpectrumFileLabel->toolTip().contains(
                         QStringLiteral("a fájl %1 csatornáját 4096 csatornába vontuk össze, %2 szomszédos "
                                        "csatornát adva össze mindegyikbe")
                             .arg(channels)
                             .arg(combined)),
                     qPrintable(form.TabStatistics->SpectrumFileLabel->toolTip()));
        }
    }

    void filesOfOtherProgramsCompare_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("seed");
        QTest::addColumn<double>("live");  // 0: the file has none
        QTest::addColumn<double>("added"); // to each count of the pattern: 0.5 in a real SPC
        QTest::newRow("ORTEC CHN, 1024 channels") << "maestro-1024.chn" << 1024 << 1 << 1000.0 << 0.0;
        QTest::newRow("ORTEC integer SPC") << "gammavision-2048.spc" << 2048 << 3 << 598.25 << 0.0;
        QTest::newRow("ORTEC real SPC, counts not whole") << "real-1024.spc" << 1024 << 4 << 119.5 << 0.5;
        QTest::newRow("N42.42-2006") << "n42-2006-handheld.n42" << 1024 << 25 << 295.5 << 0.0;
        QTest::newRow("SPE with CR line ends") << "kromek-cr.spe" << 2048 << 10 << 60.0 << 0.0;
        QTest::newRow("InterSpec SPE") << "interspec.spe" << 1024 << 9 << 299.5 << 0.0;
        QTest::newRow("CSV of energy and counts") << "interspec-energy.csv" << 1024 << 12 << 0.0 << 0.0;
        QTest::newRow("CSV of channel, energy and counts")
            << "channel-energy-counts.csv" << 512 << 13 << 0.0 << 0.0;
        QTest::newRow("Hungarian Excel CSV, cp1250") << "excel-hu-cp1250.csv" << 256 << 14 << 0.0 << 0.0;
        QTest::newRow("Hungarian Excel CSV, UTF-8") << "excel-hu-utf8-bom.csv" << 256 << 15 << 0.0 << 0.0;
    }

    // Compare: the file's own channels, unscaled in the overlay, scaled by the live times where
    // both have one and to equal counts where the file has none; the analyzer's spectrum untouched.
    void filesOfOtherProgramsCompare() {
        QFETCH(QString, file);
        QFETCH(int, channels);
        QFETCH(int, seed);
        QFETCH(double, live);
        QFETCH(double, added);
        TForm2 form;
        PrepareWindow(form);
        const SpectrumCounters before = form.Model().Spectrum;
        const QString path = Fixture(file);
        QVERIFY(!path.isEmpty());
        ScriptedPrompt prompt;
        ChooseInFileDialog(path);
        form.CompareItem->trigger();
        QVERIFY(form.Model().Comparison.Shown());
        QCOMPARE(form.Model().Comparison.FileName(), file);
        std::vector<double> expected;
        for (uint64_t count : FixtureCounts(channels, seed))
            expected.push_back(static_cast<double>(count) + added);
        QVERIFY(form.Model().Comparison.ShownCounts() == expected);
        QVERIFY(form.Model().Spectrum == before);
        const ComparisonFactor factor = form.Model().Comparison.Factor();
        if (live > 0.0) {
            QCOMPARE(factor.How, ComparisonScaling::LiveTime);
            QCOMPARE(factor.Factor, form.Model().Times.LiveSeconds() / live);
        } else {
            QCOMPARE(factor.How, ComparisonScaling::EqualCounts);
        }
    }

    void refusalsReadInBothLanguages_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content"); // empty: the fixture of that name
        QTest::addColumn<bool>("compare");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text"); // %1: the file's path
        QTest::newRow("Open: a CHN file of 1024 channels")
            << "maestro-1024.chn" << QByteArray() << false << 1
            << "maestro-1024.chn: ORTEC CHN file of 1024 channels; Open takes 4096 channels or a multiple of "
               "4096: use Compare with a spectrum… to show it";
        QTest::newRow("Open: a CHN file of 1024 channels, Hungarian")
            << "maestro-1024.chn" << QByteArray() << false << 0
            << "maestro-1024.chn: ORTEC CHN fájl, 1024 csatornával; megnyitni 4096 csatornás spektrumot vagy "
               "4096 valamely többszörösének megfelelő csatornaszámút lehet: az „Összehasonlítás "
               "spektrummal…” megmutatja";
        QTest::newRow("Compare: 32 channels, Hungarian")
            << "tiny.csv" << QByteArray("5\n").repeated(32) << true << 0
            << "tiny.csv: CSV fájl, 32 csatornával; összehasonlítani 64–65536 csatornás spektrumot lehet";
        QTest::newRow("Open: text without counts, Hungarian")
            << "notes.csv" << QByteArray("dear diary\n") << false << 0
            << "„%1”: egyetlen beütésszámot sem tartalmaz";
        QTest::newRow("Compare: bytes of no layout, Hungarian")
            << "photo.spe" << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16) << true << 0
            << "„%1”: ez nem spektrumfájl: sem N42, IAEA SPE, CSV vagy szöveg, sem ORTEC CHN vagy SPC, sem "
               "Canberra CNF";
        QTest::newRow("Open: a real SPC, Hungarian")
            << "real-1024.spc" << QByteArray() << false << 0
            << "real-1024.spc: ORTEC SPC fájl, amelynek beütésszámai nem egész számok; megnyitni csak egész "
               "beütésszámokat lehet: az „Összehasonlítás spektrummal…” megmutatja";
        QTest::newRow("Open: a real SPC") << "real-1024.spc" << QByteArray() << false << 1
                                          << "real-1024.spc: ORTEC SPC file whose counts are not whole "
                                             "numbers; Open takes whole counts only: "
                                             "use Compare with a spectrum… to show it";
    }

    // Each refusal as the error message reads in full, in the chosen language; nothing taken.
    void refusalsReadInBothLanguages() {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, compare);
        QFETCH(int, language);
        QFETCH(QString, text);
        TForm2 form;
        PrepareWindow(form);
        const SpectrumCounters before = form.Model().Spectrum;
        QString path = InSpectra(file);
        if (content.isEmpty()) {
            path = Fixture(file);
        } else {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
        }
        QVERIFY(!path.isEmpty());
        SelectLanguage(language);
        ScriptedPrompt prompt;
        ChooseInFileDialog(path);
        (compare ? form.CompareItem : form.OpenSpectrumItem)->trigger();
        QCOMPARE(prompt.Asked().size(), size_t{1});
        QCOMPARE(prompt.Asked()[0].Title, LangStr(TextId::ErrorTitle));
        QCOMPARE(prompt.Asked()[0].Text, text.contains(QStringLiteral("%1")) ? text.arg(path) : text);
        QVERIFY(form.Model().Spectrum == before);
        QVERIFY(!form.Model().Comparison.Shown());
    }
};

QTEST_MAIN(OtherProgramsSpectraTest)
#include "OtherProgramsSpectraTest.moc"
