// Writing and adding the spectra of velorin-spectrum in each of its formats, and every sum it
// refuses.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumfile/SpectrumFormat.h"
#include "spectrumtool/SpectrumOutput.h"
#include "spectrumtool/SpectrumRun.h"
#include "spectrumtool/SpectrumSum.h"
#include "spectrumtool/SpectrumTable.h"

namespace {

SpectrumTable Table(std::vector<std::string> names, std::vector<std::vector<uint64_t>> columns) {
    SpectrumTable table;
    table.ColumnNames = std::move(names);
    table.Columns = std::move(columns);
    return table;
}

TEST(SpectrumTable, WritesTheHeaderAndOneRowPerChannel) {
    const SpectrumTable written =
        Table({"counts", "full_energy"}, {{0, 7, 18446744073709551615u}, {0, 5, 1}});
    EXPECT_EQ(FormatSpectrumCsv(written),
              "channel,counts,full_energy\n0,0,0\n1,7,5\n2,18446744073709551615,1\n");
}

TEST(AddSpectrumTable, AddsEveryColumnChannelByChannel) {
    SpectrumTable sum = Table({"counts", "partial"}, {{1, 2}, {0, 2}});
    EXPECT_FALSE(AddSpectrumTable(sum, Table({"counts", "partial"}, {{10, 20}, {3, 4}})));
    EXPECT_EQ(sum.Columns, (std::vector<std::vector<uint64_t>>{{11, 22}, {3, 6}}));
}

TEST(AddSpectrumTable, RefusesTablesThatDoNotAddUpAndKeepsTheTotal) {
    const SpectrumTable first = Table({"counts"}, {{18446744073709551615u, 1}});
    const struct {
        SpectrumTable Other;
        const char* Mentions;
    } cases[] = {{Table({"counts"}, {{1, 1, 1}}), "3 channels"},
                 {Table({"counts", "partial"}, {{1, 1}, {1, 1}}), "columns differ"},
                 {Table({"partial"}, {{1, 1}}), "columns differ"},
                 {Table({"counts"}, {{0, 1}}), ""}, // adds up
                 {Table({"counts"}, {{1, 0}}), "beyond 64 bits"}};
    for (const auto& c : cases) {
        SpectrumTable sum = first;
        const std::optional<std::string> failure = AddSpectrumTable(sum, c.Other);
        if (std::string(c.Mentions).empty()) {
            EXPECT_FALSE(failure);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_NE(failure->find(c.Mentions), std::string::npos) << *failure;
        EXPECT_EQ(sum.Columns, first.Columns) << "a refused sum changed the total";
    }
}

class SumFiles : public ::testing::Test {
protected:
    // ctest runs the cases side by side, and other runs may share the temporary folder: each
    // case gets a fresh folder of its own, gone with it.
    QTemporaryDir temporary_;
    std::filesystem::path folder_ = std::filesystem::path(temporary_.path().toStdString());

    void SetUp() override { ASSERT_TRUE(temporary_.isValid()) << temporary_.errorString().toStdString(); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

TEST_F(SumFiles, AddsTheToolsOwnFiles) {
    const std::string a = Write("a.csv", "channel,counts\n0,1\n1,2\n");
    const std::string b = Write("b.csv", "channel,counts\n0,10\n1,20\n");
    const SpectrumSumResult sum = SumSpectrumFiles({a, b, a}, StampNow());
    ASSERT_TRUE(sum.Text) << sum.Error;
    EXPECT_EQ(sum.Text->toStdString(), "channel,counts\n0,12\n1,24\n");
    EXPECT_EQ(sum.Counts, "36");
}

SpectrumRecord Record(uint64_t scale, double live, double real, const QDateTime& start) {
    SpectrumRecord record;
    for (std::size_t c = 0; c < record.Counts.size(); ++c) {
        record.Counts[c] = scale * (c % 7);
    }
    record.LiveSeconds = live;
    record.RealSeconds = real;
    record.StartTime = start;
    record.Title = QStringLiteral("Co-60");
    record.Remarks = {QStringLiteral("Source: Co-60")};
    record.Detector = DetectorKind::Semiconductor;
    record.DetectorDiameterCm = 6.0;
    record.DetectorLengthCm = 4.0;
    return record;
}

TEST_F(SumFiles, RefusesFilesThatDoNotAddUpNamingTheFile) {
    const std::string good = Write("good.csv", "channel,counts\n0,1\n1,2\n");
    const std::string shorter = Write("short.csv", "channel,counts\n0,1\n");
    const std::string origins = Write("origins.csv", "channel,counts,full_energy\n0,1,1\n1,2,2\n");
    const std::string picture = Write("picture.jpg", std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11));
    const std::string broken = Write("broken.csv", "channel,counts\n0,1\n1,x\n");
    const std::string missing = (folder_ / "missing.csv").string();
    const std::string spe =
        Write("a.spe", WriteSpectrum(SpectrumFormat::Spe, Record(1, 1.0, 1.0, QDateTime::currentDateTime()),
                                     StampNow())
                           .toStdString());
    std::string shortSpe =
        WriteSpectrum(SpectrumFormat::Spe, Record(1, 1.0, 1.0, QDateTime::currentDateTime()), StampNow())
            .toStdString();
    shortSpe.replace(shortSpe.find("0 4095"), 6, "0 2047");
    const std::string halfSpe = Write("half.spe", shortSpe);
    const struct {
        std::vector<std::string> Paths;
        std::string Mentions;
    } cases[] = {{{good, shorter}, "short.csv' does not add up: it has 1 channels"},
                 {{good, origins}, "origins.csv' does not add up: its columns differ"},
                 {{good, picture}, "picture.jpg': it is not a spectrum file"},
                 {{good, broken}, "broken.csv': line 3"},
                 {{good, missing}, "cannot read '" + missing + "': No such file"},
                 {{good, folder_.string()}, "cannot read '" + folder_.string() + "': it is a folder"},
                 {{good, spe}, "a.spe' is an SPE file, the first file a channel,counts table"},
                 {{spe, halfSpe}, "half.spe': $DATA: 0 2047 names 2048 channels, but it holds 4096 counts"}};
    for (const auto& c : cases) {
        const SpectrumSumResult sum = SumSpectrumFiles(c.Paths, StampNow());
        EXPECT_FALSE(sum.Text);
        EXPECT_NE(sum.Error.find(c.Mentions), std::string::npos) << sum.Error;
    }
}

// Files from elsewhere go through the one hardened reader: a device, a DTD and a measurement of
// two spectra are refused with the file's name; two N42 spectra of 2^63 in one channel do not
// wrap round to 0.
TEST_F(SumFiles, RefusesHostileFilesNamingThem) {
    const std::string good = Write("good.csv", "channel,counts\n0,1\n1,2\n");
    const std::string entity = Write(
        "entity.n42", "<?xml version=\"1.0\"?><!DOCTYPE RadInstrumentData [<!ENTITY a \"aaaaaaaa\">]>"
                      "<RadInstrumentData xmlns=\"http://physics.nist.gov/N42/2011/N42\"><Remark>&a;</Remark>"
                      "</RadInstrumentData>");
    const std::string twoSpectra = Write(
        "two.n42",
        "<RadInstrumentData xmlns=\"http://physics.nist.gov/N42/2011/N42\"><RadMeasurement id=\"M\">"
        "<Spectrum id=\"A\"><ChannelData>1</ChannelData></Spectrum>"
        "<Spectrum id=\"B\"><ChannelData>2</ChannelData></Spectrum></RadMeasurement></RadInstrumentData>");
    // A run's N42 file without its start, and one with only an offset where the start belongs.
    SpectrumOptions options;
    options.Histories = HistoriesPerBlock;
    SpectrumTotals totals;
    totals.Counts[1] = 1;
    totals.Histories = HistoriesPerBlock;
    totals.Seed = 1;
    totals.HistoriesPerPass = 3001;
    const std::string n42 =
        WriteSpectrum(SpectrumFormat::N42, BatchSpectrumRecord(options, totals, QDateTime::currentDateTime()),
                      StampNow())
            .toStdString();
    const std::size_t start = n42.find("<StartDateTime>");
    const std::size_t end = n42.find("</StartDateTime>") + std::string("</StartDateTime>").size();
    const std::string noStart = Write("nostart.n42", std::string(n42).erase(start, end - start));
    const std::string offsetOnly = Write(
        "offset.n42", std::string(n42).replace(start, end - start, "<StartDateTime>+00:00</StartDateTime>"));
    const struct {
        std::vector<std::string> Paths;
        std::string Mentions;
    } cases[] = {{{noStart}, "nostart.n42': it lacks the start time"},
                 // A start no form of which the reader knows is dropped, and --sum needs one.
                 {{offsetOnly}, "offset.n42': it lacks the start time"},
                 {{"/dev/zero"}, "cannot read '/dev/zero': it is not a regular file"},
                 {{good, "/dev/zero"}, "cannot read '/dev/zero': it is not a regular file"},
                 {{entity}, "entity.n42': it holds a DTD"},
                 {{twoSpectra}, "two.n42': it holds several measurements (spectrum 1 of 2"}};
    for (const auto& c : cases) {
        const SpectrumSumResult sum = SumSpectrumFiles(c.Paths, StampNow());
        EXPECT_FALSE(sum.Text);
        EXPECT_NE(sum.Error.find(c.Mentions), std::string::npos) << sum.Error;
    }
}

// Two shares of one run, each with 2^63 counts in channel 7.
TEST_F(SumFiles, ATotalBeyond64BitsIsRefused) {
    SpectrumOptions options;
    options.Histories = 2 * HistoriesPerBlock;
    options.ShardCount = 2;
    SpectrumTotals totals;
    totals.Counts[7] = uint64_t{1} << 63;
    totals.Histories = HistoriesPerBlock;
    totals.Seed = 1;
    totals.HistoriesPerPass = 3001;
    auto share = [&](uint64_t index) {
        options.ShardIndex = index;
        return WriteSpectrum(SpectrumFormat::N42,
                             BatchSpectrumRecord(options, totals, QDateTime::currentDateTime()), StampNow())
            .toStdString();
    };
    const std::string a = Write("a.n42", share(1));
    const std::string b = Write("b.n42", share(2));
    const SpectrumSumResult sum = SumSpectrumFiles({a, b}, StampNow());
    EXPECT_FALSE(sum.Text);
    EXPECT_NE(sum.Error.find("b.n42' does not add up: the total of channel 7 is beyond 64 bits"),
              std::string::npos)
        << sum.Error;
}

} // namespace
