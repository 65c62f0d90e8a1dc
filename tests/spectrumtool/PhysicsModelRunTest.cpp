// --physics: the option, the realistic model's runs on any number of threads and in shares, the
// record its files carry, and --sum refusing to add the two models.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimeZone>
#include <fstream>

#include "spectrumfile/SpectrumFormat.h"
#include "spectrumtool/RunDescription.h"
#include "spectrumtool/SpectrumOptions.h"
#include "spectrumtool/SpectrumOutput.h"
#include "spectrumtool/SpectrumRun.h"
#include "spectrumtool/SpectrumSum.h"

namespace {

const QDateTime Started(QDate(2027, 1, 8), QTime(10, 0, 0), QTimeZone(3600));
const SpectrumFileStamp Stamp{Started, QUuid(), QStringLiteral("1.0")};

TEST(PhysicsOption, SpecifiedByDefaultRealisticWhenAskedAndNothingElse) {
    const auto plain = ParseSpectrumOptions({"--source", "cs137", "--histories", "10"});
    ASSERT_TRUE(plain.Options) << plain.Error;
    EXPECT_EQ(plain.Options->Physics, PhysicsModel::Specified);
    for (const auto& [value, model] :
         {std::pair{"specified", PhysicsModel::Specified}, std::pair{"realistic", PhysicsModel::Realistic}}) {
        const auto r = ParseSpectrumOptions({"--physics", value, "--source", "co60", "--histories", "10"});
        ASSERT_TRUE(r.Options) << r.Error;
        EXPECT_EQ(r.Options->Physics, model);
    }
    const auto unknown =
        ParseSpectrumOptions({"--physics", "Realistic", "--source", "co60", "--histories", "10"});
    EXPECT_FALSE(unknown.Options);
    EXPECT_NE(unknown.Error.find("unknown physics model 'Realistic' (specified or realistic)"),
              std::string::npos)
        << unknown.Error;
    const auto origins = ParseSpectrumOptions(
        {"--physics", "realistic", "--source", "co60", "--histories", "10", "--by-origin"});
    EXPECT_FALSE(origins.Options);
    EXPECT_NE(origins.Error.find("--by-origin"), std::string::npos) << origins.Error;
    EXPECT_NE(SpectrumHelpText().find("--physics specified|realistic"), std::string::npos);
}

SpectrumOptions Realistic(SpectrumSource source, uint64_t histories, unsigned threads) {
    SpectrumOptions o;
    o.Physics = PhysicsModel::Realistic;
    o.Source = source;
    o.Histories = histories;
    o.DistanceCm = 2.0;
    o.Seed = 12;
    o.Threads = threads;
    return o;
}

// A block and a short one: the realistic model keeps the same bytes for any number of
// threads, and its shares add up to the whole run.
TEST(PhysicsRun, RealisticRunsGiveTheSameSpectrumOnAnyThreadsAndInShares) {
    const uint64_t histories = HistoriesPerBlock + 123;
    const SpectrumTotals one = RunSpectrum(Realistic(SpectrumSource::Co60, histories, 1));
    const std::string text = FormatSpectrum(one);
    EXPECT_GT(one.Recorded, 5000u);
    for (unsigned threads : {2u, 3u}) {
        EXPECT_EQ(FormatSpectrum(RunSpectrum(Realistic(SpectrumSource::Co60, histories, threads))), text)
            << threads << " threads";
    }
    SpectrumTotals sum;
    for (uint64_t index = 1; index <= 3; ++index) {
        SpectrumOptions share = Realistic(SpectrumSource::Co60, histories, 2);
        share.ShardIndex = index;
        share.ShardCount = 3;
        const SpectrumTotals part = RunSpectrum(share);
        for (std::size_t c = 0; c < sum.Counts.size(); ++c) {
            sum.Counts[c] += part.Counts[c];
        }
    }
    EXPECT_EQ(FormatSpectrum(sum), text);
    // The other model from the same seed is another spectrum.
    SpectrumOptions specified = Realistic(SpectrumSource::Co60, histories, 2);
    specified.Physics = PhysicsModel::Specified;
    EXPECT_NE(FormatSpectrum(RunSpectrum(specified)), text);
}

TEST(PhysicsRecord, RealisticFilesSaySoAndSpecifiedOnesStayAsTheyWere) {
    SpectrumOptions o = Realistic(SpectrumSource::Cs137, 5000, 1);
    SpectrumTotals totals;
    totals.Histories = 5000;
    totals.Seed = 12;
    const SpectrumRecord realistic = BatchSpectrumRecord(o, totals, Started);
    EXPECT_TRUE(realistic.Remarks.contains(QStringLiteral("Physics: realistic (for teachers)")));
    EXPECT_TRUE(realistic.Remarks.contains(
        QStringLiteral("Run: velorin-spectrum --physics realistic --source cs137 --detector scintillator "
                       "--radius 3 --half-length 3 --distance 2 --histories 5000 --seed 12")));
    o.Physics = PhysicsModel::Specified;
    const SpectrumRecord specified = BatchSpectrumRecord(o, totals, Started);
    for (const QString& remark : specified.Remarks) {
        EXPECT_FALSE(remark.contains(QStringLiteral("hysics"))) << remark.toStdString();
    }
    // The run's description reads back with its model, and the models differ.
    std::string why;
    const auto read = ReadRunRemarks(realistic.Remarks, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->SetUp.Physics, PhysicsModel::Realistic);
    const auto readSpecified = ReadRunRemarks(specified.Remarks, &why);
    ASSERT_TRUE(readSpecified) << why;
    EXPECT_EQ(readSpecified->SetUp.Physics, PhysicsModel::Specified);
    EXPECT_EQ(SetUpDifference(*read, *readSpecified), "--physics realistic, not specified");
}

TEST(PhysicsSum, SpectraOfTheTwoModelsAreNotAddedUp) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto write = [&](const char* name, const SpectrumOptions& o) {
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        const QByteArray text =
            WriteSpectrum(SpectrumFormat::N42, BatchSpectrumRecord(o, RunSpectrum(o), Started), Stamp);
        std::ofstream(path, std::ios::binary).write(text.constData(), text.size());
        return path;
    };
    SpectrumOptions realistic = Realistic(SpectrumSource::Cs137, 2000, 1);
    realistic.ShardCount = 2;
    SpectrumOptions specified = realistic;
    specified.Physics = PhysicsModel::Specified;
    specified.ShardIndex = 2;
    const std::string a = write("realistic.n42", realistic);
    const std::string b = write("specified.n42", specified);
    const SpectrumSumResult refused = SumSpectrumFiles({a, b}, Stamp);
    EXPECT_FALSE(refused.Text);
    EXPECT_NE(refused.Error.find("--physics"), std::string::npos) << refused.Error;
    // Two shares of one realistic run add up.
    SpectrumOptions second = realistic;
    second.ShardIndex = 2;
    const SpectrumSumResult added = SumSpectrumFiles({a, write("second.n42", second)}, Stamp);
    EXPECT_TRUE(added.Text) << added.Error;
}

} // namespace
