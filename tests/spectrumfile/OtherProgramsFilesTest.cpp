// Files shaped like what other programs write (fixtures/README.md traces each to its format's
// description): every one read with its layout, every channel's count, its times and start, and
// the notes of what was read past, dropped or chosen. The counts follow FixtureCounts().
#include <gtest/gtest.h>

#include <QFile>

#include "spectrumfile/SpectrumFileReader.h"
#include "tests/spectrumfile/FixturePattern.h"
#include "tests/support/GTestQString.h"

namespace {

QString Fixture(const char* name) {
    return QStringLiteral(VELORIN_FIXTURE_DIR "/") + QLatin1String(name);
}

QByteArray FixtureBytes(const char* name) {
    QFile file(Fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

using R = SpectrumFileReason;
using L = SpectrumFileLayout;

struct ProgramFile {
    const char* File;
    L Layout;
    int Channels;
    int Seed; // the counts are FixtureCounts(Channels, Seed)
    std::optional<double> Live, Real;
    QDateTime Start; // invalid: none
    std::vector<R> Notes;
    const char* Taken = nullptr; // the measurement taken of several, by its id
};

void PrintTo(const ProgramFile& file, std::ostream* os) {
    *os << file.File;
}

QDateTime Local(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}
QDateTime Offset(int y, int mo, int d, int h, int mi, int s, int offsetSeconds, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::OffsetFromUTC, offsetSeconds);
}
QDateTime Utc(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

const ProgramFile ProgramFiles[] = {
    // ORTEC
    {"maestro-1024.chn", L::Chn, 1024, 1, 1000.0, 1032.0, Local(2012, 9, 17, 13, 41, 7), {}},
    {"digibase-4096.chn", L::Chn, 4096, 2, 280.0, 300.0, Local(2025, 3, 3, 9, 5, 0), {}},
    {"gammavision-2048.spc", L::Spc, 2048, 3, 598.25, 600.5, Local(2014, 1, 12, 15, 12, 28), {}},
    {"maestro-8192.spe", L::Spe, 8192, 7, 1000.0, 1032.0, Local(2012, 9, 17, 13, 41, 7), {}},
    {"digibase-12h.spe", L::Spe, 1024, 8, 300.0, 301.25, Local(2014, 1, 12, 15, 12, 28), {}},
    // Canberra
    {"genie-4096.cnf", L::Cnf, 4096, 5, 3600.25, 3612.5, Local(2026, 3, 7, 9, 5, 0), {}},
    {"genie-16384.cnf", L::Cnf, 16384, 6, 1795.5, 1800.0, Local(2024, 11, 28, 14, 30, 15), {}},
    // InterSpec and SpecUtils, Kromek, and a start in no known form
    {"interspec.spe", L::Spe, 1024, 9, 299.5, 300.0, Local(2025, 3, 7, 9, 5, 0), {}},
    {"kromek-cr.spe", L::Spe, 2048, 10, 60.0, 61.0, Local(2012, 9, 17, 13, 41, 7), {}},
    {"unreadable-date.spe", L::Spe, 64, 11, 0.0, 0.0, QDateTime(), {R::NoteStartDropped}},
    {"interspec.n42",
     L::N42,
     1024,
     20,
     93570.0,
     93600.0,
     Local(2014, 1, 12, 15, 12, 28),
     {R::NoteMeasurementTaken},
     "Sample2Det1"},
    {"portal-detectors.n42",
     L::N42,
     512,
     21,
     9.8,
     10.0,
     Utc(2026, 5, 4, 6, 14, 3, 500),
     {R::NoteMeasurementTaken, R::NoteSpectrumTaken},
     "Occupancy-17"},
    {"n42-2006-handheld.n42",
     L::N42Of2006,
     1024,
     25,
     295.5,
     300.0,
     Offset(2012, 9, 17, 13, 41, 7, -5 * 3600),
     {}},
    {"n42-2006-portal.n42",
     L::N42Of2006,
     256,
     28,
     9.5,
     10.0,
     Local(2025, 3, 7, 9, 5, 0),
     {R::NoteMeasurementTaken},
     "VD1-Item"},
    // CSV as programs and spreadsheets write it
    {"interspec-energy.csv",
     L::Csv,
     1024,
     12,
     std::nullopt,
     std::nullopt,
     QDateTime(),
     {R::NoteEnergyColumn}},
    {"channel-energy-counts.csv",
     L::Csv,
     512,
     13,
     std::nullopt,
     std::nullopt,
     QDateTime(),
     {R::NoteEnergyColumn}},
    {"excel-hu-cp1250.csv",
     L::Csv,
     256,
     14,
     std::nullopt,
     std::nullopt,
     QDateTime(),
     {R::NoteCodePage1250, R::NoteEnergyColumn}},
    {"excel-hu-utf8-bom.csv", L::Csv, 256, 15, std::nullopt, std::nullopt, QDateTime(), {}},
    {"quoted-comments.csv", L::Csv, 128, 19, std::nullopt, std::nullopt, QDateTime(), {R::NoteLinesReadPast}},
    {"channels-from-one.csv",
     L::Csv,
     128,
     17,
     std::nullopt,
     std::nullopt,
     QDateTime(),
     {R::NoteChannelsFromOne}},
};

class ProgramFileRead : public testing::TestWithParam<ProgramFile> {};

TEST_P(ProgramFileRead, GivesItsLayoutCountsTimesStartAndNotes) {
    const ProgramFile& expected = GetParam();
    const SpectrumReadResult result = ReadSpectrumFileAt(Fixture(expected.File));
    ASSERT_TRUE(result.Spectrum) << RefusalText(result.Refusal).toStdString();
    const LoadedSpectrum& spectrum = *result.Spectrum;
    EXPECT_EQ(spectrum.Layout, expected.Layout);
    EXPECT_TRUE(spectrum.WholeCounts());
    EXPECT_EQ(spectrum.Counts, FixtureCounts(expected.Channels, expected.Seed));
    EXPECT_EQ(spectrum.LiveSeconds, expected.Live);
    EXPECT_EQ(spectrum.RealSeconds, expected.Real);
    EXPECT_EQ(spectrum.StartTime, expected.Start)
        << spectrum.StartTime.toString(Qt::ISODateWithMs).toStdString();
    if (expected.Start.isValid()) {
        EXPECT_EQ(spectrum.StartTime.timeSpec(), expected.Start.timeSpec());
    }
    std::vector<R> notes;
    for (const SpectrumFileMessage& note : spectrum.Notes)
        notes.push_back(note.Reason);
    EXPECT_EQ(notes, expected.Notes);
    if (expected.Taken) {
        ASSERT_TRUE(spectrum.Taken);
        EXPECT_EQ(spectrum.Taken->Id, QString::fromLatin1(expected.Taken));
    } else {
        EXPECT_FALSE(spectrum.Taken);
    }
}
INSTANTIATE_TEST_SUITE_P(Fixtures, ProgramFileRead, testing::ValuesIn(ProgramFiles),
                         [](const testing::TestParamInfo<ProgramFile>& info) {
                             std::string name = info.param.File;
                             for (char& c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The notes say what the file held and what was taken, with the numbers a translation needs.
TEST(ProgramFileNotes, NameWhatWasTakenAndWhatWasReadPast) {
    const struct {
        const char* File;
        QString English;
    } cases[] = {
        {"interspec.n42",
         QStringLiteral(
             "N42.42-2012 file of 2 measurements: the first of class Foreground, \"Sample2Det1\" (number "
             "2), was taken")},
        {"n42-2006-portal.n42",
         QStringLiteral(
             "N42.42-2006 file of 4 measurements: the first of class Foreground, \"VD1-Item\" (number 3), "
             "was taken")},
        {"interspec-energy.csv",
         QStringLiteral(
             "the column 'Energy' holds energies; it was read past, and the rows were taken as channels 0, "
             "1, 2, …")},
        {"unreadable-date.spe",
         QStringLiteral("the start time 'Tuesday night' is in no form this reader knows; it was left out")},
    };
    for (const auto& c : cases) {
        const SpectrumReadResult result = ReadSpectrumFileAt(Fixture(c.File));
        ASSERT_TRUE(result.Spectrum) << c.File;
        ASSERT_FALSE(result.Spectrum->Notes.empty()) << c.File;
        EXPECT_EQ(EnglishText(result.Spectrum->Notes.front()), c.English) << c.File;
    }
    const SpectrumReadResult portal = ReadSpectrumFileAt(Fixture("portal-detectors.n42"));
    ASSERT_TRUE(portal.Spectrum);
    ASSERT_TRUE(portal.Spectrum->Taken);
    EXPECT_EQ(portal.Spectrum->Taken->Number, 2);
    EXPECT_EQ(portal.Spectrum->Taken->Count, 2);
    EXPECT_EQ(portal.Spectrum->Taken->SpectrumCount, 4);
    EXPECT_EQ(portal.Spectrum->Taken->Detector, QStringLiteral("Aa1"));
    EXPECT_EQ(
        EnglishText(portal.Spectrum->Notes.at(1)),
        QStringLiteral("the measurement \"Occupancy-17\" holds 4 spectra, one per detector: the first, of "
                       "detector \"Aa1\", was taken"));
}

// The batch tool's own table of 4097 rows is a table, not a CSV file of 4097 channels; the last
// row is the channel the engine never counts into.
TEST(ProgramFileRead, TheBatchToolsTableOf4097RowsIsATable) {
    const SpectrumReadResult result = ReadSpectrumFileAt(Fixture("table-4097.csv"));
    ASSERT_TRUE(result.Spectrum) << RefusalText(result.Refusal).toStdString();
    EXPECT_EQ(result.Spectrum->Layout, L::Table);
    std::vector<uint64_t> expected = FixtureCounts(4097, 18);
    expected.back() = 0;
    EXPECT_EQ(result.Spectrum->Counts, expected);
    EXPECT_TRUE(result.Spectrum->TableColumnNames.isEmpty());
    // The CSV writer's file of 4096 rows under the same header is a CSV file.
    QByteArray csv = FixtureBytes("table-4097.csv");
    csv.truncate(csv.lastIndexOf("4096,"));
    const SpectrumReadResult shorter = ReadSpectrumBytes(csv);
    ASSERT_TRUE(shorter.Spectrum);
    EXPECT_EQ(shorter.Spectrum->Layout, L::Csv);
}

// ORTEC's real SPC holds real numbers: refused by default (Open, --sum), taken on request
// (Compare, --info) as fractional counts with a note.
TEST(ProgramFileRead, ARealSpcIsTakenOnlyWhereFractionsAreTaken) {
    const SpectrumReadResult strict = ReadSpectrumFileAt(Fixture("real-1024.spc"));
    ASSERT_FALSE(strict.Spectrum);
    EXPECT_EQ(strict.Refusal.Why.Reason, R::CountsStoredAsReal);
    EXPECT_EQ(strict.Refusal.Layout, L::Spc);
    SpectrumReadOptions options;
    options.AcceptFractionalCounts = true;
    const SpectrumReadResult taken = ReadSpectrumFileAt(Fixture("real-1024.spc"), options);
    ASSERT_TRUE(taken.Spectrum) << RefusalText(taken.Refusal).toStdString();
    EXPECT_FALSE(taken.Spectrum->WholeCounts());
    EXPECT_TRUE(taken.Spectrum->Counts.empty());
    std::vector<double> expected;
    for (const uint64_t count : FixtureCounts(1024, 4))
        expected.push_back(static_cast<double>(count) + 0.5);
    EXPECT_EQ(taken.Spectrum->FractionalCounts, expected);
    EXPECT_EQ(taken.Spectrum->Channels(), 1024u);
    EXPECT_EQ(taken.Spectrum->LiveSeconds, 119.5);
    ASSERT_EQ(taken.Spectrum->Notes.size(), 1u);
    EXPECT_EQ(taken.Spectrum->Notes.front().Reason, R::NoteCountsReal);
}

// Counts written as decimals that are not whole (another program's scaled spectrum): the note names
// the first such channel; every count is kept as it is.
TEST(ProgramFileRead, CountsThatAreNotWholeAreKeptAsTheyAreWhereTaken) {
    SpectrumReadOptions options;
    options.AcceptFractionalCounts = true;
    const SpectrumReadResult result = ReadSpectrumBytes("Channel;Counts\n0;2\n1;2,5\n2;1.2E+03\n", options);
    ASSERT_TRUE(result.Spectrum) << RefusalText(result.Refusal).toStdString();
    EXPECT_EQ(result.Spectrum->FractionalCounts, (std::vector<double>{2.0, 2.5, 1200.0}));
    ASSERT_EQ(result.Spectrum->Notes.size(), 1u);
    EXPECT_EQ(result.Spectrum->Notes.front(), Message(R::NoteCountNotWhole, 1, "2,5"));
    // 1.2E+03 is a whole count, as is 12.000: a file of such counts is whole.
    const SpectrumReadResult whole = ReadSpectrumBytes("12.000\n1.2E+03\n7e0\n");
    ASSERT_TRUE(whole.Spectrum) << RefusalText(whole.Refusal).toStdString();
    EXPECT_EQ(whole.Spectrum->Counts, (std::vector<uint64_t>{12, 1200, 7}));
}

} // namespace
