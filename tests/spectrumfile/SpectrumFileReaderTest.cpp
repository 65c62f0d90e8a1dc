// The spectrum-file reader: the hand-written fixtures of each layout it takes (described in
// fixtures/README.md), each refusal, the files it must not open, and the golden files of the
// program's own writers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <functional>
#include <sys/stat.h>

#include "spectrumfile/SpectrumFileReadHook.h"
#include "spectrumfile/SpectrumFileReader.h"
#include "tests/spectrumfile/SpectrumFileFixture.h"
#include "tests/support/GTestQString.h"

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(VELORIN_FIXTURE_DIR "/") + QLatin1String(name);
}

QByteArray FixtureText(const char* name) {
    QFile file(Fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

LoadedSpectrum Read(const char* name) {
    QString reason;
    const std::optional<LoadedSpectrum> spectrum = ReadSpectrumFile(Fixture(name), &reason);
    EXPECT_TRUE(spectrum) << name << ": " << reason.toStdString();
    return spectrum.value_or(LoadedSpectrum{});
}

// ---- What other programs write ---------------------------------------------------------------

// Three measurements, a background first: the first foreground is taken and named; the counts are
// the standard's own example of CountedZeroes; the maker's extension, which holds a ChannelData
// and a LiveTimeDuration of its own, and the energy calibration leave no trace.
TEST(SpectrumFileReader, AnotherInstrumentsN42GivesItsFirstForegroundDecoded) {
    const LoadedSpectrum spectrum = Read("other-instrument.n42");
    EXPECT_EQ(spectrum.Layout, SpectrumFileLayout::N42);
    // "22 5 0 1 2 1 0 2 3 4 0 8 1" stands for these 18 channels in the schema's documentation.
    EXPECT_EQ(spectrum.Counts,
              (std::vector<uint64_t>{22, 5, 0, 2, 1, 0, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(spectrum.LiveSeconds, 118.25);
    EXPECT_EQ(spectrum.RealSeconds, 120.5); // PT2M0.5S
    EXPECT_EQ(spectrum.StartTime, QDateTime(QDate(2026, 12, 15), QTime(8, 10, 30, 250), QTimeZone(3600)));
    EXPECT_EQ(spectrum.Title, QStringLiteral("Cs-137 check source"));
    EXPECT_EQ(spectrum.Remarks, (QStringList{QStringLiteral("Field survey, school yard"),
                                             QStringLiteral("Second try"), QStringLiteral("Gain 1.00")}));
    EXPECT_EQ(spectrum.Choice, QStringLiteral("RadMeasurement \"M2\" (Foreground), 2 of 3"));
    EXPECT_EQ(spectrum.Detector, DetectorKind::SodiumIodide);
    EXPECT_EQ(spectrum.DetectorDiameterCm, 5.08);
    EXPECT_EQ(spectrum.DetectorLengthCm, 5.08);
}

// The only measurement is taken whatever its class, and without a word about a choice.
TEST(SpectrumFileReader, TheOnlyMeasurementIsTakenWhateverItsClass) {
    const LoadedSpectrum spectrum = Read("minimal.n42");
    EXPECT_EQ(spectrum.Counts, (std::vector<uint64_t>{0, 3, 17, 42, 17, 3, 0, 0}));
    EXPECT_EQ(spectrum.LiveSeconds, 3599.0);
    EXPECT_EQ(spectrum.RealSeconds, 3602.0); // PT1H0M2S
    EXPECT_TRUE(spectrum.Choice.isEmpty());
    EXPECT_EQ(spectrum.Detector, DetectorKind::Semiconductor); // HPGe
    EXPECT_TRUE(spectrum.Title.isEmpty());
}

// Calibration, regions, presets and the maker's information are read past; the counts stand
// four to a line between blanks, the times with extra blanks, the lines end in CR LF.
TEST(SpectrumFileReader, AnotherProgramsSpeGivesItsCountsAndTimes) {
    const LoadedSpectrum spectrum = Read("other-program.spe");
    EXPECT_EQ(spectrum.Layout, SpectrumFileLayout::Spe);
    std::vector<uint64_t> squares;
    for (uint64_t c = 0; c < 16; ++c)
        squares.push_back(c * c);
    EXPECT_EQ(spectrum.Counts, squares);
    EXPECT_EQ(spectrum.LiveSeconds, 600.0);
    EXPECT_EQ(spectrum.RealSeconds, 612.0);
    EXPECT_EQ(spectrum.StartTime, QDateTime(QDate(2026, 12, 15), QTime(9, 5, 0)));
    EXPECT_EQ(spectrum.Title, QStringLiteral("Co-60 with the school detector"));
    EXPECT_EQ(spectrum.Remarks, (QStringList{QStringLiteral("DET# 1"), QStringLiteral("DETDESC# NaI 2x2")}));
    EXPECT_FALSE(spectrum.Detector);
}

class CsvFixture : public testing::TestWithParam<const char*> {};

// One column or two, with or without a header: the same four counts, no times.
TEST_P(CsvFixture, GivesTheCountsWithoutTimes) {
    const LoadedSpectrum spectrum = Read(GetParam());
    EXPECT_EQ(spectrum.Layout, SpectrumFileLayout::Csv);
    EXPECT_EQ(spectrum.Counts, (std::vector<uint64_t>{5, 0, 12, 7}));
    EXPECT_FALSE(spectrum.LiveSeconds);
    EXPECT_FALSE(spectrum.RealSeconds);
    EXPECT_FALSE(spectrum.StartTime.isValid());
    EXPECT_TRUE(spectrum.TableColumns.empty());
}
INSTANTIATE_TEST_SUITE_P(Layouts, CsvFixture,
                         testing::Values("one-column.csv", "one-column-header.csv", "two-columns.csv",
                                         "two-columns-header.csv"));

TEST(SpectrumFileReader, TheBatchToolsTableKeepsItsColumnsByOrigin) {
    const LoadedSpectrum spectrum = Read("table-by-origin.csv");
    EXPECT_EQ(spectrum.Layout, SpectrumFileLayout::Table);
    EXPECT_EQ(spectrum.Counts, (std::vector<uint64_t>{5, 0, 12, 7}));
    EXPECT_EQ(spectrum.TableColumnNames,
              (QStringList{QStringLiteral("full_energy"), QStringLiteral("single_escape"),
                           QStringLiteral("double_escape"), QStringLiteral("partial")}));
    EXPECT_EQ(spectrum.TableColumns,
              (std::vector<std::vector<uint64_t>>{{0, 0, 10, 7}, {0, 0, 1, 0}, {0, 0, 0, 0}, {5, 0, 1, 0}}));
}

// A byte-order mark before the text is no header and no part of the first section: the first
// count and the SPE title are kept.
TEST(SpectrumFileReader, AByteOrderMarkIsNoPartOfTheText) {
    for (const char* name : {"one-column.csv", "other-program.spe", "minimal.n42"}) {
        QString reason;
        const std::optional<LoadedSpectrum> plain = ReadSpectrumText(FixtureText(name), &reason);
        const std::optional<LoadedSpectrum> marked =
            ReadSpectrumText("\xEF\xBB\xBF" + FixtureText(name), &reason);
        ASSERT_TRUE(plain && marked) << name << ": " << reason.toStdString();
        EXPECT_EQ(marked->Counts, plain->Counts) << name;
        EXPECT_EQ(marked->Title, plain->Title) << name;
    }
}

// ---- The program's own files -----------------------------------------------------------------

class GoldenFile : public testing::TestWithParam<const char*> {};

// The writers' golden files give back the small known spectrum: its 4096 counts (one beyond
// 32 bits) and, where the layout carries them, its times, start, title and remarks.
TEST_P(GoldenFile, GivesBackTheSmallKnownSpectrum) {
    QString reason;
    const std::optional<LoadedSpectrum> spectrum =
        ReadSpectrumFile(QStringLiteral(VELORIN_GOLDEN_DIR "/") + QLatin1String(GetParam()), &reason);
    ASSERT_TRUE(spectrum) << reason.toStdString();
    const SpectrumRecord known = SmallKnownSpectrum();
    EXPECT_EQ(spectrum->Counts, std::vector<uint64_t>(known.Counts.begin(), known.Counts.end()));
    if (spectrum->Layout == SpectrumFileLayout::Csv)
        return;
    EXPECT_EQ(spectrum->LiveSeconds, known.LiveSeconds);
    EXPECT_EQ(spectrum->RealSeconds, known.RealSeconds);
    EXPECT_EQ(spectrum->StartTime.toString(Qt::ISODate).left(19), QStringLiteral("2026-12-16T10:30:00"));
    EXPECT_EQ(spectrum->Title, known.Title);
    EXPECT_EQ(spectrum->Remarks, known.Remarks);
}
INSTANTIATE_TEST_SUITE_P(Layouts, GoldenFile, testing::Values("small.n42", "small.spe", "small.csv"));

// ---- Refusals of content -----------------------------------------------------------------------

struct Refusal {
    const char* Name;
    const char* Fixture; // the text the change is made in
    QString From, To;    // From empty: To is the whole text
    QString Mentions;    // a part of the reason in English
    SpectrumFileReason Reason;
};

void PrintTo(const Refusal& refusal, std::ostream* os) {
    *os << refusal.Name;
}

QByteArray Changed(const Refusal& row) {
    if (row.From.isEmpty())
        return row.To.toUtf8();
    QString text = QString::fromUtf8(FixtureText(row.Fixture));
    EXPECT_TRUE(text.contains(row.From)) << row.Name << ": the fixture lacks " << row.From.toStdString();
    return text.replace(row.From, row.To).toUtf8();
}

class RefusedText : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedText, IsRefusedWithItsReason) {
    const Refusal& row = GetParam();
    const SpectrumReadResult result = ReadSpectrumBytes(Changed(row));
    EXPECT_FALSE(result.Spectrum) << row.Name << " gave "
                                  << (result.Spectrum ? result.Spectrum->Channels() : 0) << " channels";
    EXPECT_EQ(result.Refusal.Why.Reason, row.Reason) << row.Name;
    const QString reason = RefusalText(result.Refusal);
    EXPECT_TRUE(reason.contains(row.Mentions)) << row.Name << ": " << reason.toStdString();
}

const QString Live = QStringLiteral("<LiveTimeDuration>PT3599S</LiveTimeDuration>");
const QString Data = QStringLiteral(
    "<ChannelData compressionCode=\"None\">\n        0 3 17 42 17 3 0 0\n      </ChannelData>");
const QString Start = QStringLiteral("<StartDateTime>2026-12-16T10:30:00+01:00</StartDateTime>");
const QString Real = QStringLiteral("<RealTimeDuration>PT1H0M2S</RealTimeDuration>");
const QString Root = QStringLiteral("<RadInstrumentData xmlns=\"http://physics.nist.gov/N42/2011/N42\">");
const QString SecondMeasurement = QStringLiteral(
    "<RadMeasurement id=\"Second\"><MeasurementClassCode>Background</MeasurementClassCode>"
    "<Spectrum id=\"B\"><ChannelData>1</ChannelData></Spectrum></RadMeasurement></RadInstrumentData>");

// word `times` over, each copy's "#" replaced by its number, joined by blanks.
QString Repeated(const QString& word, int times) {
    QStringList words;
    for (int i = 0; i < times; ++i)
        words.append(QString(word).replace(u'#', QString::number(i)));
    return words.join(u' ');
}

const Refusal N42Refusals[] = {
    {"DTD with an internal entity", "minimal.n42", Root,
     QStringLiteral(
         "<!DOCTYPE RadInstrumentData [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>") +
         Root + QStringLiteral("<Remark>&b;&b;&b;</Remark>"),
     QStringLiteral("DTD"), SpectrumFileReason::XmlDtd},
    // Parameter entities would expand inside the DTD itself, before its token arrives: ten
    // levels of ten. The parser stops at the first reference, at once and with little memory.
    {"DTD of nested parameter entities", "minimal.n42", Root,
     QStringLiteral("<!DOCTYPE RadInstrumentData [<!ENTITY % a0 \"aaaaaaaaaa\">") +
         QStringLiteral("<!ENTITY % a1 \"%a0;%a0;%a0;%a0;%a0;%a0;%a0;%a0;%a0;%a0;\">"
                        "<!ENTITY % a2 \"%a1;%a1;%a1;%a1;%a1;%a1;%a1;%a1;%a1;%a1;\">"
                        "<!ENTITY % a3 \"%a2;%a2;%a2;%a2;%a2;%a2;%a2;%a2;%a2;%a2;\">"
                        "<!ENTITY % a4 \"%a3;%a3;%a3;%a3;%a3;%a3;%a3;%a3;%a3;%a3;\">"
                        "<!ENTITY % a5 \"%a4;%a4;%a4;%a4;%a4;%a4;%a4;%a4;%a4;%a4;\">"
                        "<!ENTITY % a6 \"%a5;%a5;%a5;%a5;%a5;%a5;%a5;%a5;%a5;%a5;\">"
                        "<!ENTITY % a7 \"%a6;%a6;%a6;%a6;%a6;%a6;%a6;%a6;%a6;%a6;\">"
                        "<!ENTITY % a8 \"%a7;%a7;%a7;%a7;%a7;%a7;%a7;%a7;%a7;%a7;\">"
                        "<!ENTITY a9 \"%a8;\">%a8;]>") +
         Root + QStringLiteral("<Remark>&a9;</Remark>"),
     QStringLiteral("the XML is broken at line 2: Unexpected '%'"), SpectrumFileReason::XmlBroken},
    {"DTD naming an outside file", "minimal.n42", Root,
     QStringLiteral("<!DOCTYPE RadInstrumentData SYSTEM \"file:///etc/passwd\">") + Root,
     QStringLiteral("DTD"), SpectrumFileReason::XmlDtd},
    {"undeclared entity", "minimal.n42", QStringLiteral("<RadMeasurement id=\"Only\">"),
     QStringLiteral("<RadMeasurement id=\"Only\"><Remark>&x;</Remark>"),
     QStringLiteral("the XML is broken at line 7"), SpectrumFileReason::XmlBroken},
    {"foreign namespace", "minimal.n42", QStringLiteral("http://physics.nist.gov/N42/2011/N42"),
     QStringLiteral("urn:example:other"), QStringLiteral("not in the N42 namespace"),
     SpectrumFileReason::XmlRootNamespace},
    // The root's prefix bound nowhere: no N42 document at all.
    {"root of an undeclared prefix", "small.csv", QString(),
     QStringLiteral("<acme:RadInstrumentData><RadMeasurement/></acme:RadInstrumentData>"),
     QStringLiteral("in the namespace '(undeclared)'"), SpectrumFileReason::XmlRootNamespace},
    {"a root of 2006 in the namespace of 2012", "small.csv", QString(),
     QStringLiteral("<N42InstrumentData xmlns=\"http://physics.nist.gov/N42/2011/N42\"/>"),
     QStringLiteral("not in the N42 namespace http://physics.nist.gov/Divisions"),
     SpectrumFileReason::XmlRootNamespace},
    {"another root", "small.csv", QString(),
     QStringLiteral("<?xml version=\"1.0\"?><html xmlns=\"http://physics.nist.gov/N42/2011/N42\"/>"),
     QStringLiteral("root element is html"), SpectrumFileReason::XmlRootUnknown},
    {"live time twice", "minimal.n42", Live, Live + Live, QStringLiteral("LiveTimeDuration appears twice"),
     SpectrumFileReason::XmlElementTwice},
    {"channel data twice", "minimal.n42", Data, Data + Data, QStringLiteral("ChannelData appears twice"),
     SpectrumFileReason::XmlElementTwice},
    {"start twice", "minimal.n42", Start, Start + Start, QStringLiteral("StartDateTime appears twice"),
     SpectrumFileReason::XmlElementTwice},
    {"real time twice", "minimal.n42", Real, Real + Real, QStringLiteral("RealTimeDuration appears twice"),
     SpectrumFileReason::XmlElementTwice},
    {"one measurement id twice", "minimal.n42", QStringLiteral("</RadInstrumentData>"),
     QString(SecondMeasurement).replace(QStringLiteral("Second"), QStringLiteral("Only")),
     QStringLiteral("two RadMeasurement elements have the id \"Only\""),
     SpectrumFileReason::N42MeasurementIdTwice},
    {"two measurements, no foreground", "minimal.n42", QStringLiteral("</RadInstrumentData>"),
     SecondMeasurement, QStringLiteral("2 measurements and none of class Foreground"),
     SpectrumFileReason::N42NoForeground},
    {"no measurement", "minimal.n42", QStringLiteral("<RadMeasurement id=\"Only\">"),
     QStringLiteral("<Other id=\"Only\">"), QStringLiteral("broken"),
     SpectrumFileReason::XmlBroken}, // the end tag no longer matches
    {"no measurement at all", "small.csv", QString(),
     QStringLiteral("<RadInstrumentData xmlns=\"http://physics.nist.gov/N42/2011/N42\"><Remark>x</Remark>"
                    "</RadInstrumentData>"),
     QStringLiteral("it holds no RadMeasurement"), SpectrumFileReason::N42NoMeasurement},
    {"no spectrum", "minimal.n42", QStringLiteral("<Spectrum id="), QStringLiteral("<Other id="),
     QStringLiteral("broken"), SpectrumFileReason::XmlBroken},
    {"a measurement without a spectrum", "small.csv", QString(),
     QStringLiteral(
         "<RadInstrumentData xmlns=\"http://physics.nist.gov/N42/2011/N42\"><RadMeasurement id=\"M\">"
         "<RealTimeDuration>PT1S</RealTimeDuration></RadMeasurement></RadInstrumentData>"),
     QStringLiteral("the measurement \"M\" holds no Spectrum"), SpectrumFileReason::N42NoSpectrum},
    {"unknown compression", "minimal.n42", QStringLiteral("\"None\""), QStringLiteral("\"ZipCompressed\""),
     QStringLiteral("compressed as 'ZipCompressed'"), SpectrumFileReason::N42UnknownCompression},
    {"live time not a number", "minimal.n42", QStringLiteral("PT3599S"), QStringLiteral("PTNaNS"),
     QStringLiteral("LiveTimeDuration 'PTNaNS' is not a duration"),
     SpectrumFileReason::N42DurationUnreadable},
    {"live time infinite", "minimal.n42", QStringLiteral("PT3599S"),
     QStringLiteral("PT") + QString(400, u'9') + QStringLiteral("S"),
     QStringLiteral("is not a finite number of seconds"), SpectrumFileReason::LiveTimeNotFinite},
    {"negative live time", "minimal.n42", QStringLiteral("PT3599S"), QStringLiteral("-PT5S"),
     QStringLiteral("the live time -PT5S is negative"), SpectrumFileReason::LiveTimeNegative},
    {"negative real time as seconds", "minimal.n42", QStringLiteral("PT1H0M2S"), QStringLiteral("-12"),
     QStringLiteral("the real time -12 is negative"), SpectrumFileReason::RealTimeNegative},
    {"a duration in months", "minimal.n42", QStringLiteral("PT1H0M2S"), QStringLiteral("P1M"),
     QStringLiteral("RealTimeDuration 'P1M' is not a duration"), SpectrumFileReason::N42DurationUnreadable},
    {"hours before the T", "minimal.n42", QStringLiteral("PT1H0M2S"), QStringLiteral("P1H"),
     QStringLiteral("RealTimeDuration 'P1H' is not a duration"), SpectrumFileReason::N42DurationUnreadable},
    {"a fraction of a day", "minimal.n42", QStringLiteral("PT1H0M2S"), QStringLiteral("P0.5D"),
     QStringLiteral("RealTimeDuration 'P0.5D' is not a duration"), SpectrumFileReason::N42DurationUnreadable},
    {"live longer than real", "minimal.n42", QStringLiteral("PT3599S"), QStringLiteral("PT3603S"),
     QStringLiteral("the live time 3603 s is longer than the real time 3602 s"),
     SpectrumFileReason::LiveLongerThanReal},
    {"count beyond 64 bits", "minimal.n42", QStringLiteral(" 42 "), QStringLiteral(" 18446744073709551616 "),
     QStringLiteral("channel 3 holds '18446744073709551616', not a number of counts"),
     SpectrumFileReason::CountUnreadable},
    {"negative count", "minimal.n42", QStringLiteral(" 42 "), QStringLiteral(" -42 "),
     QStringLiteral("channel 3 holds '-42', not a number of counts"), SpectrumFileReason::CountUnreadable},
    {"a count not a whole number", "minimal.n42", QStringLiteral(" 42 "), QStringLiteral(" 42.5 "),
     QStringLiteral("channel 3 holds 42.5, not a whole number of counts"), SpectrumFileReason::CountNotWhole},
    {"65537 channels", "minimal.n42", QStringLiteral("0 3 17 42 17 3 0 0"),
     Repeated(QStringLiteral("1"), 65537), QStringLiteral("it has 65537 channels, more than 65536"),
     SpectrumFileReason::TooManyChannels},
    {"a run of 10^18 counted zeroes", "minimal.n42", QStringLiteral("\"None\">\n        0 3 17 42 17 3 0 0"),
     QStringLiteral("\"CountedZeroes\">1 0 1000000000000000000"),
     QStringLiteral("it has 1000000000000000001 channels, more than 65536"),
     SpectrumFileReason::TooManyChannels},
    {"a counted zero without its run", "minimal.n42", QStringLiteral("\"None\">\n        0 3 17 42 17 3 0 0"),
     QStringLiteral("\"CountedZeroes\">1 0"), QStringLiteral("without its run length"),
     SpectrumFileReason::N42CountedZeroRun},
    {"a run length of a fraction", "minimal.n42", QStringLiteral("\"None\">\n        0 3 17 42 17 3 0 0"),
     QStringLiteral("\"CountedZeroes\">1 0 2.5 4"),
     QStringLiteral("channel 1 holds '2.5', not a number of counts"), SpectrumFileReason::CountUnreadable},
    {"a detector the file lacks", "minimal.n42",
     QStringLiteral("radDetectorInformationReference=\"Detector\""),
     QStringLiteral("radDetectorInformationReference=\"Elsewhere\""),
     QStringLiteral("refers to the detector \"Elsewhere\""), SpectrumFileReason::N42DetectorMissing},
    {"a detector's size not a number", "minimal.n42", QStringLiteral("<RadDetectorKindCode>"),
     QStringLiteral("<RadDetectorDiameterValue>wide</RadDetectorDiameterValue><RadDetectorKindCode>"),
     QStringLiteral("the detector's size 'wide' is not a number"),
     SpectrumFileReason::N42DetectorSizeUnreadable},
    // What a hostile file could otherwise make the reader keep.
    {"1001 remarks", "minimal.n42", QStringLiteral("<RadMeasurement id=\"Only\">"),
     QStringLiteral("<RadMeasurement id=\"Only\">") + Repeated(QStringLiteral("<Remark>#</Remark>"), 1001),
     QStringLiteral("it holds more than 1000 remarks"), SpectrumFileReason::TooManyRemarks},
    {"1001 detectors", "minimal.n42", QStringLiteral("<RadMeasurement id=\"Only\">"),
     Repeated(QStringLiteral("<RadDetectorInformation id=\"D#\"/>"), 1001) +
         QStringLiteral("<RadMeasurement id=\"Only\">"),
     QStringLiteral("it describes more than 1000 detectors"), SpectrumFileReason::N42TooManyDetectors},
    {"two detectors of one id", "minimal.n42", QStringLiteral("<RadMeasurement id=\"Only\">"),
     QStringLiteral("<RadDetectorInformation id=\"Detector\"/><RadMeasurement id=\"Only\">"),
     QStringLiteral("two RadDetectorInformation elements have the id \"Detector\""),
     SpectrumFileReason::N42DetectorIdTwice},
    {"100001 measurements", "minimal.n42", QStringLiteral("</RadInstrumentData>"),
     Repeated(QStringLiteral("<RadMeasurement id=\"M#\"/>"), 100000) + QStringLiteral("</RadInstrumentData>"),
     QStringLiteral("it holds more than 100000 measurements"), SpectrumFileReason::N42TooManyMeasurements},
    // The parser holds an entry per open element: 3.5 GB for 20 million open elements.
    {"a million open elements", "minimal.n42", QStringLiteral("<RadMeasurement id=\"Only\">"),
     QStringLiteral("<RadMeasurement id=\"Only\">") + QStringLiteral("<x>").repeated(1000000),
     QStringLiteral("its elements nest more than 64 deep"), SpectrumFileReason::XmlTooDeep},
    {"a million open elements after a refusal", "small.csv", QString(),
     QStringLiteral("<html>") + QStringLiteral("<x>").repeated(1000000),
     QStringLiteral("its elements nest more than 64 deep"), SpectrumFileReason::XmlTooDeep},
    {"a million open elements of an undeclared prefix", "minimal.n42",
     QStringLiteral("<RadMeasurement id=\"Only\">"),
     QStringLiteral("<RadMeasurement id=\"Only\">") + QStringLiteral("<DHS:x>").repeated(1000000),
     QStringLiteral("its elements nest more than 64 deep"), SpectrumFileReason::XmlTooDeep},
    {"markup inside the counts", "minimal.n42", QStringLiteral(" 42 "), QStringLiteral(" <b>42</b> "),
     QStringLiteral("ChannelData holds an element where only text belongs"), SpectrumFileReason::XmlTextOnly},
    {"no element at all", "small.csv", QString(), QStringLiteral("<?xml version=\"1.0\"?><!-- nothing -->"),
     QStringLiteral("Premature end of document"), SpectrumFileReason::XmlBroken},
};
INSTANTIATE_TEST_SUITE_P(N42, RefusedText, testing::ValuesIn(N42Refusals));

const QString Times = QStringLiteral("  600  612");

const Refusal SpeRefusals[] = {
    {"$DATA twice", "other-program.spe", QStringLiteral("$ROI:"),
     QStringLiteral("$DATA:\r\n0 0\r\n5\r\n$ROI:"), QStringLiteral("the section $DATA: appears twice"),
     SpectrumFileReason::SpeSectionTwice},
    {"$MEAS_TIM twice", "other-program.spe", QStringLiteral("$ROI:"),
     QStringLiteral("$MEAS_TIM:\r\n1 2\r\n$ROI:"), QStringLiteral("the section $MEAS_TIM: appears twice"),
     SpectrumFileReason::SpeSectionTwice},
    {"times on the tag's line", "other-program.spe", QStringLiteral("$MEAS_TIM:\r\n") + Times,
     QStringLiteral("$MEAS_TIM: 600 612\r\n"), QStringLiteral("$MEAS_TIM: has values on its tag's line"),
     SpectrumFileReason::SpeValuesOnTagLine},
    {"the range on the tag's line", "other-program.spe", QStringLiteral("$DATA:\r\n0 15"),
     QStringLiteral("$DATA: 0 15"), QStringLiteral("$DATA: has values on its tag's line"),
     SpectrumFileReason::SpeValuesOnTagLine},
    {"a range from channel 1", "other-program.spe", QStringLiteral("0 15"), QStringLiteral("1 16"),
     QStringLiteral("begins at channel 1"), SpectrumFileReason::SpeRangeNotFromZero},
    {"a range of one number", "other-program.spe", QStringLiteral("0 15"), QStringLiteral("15"),
     QStringLiteral("$DATA: has the channel range '15'"), SpectrumFileReason::SpeBadRange},
    {"no range", "other-program.spe", QStringLiteral("$DATA:\r\n0 15"), QStringLiteral("$DATA:\r\n"),
     QStringLiteral("$DATA: has the channel range '0 "), SpectrumFileReason::SpeBadRange},
    {"an empty $DATA", "small.csv", QString(), QStringLiteral("$DATA:\r\n$ROI:\r\n"),
     QStringLiteral("$DATA: lacks its channel range"), SpectrumFileReason::SpeNoRange},
    {"fewer counts than the range", "other-program.spe", QStringLiteral("0 15"), QStringLiteral("0 16"),
     QStringLiteral("$DATA: 0 16 names 17 channels, but it holds 16 counts"),
     SpectrumFileReason::SpeCountMismatch},
    {"a range beyond 65536 channels", "other-program.spe", QStringLiteral("0 15"),
     QStringLiteral("0 18446744073709551615"), QStringLiteral("it has 18446744073709551616 channels"),
     SpectrumFileReason::TooManyChannels},
    {"live time not a number", "other-program.spe", Times, QStringLiteral("nan 612"),
     QStringLiteral("the live time 'nan' is not a number of seconds"),
     SpectrumFileReason::LiveTimeUnreadable},
    {"real time not a number", "other-program.spe", Times, QStringLiteral("600 12:00"),
     QStringLiteral("the real time '12:00' is not a number of seconds"),
     SpectrumFileReason::RealTimeUnreadable},
    {"live time infinite", "other-program.spe", Times, QStringLiteral("1e999 1e999"),
     QStringLiteral("the live time 1e999 is not a finite number of seconds"),
     SpectrumFileReason::LiveTimeNotFinite},
    {"negative real time", "other-program.spe", Times, QStringLiteral("600 -612"),
     QStringLiteral("the real time -612 is negative"), SpectrumFileReason::RealTimeNegative},
    {"live longer than real", "other-program.spe", Times, QStringLiteral("700 612"),
     QStringLiteral("the live time 700 s is longer than the real time 612 s"),
     SpectrumFileReason::LiveLongerThanReal},
    {"one time only", "other-program.spe", Times, QStringLiteral("600"),
     QStringLiteral("one line 'live real'"), SpectrumFileReason::SpeTimesNotOneLine},
    {"count beyond 64 bits", "other-program.spe", QStringLiteral(" 225"),
     QStringLiteral(" 18446744073709551616"),
     QStringLiteral("channel 15 holds '18446744073709551616', not a number of counts"),
     SpectrumFileReason::CountUnreadable},
    {"a count not a whole number", "other-program.spe", QStringLiteral(" 225"), QStringLiteral(" 22.5"),
     QStringLiteral("channel 15 holds 22.5, not a whole number of counts"),
     SpectrumFileReason::CountNotWhole},
    {"1001 remark lines", "other-program.spe", QStringLiteral("DET# 1"),
     Repeated(QStringLiteral("remark #\r\n"), 1001), QStringLiteral("it holds more than 1000 remarks"),
     SpectrumFileReason::TooManyRemarks},
    {"no $DATA", "other-program.spe", QStringLiteral("$DATA:"), QStringLiteral("$OTHER:"),
     QStringLiteral("it lacks the $DATA: section"), SpectrumFileReason::SpeNoData},
};
INSTANTIATE_TEST_SUITE_P(Spe, RefusedText, testing::ValuesIn(SpeRefusals));

const Refusal CsvRefusals[] = {
    {"channels out of order", "two-columns.csv", QStringLiteral("1,0"), QStringLiteral("2,0"),
     QStringLiteral("line 2 should hold channel 1, not '2'"), SpectrumFileReason::CsvChannelOutOfOrder},
    {"a channel column of another header out of order", "two-columns-header.csv", QStringLiteral("\r\n2,12"),
     QStringLiteral("\r\n3,12"), QStringLiteral("line 4 should hold channel 2, not '3'"),
     SpectrumFileReason::CsvChannelOutOfOrder},
    {"falling energies", "small.csv", QString(), QStringLiteral("0.5,5\n1.5,0\n1.2,7\n"),
     QStringLiteral("neither the channels 0, 1, 2, … nor rising energies (line 3: '1.2')"),
     SpectrumFileReason::CsvFirstColumnUnknown},
    {"a first column of words", "small.csv", QString(), QStringLiteral("5,x\n6,y\n"),
     QStringLiteral("line 1 holds 'x' where a number of counts belongs"),
     SpectrumFileReason::CsvCountUnreadable},
    {"rows of differing length", "two-columns.csv", QStringLiteral("2,12"), QStringLiteral("12"),
     QStringLiteral("line 3 has 1 columns, not 2"), SpectrumFileReason::CsvColumnCount},
    {"rows longer than the header", "two-columns-header.csv", QStringLiteral("2,12"),
     QStringLiteral("2,12,4"), QStringLiteral("line 4 has 3 columns, not 2"),
     SpectrumFileReason::CsvColumnCount},
    {"a negative count", "one-column.csv", QStringLiteral("12"), QStringLiteral("-12"),
     QStringLiteral("line 3 holds '-12' where a number of counts belongs"),
     SpectrumFileReason::CsvCountUnreadable},
    {"a count beyond 64 bits", "one-column.csv", QStringLiteral("12"), QStringLiteral("18446744073709551616"),
     QStringLiteral("line 3 holds '18446744073709551616' where a number of counts"),
     SpectrumFileReason::CsvCountUnreadable},
    {"a count not a whole number", "one-column.csv", QStringLiteral("12"), QStringLiteral("12.5"),
     QStringLiteral("channel 2 holds 12.5, not a whole number of counts"), SpectrumFileReason::CountNotWhole},
    {"a decimal comma where the comma separates", "two-columns.csv", QString(),
     QStringLiteral("0,5\n1,2,5\n"), QStringLiteral("line 2 has 3 columns, not 2"),
     SpectrumFileReason::CsvColumnCount},
    {"three columns without a header", "one-column.csv", QString(), QStringLiteral("0,1,2\n1,1,2\n"),
     QStringLiteral("line 1 has 3 columns without a header"), SpectrumFileReason::CsvUnknownColumns},
    {"four columns without a header", "one-column.csv", QString(), QStringLiteral("0;1;2;3\n"),
     QStringLiteral("line 1 has 4 columns without a header"), SpectrumFileReason::CsvUnknownColumns},
    {"three columns of another header", "one-column.csv", QString(),
     QStringLiteral("energy,counts,error\n1,2,3\n"),
     QStringLiteral("the header names the columns energy, counts, error"),
     SpectrumFileReason::CsvColumnsUnknown},
    {"two counts columns", "one-column.csv", QString(), QStringLiteral("Counts;Data\n1;2\n"),
     QStringLiteral("the header names the columns Counts, Data"), SpectrumFileReason::CsvColumnsUnknown},
    {"a rate, not counts", "one-column.csv", QString(), QStringLiteral("Energy,cps\n1,2\n"),
     QStringLiteral("the header names the columns Energy, cps"), SpectrumFileReason::CsvColumnsUnknown},
    // A header of many names is named by its first four: a hostile file cannot fill the message.
    {"a header of many names", "one-column.csv", QString(),
     QStringLiteral("counts,a,b,c,d,e,f,g,h\n1,2,3,4,5,6,7,8,9\n"),
     QStringLiteral("the header names the columns counts, a, b, c, …; a spectrum"),
     SpectrumFileReason::CsvColumnsUnknown},
    {"an empty column name of the table", "one-column.csv", QString(),
     QStringLiteral("channel,counts,,partial\n0,1,1,0\n"),
     QStringLiteral("the header has an empty column name"), SpectrumFileReason::CsvEmptyColumnName},
    {"a fraction in the table", "table-by-origin.csv", QStringLiteral("2,12,10"), QStringLiteral("2,12.5,10"),
     QStringLiteral("line 4 holds '12.5' where a number of counts belongs"),
     SpectrumFileReason::CsvCountUnreadable},
    {"an empty line between rows", "one-column.csv", QStringLiteral("0\n"), QStringLiteral("0\n\n"),
     QStringLiteral("line 4 follows an empty line"), SpectrumFileReason::CsvAfterEmptyLine},
    {"a header alone", "one-column.csv", QString(), QStringLiteral("channel,counts\n"),
     QStringLiteral("it holds no counts"), SpectrumFileReason::CsvNoCounts},
    {"comments alone", "one-column.csv", QString(), QStringLiteral("# nothing measured\n// yet\n"),
     QStringLiteral("it holds no counts"), SpectrumFileReason::CsvNoCounts},
    {"an empty file", "one-column.csv", QString(), QStringLiteral(" "), QStringLiteral("it holds no counts"),
     SpectrumFileReason::CsvNoCounts},
    {"65537 rows", "one-column.csv", QString(), QStringLiteral("1\n").repeated(65537),
     QStringLiteral("it has 65537 channels, more than 65536"), SpectrumFileReason::TooManyChannels},
    {"18 columns", "one-column.csv", QString(), QStringLiteral("1,").repeated(17) + QStringLiteral("1\n"),
     QStringLiteral("line 1 has more than 17 columns"), SpectrumFileReason::CsvTooManyColumns},
};
INSTANTIATE_TEST_SUITE_P(Csv, RefusedText, testing::ValuesIn(CsvRefusals));

// Bytes that are no text and no binary layout the reader knows: a NUL (a picture), a byte that
// is neither UTF-8 nor of Windows-1250, UTF-16 that breaks off. A QString row carries none of them.
TEST(SpectrumFileReader, BytesThatAreNoSpectrumFileAreRefused) {
    const QByteArray cases[] = {QByteArray("0\n1\0\n2\n", 6), QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10),
                                QByteArray("5\n\x81\x98\n7\n"),
                                QByteArray("\xff\xfe"
                                           "5\0\n\0\x00\xd8",
                                           8)};
    for (const QByteArray& bytes : cases) {
        const SpectrumReadResult result = ReadSpectrumBytes(bytes);
        EXPECT_FALSE(result.Spectrum) << bytes.toHex().toStdString();
        EXPECT_EQ(result.Refusal.Why.Reason, SpectrumFileReason::NotSpectrumFile)
            << bytes.toHex().toStdString();
        EXPECT_FALSE(result.Refusal.Layout) << "a file of no layout names none";
        EXPECT_EQ(RefusalText(result.Refusal),
                  QStringLiteral("it is not a spectrum file: neither N42, IAEA SPE, CSV "
                                 "or text, nor ORTEC CHN or SPC, nor Canberra CNF"));
    }
}

// ---- Holdings the reader must not build ------------------------------------------------------

// A million channels are counted, not kept, and reported with their own number.
TEST(SpectrumFileReader, AMillionChannelsAreReportedAsSuch) {
    QByteArray spe = "$SPEC_ID:\nbig\n$DATA:\n0 999999\n";
    QByteArray csv;
    for (int c = 0; c < 1000000; ++c) {
        spe += "1\n";
        csv += "1\n";
    }
    const QByteArray n42 =
        "<RadInstrumentData xmlns=\"http://physics.nist.gov/N42/2011/N42\"><RadMeasurement>"
        "<Spectrum><ChannelData>" +
        QByteArray(csv).replace('\n', ' ') + "</ChannelData></Spectrum></RadMeasurement></RadInstrumentData>";
    for (const QByteArray& text : {spe, csv, n42}) {
        QString reason;
        EXPECT_FALSE(ReadSpectrumText(text, &reason));
        EXPECT_EQ(reason, QStringLiteral("it has 1000000 channels, more than 65536"));
    }
}

// A truncated document is broken XML, whatever part of a spectrum it still holds.
TEST(SpectrumFileReader, ATruncatedDocumentIsReportedAsBrokenXml) {
    QFile golden(QStringLiteral(VELORIN_GOLDEN_DIR "/small.n42"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray whole = golden.readAll();
    for (const qsizetype cut : {whole.indexOf("<ChannelData") + 20, whole.indexOf("</ChannelData>") + 5,
                                whole.indexOf("</RadInstrumentData>")}) {
        QString reason;
        EXPECT_FALSE(ReadSpectrumText(whole.left(cut), &reason));
        EXPECT_TRUE(reason.startsWith(QStringLiteral("the XML is broken at line "))) << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral("channels")));
    }
}

// Extension and unknown elements, before or after the real one, never set a value: of a declared
// namespace, of a prefix never declared (as InterSpec writes its state), or of none.
TEST(SpectrumFileReader, ValuesInsideExtensionsOrUnknownElementsAreReadPast) {
    const QString extension =
        QStringLiteral("<x:Extra xmlns:x=\"urn:example:x\"><ChannelData>9 9</ChannelData>"
                       "<LiveTimeDuration>PT1S</LiveTimeDuration></x:Extra>");
    const QString undeclared =
        QStringLiteral("<DHS:InterSpec><DHS:ChannelData>9 9</DHS:ChannelData><ChannelData>9</ChannelData>"
                       "<DHS:LiveTimeDuration>PT1S</DHS:LiveTimeDuration></DHS:InterSpec>");
    const QString unknown =
        QStringLiteral("<Unknown><ChannelData>9 9</ChannelData><LiveTimeDuration>PT1S</LiveTimeDuration>"
                       "<StartDateTime>nonsense</StartDateTime></Unknown>");
    const QString minimal = QString::fromUtf8(FixtureText("minimal.n42"));
    for (const QString& inserted : {extension, undeclared, unknown}) {
        for (const QString& at :
             {QStringLiteral("<LiveTimeDuration>"), QStringLiteral("</Spectrum>"),
              QStringLiteral("<RealTimeDuration>"), QStringLiteral("</RadInstrumentData>")}) {
            QString text = minimal;
            text.replace(at, inserted + at);
            QString reason;
            const std::optional<LoadedSpectrum> spectrum = ReadSpectrumText(text.toUtf8(), &reason);
            ASSERT_TRUE(spectrum) << at.toStdString() << ": " << reason.toStdString();
            EXPECT_EQ(spectrum->Counts, (std::vector<uint64_t>{0, 3, 17, 42, 17, 3, 0, 0}));
            EXPECT_EQ(spectrum->LiveSeconds, 3599.0);
        }
    }
}

// A vendor's element of an N42 name where the N42 one stands is the vendor's: acme:LiveTimeDuration
// is no live time, declared or not, and so the spectrum has none; the N42 namespace under a prefix
// of its own is N42.
TEST(SpectrumFileReader, AnElementOfAnotherNamespaceIsNeverTakenForTheN42One) {
    const QString minimal = QString::fromUtf8(FixtureText("minimal.n42"));
    const QString live = QStringLiteral("<LiveTimeDuration>PT3599S</LiveTimeDuration>");
    const struct {
        const char* Name;
        QString Element;
        std::optional<double> Live;
    } cases[] = {
        {"undeclared prefix", QStringLiteral("<acme:LiveTimeDuration>PT3599S</acme:LiveTimeDuration>"),
         std::nullopt},
        {"declared prefix",
         QStringLiteral(
             "<acme:LiveTimeDuration xmlns:acme=\"urn:example:acme\">PT3599S</acme:LiveTimeDuration>"),
         std::nullopt},
        {"no namespace", QStringLiteral("<LiveTimeDuration xmlns=\"\">PT3599S</LiveTimeDuration>"),
         std::nullopt},
        {"the N42 namespace under a prefix",
         QStringLiteral("<n42:LiveTimeDuration xmlns:n42=\"http://physics.nist.gov/N42/2011/N42\">PT3599S"
                        "</n42:LiveTimeDuration>"),
         3599.0},
    };
    for (const auto& c : cases) {
        QString text = minimal;
        ASSERT_TRUE(text.contains(live));
        text.replace(live, c.Element);
        QString reason;
        const std::optional<LoadedSpectrum> spectrum = ReadSpectrumText(text.toUtf8(), &reason);
        ASSERT_TRUE(spectrum) << c.Name << ": " << reason.toStdString();
        EXPECT_EQ(spectrum->LiveSeconds, c.Live) << c.Name;
        EXPECT_EQ(spectrum->Counts, (std::vector<uint64_t>{0, 3, 17, 42, 17, 3, 0, 0})) << c.Name;
    }
}

// A prefixed N42 document, and one without any namespace, are N42 throughout.
TEST(SpectrumFileReader, AnN42DocumentUnderAPrefixOrWithoutANamespaceIsRead) {
    QString prefixed = QString::fromUtf8(FixtureText("minimal.n42"));
    prefixed.replace(QStringLiteral("xmlns="), QStringLiteral("xmlns:n42="));
    prefixed.replace(QRegularExpression(QStringLiteral("<(/?)([A-Z])")), QStringLiteral("<\\1n42:\\2"));
    QString bare = QString::fromUtf8(FixtureText("minimal.n42"));
    bare.replace(QStringLiteral(" xmlns=\"http://physics.nist.gov/N42/2011/N42\""), QString());
    for (const QString& text : {prefixed, bare}) {
        QString reason;
        const std::optional<LoadedSpectrum> spectrum = ReadSpectrumText(text.toUtf8(), &reason);
        ASSERT_TRUE(spectrum) << reason.toStdString() << "\n" << text.left(200).toStdString();
        EXPECT_EQ(spectrum->Counts, (std::vector<uint64_t>{0, 3, 17, 42, 17, 3, 0, 0}));
        EXPECT_EQ(spectrum->RealSeconds, 3602.0);
        EXPECT_EQ(spectrum->Detector, DetectorKind::Semiconductor);
    }
}

// xsd:duration with days: P1DT2H is 26 hours, not 2 or 3; the parts add up in any combination.
TEST(SpectrumFileReader, DurationsCountDaysAsTwentyFourHours) {
    const struct {
        const char* Duration;
        double Seconds;
    } cases[] = {{"P1DT2H", 93600.0},    {"P2D", 172800.0}, {"PT26H", 93600.0}, {"P1DT0.5S", 86400.5},
                 {"PT1H2M3.5S", 3723.5}, {"PT0S", 0.0},     {"300", 300.0},     {" PT12.25S ", 12.25}};
    const QString minimal = QString::fromUtf8(FixtureText("minimal.n42"));
    for (const auto& c : cases) {
        QString text = minimal;
        text.replace(QStringLiteral("PT1H0M2S"), QString::fromLatin1(c.Duration));
        text.replace(QStringLiteral("PT3599S"), QStringLiteral("PT0S"));
        QString reason;
        const std::optional<LoadedSpectrum> spectrum = ReadSpectrumText(text.toUtf8(), &reason);
        ASSERT_TRUE(spectrum) << c.Duration << ": " << reason.toStdString();
        EXPECT_EQ(spectrum->RealSeconds, c.Seconds) << c.Duration;
    }
}

// A class code padded with blanks, as xsd:token allows, is the class.
TEST(SpectrumFileReader, ABlankPaddedForegroundIsAForeground) {
    QString text = QString::fromUtf8(FixtureText("minimal.n42"));
    text.replace(QStringLiteral("</RadInstrumentData>"),
                 QStringLiteral("<RadMeasurement id=\"Padded\"><MeasurementClassCode>\n  Foreground \t"
                                "</MeasurementClassCode><Spectrum id=\"P\"><ChannelData>5 6</ChannelData>"
                                "</Spectrum></RadMeasurement></RadInstrumentData>"));
    QString reason;
    const std::optional<LoadedSpectrum> spectrum = ReadSpectrumText(text.toUtf8(), &reason);
    ASSERT_TRUE(spectrum) << reason.toStdString();
    EXPECT_EQ(spectrum->Counts, (std::vector<uint64_t>{5, 6}));
    ASSERT_TRUE(spectrum->Taken);
    EXPECT_EQ(spectrum->Taken->Id, QStringLiteral("Padded"));
    EXPECT_EQ(spectrum->Taken->Number, 2);
    EXPECT_EQ(spectrum->Taken->Count, 2);
}

// A measurement of no time is a measurement: zero live and real times are taken in every
// layout that carries times, not called negative.
TEST(SpectrumFileReader, ZeroTimesAreTaken) {
    QString n42 = QString::fromUtf8(FixtureText("minimal.n42"));
    n42.replace(QStringLiteral("PT1H0M2S"), QStringLiteral("PT0S"))
        .replace(QStringLiteral("PT3599S"), QStringLiteral("PT0.0S"));
    QString spe = QString::fromUtf8(FixtureText("other-program.spe"));
    spe.replace(QStringLiteral("  600  612"), QStringLiteral("0 0.000"));
    QByteArray chn = FixtureText("maestro-1024.chn");
    chn.replace(8, 8, QByteArray(8, '\0'));
    for (const QByteArray& bytes : {n42.toUtf8(), spe.toUtf8(), chn, FixtureText("unreadable-date.spe")}) {
        const SpectrumReadResult result = ReadSpectrumBytes(bytes);
        ASSERT_TRUE(result.Spectrum) << RefusalText(result.Refusal).toStdString();
        EXPECT_EQ(result.Spectrum->LiveSeconds, 0.0);
        EXPECT_EQ(result.Spectrum->RealSeconds, 0.0);
    }
}

// Blank lines (and blanks) before the first line of text change nothing in any text layout.
TEST(SpectrumFileReader, AFileThatBeginsWithBlankLinesIsRead) {
    for (const char* name :
         {"one-column.csv", "two-columns-header.csv", "other-program.spe", "minimal.n42"}) {
        const QByteArray plain = FixtureText(name);
        for (const QByteArray& before : {QByteArray("\n"), QByteArray("\r\n\r\n"), QByteArray("  \n\t\n")}) {
            QString reason;
            const std::optional<LoadedSpectrum> spectrum = ReadSpectrumText(before + plain, &reason);
            ASSERT_TRUE(spectrum) << name << ": " << reason.toStdString();
            EXPECT_EQ(spectrum->Counts, ReadSpectrumText(plain, nullptr)->Counts) << name;
        }
    }
}

// ---- Files the reader must not open --------------------------------------------------------------

class RefusedFile : public testing::Test {
protected:
    QTemporaryDir folder_;

    QString Refusal(const QString& path) {
        QString reason;
        EXPECT_FALSE(ReadSpectrumFile(path, &reason)) << path.toStdString();
        EXPECT_TRUE(reason.contains(QStringLiteral("'%1'").arg(path))) << reason.toStdString();
        return reason;
    }
};

// On Windows the device is NUL, which every folder holds.
TEST_F(RefusedFile, ADeviceIsNotRead) {
#ifdef _WIN32
    const QString device = QStringLiteral("NUL");
#else
    const QString device = QStringLiteral("/dev/zero");
#endif
    EXPECT_TRUE(
        Refusal(device).endsWith(QStringLiteral("it is not a regular file (a device, a pipe or a socket)")));
}

// Opening a FIFO for reading would wait for a writer; it is refused without waiting.
TEST_F(RefusedFile, APipeIsNotWaitedFor) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in the file system (mkfifo)";
#else
    const QString path = folder_.filePath(QStringLiteral("pipe.n42"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_TRUE(
        Refusal(path).endsWith(QStringLiteral("it is not a regular file (a device, a pipe or a socket)")));
#endif
}

TEST_F(RefusedFile, AFolderIsNotRead) {
    EXPECT_TRUE(Refusal(folder_.path()).endsWith(QStringLiteral("it is a folder, not a file")));
}

// A sparse file one byte over the cap: refused from its size, before a byte is read.
TEST_F(RefusedFile, AFileOverTheCapIsNotRead) {
    QFile big(folder_.filePath(QStringLiteral("big.csv")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(SpectrumFileSizeLimit + 1));
    big.close();
    EXPECT_TRUE(Refusal(big.fileName())
                    .endsWith(QStringLiteral("it is larger than 64 MiB, more than any spectrum file")));
}

TEST_F(RefusedFile, AMissingFileGivesTheSystemsReason) {
    EXPECT_TRUE(Refusal(folder_.filePath(QStringLiteral("missing.n42")))
                    .endsWith(QStringLiteral("No such file or directory")));
}

// A refusal of the content names the file too.
TEST_F(RefusedFile, ARefusedContentNamesTheFile) {
    QFile file(folder_.filePath(QStringLiteral("entity.n42")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY a \"b\">]><a>&a;</a>");
    file.close();
    EXPECT_TRUE(Refusal(file.fileName()).contains(QStringLiteral("DTD")));
}

// A file rewritten while it is read would give counts of two versions: a change of its size or of
// its modification time between the open and the end of the read refuses it. The test changes the
// file exactly there, through the reader's hook for tests.
TEST_F(RefusedFile, AFileThatChangesWhileItIsReadIsRefused) {
    const QString path = folder_.filePath(QStringLiteral("live.spe"));
    const QByteArray text = FixtureText("other-program.spe");
    const auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const struct {
        const char* Name;
        std::function<void()> Change;
    } changes[] = {
        {"appended to", [&] { write(text + "$ROI:\r\n0\r\n"); }},
        // The same size, another time: an MCA program that rewrites its file in place.
        {"rewritten in place",
         [&] {
             write(QByteArray(text).replace("DET# 1", "DET# 2"));
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                          QFileDevice::FileModificationTime));
         }},
    };
    for (const auto& change : changes) {
        write(text);
        SetSpectrumFileReadHook(change.Change);
        const SpectrumReadResult result = ReadSpectrumFileAt(path);
        SetSpectrumFileReadHook({});
        EXPECT_FALSE(result.Spectrum) << change.Name;
        EXPECT_EQ(result.Refusal.Why.Reason, SpectrumFileReason::ChangedWhileRead) << change.Name;
        EXPECT_TRUE(result.Refusal.Unreadable);
        EXPECT_EQ(RefusalText(result.Refusal),
                  QStringLiteral("cannot read '%1': the file changed while it was being read").arg(path));
    }
    // Left alone, the same file is read.
    write(text);
    EXPECT_TRUE(ReadSpectrumFileAt(path).Spectrum);
}

// A refusal of the content names the file, the reason, and what the content was found to be, in
// the language of the texts given: here a stand-in table that marks each text with its number.
TEST_F(RefusedFile, ARefusalIsToldInTheLanguageOfTheTextsGiven) {
    const QString path = folder_.filePath(QStringLiteral("cut.chn"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(FixtureText("maestro-1024.chn").left(1000));
    file.close();
    const SpectrumReadResult result = ReadSpectrumFileAt(path);
    ASSERT_FALSE(result.Spectrum);
    EXPECT_EQ(result.Refusal.Layout, SpectrumFileLayout::Chn);
    EXPECT_EQ(result.Refusal.Why, Message(SpectrumFileReason::BinaryCutShort, "ORTEC CHN", 1000, 4128));
    const SpectrumFileTexts marked = [](SpectrumFileReason reason) {
        return QStringLiteral("[%1] ").arg(static_cast<int>(reason)) + EnglishTemplate(reason);
    };
    EXPECT_EQ(
        RefusalText(result.Refusal, marked),
        QStringLiteral("[601] '%1': [690] the ORTEC CHN file is cut short: it ends after 1000 bytes, and its "
                       "header announces 4128")
            .arg(path));
}

} // namespace
