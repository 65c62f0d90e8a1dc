// The spectrum file writers: each format's text for a small known spectrum against a golden file,
// what readers rely on in each format, numbers whatever the locale, and writing to disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <cerrno>
#include <clocale>
#include <cstring>

#include "platform/spectrumfile/N42Writer.h"
#include "platform/spectrumfile/SpeWriter.h"
#include "platform/spectrumfile/SpectrumFormat.h"
#include "platform/spectrumfile/SpectrumText.h"
#include "tests/spectrumfile/SpectrumFileFixture.h"
#include "tests/support/GTestQString.h"

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString SystemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

// ---- Golden files ---------------------------------------------------------------------------

class GoldenFile : public testing::TestWithParam<SpectrumFormat> {};

// VELORIN_WRITE_GOLDEN=1 writes the files anew; read them by eye before committing them.
TEST_P(GoldenFile, SmallKnownSpectrumGivesTheCheckedInText) {
    const QString path =
        QStringLiteral(VELORIN_GOLDEN_DIR) + QStringLiteral("/small.") + FormatExtension(GetParam());
    const QByteArray text = WriteSpectrum(GetParam(), SmallKnownSpectrum(), FixedStamp());
    if (qEnvironmentVariableIsSet("VELORIN_WRITE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    const QByteArray expected = ReadAll(path);
    ASSERT_FALSE(expected.isEmpty()) << path.toStdString();
    EXPECT_EQ(text.toStdString(), expected.toStdString());
}

// Numbers keep "." and plain digits under a locale that writes a decimal comma and groups digits.
TEST_P(GoldenFile, TheTextDoesNotDependOnTheLocale) {
    const QByteArray plain = WriteSpectrum(GetParam(), SmallKnownSpectrum(), FixedStamp());
    QLocale::setDefault(QLocale(QLocale::Hungarian));
    const char* previous = std::setlocale(LC_ALL, "hu_HU.UTF-8"); // where installed
    const QByteArray underHungarian = WriteSpectrum(GetParam(), SmallKnownSpectrum(), FixedStamp());
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
    (void)previous;
    EXPECT_EQ(underHungarian, plain);
}

INSTANTIATE_TEST_SUITE_P(Formats, GoldenFile,
                         testing::Values(SpectrumFormat::N42, SpectrumFormat::Spe, SpectrumFormat::Csv),
                         [](const testing::TestParamInfo<SpectrumFormat>& info) {
                             return FormatExtension(info.param).toStdString();
                         });

// ---- N42 --------------------------------------------------------------------------------------

const QString N42Namespace = QStringLiteral("http://physics.nist.gov/N42/2011/N42");

// Every element of a document as "path=text" for the leaves, in document order.
struct N42Reading {
    QString RootName, RootNamespace;
    QStringList Elements; // local names, in document order
    QStringList Remarks;
    QString KindCode, Description, ChannelData, LiveTime, RealTime, Start;
    bool CalibrationMentioned = false;
    bool WellFormed = false;
};

N42Reading ReadN42(const QByteArray& text) {
    N42Reading reading;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        if (reading.Elements.isEmpty()) {
            reading.RootName = name;
            reading.RootNamespace = xml.namespaceUri().toString();
        }
        reading.Elements << name;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name().toString().contains(QStringLiteral("alibration")))
                reading.CalibrationMentioned = true;
        }
        if (name.contains(QStringLiteral("Calibration")))
            reading.CalibrationMentioned = true;
        if (xml.namespaceUri() != N42Namespace)
            continue;
        if (name == QStringLiteral("Remark"))
            reading.Remarks << xml.readElementText();
        else if (name == QStringLiteral("RadDetectorKindCode"))
            reading.KindCode = xml.readElementText();
        else if (name == QStringLiteral("RadDetectorDescription"))
            reading.Description = xml.readElementText();
        else if (name == QStringLiteral("ChannelData"))
            reading.ChannelData = xml.readElementText();
        else if (name == QStringLiteral("LiveTimeDuration"))
            reading.LiveTime = xml.readElementText();
        else if (name == QStringLiteral("RealTimeDuration"))
            reading.RealTime = xml.readElementText();
        else if (name == QStringLiteral("StartDateTime"))
            reading.Start = xml.readElementText();
    }
    reading.WellFormed = !xml.hasError();
    return reading;
}

