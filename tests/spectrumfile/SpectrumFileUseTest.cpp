// What Open and Compare take of a spectrum the reader took: 4096 channels or an exact multiple
// combined, the batch tool's table, 64 to 65536 channels for Compare, fractional counts for
// Compare only; each refusal a reason with the file, its layout and its channels.
#include <gtest/gtest.h>

#include <numeric>

#include "spectrumfile/SpectrumFileUse.h"
#include "tests/support/GTestQString.h"

namespace {

using R = SpectrumFileReason;

LoadedSpectrum Whole(SpectrumFileLayout layout, std::size_t channels) {
    LoadedSpectrum spectrum;
    spectrum.Layout = layout;
    for (std::size_t c = 0; c < channels; ++c)
        spectrum.Counts.push_back(c % 7);
    return spectrum;
}

TEST(SpectrumFileUse, OpenTakes4096ChannelsAsTheyAre) {
    const LoadedSpectrum spectrum = Whole(SpectrumFileLayout::Spe, 4096);
    const auto open = CountsForOpen(spectrum, QStringLiteral("a.spe"));
    ASSERT_TRUE(std::holds_alternative<OpenCounts>(open));
    EXPECT_EQ(std::get<OpenCounts>(open).Counts, spectrum.Counts);
    EXPECT_EQ(std::get<OpenCounts>(open).CombinedChannels, 1);
    EXPECT_FALSE(CombinedNote(4096, std::get<OpenCounts>(open)));
}

// 8192 and 16384 channels: each of the 4096 is the sum of its 2 or 4 neighbours, exactly.
TEST(SpectrumFileUse, OpenCombinesAnExactMultipleOf4096ByAddingNeighbours) {
    for (const int factor : {2, 4, 16}) {
        const LoadedSpectrum spectrum = Whole(SpectrumFileLayout::Cnf, 4096u * factor);
        const auto open = CountsForOpen(spectrum, QStringLiteral("a.cnf"));
        ASSERT_TRUE(std::holds_alternative<OpenCounts>(open)) << factor;
        const OpenCounts& counts = std::get<OpenCounts>(open);
        ASSERT_EQ(counts.Counts.size(), 4096u);
        EXPECT_EQ(counts.CombinedChannels, factor);
        for (const std::size_t c : {std::size_t{0}, std::size_t{1}, std::size_t{2047}, std::size_t{4095}}) {
            uint64_t sum = 0;
            for (int k = 0; k < factor; ++k)
                sum += spectrum.Counts[c * factor + k];
            EXPECT_EQ(counts.Counts[c], sum) << factor << " channel " << c;
        }
        EXPECT_EQ(std::accumulate(counts.Counts.begin(), counts.Counts.end(), uint64_t{0}),
                  std::accumulate(spectrum.Counts.begin(), spectrum.Counts.end(), uint64_t{0}));
        EXPECT_EQ(CombinedNote(spectrum.Counts.size(), counts),
                  Message(R::OpenCombinedChannels, 4096 * factor, factor));
    }
}

TEST(SpectrumFileUse, OpenTakesTheBatchToolsTableWithoutItsEmptyLastChannel) {
    LoadedSpectrum table = Whole(SpectrumFileLayout::Table, 4097);
    table.Counts.back() = 0;
    const auto open = CountsForOpen(table, QStringLiteral("co60.csv"));
    ASSERT_TRUE(std::holds_alternative<OpenCounts>(open));
    EXPECT_EQ(std::get<OpenCounts>(open).Counts,
              std::vector<uint64_t>(table.Counts.begin(), table.Counts.end() - 1));
    table.Counts.back() = 3;
    EXPECT_EQ(std::get<SpectrumFileMessage>(CountsForOpen(table, QStringLiteral("co60.csv"))),
              Message(R::OpenTableLastChannel, "co60.csv", 3));
    // A CSV file of 4097 channels is no table of the tool: refused as any other count.
    EXPECT_EQ(std::get<SpectrumFileMessage>(
                  CountsForOpen(Whole(SpectrumFileLayout::Csv, 4097), QStringLiteral("x.csv"))),
              Message(R::OpenTakes4096OrMultiple, "x.csv", "CSV", 4097));
}

TEST(SpectrumFileUse, OpenRefusesOtherCountsAndFractionsPointingToCompare) {
    const struct {
        LoadedSpectrum Spectrum;
        SpectrumFileMessage Why;
    } cases[] = {
        {Whole(SpectrumFileLayout::Chn, 1024), Message(R::OpenTakes4096OrMultiple, "f", "ORTEC CHN", 1024)},
        {Whole(SpectrumFileLayout::N42, 4095), Message(R::OpenTakes4096OrMultiple, "f", "N42.42-2012", 4095)},
        {Whole(SpectrumFileLayout::Spe, 10000), Message(R::OpenTakes4096OrMultiple, "f", "IAEA SPE", 10000)},
        {Whole(SpectrumFileLayout::N42Of2006, 6144),
         Message(R::OpenTakes4096OrMultiple, "f", "N42.42-2006", 6144)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::get<SpectrumFileMessage>(CountsForOpen(c.Spectrum, QStringLiteral("f"))), c.Why);
    LoadedSpectrum real;
    real.Layout = SpectrumFileLayout::Spc;
    real.FractionalCounts.assign(4096, 0.5);
    EXPECT_EQ(std::get<SpectrumFileMessage>(CountsForOpen(real, QStringLiteral("r.spc"))),
              Message(R::OpenCountsNotWhole, "r.spc", "ORTEC SPC"));
    EXPECT_EQ(EnglishText(Message(R::OpenTakes4096OrMultiple, "a.chn", "ORTEC CHN", 1024)),
              QStringLiteral(
                  "a.chn: ORTEC CHN file of 1024 channels; Open takes 4096 channels or a multiple of 4096: "
                  "use Compare with a spectrum… to show it"));
}

TEST(SpectrumFileUse, CompareTakes64To65536ChannelsWholeOrNot) {
    for (const std::size_t channels : {64u, 1024u, 4097u, 65536u})
        EXPECT_FALSE(CompareRefusal(Whole(SpectrumFileLayout::Csv, channels), QStringLiteral("c")))
            << channels;
    EXPECT_EQ(CompareRefusal(Whole(SpectrumFileLayout::Csv, 63), QStringLiteral("c")),
              Message(R::CompareChannelRange, "c", "CSV", 63));
    LoadedSpectrum real;
    real.Layout = SpectrumFileLayout::Spc;
    real.FractionalCounts = std::vector<double>(1024, 2.5);
    EXPECT_FALSE(CompareRefusal(real, QStringLiteral("r.spc")));
    EXPECT_EQ(ComparisonValues(real), real.FractionalCounts);
    EXPECT_EQ(ComparisonValues(Whole(SpectrumFileLayout::Csv, 3)), (std::vector<double>{0, 1, 2}));
}

} // namespace
