// --sum of N42 and SPE files: the run each file records, shares of one run added into the file of
// the shares together, and every file that does not belong refused with its name.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimeZone>
#include <filesystem>
#include <fstream>

#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumtool/RunDescription.h"
#include "spectrumtool/SpectrumOutput.h"
#include "spectrumtool/SpectrumRun.h"
#include "spectrumtool/SpectrumSum.h"
#include "tests/support/GTestQString.h"
#include "tests/support/N42Schema.h"

namespace {

SpectrumOptions Share(uint64_t seed, uint64_t index = 1, uint64_t count = 1) {
    SpectrumOptions o;
    o.Source = SpectrumSource::Co60;
    o.Histories = 3 * HistoriesPerBlock + 77;
    o.DistanceCm = 1.25;
    o.RadiusCm = 2.5;
    o.HalfLengthCm = 3.0;
    o.ResolutionCoefficient = 2.0;
    o.Seed = seed;
    o.ShardIndex = index;
    o.ShardCount = count;
    return o;
}

// ---- The remarks ----------------------------------------------------------------------------

TEST(RunDescription, TheRemarksNameTheWholeRunsCommandAndTheShares) {
    const QStringList remarks = RunRemarks(DescribeRun(Share(42, 2, 8), 42, 1048576));
    EXPECT_EQ(remarks,
              (QStringList{QStringLiteral("Run: velorin-spectrum --source co60 --detector semiconductor "
                                          "--radius 2.5 --half-length 3 --distance 1.25 "
                                          "--histories 3145805 --seed 42"),
                           QStringLiteral("Shares: 2 of 8, 1048576 histories")}));
}

TEST(RunDescription, ReadsBackWhatItWrote) {
    RunDescription run = DescribeRun(Share(18446744073709551615ULL, 1, 9), 18446744073709551615ULL, 5);
    run.Shares = {{1, 1}, {3, 5}, {9, 9}};
    const QStringList remarks =
        QStringList{QStringLiteral("Source: Co-60")} + RunRemarks(run) + QStringList{QStringLiteral("other")};
    EXPECT_EQ(remarks[2], QStringLiteral("Shares: 1, 3-5, 9 of 9, 5 histories"));
    std::string why;
    const std::optional<RunDescription> read = ReadRunRemarks(remarks, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(SetUpDifference(*read, run), std::nullopt);
    EXPECT_EQ(read->Shares, run.Shares);
    EXPECT_EQ(read->ShareCount, 9u);
    EXPECT_EQ(read->Histories, 5u);
    EXPECT_EQ(*read->SetUp.Seed, 18446744073709551615ULL);
    EXPECT_EQ(read->SetUp.DistanceCm, 1.25);
}

struct BrokenRemarksCase {
    const char* Name;
    QStringList Remarks;
    const char* Mentions;
};

class BrokenRemarks : public testing::TestWithParam<BrokenRemarksCase> {};

TEST_P(BrokenRemarks, AreRefusedWithTheReason) {
    std::string why;
    EXPECT_FALSE(ReadRunRemarks(GetParam().Remarks, &why));
    EXPECT_NE(why.find(GetParam().Mentions), std::string::npos) << why;
}

const QString GoodRun = QStringLiteral(
    "Run: velorin-spectrum --source co60 --detector scintillator --radius 3 --half-length 3 --distance 1.5 "
    "--histories 100 --seed 1");

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRemarks,
    testing::Values(BrokenRemarksCase{"None", {QStringLiteral("Source: Co-60")}, "no 'Run:' remark"},
                    BrokenRemarksCase{"NoShares", {GoodRun}, "not one of each"},
                    BrokenRemarksCase{"TwoRuns",
                                      {GoodRun, GoodRun, QStringLiteral("Shares: 1 of 1, 100 histories")},
                                      "not one of each"},
                    BrokenRemarksCase{"NoSeed",
                                      {QStringLiteral("Run: velorin-spectrum --source co60 --histories 100"),
                                       QStringLiteral("Shares: 1 of 1, 100 histories")},
                                      "no run's set-up"},
                    BrokenRemarksCase{"BadOption",
                                      {GoodRun + QStringLiteral(" --radius 9"),
                                       QStringLiteral("Shares: 1 of 1, 100 histories")},
                                      "no run's set-up"},
                    BrokenRemarksCase{"ShareBeyondCount",
                                      {GoodRun, QStringLiteral("Shares: 3 of 2, 100 histories")},
                                      "'Shares:' remark is broken"},
                    BrokenRemarksCase{"SharesOutOfOrder",
                                      {GoodRun, QStringLiteral("Shares: 2, 1 of 2, 100 histories")},
                                      "'Shares:' remark is broken"},
                    BrokenRemarksCase{"ShareListedTwice",
                                      {GoodRun, QStringLiteral("Shares: 1-2, 2 of 2, 100 histories")},
                                      "'Shares:' remark is broken"},
                    BrokenRemarksCase{"ShareZero",
                                      {GoodRun, QStringLiteral("Shares: 0 of 2, 100 histories")},
                                      "'Shares:' remark is broken"},
                    BrokenRemarksCase{"CountZero",
                                      {GoodRun, QStringLiteral("Shares: 1 of 0, 100 histories")},
                                      "'Shares:' remark is broken"},
                    BrokenRemarksCase{
                        "HistoriesBeyond64Bits",
                        {GoodRun, QStringLiteral("Shares: 1 of 1, 18446744073709551616 histories")},
                        "'Shares:' remark is broken"}),
    [](const testing::TestParamInfo<BrokenRemarksCase>& info) { return std::string(info.param.Name); });

std::string TotalCounts(const std::vector<uint64_t>& counts) {
    uint64_t total = 0;
    for (const uint64_t n : counts)
        total += n;
    return std::to_string(total);
}

// ---- Adding files ------------------------------------------------------------------------------

class SumRuns : public testing::Test {
protected:
    // A fresh folder of this test's own under the temporary folder, gone with the test.
    QTemporaryDir temporary_;
    std::filesystem::path folder_ = std::filesystem::path(temporary_.path().toStdString());
    // Why the N42 files of this test went unchecked against the schema, if they did.
    QString schemaLeftOut_;

