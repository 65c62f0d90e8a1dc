// The saved picture of the analyzer carries a comment that names what it shows: the detector
// with its size, type and distance, the source, the preset, the live and real time, and the region
// with its net count. Read back from the file's COM marker by hand, in both languages.
#include <QFile>
#include <QtTest>

#include "analyzer/Detektor.h"
#include "tests/analyzer/AnalyzerWindowSupport.h"
#include "tests/picture/FreshProgramFolder.h"

namespace {

// The payload of every COM marker of a JPEG file, its headers walked by hand up to the scan.
QStringList CommentsOf(const QByteArray& jpeg) {
    QStringList comments;
    qsizetype at = 2; // after SOI
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF && uchar(jpeg[at + 1]) != 0xDA) {
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (uchar(jpeg[at + 1]) == 0xFE)
            comments << QString::fromUtf8(jpeg.mid(at + 4, length - 2));
        at += 2 + length;
    }
    return comments;
}

} // namespace

class PictureCommentTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { PrepareAnalyzerProcess(); }

    void thePictureNamesItsSetUp_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("region");
        QTest::addColumn<bool>("started"); // a Start with a live-time preset since the Clear
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("saved");
        // A flat region of 100 counts a channel over 990..1000 alone: net 100, and sigma^2 = the
        // nine inner channels' 900 plus (1 - 10/2)^2 (50 + 50) = 2500, the end channels' means
        // taken from their neighbours, two of them empty on each side: sigma 50.
        QTest::newRow("English, a region, a live-time preset")
            << 1 << true << true
            << QStringList{"Detector: Scintillator, diameter 6 cm, height 6 cm, front face 26 cm from the "
                           "source",
                           "Source: Cs-137", "Timing: 60 s of live time",
                           "Live time 0.10 s, real time 0.12 s",
                           "Region: channels 990 to 1000, net N ± σ = 100 ± 50"}
            << "1.jpg has been saved";
        QTest::newRow("Hungarian, no region, not started since the Clear")
            << 0 << false << false
            << QStringList{"Detektor: Szcintillátor, átmérő 6 cm, magasság 6 cm, homloklap 26 cm-re a "
                           "forrástól",
                           "Forrás: Cs-137", "Élő idő 0.10 s, valós idő 0.12 s", "Tartomány: nincs"}
            << "1.jpg kimentésre került";
    }

    void thePictureNamesItsSetUp() {
        QFETCH(int, language);
        QFETCH(bool, region);
        QFETCH(bool, started);
        QFETCH(QStringList, lines);
        QFETCH(QString, saved);
        FreshProgramFolder run;
        QVERIFY(run.IsValid());
        SelectLanguage(language);
        TForm2 form;
        QVERIFY(ShowAndSetUp(form));
        // The detector 26 cm from the source, as the bench places it at start-up.
        form.Model().Geometry.CentreZ = 26.0 + form.Model().Geometry.HalfLength;
        PlaceSource(Cs137Source);
        for (int channel = 990; channel <= 1000; ++channel)
            form.Model().Spectrum[static_cast<size_t>(channel)] = 100;
        using Clock = std::chrono::steady_clock;
        const Clock::time_point t0 = Clock::now();
        form.Model().Times.Clear(t0, QDateTime());
        form.Model().Times.BeginRun(t0, QDateTime::currentDateTime());
        for (int pass = 0; pass < 5; ++pass)
            form.Model().Times.CountPass();
        form.Model().Times.EndRun(t0 + std::chrono::milliseconds(120));
        if (started)
            form.Model().SpectrumPreset = AcquisitionPreset{60, PresetClock::Live};
        if (region)
            AcceptRegion(form, 990, 1000);

        form.Kpmentse1->trigger();
        QCOMPARE(run.Prompts.Asked().size(), size_t{1});
        QCOMPARE(run.Prompts.Asked()[0].Text, saved);
        QFile file(run.Pictures() + "/1.jpg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList comments = CommentsOf(file.readAll());
        QCOMPARE(comments.size(), 1);
        QCOMPARE(comments[0].split(u'\n'), lines);
        SelectLanguage(1);
    }
};

QTEST_MAIN(PictureCommentTest)
#include "PictureCommentTest.moc"