TEST(N42Writer, ReadsBackAsOneUncalibratedSpectrumInTheN42Namespace) {
    const SpectrumRecord record = SmallKnownSpectrum();
    const N42Reading n42 = ReadN42(WriteN42(record, FixedStamp()));
    ASSERT_TRUE(n42.WellFormed);
    EXPECT_EQ(n42.RootName, QStringLiteral("RadInstrumentData"));
    EXPECT_EQ(n42.RootNamespace, N42Namespace);
    EXPECT_FALSE(n42.CalibrationMentioned);
    EXPECT_EQ(n42.Elements.count(QStringLiteral("RadMeasurement")), 1);
    EXPECT_EQ(n42.Elements.count(QStringLiteral("Spectrum")), 1);
    EXPECT_EQ(n42.LiveTime, QStringLiteral("PT10.5S"));
    EXPECT_EQ(n42.RealTime, QStringLiteral("PT12.34S"));
    EXPECT_EQ(n42.Start, QStringLiteral("2026-12-16T10:30:00+01:00"));

    const QStringList counts = n42.ChannelData.split(u' ');
    ASSERT_EQ(counts.size(), SpectrumFileChannels);
    for (int channel = 0; channel < SpectrumFileChannels; ++channel)
        ASSERT_EQ(counts[channel].toULongLong(), record.Counts[static_cast<std::size_t>(channel)]) << channel;
}

struct DetectorCase {
    const char* Name;
    DetectorKind Kind;
    const char* KindCode;
    const char* Description;
};

class N42Detector : public testing::TestWithParam<DetectorCase> {};

TEST_P(N42Detector, KindCodeNamesTheCrystal) {
    SpectrumRecord record = SmallKnownSpectrum();
    record.Detector = GetParam().Kind;
    const N42Reading n42 = ReadN42(WriteN42(record, FixedStamp()));
    EXPECT_EQ(n42.KindCode, QString::fromLatin1(GetParam().KindCode));
    EXPECT_EQ(n42.Description, QString::fromLatin1(GetParam().Description));
}

INSTANTIATE_TEST_SUITE_P(Kinds, N42Detector,
                         testing::Values(DetectorCase{"SodiumIodide", DetectorKind::SodiumIodide, "NaI", ""},
                                         DetectorCase{"Semiconductor", DetectorKind::Semiconductor, "Other",
                                                      "Semiconductor"}),
                         [](const testing::TestParamInfo<DetectorCase>& info) { return info.param.Name; });

TEST(N42Writer, RemarksWithMarkupAndAccentsComeBackAsWritten) {
    SpectrumRecord record = SmallKnownSpectrum();
    record.Title = QStringLiteral("Ismeretlen");
    record.Remarks = {QStringLiteral("Detektor: Félvezető, átmérő 2,5 < 3 & \"ő\" > ű"),
                      QStringLiteral("]]> </Remark>")};
    const N42Reading n42 = ReadN42(WriteN42(record, FixedStamp()));
    ASSERT_TRUE(n42.WellFormed);
    EXPECT_EQ(n42.Remarks, (QStringList{record.Title} + record.Remarks));
}

// ---- SPE ------------------------------------------------------------------------------------

TEST(SpeWriter, EveryLineEndsWithCrLfAndFreeTextCannotOpenASection) {
    SpectrumRecord record = SmallKnownSpectrum();
    record.Title = QStringLiteral("first\nsecond");
    record.Remarks = {QStringLiteral("$DATA:"), QStringLiteral("line\r\nbreak")};
    const QByteArray file = WriteSpe(record);
    ASSERT_TRUE(file.endsWith("\r\n"));
    const QList<QByteArray> lines = file.chopped(1).split('\n');
    for (const QByteArray& line : lines)
        ASSERT_TRUE(line.endsWith('\r')) << line.toStdString();

    QList<QByteArray> tags;
    for (const QByteArray& line : lines) {
        if (line.startsWith('$'))
            tags << line.chopped(1);
    }
    EXPECT_EQ(tags, (QList<QByteArray>{
                        "$SPEC_ID:", "$SPEC_REM:", "$DATE_MEA:", "$MEAS_TIM:", "$DATA:", "$ENDRECORD:"}));
    EXPECT_EQ(lines[1], QByteArray("first second\r"));
    const qsizetype data = lines.indexOf(QByteArray("$DATA:\r"));
    EXPECT_EQ(lines.size() - data, 2 + SpectrumFileChannels + 1); // range line, counts, $ENDRECORD:
}

// ---- Number and time texts -------------------------------------------------------------------

struct DecimalCase {
    const char* Name;
    double Value;
    int Decimals;
    const char* Text;
};

class TrimmedDecimals : public testing::TestWithParam<DecimalCase> {};