    void SetUp() override { ASSERT_TRUE(temporary_.isValid()) << temporary_.errorString().toStdString(); }

    // A test whose N42 files could not be checked ends skipped, once all its other checks passed.
    void TearDown() override {
        if (!schemaLeftOut_.isEmpty() && !HasFailure())
            GTEST_SKIP() << "every check but the schema's passed: " << schemaLeftOut_.toStdString();
    }

    std::string Write(const std::string& name, const QByteArray& text) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text.toStdString();
        return path.string();
    }

    void ExpectValidN42(const QByteArray& text, const std::string& name) {
        if (N42SchemaUnchecked().isEmpty()) {
            const QString problems = N42SchemaProblems(text);
            EXPECT_TRUE(problems.isEmpty()) << name << ": " << problems.toStdString();
        } else {
            schemaLeftOut_ = N42SchemaSkipReason();
        }
    }

    // A run's file, as the tool writes it; the start is given. A share's N42 file validates as
    // the whole run's does.
    std::string RunFile(const std::string& name, const SpectrumOptions& options, SpectrumFormat format,
                        const QDateTime& started) {
        const SpectrumTotals totals = RunSpectrum(options);
        const QByteArray text = WriteSpectrum(format, BatchSpectrumRecord(options, totals, started), Stamp);
        if (format == SpectrumFormat::N42)
            ExpectValidN42(text, name);
        return Write(name, text);
    }

    const SpectrumFileStamp Stamp{QDateTime(QDate(2026, 12, 16), QTime(11, 0, 0), QTimeZone(3600)),
                                  QUuid(QStringLiteral("{5b0c2a3e-8d44-4f4e-9a51-2f0c6e7d9b10}")),
                                  QStringLiteral("1.0")};
    // Local times: an SPE file keeps no offset from UTC.
    const QDateTime Early{QDate(2026, 12, 16), QTime(9, 0, 0)};
    const QDateTime Late{QDate(2026, 12, 16), QTime(10, 0, 0)};
};

