// velorin-spectrum --info: the header exactly, a row per file with what the reader took, fields
// quoted where they must be, and every refused file named with its reason while the rows of the
// others still come.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "spectrumtool/SpectrumInfo.h"

namespace {

std::string Fixture(const char* name) {
    return std::string(VELORIN_FIXTURE_DIR "/") + name;
}

TEST(SpectrumInfo, TheHeaderIsExactlyTheColumnsOfTheRows) {
    EXPECT_EQ(SpectrumInfoHeader(),
              "file,format,channels,total_counts,live_time_s,real_time_s,start,measurement,note\n");
}

// One row per layout: the key of its format, its channels and total, its times and start, the
// measurement taken of several and the notes.
TEST(SpectrumInfo, EachLayoutHasItsRow) {
    const struct {
        const char* File;
        std::string Row; // after the file's own field
    } cases[] = {
        {"maestro-1024.chn", "chn,1024,53935,1000,1032,2012-09-17T13:41:07,,"},
        {"bench-cs137-1024.chn", "chn,1024,99105,120,121.3,2025-03-07T10:30:00,,"},
        {"gammavision-2048.spc", "spc,2048,105230,598.25,600.5,2014-01-12T15:12:28,,"},
        {"real-1024.spc",
         "spc,1024,54555,119.5,120,2025-03-07T09:05:00,,\"the counts are stored as real numbers: "
         "the spectrum can be compared, not opened or added\""},
        {"genie-4096.cnf", "cnf,4096,207709,3600.25,3612.5,2026-03-07T09:05:00,,"},
        {"maestro-8192.spe", "spe,8192,412339,1000,1032,2012-09-17T13:41:07,,"},
        {"interspec.n42", "n42-2012,1024,54013,93570,93600,2014-01-12T15:12:28,Sample2Det1 (2 of 2),"},
        {"portal-detectors.n42", "n42-2012,512,28372,9.8,10,2026-05-04T06:14:03.500+00:00,\"Occupancy-17 (2 "
                                 "of 2), detector Aa1 (1 of 4)\","},
        {"n42-2006-handheld.n42", "n42-2006,1024,53991,295.5,300,2012-09-17T13:41:07-05:00,,"},
        {"interspec-energy.csv",
         "csv,1024,53927,,,,,\"the column 'Energy' holds energies; it was read past, and the "
         "rows were taken as channels 0, 1, 2, …\""},
        {"table-4097.csv", "table,4097,207561,,,,,"},
        {"unreadable-date.spe",
         "spe,64,3259,0,0,,,the start time 'Tuesday night' is in no form this reader knows; it was left out"},
    };
    for (const auto& c : cases) {
        const SpectrumInfoResult info = DescribeSpectrumFiles({Fixture(c.File)});
        EXPECT_TRUE(info.Errors.empty()) << c.File << ": " << info.Errors.front();
        EXPECT_EQ(info.Table, SpectrumInfoHeader() + Fixture(c.File) + "," + c.Row + "\n") << c.File;
    }
}

// A file name with a comma or a quote is quoted, as RFC 4180 does it; a refused file has no row,
// its reason its own line, and the files after it still their rows.
TEST(SpectrumInfo, RefusedFilesAreNamedAndTheOthersStillDescribed) {
    QTemporaryDir folder;
#ifdef _WIN32
    // Windows allows no double quote in a file's name: a comma alone makes the field quoted.
    const QString odd = folder.filePath(QStringLiteral("Mérés, ő.csv"));
#else
    const QString odd = folder.filePath(QStringLiteral("Mérés, \"ő\".csv"));
#endif
    QFile file(odd);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("5\n7\n");
    file.close();
    const std::string missing = folder.filePath(QStringLiteral("missing.n42")).toStdString();
    const QString notes = folder.filePath(QStringLiteral("notes.txt"));
    QFile text(notes);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("counts of Tuesday\n");
    text.close();
    const SpectrumInfoResult info =
        DescribeSpectrumFiles({missing, odd.toStdString(), notes.toStdString(), Fixture("maestro-1024.chn")});
    ASSERT_EQ(info.Errors.size(), 2u);
    EXPECT_EQ(info.Errors[0], "cannot read '" + missing + "': No such file or directory");
    EXPECT_EQ(info.Errors[1], "'" + notes.toStdString() + "': it holds no counts");
    std::string quoted = odd.toStdString();
    for (std::size_t at = quoted.find('"'); at != std::string::npos; at = quoted.find('"', at + 2))
        quoted.insert(at, 1, '"');
    EXPECT_EQ(info.Table, SpectrumInfoHeader() + "\"" + quoted + "\",csv,2,12,,,,,\n" +
                              Fixture("maestro-1024.chn") +
                              ",chn,1024,53935,1000,1032,2012-09-17T13:41:07,,\n");
}

} // namespace