TEST_P(TrimmedDecimals, KeepOnlyTheDigitsTheValueHas) {
    EXPECT_EQ(TrimmedDecimal(GetParam().Value, GetParam().Decimals), QString::fromLatin1(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(Values, TrimmedDecimals,
                         testing::Values(DecimalCase{"TwoPlaces", 12.34, 3, "12.34"},
                                         DecimalCase{"Whole", 6.0, 3, "6"}, DecimalCase{"Zero", 0.0, 3, "0"},
                                         DecimalCase{"TinyNegativeIsZero", -0.0001, 3, "0"},
                                         DecimalCase{"SumOfPasses", 3 * 0.02, 3, "0.06"},
                                         DecimalCase{"RoundsUp", 0.0996, 3, "0.1"},
                                         DecimalCase{"TensKeepTheirZero", 120.0, 3, "120"},
                                         DecimalCase{"LongRunNoExponent", 86400.0 * 365, 3, "31536000"}),
                         [](const testing::TestParamInfo<DecimalCase>& info) { return info.param.Name; });

TEST(DateTimeWithOffset, GivesTheOffsetFromUtcAsHoursAndMinutes) {
    const QDate day(2026, 12, 16);
    const QTime time(10, 30, 0);
    EXPECT_EQ(DateTimeWithOffset(QDateTime(day, time, QTimeZone(3600))),
              QStringLiteral("2026-12-16T10:30:00+01:00"));
    EXPECT_EQ(DateTimeWithOffset(QDateTime(day, time, QTimeZone(-(5 * 3600 + 30 * 60)))),
              QStringLiteral("2026-12-16T10:30:00-05:30"));
    EXPECT_EQ(DateTimeWithOffset(QDateTime(day, time, QTimeZone::utc())),
              QStringLiteral("2026-12-16T10:30:00+00:00"));
}

// ---- Formats by name and by extension --------------------------------------------------------

TEST(SpectrumFormat, TheExtensionPicksTheFormatWhateverItsCase) {
    EXPECT_EQ(FormatOfFile(QStringLiteral("/x/Spectra/1.n42")), SpectrumFormat::N42);
    EXPECT_EQ(FormatOfFile(QStringLiteral("run.N42")), SpectrumFormat::N42);
    EXPECT_EQ(FormatOfFile(QStringLiteral("run.Spe")), SpectrumFormat::Spe);
    EXPECT_EQ(FormatOfFile(QStringLiteral("a.b.csv")), SpectrumFormat::Csv);
    EXPECT_EQ(FormatOfFile(QStringLiteral("noextension")), std::nullopt);
    EXPECT_EQ(FormatOfFile(QStringLiteral("cs137_1.5cm")), std::nullopt);
    EXPECT_EQ(FormatOfFile(QStringLiteral("spectrum.txt")), std::nullopt);
    EXPECT_EQ(FormatNamed(QStringLiteral("spe")), SpectrumFormat::Spe);
    EXPECT_EQ(FormatNamed(QStringLiteral("xml")), std::nullopt);
    EXPECT_EQ(FormatNamed(QString()), std::nullopt);
}

// ---- Writing to disk --------------------------------------------------------------------------

TEST(SaveSpectrumText, WritesAndReplacesAFileLeavingNothingElse) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("1.csv"));
    QString reason;
    ASSERT_TRUE(SaveSpectrumText(path, "old", &reason)) << reason.toStdString();
    ASSERT_TRUE(SaveSpectrumText(path, "new text", &reason)) << reason.toStdString();
    EXPECT_EQ(ReadAll(path), QByteArray("new text"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("1.csv")});
}

TEST(SaveSpectrumText, AMissingFolderIsRefusedWithTheSystemsReason) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("missing/1.n42"));
    QString reason;
    EXPECT_FALSE(SaveSpectrumText(path, "text", &reason));
    EXPECT_TRUE(reason.startsWith(path + QStringLiteral(": "))) << reason.toStdString();
    EXPECT_TRUE(reason.contains(SystemReason(ENOENT))) << reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
}

TEST(CanWriteSpectrumFile, TriesWithoutLeavingATraceAndRefusesFoldersAndMissingPaths) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QString reason;
    EXPECT_TRUE(CanWriteSpectrumFile(folder.filePath(QStringLiteral("out.n42")), &reason))
        << reason.toStdString();
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    EXPECT_FALSE(CanWriteSpectrumFile(folder.path(), &reason));
    EXPECT_TRUE(reason.contains(SystemReason(EISDIR))) << reason.toStdString();
    EXPECT_FALSE(CanWriteSpectrumFile(folder.filePath(QStringLiteral("no/such/out.n42")), &reason));
    EXPECT_TRUE(reason.contains(SystemReason(ENOENT))) << reason.toStdString();
}

} // namespace