// Three shares of a run of four blocks, added in any order and written in any format, are the
// whole run byte for byte when the start is the same; the summary says all shares are there.
TEST_F(SumRuns, EveryShareTogetherIsTheWholeRun) {
    for (const SpectrumFormat in : {SpectrumFormat::N42, SpectrumFormat::Spe}) {
        const std::string ext = FormatExtension(in).toStdString();
        const std::string s1 = RunFile("s1." + ext, Share(7, 1, 3), in, Late);
        const std::string s2 = RunFile("s2." + ext, Share(7, 2, 3), in, Early);
        const std::string s3 = RunFile("s3." + ext, Share(7, 3, 3), in, Late);
        const SpectrumRecord whole = BatchSpectrumRecord(Share(7), RunSpectrum(Share(7)), Early);
        for (const SpectrumFormat out : {SpectrumFormat::N42, SpectrumFormat::Spe, SpectrumFormat::Csv}) {
            const SpectrumSumResult sum = SumSpectrumFiles({s3, s1, s2}, Stamp, out);
            ASSERT_TRUE(sum.Text) << sum.Error;
            EXPECT_EQ(sum.Text->toStdString(), WriteSpectrum(out, whole, Stamp).toStdString()) << ext;
            EXPECT_EQ(sum.Shares, "all 3 shares of the run");
            if (out == SpectrumFormat::N42)
                ExpectValidN42(*sum.Text, "the sum of the " + ext + " shares");
        }
        // Without a chosen format the total keeps the files' own.
        const SpectrumSumResult same = SumSpectrumFiles({s1, s2, s3}, Stamp);
        ASSERT_TRUE(same.Text) << same.Error;
        EXPECT_EQ(same.Text->toStdString(), WriteSpectrum(in, whole, Stamp).toStdString()) << ext;
    }
}

// Some of the shares, with --partial: the total says which, and its times are those of their
// histories.
TEST_F(SumRuns, SomeSharesMakeAFileThatNamesThemAndTheMissingOnes) {
    const std::string s1 = RunFile("s1.n42", Share(7, 1, 4), SpectrumFormat::N42, Late);
    const std::string s4 = RunFile("s4.n42", Share(7, 4, 4), SpectrumFormat::N42, Late);
    const SpectrumSumResult sum = SumSpectrumFiles({s4, s1}, Stamp, std::nullopt, true);
    ASSERT_TRUE(sum.Text) << sum.Error;
    EXPECT_EQ(sum.Shares, "shares 1, 4 of 4; missing 2-3");
    QString why;
    const std::optional<LoadedSpectrum> total = ReadSpectrumText(*sum.Text, &why);
    ASSERT_TRUE(total) << why.toStdString();
    // Shares 1 and 4 of 4 hold block 0 (2^20 histories) and block 3 (77): 1048653 histories of
    // 2001 per 20 ms pass.
    EXPECT_TRUE(total->Remarks.contains(QStringLiteral("Shares: 1, 4 of 4, 1048653 histories")))
        << total->Remarks.join(u'|').toStdString();
    ASSERT_TRUE(total->LiveSeconds);
    EXPECT_NEAR(*total->LiveSeconds, 1048653.0 / 2001.0 * 0.02, 0.0005);

    // The rest of the shares added to that total: the whole run.
    const std::string partial = Write("partial.n42", *sum.Text);
    const std::string s2 = RunFile("s2.n42", Share(7, 2, 4), SpectrumFormat::N42, Late);
    const std::string s3 = RunFile("s3.n42", Share(7, 3, 4), SpectrumFormat::N42, Late);
    const SpectrumSumResult all = SumSpectrumFiles({partial, s2, s3}, Stamp);
    ASSERT_TRUE(all.Text) << all.Error;
    EXPECT_EQ(all.Shares, "all 4 shares of the run");
    EXPECT_EQ(
        all.Text->toStdString(),
        WriteSpectrum(SpectrumFormat::N42, BatchSpectrumRecord(Share(7), RunSpectrum(Share(7)), Late), Stamp)
            .toStdString());
}

// A run's N42 or SPE shares with some missing are refused without --partial, naming what is there
// and what is not; with it the summary never calls some shares all of them.
TEST_F(SumRuns, SharesWithSomeMissingNeedPartial) {
    for (const SpectrumFormat format : {SpectrumFormat::N42, SpectrumFormat::Spe}) {
        const std::string ext = FormatExtension(format).toStdString();
        std::vector<std::string> shares;
        for (uint64_t i = 1; i <= 3; ++i)
            shares.push_back(RunFile("s" + std::to_string(i) + "." + ext, Share(7, i, 4), format, Late));
        const SpectrumSumResult refused = SumSpectrumFiles(shares, Stamp);
        EXPECT_FALSE(refused.Text) << ext;
        EXPECT_EQ(refused.Error,
                  "the files hold shares 1-3 of 4 of one run; missing 4: add the missing shares, or "
                  "give --partial to write the total of these")
            << ext;
        const SpectrumSumResult partial = SumSpectrumFiles(shares, Stamp, std::nullopt, true);
        ASSERT_TRUE(partial.Text) << partial.Error;
        EXPECT_EQ(partial.Shares, "shares 1-3 of 4; missing 4") << ext;
        EXPECT_EQ(partial.Shares.find("all"), std::string::npos) << ext;
        // The total's own remark says the same, for a reader of the file.
        QString why;
        const std::optional<LoadedSpectrum> total = ReadSpectrumText(*partial.Text, &why);
        ASSERT_TRUE(total) << why.toStdString();
        EXPECT_TRUE(total->Remarks.filter(QStringLiteral("Shares: 1-3 of 4, ")).size() == 1)
            << total->Remarks.join(u'|').toStdString();
    }
}

