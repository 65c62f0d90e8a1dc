// ORTEC CHN and SPC and Canberra CNF: the fixtures changed one field at a time, each refusal with
// its reason, and every prefix of every file read without a crash or a number taken from past its
// end.
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <limits>

#include "spectrumfile/BinaryReaders.h"
#include "spectrumfile/SpectrumFileReader.h"
#include "tests/spectrumfile/FixturePattern.h"
#include "tests/support/GTestQString.h"

namespace {

using R = SpectrumFileReason;

QByteArray FixtureBytes(const char* name) {
    QFile file(QStringLiteral(VELORIN_FIXTURE_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

template <class T> void Put(QByteArray& bytes, qsizetype at, T value) {
    qToLittleEndian(value, bytes.data() + at);
}

struct BinaryChange {
    const char* Name;
    const char* Fixture;
    std::function<void(QByteArray&)> Change;
    SpectrumFileMessage Why;
};

void PrintTo(const BinaryChange& change, std::ostream* os) {
    *os << change.Name;
}

class RefusedBinary : public testing::TestWithParam<BinaryChange> {};

TEST_P(RefusedBinary, IsRefusedWithItsReason) {
    const BinaryChange& row = GetParam();
    QByteArray bytes = FixtureBytes(row.Fixture);
    row.Change(bytes);
    const SpectrumReadResult result = ReadSpectrumBytes(bytes);
    EXPECT_FALSE(result.Spectrum) << row.Name;
    EXPECT_EQ(result.Refusal.Why, row.Why) << row.Name << ": " << RefusalText(result.Refusal).toStdString();
    EXPECT_EQ(result.Refusal.Layout, BinaryLayoutOf(FixtureBytes(row.Fixture))) << row.Name;
}

constexpr qsizetype SpcCounts = 5 * 128;   // the fixtures' first counts record is the sixth
constexpr qsizetype CnfParameters = 0x800; // where the fixtures' blocks stand
constexpr qsizetype CnfChannelData = 0x1000;
constexpr qsizetype CnfTimes = CnfParameters + 0x30 + 0x2f0 + 1;

const BinaryChange BinaryChanges[] = {
    {"CHN: no channels", "maestro-1024.chn", [](QByteArray& b) { Put<uint16_t>(b, 30, 0); },
     Message(R::BinaryChannelCount, "ORTEC CHN", 0)},
    {"CHN: counts from channel 1", "maestro-1024.chn", [](QByteArray& b) { Put<uint16_t>(b, 28, 1); },
     Message(R::ChnFirstChannel, 1)},
    {"CHN: the last count cut off", "maestro-1024.chn", [](QByteArray& b) { b.truncate(32 + 4 * 1024 - 1); },
     Message(R::BinaryCutShort, "ORTEC CHN", 4127, 4128)},
    {"CHN: more channels than the file holds", "maestro-1024.chn",
     [](QByteArray& b) { Put<uint16_t>(b, 30, 4096); }, Message(R::BinaryCutShort, "ORTEC CHN", 4640, 16416)},
    {"CHN: the header cut off", "maestro-1024.chn", [](QByteArray& b) { b.truncate(20); },
     Message(R::BinaryCutShort, "ORTEC CHN", 20, 32)},
    {"CHN: a negative real time", "maestro-1024.chn", [](QByteArray& b) { Put<int32_t>(b, 8, -50); },
     Message(R::RealTimeNegative, "-1")},
    {"CHN: live longer than real", "maestro-1024.chn", [](QByteArray& b) { Put<int32_t>(b, 12, 51601); },
     Message(R::LiveLongerThanReal, "1032.02", "1032")},
    {"SPC: no channels", "gammavision-2048.spc", [](QByteArray& b) { Put<uint16_t>(b, 64, 0); },
     Message(R::BinaryChannelCount, "ORTEC SPC", 0)},
    {"SPC: the counts in the first record", "gammavision-2048.spc",
     [](QByteArray& b) { Put<int16_t>(b, 60, 1); }, Message(R::BinaryPointsOutside, "ORTEC SPC", 0, 8832)},
    {"SPC: the counts beyond the end", "gammavision-2048.spc",
     [](QByteArray& b) { Put<int16_t>(b, 60, 1000); },
     Message(R::BinaryPointsOutside, "ORTEC SPC", 127872, 8832)},
    {"SPC: the last count cut off", "gammavision-2048.spc",
     [](QByteArray& b) { b.truncate(SpcCounts + 4 * 2048 - 2); },
     Message(R::BinaryCutShort, "ORTEC SPC", 8830, 8832)},
    {"SPC: a negative count", "gammavision-2048.spc",
     [](QByteArray& b) { Put<int32_t>(b, SpcCounts + 8, -5); }, Message(R::CountUnreadable, 2, -5)},
    {"SPC: a live time of NaN", "gammavision-2048.spc",
     [](QByteArray& b) { Put<float>(b, 94, std::numeric_limits<float>::quiet_NaN()); },
     Message(R::LiveTimeNotFinite, "NaN")},
    {"SPC: an infinite real count", "real-1024.spc",
     [](QByteArray& b) { Put<float>(b, SpcCounts, std::numeric_limits<float>::infinity()); },
     Message(R::CountUnreadable, 0, "infinity")},
    {"CNF: no acquisition parameters", "genie-4096.cnf", [](QByteArray& b) { Put<uint32_t>(b, 0x70, 0); },
     Message(R::CnfNoParameters)},
    {"CNF: no channel data", "genie-4096.cnf", [](QByteArray& b) { Put<uint32_t>(b, 0x70 + 2 * 0x30, 0); },
     Message(R::CnfNoChannelData)},
    {"CNF: a block beyond the end", "genie-4096.cnf",
     [](QByteArray& b) { Put<uint32_t>(b, 0x70 + 2 * 0x30 + 10, 999999); },
     Message(R::BinaryPointsOutside, "Canberra CNF", 999999, 20992)},
    {"CNF: the directory points at another block", "genie-4096.cnf",
     [](QByteArray& b) { Put<uint32_t>(b, 0x70 + 10, 0x400); }, Message(R::CnfBlockMismatch, 1024)},
    {"CNF: no channels", "genie-4096.cnf", [](QByteArray& b) { Put<uint16_t>(b, CnfChannelData + 0x2a, 0); },
     Message(R::BinaryChannelCount, "Canberra CNF", 0)},
    {"CNF: more channels than the file holds", "genie-4096.cnf",
     [](QByteArray& b) { Put<uint16_t>(b, CnfChannelData + 0x2a, 8192); },
     Message(R::BinaryCutShort, "Canberra CNF", 20992, 37376)},
    {"CNF: the times' offset beyond the end", "genie-4096.cnf",
     [](QByteArray& b) { Put<uint16_t>(b, CnfParameters + 0x24, 60000); },
     Message(R::BinaryCutShort, "Canberra CNF", 20992, 2048 + 0x30 + 60000 + 25)},
    {"CNF: live longer than real", "genie-4096.cnf",
     [](QByteArray& b) { Put<int64_t>(b, CnfTimes + 16, -40000000000); },
     Message(R::LiveLongerThanReal, "4000", "3612.5")},
};
INSTANTIATE_TEST_SUITE_P(Fixtures, RefusedBinary, testing::ValuesIn(BinaryChanges));

// The CHN trailer's sample description is the title; its detector description a remark.
TEST(BinaryFiles, TheChnTrailerGivesTheTitle) {
    const SpectrumReadResult result = ReadSpectrumBytes(FixtureBytes("maestro-1024.chn"));
    ASSERT_TRUE(result.Spectrum);
    EXPECT_EQ(result.Spectrum->Title, QStringLiteral("Cs-137 check source"));
    EXPECT_EQ(result.Spectrum->Remarks, QStringList{QStringLiteral("Detector: NaI 2x2 school bench")});
    // Without its trailer the counts and times are the same.
    QByteArray bare = FixtureBytes("maestro-1024.chn");
    bare.truncate(32 + 4 * 1024);
    const SpectrumReadResult withoutTrailer = ReadSpectrumBytes(bare);
    ASSERT_TRUE(withoutTrailer.Spectrum);
    EXPECT_EQ(withoutTrailer.Spectrum->Counts, result.Spectrum->Counts);
    EXPECT_EQ(withoutTrailer.Spectrum->RealSeconds, 1032.0);
    EXPECT_TRUE(withoutTrailer.Spectrum->Title.isEmpty());
}

// A start no figure uses: a CHN date of a month of no name is dropped with a note; a CHN of no
// start at all (zeros, as some programs write) has none and says nothing; the century mark.
TEST(BinaryFiles, AChnStartIsDroppedNotRefused) {
    QByteArray bytes = FixtureBytes("maestro-1024.chn");
    bytes.replace(16, 8, "17XYZ121");
    const SpectrumReadResult odd = ReadSpectrumBytes(bytes);
    ASSERT_TRUE(odd.Spectrum);
    EXPECT_FALSE(odd.Spectrum->StartTime.isValid());
    ASSERT_EQ(odd.Spectrum->Notes.size(), 1u);
    EXPECT_EQ(odd.Spectrum->Notes.front().Reason, R::NoteStartDropped);
    bytes.replace(16, 8, QByteArray(8, '\0'));
    const SpectrumReadResult none = ReadSpectrumBytes(bytes);
    ASSERT_TRUE(none.Spectrum);
    EXPECT_FALSE(none.Spectrum->StartTime.isValid());
    EXPECT_TRUE(none.Spectrum->Notes.empty());
    bytes.replace(16, 8, "17SEP120");
    const SpectrumReadResult old = ReadSpectrumBytes(bytes);
    ASSERT_TRUE(old.Spectrum);
    EXPECT_EQ(old.Spectrum->StartTime.date(), QDate(1912, 9, 17));
}

// A CAM duration too long for 100 ns ticks is written in years.
TEST(BinaryFiles, ACnfDurationInYearsIsTaken) {
    QByteArray bytes = FixtureBytes("genie-4096.cnf");
    for (const qsizetype at : {CnfTimes + 8, CnfTimes + 16}) {
        Put<int32_t>(bytes, at, 2);
        Put<int32_t>(bytes, at + 4, 0);
        bytes[at + 7] = char(0x80);
    }
    const SpectrumReadResult result = ReadSpectrumBytes(bytes);
    ASSERT_TRUE(result.Spectrum) << RefusalText(result.Refusal).toStdString();
    EXPECT_EQ(result.Spectrum->LiveSeconds, 2 * 31557600.0);
    EXPECT_EQ(result.Spectrum->RealSeconds, 2 * 31557600.0);
}

// Every prefix of every binary fixture gives a refusal or, for the CHN and SPC past their counts
// (a trailer or padding cut off), the same counts; never a count from beyond the end.
TEST(BinaryFiles, EveryPrefixIsRefusedOrReadWhole) {
    const struct {
        const char* Name;
        qsizetype CountsEnd; // the end of the last count
        int Step;
    } files[] = {{"maestro-1024.chn", 32 + 4 * 1024, 1},
                 {"gammavision-2048.spc", SpcCounts + 4 * 2048, 1},
                 {"genie-4096.cnf", CnfChannelData + 0x200 + 4 * 4096, 3}};
    for (const auto& file : files) {
        const QByteArray whole = FixtureBytes(file.Name);
        const std::vector<uint64_t> counts = ReadSpectrumBytes(whole).Spectrum->Counts;
        for (qsizetype length = 0; length < whole.size(); length += file.Step) {
            const SpectrumReadResult result = ReadSpectrumBytes(whole.left(length));
            if (length < file.CountsEnd) {
                EXPECT_FALSE(result.Spectrum) << file.Name << " cut at " << length;
            } else {
                ASSERT_TRUE(result.Spectrum)
                    << file.Name << " cut at " << length << ": " << RefusalText(result.Refusal).toStdString();
                EXPECT_EQ(result.Spectrum->Counts, counts) << file.Name << " cut at " << length;
            }
        }
    }
}

// The layouts are told from the bytes, not the name; no text fixture begins like one of them.
TEST(BinaryFiles, TheLayoutIsToldFromTheBytes) {
    EXPECT_EQ(BinaryLayoutOf(FixtureBytes("maestro-1024.chn")), SpectrumFileLayout::Chn);
    EXPECT_EQ(BinaryLayoutOf(FixtureBytes("gammavision-2048.spc")), SpectrumFileLayout::Spc);
    EXPECT_EQ(BinaryLayoutOf(FixtureBytes("real-1024.spc")), SpectrumFileLayout::Spc);
    EXPECT_EQ(BinaryLayoutOf(FixtureBytes("genie-16384.cnf")), SpectrumFileLayout::Cnf);
    for (const char* text : {"maestro-8192.spe", "interspec.n42", "excel-hu-cp1250.csv", "table-4097.csv"})
        EXPECT_FALSE(BinaryLayoutOf(FixtureBytes(text))) << text;
}

} // namespace
