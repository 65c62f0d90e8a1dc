// What the batch tool writes: the record of a run (counts, times, set-up) and the same CSV as the
// analyzer's, next to today's table.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <algorithm>

#include "spectrumfile/CsvWriter.h"
#include "spectrumtool/SpectrumOutput.h"
#include "tests/support/GTestQString.h"
#include "tests/support/N42Schema.h"

namespace {

const QDateTime Started(QDate(2026, 12, 16), QTime(9, 0, 0), QTimeZone(3600));
const SpectrumFileStamp Stamp{Started, QUuid(), QStringLiteral("1.0")};

SpectrumTotals SmallTotals() {
    SpectrumTotals totals;
    totals.Counts[0] = 4;
    totals.Counts[914] = 18446744073709551615u;
    totals.Counts[4095] = 2;
    totals.Counts[4096] = 9; // beyond the files' 4096 channels
    totals.Histories = 5000;
    totals.HistoriesPerPass = 1001;
    return totals;
}

TEST(BatchSpectrumRecord, LiveAndRealTimeAreThePassesTheHistoriesAmountTo) {
    const SpectrumRecord record = BatchSpectrumRecord(SpectrumOptions{}, SmallTotals(), Started);
    EXPECT_DOUBLE_EQ(record.LiveSeconds, 5000.0 / 1001.0 * 0.020);
    EXPECT_DOUBLE_EQ(record.RealSeconds, record.LiveSeconds);
    EXPECT_EQ(record.StartTime, Started);
    EXPECT_EQ(record.Counts[0], 4u);
    EXPECT_EQ(record.Counts[914], 18446744073709551615u);
    EXPECT_EQ(record.Counts[4095], 2u);
}

struct SetUpCase {
    const char* Name;
    SpectrumSource Source;
    double Resolution;
    DetectorKind Kind;
    const char* Title;
    const char* DetectorRemark;
    const char* RunRemark;
};

class BatchSetUp : public testing::TestWithParam<SetUpCase> {};

TEST_P(BatchSetUp, RemarksNameTheDetectorAndTheBenchNamesOfTheSources) {
    SpectrumOptions options;
    options.Source = GetParam().Source;
    options.ResolutionCoefficient = GetParam().Resolution;
    options.RadiusCm = 2.5;
    options.HalfLengthCm = 1.25;
    options.DistanceCm = 1.5;
    options.Histories = 12345;
    options.ShardIndex = 2;
    options.ShardCount = 3;
    SpectrumTotals totals = SmallTotals();
    totals.Seed = 9; // the seed the run took, given or from the clock
    const SpectrumRecord record = BatchSpectrumRecord(options, totals, Started);
    EXPECT_EQ(record.Detector, GetParam().Kind);
    EXPECT_DOUBLE_EQ(record.DetectorDiameterCm, 5.0);
    EXPECT_DOUBLE_EQ(record.DetectorLengthCm, 2.5);
    EXPECT_EQ(record.Title, QString::fromLatin1(GetParam().Title));
    EXPECT_EQ(record.Remarks, (QStringList{QString::fromLatin1(GetParam().DetectorRemark),
                                           QStringLiteral("Source: ") + QString::fromLatin1(GetParam().Title),
                                           QString::fromLatin1(GetParam().RunRemark),
                                           QStringLiteral("Shares: 2 of 3, 5000 histories")}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchSetUp,
    testing::Values(
        SetUpCase{
            "Cs137Scintillator", SpectrumSource::Cs137, 20.0, DetectorKind::SodiumIodide, "Cs-137",
            "Detector: Scintillator, diameter 5 cm, height 2.5 cm, front face 1.5 cm from the source",
            "Run: velorin-spectrum --source cs137 --detector scintillator --radius 2.5 --half-length 1.25 "
            "--distance 1.5 --histories 12345 --seed 9"},
        SetUpCase{
            "MixtureSemiconductor", SpectrumSource::Unknown, 2.0, DetectorKind::Semiconductor, "Unknown",
            "Detector: Semiconductor, diameter 5 cm, height 2.5 cm, front face 1.5 cm from the source",
            "Run: velorin-spectrum --source unknown --detector semiconductor --radius 2.5 --half-length 1.25 "
            "--distance 1.5 --histories 12345 --seed 9"},
        SetUpCase{
            "AllSources", SpectrumSource::All, 20.0, DetectorKind::SodiumIodide, "Unknown, Cs-137, Co-60",
            "Detector: Scintillator, diameter 5 cm, height 2.5 cm, front face 1.5 cm from the source",
            "Run: velorin-spectrum --source all --detector scintillator --radius 2.5 --half-length 1.25 "
            "--distance 1.5 --histories 12345 --seed 9"}),
    [](const testing::TestParamInfo<SetUpCase>& info) { return info.param.Name; });

TEST(SpectrumOutputText, CsvIsTheAnalyzersTableOf4096RowsAndTheTableKeeps4097) {
    SpectrumOptions options;
    const SpectrumTotals totals = SmallTotals();

    options.Format = SpectrumOutputFormat::Csv;
    const QByteArray csv = SpectrumOutputText(options, totals, Started, Stamp);
    EXPECT_EQ(csv, WriteCsv(BatchSpectrumRecord(options, totals, Started)));
    EXPECT_EQ(csv.count('\n'), 1 + 4096);
    EXPECT_TRUE(csv.endsWith("\n4095,2\n"));

    options.Format = SpectrumOutputFormat::Table;
    const QByteArray table = SpectrumOutputText(options, totals, Started, Stamp);
    EXPECT_EQ(table, QByteArray::fromStdString(FormatSpectrum(totals)));
    EXPECT_EQ(table, csv + "4096,9\n");
}

TEST(SpectrumOutputText, N42AndSpeCarryTheLiveTime) {
    SpectrumOptions options;
    SpectrumTotals totals = SmallTotals();
    totals.Histories = 1001 * 50; // 50 passes: 1 s
    options.Format = SpectrumOutputFormat::N42;
    const QByteArray n42 = SpectrumOutputText(options, totals, Started, Stamp);
    EXPECT_TRUE(n42.contains("<LiveTimeDuration>PT1S</LiveTimeDuration>")) << n42.left(2000).toStdString();
    EXPECT_TRUE(n42.contains("<RealTimeDuration>PT1S</RealTimeDuration>"));
    if (N42SchemaUnchecked().isEmpty()) {
        const QString problems = N42SchemaProblems(n42);
        EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
    }
    options.Format = SpectrumOutputFormat::Spe;
    EXPECT_TRUE(SpectrumOutputText(options, totals, Started, Stamp).contains("$MEAS_TIM:\r\n1 1\r\n"));
    if (const QString why = N42SchemaSkipReason(); !why.isEmpty() && !HasFailure())
        GTEST_SKIP() << "every check but the schema's passed: " << why.toStdString();
}

} // namespace