// Shares 1 and 2 added make one range, "Shares: 1-2 of 4, ...", which a later --sum of that total
// and shares 3 and 4 takes: together the whole run, byte for byte.
TEST_F(SumRuns, APartialTotalOfNeighbouringSharesIsAShareOfALaterSum) {
    const std::string s1 = RunFile("s1.spe", Share(7, 1, 4), SpectrumFormat::Spe, Late);
    const std::string s2 = RunFile("s2.spe", Share(7, 2, 4), SpectrumFormat::Spe, Late);
    const SpectrumSumResult first = SumSpectrumFiles({s2, s1}, Stamp, std::nullopt, true);
    ASSERT_TRUE(first.Text) << first.Error;
    EXPECT_EQ(first.Shares, "shares 1-2 of 4; missing 3-4");
    EXPECT_TRUE(first.Text->contains("Shares: 1-2 of 4, 2097152 histories"))
        << first.Text->left(400).toStdString();
    const std::string partial = Write("partial.spe", *first.Text);
    const std::string s3 = RunFile("s3.spe", Share(7, 3, 4), SpectrumFormat::Spe, Late);
    const std::string s4 = RunFile("s4.spe", Share(7, 4, 4), SpectrumFormat::Spe, Late);
    const SpectrumSumResult all = SumSpectrumFiles({s3, partial, s4}, Stamp);
    ASSERT_TRUE(all.Text) << all.Error;
    EXPECT_EQ(all.Shares, "all 4 shares of the run");
    EXPECT_EQ(
        all.Text->toStdString(),
        WriteSpectrum(SpectrumFormat::Spe, BatchSpectrumRecord(Share(7), RunSpectrum(Share(7)), Late), Stamp)
            .toStdString());
    // The partial total and a share it already holds are refused as a share twice.
    const SpectrumSumResult twice = SumSpectrumFiles({partial, s2}, Stamp, std::nullopt, true);
    EXPECT_FALSE(twice.Text);
    EXPECT_NE(twice.Error.find("holds a share that an earlier file holds too"), std::string::npos)
        << twice.Error;
}

// Other programs' files are read (the reader takes them) but are no shares of a run of the tool.
TEST_F(SumRuns, FilesOfOtherProgramsAreRefusedByName) {
    for (const char* name :
         {"maestro-1024.chn", "genie-4096.cnf", "gammavision-2048.spc", "n42-2006-handheld.n42"}) {
        const std::string path = std::string(VELORIN_FIXTURE_DIR "/") + name;
        const SpectrumSumResult sum = SumSpectrumFiles({path}, Stamp);
        EXPECT_FALSE(sum.Text) << name;
        EXPECT_NE(sum.Error.find("is a file of another program"), std::string::npos) << sum.Error;
    }
    // A real SPC is not even read: its counts are no whole counts to add.
    const SpectrumSumResult real =
        SumSpectrumFiles({std::string(VELORIN_FIXTURE_DIR "/real-1024.spc")}, Stamp);
    EXPECT_FALSE(real.Text);
    EXPECT_NE(real.Error.find("real numbers, not of whole counts"), std::string::npos) << real.Error;
}

