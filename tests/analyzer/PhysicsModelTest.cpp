// The analyzer measures with the physics model the bench chose and names the realistic one where
// the spectrum is described: its passes run that model's histories, the saved files' remarks, the
// picture's comment and the statistics tab say so in the chosen language, in the batch tool's
// words in English, and an opened file's remark brings it back.
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <numeric>

#include "analyzer/PhysicsRemark.h"
#include "analyzer/PictureComment.h"
#include "analyzer/SpectrumExport.h"
#include "engine/RealisticHistory.h"
#include "spectrumfile/N42Writer.h"
#include "spectrumfile/SpeWriter.h"
#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumfile/SpectrumFormat.h"
#include "spectrumtool/SpectrumOutput.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/support/ScriptedPrompt.h"

Q_DECLARE_METATYPE(PhysicsModel)

namespace {

using Clock = std::chrono::steady_clock;

const QString BatchRemark =
    QString::fromLatin1(RealisticPhysicsRemark.data(), static_cast<qsizetype>(RealisticPhysicsRemark.size()));

// An analyzer without a window that runs one model's histories directly, for comparison.
struct BareAnalyzer : AnalyzerState {
    void MarkChannel(int32_t) override {}
    void ReportSourceTooClose() override {}
};

// The spectrum of one pass (TotalActivity + 1 histories) of `model` on the bench of `like`,
// from `seed`, run without the analyzer.
SpectrumCounters DirectPass(const AnalyzerState& like, PhysicsModel model, uint64_t seed) {
    BareAnalyzer analyzer;
    analyzer.Geometry = like.Geometry;
    analyzer.ResolutionCoefficient = like.ResolutionCoefficient;
    analyzer.ChannelOffset = like.ChannelOffset;
    analyzer.ChannelGain = like.ChannelGain;
    analyzer.Spectrum.fill(0);
    SeedRandom(seed);
    for (int32_t history = 0; history <= TotalActivity; ++history) {
        if (model == PhysicsModel::Realistic)
            TrackRealisticDecay(analyzer);
        else
            TrackPhoton(analyzer);
    }
    return analyzer.Spectrum;
}

int64_t Total(const SpectrumCounters& spectrum) {
    return std::accumulate(spectrum.begin(), spectrum.end(), int64_t{0});
}

// A fixed stamp, so that two writes of one record are the same bytes.
SpectrumFileStamp FixedStamp() {
    return SpectrumFileStamp{QDateTime(QDate(2026, 12, 16), QTime(11, 0, 0)),
                             QUuid(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")),
                             QStringLiteral("test")};
}

} // namespace

class PhysicsModelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }
    void cleanup() {
        AcquisitionRunning = false;
        SelectLanguage(1);
        PlaceSource(-1);
    }

    void aPassRunsTheChosenModelsHistories_data() {
        QTest::addColumn<PhysicsModel>("model");
        QTest::newRow("specified") << PhysicsModel::Specified;
        QTest::newRow("realistic") << PhysicsModel::Realistic;
    }

    // One seeded pass of the window is, count for count, one pass of that model's own history,
    // and the measurement's set-up records the model.
    void aPassRunsTheChosenModelsHistories() {
        QFETCH(PhysicsModel, model);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        form.Model().Geometry.CentreZ = 2.0 + form.Model().Geometry.HalfLength; // many counts a pass
        form.ChoosePhysics(model);
        form.BitBtn1Click(nullptr);
        SeedRandom(2807);
        AcquisitionRunning = true;
        form.Model().RunPassHistories();
        AcquisitionRunning = false;

        const SpectrumCounters chosen = DirectPass(form.Model(), model, 2807);
        const PhysicsModel other =
            model == PhysicsModel::Realistic ? PhysicsModel::Specified : PhysicsModel::Realistic;
        const SpectrumCounters otherModel = DirectPass(form.Model(), other, 2807);
        QVERIFY(Total(chosen) > 100);
        QVERIFY(form.Model().Spectrum == chosen);
        QVERIFY(form.Model().Spectrum != otherModel);
        QCOMPARE(form.Model().SetUp.AtStart().Physics, model);
        QCOMPARE(form.Model().SpectrumPhysics(), model);
    }

    // The model cannot change under a run: the spectrum would be of neither.
    void noChangeWhileAcquiring() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        AcquisitionRunning = true;
        form.ChoosePhysics(PhysicsModel::Realistic);
        AcquisitionRunning = false;
        QCOMPARE(form.Model().Physics, PhysicsModel::Specified);
    }

    void theSpectrumsDescriptionsNameTheRealisticModel_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<PhysicsModel>("model");
        QTest::addColumn<QString>("named"); // the remark and the tab's line; empty: none
        QTest::newRow("specified, English") << 1 << PhysicsModel::Specified << QString();
        QTest::newRow("specified, Hungarian") << 0 << PhysicsModel::Specified << QString();
        QTest::newRow("realistic, English") << 1 << PhysicsModel::Realistic << BatchRemark;
        QTest::newRow("realistic, Hungarian")
            << 0 << PhysicsModel::Realistic << QStringLiteral("Fizika: valósághű (tanároknak)");
    }

    // The files' remarks (after the source, as the batch tool has it), the picture's comment and
    // the statistics tab; the specified model's are what they were without the realistic model.
    void theSpectrumsDescriptionsNameTheRealisticModel() {
        QFETCH(int, language);
        QFETCH(PhysicsModel, model);
        QFETCH(QString, named);
        SelectLanguage(language);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        PlaceSource(Cs137Source);
        form.ChoosePhysics(model);
        form.BitBtn1Click(nullptr);
        AcquisitionRunning = true;
        form.Model().RunPassHistories(); // the measurement's start, with its model
        AcquisitionRunning = false;
        form.TabStatistics->ShowFigures();

        const SpectrumRecord record =
            AnalyzerSpectrumRecord(form.Model(), Clock::now(), QDateTime::currentDateTime());
        const QStringList beforeRealisticModel{LangStr(TextId::DetectorRemark)
                                                   .arg(LangStr(TextId::Scintillator), QStringLiteral("6"),
                                                        QStringLiteral("6"), QStringLiteral("7")),
                                               LangStr(TextId::SourceRemark).arg(QStringLiteral("Cs-137"))};
        QStringList expected = beforeRealisticModel;
        if (!named.isEmpty())
            expected << named;
        QCOMPARE(record.Remarks, expected);
        const QString n42 = QString::fromUtf8(WriteN42(record, FixedStamp()));
        const QString spe = QString::fromUtf8(WriteSpe(record));
        const QString comment = AnalyzerPictureComment(form.Model(), Clock::now());
        const QLabel* line = form.TabStatistics->PhysicsLabel;
        const bool lineShown = !line->isHidden();
        const QString lineText = line->text();
        SelectLanguage(1);

        QCOMPARE(lineShown, !named.isEmpty());
        if (named.isEmpty()) {
            QVERIFY(!n42.contains(u"Physics") && !n42.contains(u"Fizika"));
            QVERIFY(!comment.contains(u"Physics") && !comment.contains(u"Fizika"));
            return;
        }
        QVERIFY(n42.contains("<Remark>" + named + "</Remark>"));
        QVERIFY(spe.contains(named));
        QVERIFY(comment.split(u'\n').contains(named));
        QCOMPARE(lineText, named);
    }

    void theModelOfAFilesRemarks_data() {
        QTest::addColumn<QStringList>("remarks");
        QTest::addColumn<PhysicsModel>("model");
        QTest::newRow("none") << QStringList{} << PhysicsModel::Specified;
        QTest::newRow("the batch tool's, among others")
            << QStringList{"Detector: Scintillator", BatchRemark, "Seed: 7"} << PhysicsModel::Realistic;
        QTest::newRow("Hungarian, padded")
            << QStringList{"  Fizika: valósághű (tanároknak) "} << PhysicsModel::Realistic;
        QTest::newRow("another program's remark")
            << QStringList{"Physics: realistic"} << PhysicsModel::Specified;
        QTest::newRow("the menu item's words")
            << QStringList{"Realistic physics (for teachers)"} << PhysicsModel::Specified;
    }

    void theModelOfAFilesRemarks() {
        QFETCH(QStringList, remarks);
        QFETCH(PhysicsModel, model);
        SelectLanguage(0); // either language's remark is known whichever is chosen
        const PhysicsModel read = PhysicsModelOfRemarks(remarks);
        SelectLanguage(1);
        QCOMPARE(read, model);
    }

    void anOpenedFileKeepsItsModel_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("batch"); // written by the batch tool, else by the analyzer in Hungarian
        QTest::newRow("batch tool's N42") << "n42" << true;
        QTest::newRow("batch tool's SPE") << "spe" << true;
        QTest::newRow("analyzer's Hungarian N42") << "n42" << false;
    }

    // Opened, a realistic file names its model on the tab and in a copy saved from it, while the
    // bench's model stays the specified one; Clear forgets it.
    void anOpenedFileKeepsItsModel() {
        QFETCH(QString, format);
        QFETCH(bool, batch);
        SpectrumRecord written;
        if (batch) {
            SpectrumOptions options;
            options.Physics = PhysicsModel::Realistic;
            options.Histories = 100;
            SpectrumTotals totals;
            totals.Histories = 100;
            totals.Counts[300] = 12;
            written = BatchSpectrumRecord(options, totals, QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));
        } else {
            SelectLanguage(0);
            TForm2 source;
            QVERIFY(ShowAndSetUp(source));
            GiveKnownSpectrum(source);
            source.ChoosePhysics(PhysicsModel::Realistic);
            written = AnalyzerSpectrumRecord(source.Model(), Clock::now(), QDateTime::currentDateTime());
            SelectLanguage(1);
        }
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath("realistic." + format);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const SpectrumFormat kind = format == "n42" ? SpectrumFormat::N42 : SpectrumFormat::Spe;
            file.write(WriteSpectrum(kind, written, FixedStamp()));
        }

        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        ScriptedPrompt prompt;
        form.OpenSpectrumFile(path);
        QCOMPARE(form.Model().SpectrumFileName, QFileInfo(path).fileName());
        QCOMPARE(form.Model().Physics, PhysicsModel::Specified);
        QCOMPARE(form.Model().SpectrumPhysics(), PhysicsModel::Realistic);
        QVERIFY(!form.TabStatistics->PhysicsLabel->isHidden());
        QCOMPARE(form.TabStatistics->PhysicsLabel->text(), BatchRemark);
        const SpectrumRecord copy =
            AnalyzerSpectrumRecord(form.Model(), Clock::now(), QDateTime::currentDateTime());
        QVERIFY(copy.Remarks.contains(BatchRemark));

        form.BitBtn1Click(nullptr);
        QCOMPARE(form.Model().SpectrumPhysics(), PhysicsModel::Specified);
        QVERIFY(form.TabStatistics->PhysicsLabel->isHidden());
    }
};

QTEST_MAIN(PhysicsModelTest)
#include "PhysicsModelTest.moc"
