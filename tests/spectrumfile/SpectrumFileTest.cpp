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
#include <csignal>
#include <fcntl.h>
#ifndef _WIN32
#include <sys/resource.h> // RLIMIT_FSIZE: Linux only
#endif
#include <cstring>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "spectrumfile/N42Writer.h"
#include "spectrumfile/SpeWriter.h"
#include "spectrumfile/SpectrumFormat.h"
#include "spectrumfile/SpectrumText.h"
#include "tests/spectrumfile/SpectrumFileFixture.h"
#include "tests/support/FifoFiles.h"
#include "tests/support/GTestQString.h"
#include "tests/support/N42Schema.h"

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

// Numbers keep "." and plain digits under locales that write a decimal comma and group digits.
// The locales must be installed (tools/install-deps.sh generates them): without them the C
// library would stay in the C locale and the comparison would prove nothing.
TEST_P(GoldenFile, TheTextDoesNotDependOnTheLocale) {
    const QByteArray plain = WriteSpectrum(GetParam(), SmallKnownSpectrum(), FixedStamp());
#ifdef _WIN32
    // The C runtime of Windows names its locales by language and country.
    const std::pair<const char*, QLocale::Language> locales[] = {{"Hungarian_Hungary", QLocale::Hungarian},
                                                                 {"German_Germany", QLocale::German}};
#else
    const std::pair<const char*, QLocale::Language> locales[] = {{"hu_HU.UTF-8", QLocale::Hungarian},
                                                                 {"de_DE.UTF-8", QLocale::German}};
#endif
    for (const auto& [name, language] : locales) {
        ASSERT_NE(std::setlocale(LC_ALL, name), nullptr)
            << "the locale " << name << " is not installed; tools/install-deps.sh generates it";
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << name;
        QLocale::setDefault(QLocale(language));
        const QByteArray underLocale = WriteSpectrum(GetParam(), SmallKnownSpectrum(), FixedStamp());
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
        EXPECT_EQ(underLocale, plain) << name;
    }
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
    QStringList CalibrationIds;              // every EnergyCalibration's id
    QString Coefficients, CalibrationRemark; // of the EnergyCalibration
    QString CalibrationReference;            // the Spectrum's energyCalibrationReference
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
        if (name == QStringLiteral("EnergyCalibration"))
            reading.CalibrationIds << xml.attributes().value(QStringLiteral("id")).toString();
        if (name == QStringLiteral("Spectrum"))
            reading.CalibrationReference =
                xml.attributes().value(QStringLiteral("energyCalibrationReference")).toString();
        if (xml.namespaceUri() != N42Namespace)
            continue;
        if (name == QStringLiteral("Remark") &&
            reading.Elements.contains(QStringLiteral("EnergyCalibration")) &&
            !reading.Elements.contains(QStringLiteral("RadMeasurement")))
            reading.CalibrationRemark = xml.readElementText();
        else if (name == QStringLiteral("Remark"))
            reading.Remarks << xml.readElementText();
        else if (name == QStringLiteral("CoefficientValues"))
            reading.Coefficients = xml.readElementText();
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

TEST(N42Writer, ReadsBackAsOneSpectrumInTheN42Namespace) {
    const SpectrumRecord record = SmallKnownSpectrum();
    const N42Reading n42 = ReadN42(WriteN42(record, FixedStamp()));
    ASSERT_TRUE(n42.WellFormed);
    EXPECT_EQ(n42.RootName, QStringLiteral("RadInstrumentData"));
    EXPECT_EQ(n42.RootNamespace, N42Namespace);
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

// The schema wants every Spectrum to name an energy calibration. The only one written is the
// placeholder energy = channel number, said to be one in its remark; nothing of the simulator's
// real relation between energy and channel is in the file.
TEST(N42Writer, NamesOnlyAPlaceholderCalibrationMarkedAsSuch) {
    const N42Reading n42 = ReadN42(WriteN42(SmallKnownSpectrum(), FixedStamp()));
    ASSERT_EQ(n42.CalibrationIds.size(), 1);
    EXPECT_EQ(n42.CalibrationReference, n42.CalibrationIds.front());
    EXPECT_EQ(n42.Coefficients, QStringLiteral("0 1 0"));
    EXPECT_TRUE(
        n42.CalibrationRemark.startsWith(QStringLiteral("Placeholder: the spectrum is not calibrated.")))
        << n42.CalibrationRemark.toStdString();
    EXPECT_FALSE(n42.Remarks.join(u' ').contains(QStringLiteral("alibrat")));
}

// Documents of every kind the writer makes validate against the N42.42-2012 schema.
struct SchemaCase {
    const char* Name;
    SpectrumRecord Record;
};

class N42Schema : public testing::TestWithParam<SchemaCase> {};

TEST_P(N42Schema, TheDocumentValidates) {
    if (const QString why = N42SchemaUnchecked(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString problems = N42SchemaProblems(WriteN42(GetParam().Record, FixedStamp()));
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
}

SpectrumRecord Varied(DetectorKind kind, QString title, QStringList remarks) {
    SpectrumRecord record = SmallKnownSpectrum();
    record.Detector = kind;
    record.Title = std::move(title);
    record.Remarks = std::move(remarks);
    return record;
}

INSTANTIATE_TEST_SUITE_P(
    Documents, N42Schema,
    testing::Values(SchemaCase{"Scintillator", SmallKnownSpectrum()},
                    SchemaCase{"Semiconductor", Varied(DetectorKind::Semiconductor, QStringLiteral("Co-60"),
                                                       {QStringLiteral("Source: Co-60")})},
                    SchemaCase{"NoTitleNoRemarks", Varied(DetectorKind::SodiumIodide, {}, {})},
                    SchemaCase{"MarkupInRemarks", Varied(DetectorKind::SodiumIodide, QStringLiteral("a < b"),
                                                         {QStringLiteral("]]> </Remark> & \"ő\"")})}),
    [](const testing::TestParamInfo<SchemaCase>& info) { return info.param.Name; });

TEST(N42Schema, TheGoldenFileValidates) {
    if (const QString why = N42SchemaUnchecked(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QByteArray golden = ReadAll(QStringLiteral(VELORIN_GOLDEN_DIR "/small.n42"));
    ASSERT_FALSE(golden.isEmpty());
    const QString problems = N42SchemaProblems(golden);
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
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

// Readers trim a line before they look for a tag's "$", so no free-text line may start with "$"
// even after its blanks are gone.
TEST(SpeWriter, EveryLineEndsWithCrLfAndFreeTextCannotOpenASection) {
    SpectrumRecord record = SmallKnownSpectrum();
    record.Title = QStringLiteral("first\nsecond");
    record.Remarks = {QStringLiteral("$DATA:"),      QStringLiteral("line\r\nbreak"),
                      QStringLiteral(" $MEAS_TIM:"), QStringLiteral("\t $ENDRECORD:"),
                      QStringLiteral("\n$DATA:"),    QStringLiteral("cost: 5 $")};
    const QByteArray file = WriteSpe(record);
    ASSERT_TRUE(file.endsWith("\r\n"));
    const QList<QByteArray> lines = file.chopped(1).split('\n');
    for (const QByteArray& line : lines)
        ASSERT_TRUE(line.endsWith('\r')) << line.toStdString();

    QList<QByteArray> tags;
    for (const QByteArray& line : lines) {
        if (line.trimmed().startsWith('$'))
            tags << line.trimmed();
    }
    EXPECT_EQ(tags, (QList<QByteArray>{
                        "$SPEC_ID:", "$SPEC_REM:", "$DATE_MEA:", "$MEAS_TIM:", "$DATA:", "$ENDRECORD:"}));
    EXPECT_EQ(lines[1], QByteArray("first second\r"));
    // The remarks keep their words; only the guard is added in front.
    const qsizetype remarks = lines.indexOf(QByteArray("$SPEC_REM:\r")) + 1;
    EXPECT_EQ(lines.mid(remarks, 6), (QList<QByteArray>{"'$DATA:\r", "line  break\r", "' $MEAS_TIM:\r",
                                                        "'\t $ENDRECORD:\r", "' $DATA:\r", "cost: 5 $\r"}));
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
    EXPECT_TRUE(reason.startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(SystemReason(ENOENT))) << reason.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
}

// A FIFO (like a character device such as /dev/null) is written into, never replaced by a
// regular file.
TEST(SaveSpectrumText, AFifoIsWrittenIntoAndStaysAFifo) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no FIFOs in the file system (mkfifo)";
#else
    const FifoInOwnFolder fifo(QStringLiteral("pipe.n42"));
    ASSERT_EQ(fifo.Error, 0);
    const QString& path = fifo.Path;
    const QByteArray native = QFile::encodeName(path);
    QTemporaryDir keep;
    ASSERT_TRUE(keep.isValid());
    ASSERT_EQ(
        ::link(native.constData(), QFile::encodeName(keep.filePath(QStringLiteral("pipe"))).constData()), 0);
    QString reason;
    EXPECT_TRUE(CanWriteSpectrumFile(path, &reason)) << reason.toStdString();

    const QByteArray text(100000, 'x'); // more than a pipe holds: the reader must take part
    QByteArray received;
    std::thread reader([&] {
        const int fd = ::open(native.constData(), O_RDONLY);
        if (fd >= 0) {
            received = ReadToEnd(fd);
            ::close(fd);
        }
    });
    const bool saved = SaveSpectrumText(path, text, &reason);
    // Should the FIFO have been replaced, the reader still waits in open(): a writer through a
    // second name of the FIFO lets it go, so that the test fails instead of hanging.
    const int release =
        ::open(QFile::encodeName(keep.filePath(QStringLiteral("pipe"))).constData(), O_WRONLY | O_NONBLOCK);
    if (release >= 0)
        ::close(release);
    reader.join();
    EXPECT_TRUE(saved) << reason.toStdString();
    EXPECT_EQ(received, text);
    EXPECT_TRUE(IsFifo(path));
    EXPECT_EQ(QDir(fifo.Folder.path())
                  .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("pipe.n42")});
#endif
}

// A write that fails part-way keeps the system's reason. The file-size limit makes the write fail
// with EFBIG for any user, as a full disk makes it fail with ENOSPC.
TEST(SaveSpectrumText, AFailedWriteGivesItsErrnoAndLeavesTheOldFile) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file-size limit (RLIMIT_FSIZE) to make a write fail part-way";
#else
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("1.n42"));
    QString reason;
    ASSERT_TRUE(SaveSpectrumText(path, "old", &reason)) << reason.toStdString();

    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = 4096;
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved = SaveSpectrumText(
        path, WriteSpectrum(SpectrumFormat::N42, SmallKnownSpectrum(), FixedStamp()), &reason);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(reason, path + QStringLiteral(": ") + SystemReason(EFBIG));
    EXPECT_EQ(ReadAll(path), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("1.n42")});
#endif
}

// Replacing a regular file keeps what the user chose about it: its permissions, and a symbolic
// link that points at it.
TEST(SaveSpectrumText, AReplacedFileKeepsItsPermissionsAndTheLinkToIt) {
#ifdef _WIN32
    GTEST_SKIP()
        << "Windows keeps no permission bits, and QFile::link makes a shortcut (.lnk) there, not a link";
#else
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("kept.spe"));
    const QString link = folder.filePath(QStringLiteral("link.spe"));
    QString reason;
    ASSERT_TRUE(SaveSpectrumText(target, "old", &reason)) << reason.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));

    ASSERT_TRUE(SaveSpectrumText(link, "new", &reason)) << reason.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), QByteArray("new"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
#endif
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