TEST_F(SumRuns, RefusesFilesThatAreNotSharesOfOneRunNamingTheFile) {
    const std::string s1 = RunFile("s1.spe", Share(7, 1, 3), SpectrumFormat::Spe, Late);
    const std::string s2 = RunFile("s2.spe", Share(7, 2, 3), SpectrumFormat::Spe, Late);
    const std::string otherSeed = RunFile("seed8.spe", Share(8, 2, 3), SpectrumFormat::Spe, Late);
    SpectrumOptions far = Share(7, 2, 3);
    far.DistanceCm = 5.0;
    const std::string otherDistance = RunFile("far.spe", far, SpectrumFormat::Spe, Late);
    SpectrumOptions cesium = Share(7, 2, 3);
    cesium.Source = SpectrumSource::Cs137;
    const std::string otherSource = RunFile("cs.spe", cesium, SpectrumFormat::Spe, Late);
    const std::string otherSplit = RunFile("of4.spe", Share(7, 2, 4), SpectrumFormat::Spe, Late);
    const std::string whole = RunFile("whole.spe", Share(7), SpectrumFormat::Spe, Late);

    // A file saved by the analyzer window records no run.
    SpectrumRecord window = BatchSpectrumRecord(Share(7, 2, 3), RunSpectrum(Share(7, 2, 3)), Late);
    window.Remarks = window.Remarks.mid(0, 2);
    const std::string fromWindow = Write("window.spe", WriteSpectrum(SpectrumFormat::Spe, window, Stamp));
    // A file whose shares and histories disagree.
    QByteArray lying = WriteSpectrum(
        SpectrumFormat::Spe, BatchSpectrumRecord(Share(7, 2, 3), RunSpectrum(Share(7, 2, 3)), Late), Stamp);
    lying.replace("Shares: 2 of 3, 1048576 histories", "Shares: 2 of 3, 2097152 histories");
    const std::string liar = Write("liar.spe", lying);

    const struct {
        std::vector<std::string> Paths;
        std::string Mentions;
    } cases[] = {
        {{s1, otherSeed}, "seed8.spe' is not of the same run as '" + s1 + "': --seed 8, not 7"},
        {{s1, otherDistance}, "far.spe' is not of the same run as '" + s1 + "': --distance 5, not 1.25"},
        {{s1, otherSource}, "cs.spe' is not of the same run as '" + s1 + "': --source cs137, not co60"},
        {{s1, otherSplit}, "of4.spe' is not of the same run as '" + s1 + "': shares of 4, not of 3"},
        {{s1, s2, s1}, "s1.spe' holds a share that an earlier file holds too (shares 1 of 3)"},
        {{s1, whole}, "whole.spe' is not of the same run"},
        {{s1, fromWindow}, "window.spe': it records no run of velorin-spectrum"},
        {{liar}, "liar.spe': its shares hold 1048576 histories, not the 2097152 it records"},
    };
    for (const auto& c : cases) {
        const SpectrumSumResult sum = SumSpectrumFiles(c.Paths, Stamp);
        EXPECT_FALSE(sum.Text) << c.Mentions;
        EXPECT_NE(sum.Error.find(c.Mentions), std::string::npos) << sum.Error;
    }
}

// A share's N42 file with a second measurement, before or after its own, is refused: the reader
// would take the first foreground, and --sum would add one spectrum of two without a word.
TEST_F(SumRuns, AnN42FileWithSeveralMeasurementsIsRefused) {
    const std::string s1 = RunFile("s1.n42", Share(7, 1, 2), SpectrumFormat::N42, Late);
    const std::string s2 = RunFile("s2.n42", Share(7, 2, 2), SpectrumFormat::N42, Late);
    std::ifstream in(s1, std::ios::binary);
    const QByteArray text = QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
    const qsizetype from = text.indexOf("  <RadMeasurement ");
    const qsizetype to = text.indexOf("</RadMeasurement>") + qsizetype(sizeof "</RadMeasurement>\n") - 1;
    ASSERT_GT(from, 0);
    ASSERT_GT(to, from);
    const QByteArray own = text.mid(from, to - from);
    ASSERT_TRUE(own.contains("<MeasurementClassCode>Foreground</MeasurementClassCode>"));
    QByteArray other = QByteArray(own)
                           .replace("id=\"RadMeasurement-1\"", "id=\"RadMeasurement-2\"")
                           .replace("<MeasurementClassCode>Foreground", "<MeasurementClassCode>Background");
    const std::string after = Write("after.n42", QByteArray(text).insert(to, other));
    const std::string before = Write("before.n42", QByteArray(text).insert(from, other));
    for (const std::string& twice : {after, before}) {
        const SpectrumSumResult sum = SumSpectrumFiles({twice, s2}, Stamp);
        EXPECT_FALSE(sum.Text);
        EXPECT_NE(sum.Error.find(twice + "': it holds several measurements (RadMeasurement"),
                  std::string::npos)
            << sum.Error;
    }
    // The same file with its one measurement is a share like any other.
    EXPECT_TRUE(SumSpectrumFiles({s1, s2}, Stamp).Text);
}

