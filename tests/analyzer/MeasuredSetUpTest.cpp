// A saved spectrum describes the set-up its measurement started with, and says what changed of it
// since: the record the N42 and SPE writers take, after passes measured on one bench and a change
// of source, distance, crystal size, detector type or physics model before the save, in both
// languages.
#include <QTest>

#include <functional>

#include "analyzer/SpectrumExport.h"
#include "engine/DetectorType.h"
#include "spectrumfile/N42Writer.h"
#include "spectrumfile/SpeWriter.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
using Change = std::function<void(TForm2&)>;

// A 3 in × 3 in scintillator 10 cm from the sources, Cs-137 in front of the shield.
void SetBench(TForm2& form) {
    PlaceSource(Cs137Source);
    form.Model().Geometry.Radius = 3.81;
    form.Model().Geometry.HalfLength = 3.81;
    form.Model().Geometry.CentreZ = 10.0 + 3.81;
    form.Model().ResolutionCoefficient = ResolutionCoefficientOf(DetectorType::Scintillator);
}

// The detector's remark of that bench with its front face `frontFace` cm from the sources.
QString DetectorRemarkAt(const QString& frontFace) {
    return LangStr(TextId::DetectorRemark)
        .arg(LangStr(TextId::Scintillator), QStringLiteral("7.62"), QStringLiteral("7.62"), frontFace);
}

} // namespace

class MeasuredSetUpTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }
    void cleanup() {
        SelectLanguage(1);
        PlaceSource(-1);
    }

    void theFileDescribesTheStartAndWhatChanged_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<Change>("change");  // between the first pass and the save
        QTest::addColumn<bool>("again");     // a pass measured after the change, then it is undone
        QTest::addColumn<QString>("remark"); // the last remark; empty: none about a change
        const Change nothing = [](TForm2&) {};
        const Change source = [](TForm2&) { PlaceSource(Co60Source); };
        const Change distance = [](TForm2& form) { form.Model().Geometry.CentreZ += 20.0; };
        const Change size = [](TForm2& form) { form.Model().Geometry.Radius = 2.54; };
        const Change type = [](TForm2& form) {
            form.Model().ResolutionCoefficient = ResolutionCoefficientOf(DetectorType::Semiconductor);
        };
        const Change physics = [](TForm2& form) { form.ChoosePhysics(PhysicsModel::Realistic); };
        const Change sizeAndType = [size, type](TForm2& form) {
            size(form);
            type(form);
        };
        QTest::newRow("nothing changed") << 1 << nothing << false << QString();
        QTest::newRow("the source") << 1 << source << false
                                    << "The set-up changed after the measurement started: the source";
        QTest::newRow("the distance")
            << 1 << distance << false << "The set-up changed after the measurement started: the distance";
        QTest::newRow("the size") << 1 << size << false
                                  << "The set-up changed after the measurement started: the detector's size";
        QTest::newRow("the type") << 1 << type << false
                                  << "The set-up changed after the measurement started: the detector's type";
        QTest::newRow("moved while measuring, then back")
            << 1 << distance << true << "The set-up changed after the measurement started: the distance";
        QTest::newRow("the physics model, measured so, Hungarian")
            << 0 << physics << true
            << "A mérés indítása után megváltozott a mérési elrendezés: a fizikai modell";
        QTest::newRow("size and type, Hungarian")
            << 0 << sizeAndType << false
            << "A mérés indítása után megváltozott a mérési elrendezés: a detektor mérete, a detektor típusa";
    }

    // Whatever changed, the detector, the distance and the source are those of the start.
    void theFileDescribesTheStartAndWhatChanged() {
        QFETCH(int, language);
        QFETCH(Change, change);
        QFETCH(bool, again);
        QFETCH(QString, remark);
        SelectLanguage(language);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        SetBench(form);
        form.Model().Clear();
        form.Model().RunPassHistories(); // the measurement's first pass: its set-up
        const std::function<void()> undo = [&form] { SetBench(form); };
        change(form);
        if (again) {
            form.Model().RunPassHistories(); // measured so, then put back before the save
            undo();
        }
        const SpectrumRecord record =
            AnalyzerSpectrumRecord(form.Model(), Clock::now(), QDateTime::currentDateTime());
        QCOMPARE(record.Detector, DetectorKind::SodiumIodide);
        QCOMPARE(record.DetectorDiameterCm, 7.62);
        QCOMPARE(record.DetectorLengthCm, 7.62);
        QCOMPARE(record.Title, QStringLiteral("Cs-137"));
        QCOMPARE(record.Remarks.value(0), DetectorRemarkAt(QStringLiteral("10")));
        QCOMPARE(record.Remarks.size(), remark.isEmpty() ? 2 : 3);
        if (remark.isEmpty())
            return;
        QCOMPARE(record.Remarks.last(), remark);
        // Both writers carry it among their remarks.
        QVERIFY(QString::fromUtf8(WriteN42(record, StampNow())).contains("<Remark>" + remark + "</Remark>"));
        QVERIFY(QString::fromUtf8(WriteSpe(record)).contains(remark));
    }

    // Clear forgets the set-up: the next measurement's first pass is the new start.
    void clearStartsANewSetUp() {
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        SetBench(form);
        form.Model().Clear();
        form.Model().RunPassHistories();
        form.Model().Geometry.CentreZ += 20.0;
        form.Model().Clear();
        form.Model().RunPassHistories();
        const SpectrumRecord record =
            AnalyzerSpectrumRecord(form.Model(), Clock::now(), QDateTime::currentDateTime());
        QCOMPARE(record.Remarks.size(), 2);
        QCOMPARE(record.Remarks[0], DetectorRemarkAt(QStringLiteral("30")));
    }
};

QTEST_MAIN(MeasuredSetUpTest)
#include "MeasuredSetUpTest.moc"