// CSV files carry no times or set-up: a total of them cannot be an N42 or SPE file.
TEST_F(SumRuns, CsvFilesAreAddedAsCsvOnly) {
    const std::string a = RunFile("a.csv", Share(7, 1, 2), SpectrumFormat::Csv, Late);
    const std::string b = RunFile("b.csv", Share(7, 2, 2), SpectrumFormat::Csv, Late);
    for (const SpectrumFormat out : {SpectrumFormat::N42, SpectrumFormat::Spe}) {
        const SpectrumSumResult sum = SumSpectrumFiles({a, b}, Stamp, out);
        EXPECT_FALSE(sum.Text);
        EXPECT_NE(sum.Error.find("can be written as CSV only"), std::string::npos) << sum.Error;
    }
    const SpectrumSumResult sum = SumSpectrumFiles({a, b}, Stamp, SpectrumFormat::Csv);
    ASSERT_TRUE(sum.Text) << sum.Error;
    EXPECT_EQ(
        sum.Text->toStdString(),
        WriteSpectrum(SpectrumFormat::Csv, BatchSpectrumRecord(Share(7), RunSpectrum(Share(7)), Late), Stamp)
            .toStdString());
    EXPECT_NE(sum.Shares.find("carry no set-up"), std::string::npos);
    // Nothing tells a CSV share from another: one missing goes unseen, and the summary says the
    // shares were not checked.
    const SpectrumSumResult one = SumSpectrumFiles({a}, Stamp, SpectrumFormat::Csv);
    ASSERT_TRUE(one.Text) << one.Error;
    EXPECT_NE(one.Shares.find("not which shares of a run they hold (they carry no run record)"),
              std::string::npos)
        << one.Shares;
}

// The tool's tables: a total without a chosen format is the whole run's table; a chosen CSV is
// the CSV spectrum file, as the run writes it for --format csv (channels 0 to 4095), and one of
// tables by origin is refused, as --by-origin is for a run's file.
TEST_F(SumRuns, TablesAddUpToTheTableOrToTheCsvFileChosen) {
    const auto text = [&](SpectrumOptions options, SpectrumOutputFormat format, bool byOrigin) {
        options.Format = format;
        options.ByOrigin = byOrigin;
        return SpectrumOutputText(options, RunSpectrum(options), Late, Stamp);
    };
    for (const bool byOrigin : {false, true}) {
        const std::string name = byOrigin ? "origins" : "plain";
        const std::string a =
            Write(name + "1.csv", text(Share(7, 1, 2), SpectrumOutputFormat::Table, byOrigin));
        const std::string b =
            Write(name + "2.csv", text(Share(7, 2, 2), SpectrumOutputFormat::Table, byOrigin));
        const SpectrumSumResult table = SumSpectrumFiles({a, b}, Stamp);
        ASSERT_TRUE(table.Text) << table.Error;
        EXPECT_EQ(table.Text->toStdString(),
                  text(Share(7), SpectrumOutputFormat::Table, byOrigin).toStdString())
            << name;
        const SpectrumSumResult csv = SumSpectrumFiles({a, b}, Stamp, SpectrumFormat::Csv);
        if (byOrigin) {
            EXPECT_FALSE(csv.Text);
            EXPECT_NE(csv.Error.find("holds no columns by origin"), std::string::npos) << csv.Error;
        } else {
            ASSERT_TRUE(csv.Text) << csv.Error;
            EXPECT_EQ(csv.Text->toStdString(),
                      text(Share(7), SpectrumOutputFormat::Csv, false).toStdString());
            EXPECT_EQ(csv.Counts, TotalCounts(ReadSpectrumText(*csv.Text, nullptr)->Counts));
        }
    }
}

// The summary's total of counts is exact beyond 64 bits: two channels of 2^63 are 2^64, not 0.
TEST_F(SumRuns, TheTotalOfCountsDoesNotWrap) {
    const std::string big =
        Write("big.csv", "channel,counts\n0,9223372036854775808\n1,9223372036854775808\n");
    const SpectrumSumResult sum = SumSpectrumFiles({big}, Stamp);
    ASSERT_TRUE(sum.Text) << sum.Error;
    EXPECT_EQ(sum.Counts, "18446744073709551616");
}

} // namespace
