// The batch run: blocks seeded by index, the same spectrum for any number of threads, shares that
// add up to the whole run, counts by origin, progress and the too-close refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numeric>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/PhotonHistory.h"
#include "engine/Random.h"
#include "spectrumtool/SpectrumRun.h"
#include "spectrumtool/SpectrumTable.h"

namespace {

SpectrumOptions Options(SpectrumSource source, uint64_t histories, double distance, uint64_t seed,
                        unsigned threads = 1) {
    SpectrumOptions o;
    o.Source = source;
    o.Histories = histories;
    o.DistanceCm = distance;
    o.Seed = seed;
    o.Threads = threads;
    return o;
}

// Three full blocks and a short one: more blocks than two threads, not a multiple of three.
constexpr uint64_t FourBlocks = 3 * HistoriesPerBlock + 4321;

class PlainAnalyzer final : public AnalyzerState {
public:
    void MarkChannel(int32_t) override {}
    void ReportSourceTooClose() override {}
};

// The totals are the engine's own histories, block k drawn from SeedBlock(seed, k): the same
// counts as a plain loop over the blocks, counted straight into one analyzer.
TEST(SpectrumRun, TotalsEqualThePlainEngineHistoriesOfEachBlock) {
    const uint64_t histories = HistoriesPerBlock + 12345;
    const SpectrumTotals totals = RunSpectrum(Options(SpectrumSource::Co60, histories, 5.0, 17));
    EXPECT_FALSE(totals.SourceTooClose);
    EXPECT_EQ(totals.Histories, histories);
    EXPECT_EQ(totals.Seed, 17u);

    PlainAnalyzer analyzer;
    analyzer.Geometry = DetectorGeometry{0.0, 0.0, 8.0, 3.0, 3.0};
    analyzer.ResolutionCoefficient = 20.0;
    analyzer.ChannelOffset = 120.0;
    analyzer.ChannelGain = 1200.0;
    uint64_t reached = 0;
    RandomGenerator random{};
    for (uint64_t block = 0; block < 2; ++block) {
        SeedBlock(random, 17, block);
        for (uint64_t n = 0; n < HistoriesInBlock(histories, block); ++n) {
            const HistoryEnd end = TrackPhoton(analyzer, random);
            const bool entered = end == HistoryEnd::Counted || end == HistoryEnd::NothingDeposited;
            reached += entered && analyzer.LineEnergy > 0.0 ? 1 : 0;
        }
    }
    for (int c = 0; c < SpectrumChannels; ++c) {
        ASSERT_EQ(totals.Counts[c], static_cast<uint64_t>(analyzer.Spectrum[c])) << "channel " << c;
    }
    EXPECT_EQ(totals.ReachedCrystal, reached);
    EXPECT_EQ(totals.Recorded, std::accumulate(totals.Counts.begin(), totals.Counts.end(), uint64_t{0}));
    EXPECT_GT(totals.Recorded, 0u);
}

TEST(SpectrumRun, OneTwoAndThreeThreadsGiveTheSameSpectrumByteForByte) {
    SpectrumOptions o = Options(SpectrumSource::All, FourBlocks, 26.0, 2024, 1);
    o.ByOrigin = true;
    const SpectrumTotals one = RunSpectrum(o);
    EXPECT_EQ(one.Threads, 1u);
    const std::string text = FormatSpectrum(one);
    for (unsigned threads : {2u, 3u}) {
        o.Threads = threads;
        const SpectrumTotals many = RunSpectrum(o);
        EXPECT_EQ(many.Threads, threads);
        EXPECT_EQ(FormatSpectrum(many), text) << threads << " threads";
        EXPECT_EQ(many.Histories, one.Histories);
        EXPECT_EQ(many.ReachedCrystal, one.ReachedCrystal);
    }
    EXPECT_GT(one.Recorded, 1000u);
}

TEST(SpectrumRun, NeverStartsMoreThreadsThanTheShareHasBlocks) {
    EXPECT_EQ(RunSpectrum(Options(SpectrumSource::Cs137, 1000, 26.0, 3, 8)).Threads, 1u);
}

TEST(SpectrumRun, SharesAddUpToTheWholeRun) {
    const SpectrumOptions whole = Options(SpectrumSource::Co60, FourBlocks, 26.0, 77, 2);
    const SpectrumTotals all = RunSpectrum(whole);
    // Three shares split the four blocks unevenly; six leave two shares without a block.
    for (uint64_t count : {3u, 6u}) {
        SpectrumTotals sum;
        for (uint64_t index = 1; index <= count; ++index) {
            SpectrumOptions share = whole;
            share.ShardIndex = index;
            share.ShardCount = count;
            const SpectrumTotals part = RunSpectrum(share);
            EXPECT_EQ(part.Histories, HistoriesInShard(FourBlocks, index, count)) << index << "/" << count;
            for (std::size_t c = 0; c < sum.Counts.size(); ++c) {
                sum.Counts[c] += part.Counts[c];
            }
            sum.Histories += part.Histories;
        }
        EXPECT_EQ(sum.Histories, all.Histories) << count << " shares";
        EXPECT_EQ(FormatSpectrum(sum), FormatSpectrum(all)) << count << " shares";
    }
}

struct ShardSizeCase {
    uint64_t Histories;
    uint64_t Index;
    uint64_t Count;
    uint64_t Blocks;
    uint64_t InShard;
};

class ShardSize : public ::testing::TestWithParam<ShardSizeCase> {};

TEST_P(ShardSize, CountsTheBlocksWithIndexModCountEqualToIMinusOne) {
    const ShardSizeCase& c = GetParam();
    EXPECT_EQ(BlocksInShard(c.Histories, c.Index, c.Count), c.Blocks);
    EXPECT_EQ(HistoriesInShard(c.Histories, c.Index, c.Count), c.InShard);
}

constexpr uint64_t B = HistoriesPerBlock;
INSTANTIATE_TEST_SUITE_P(
    Shares, ShardSize,
    ::testing::Values(ShardSizeCase{1, 1, 1, 1, 1}, ShardSizeCase{B, 1, 1, 1, B},
                      ShardSizeCase{B + 1, 1, 1, 2, B + 1}, ShardSizeCase{B + 1, 2, 2, 1, 1},
                      ShardSizeCase{4 * B + 7, 1, 2, 3, 2 * B + 7}, ShardSizeCase{4 * B + 7, 2, 2, 2, 2 * B},
                      ShardSizeCase{4 * B + 7, 3, 3, 1, B}, ShardSizeCase{4 * B + 7, 5, 5, 1, 7},
                      ShardSizeCase{4 * B + 7, 6, 7, 0, 0}));

TEST(SpectrumRun, OriginColumnsAddUpToCountsWhichStayAsTheyWereWithout) {
    SpectrumOptions o = Options(SpectrumSource::Co60, 2 * HistoriesPerBlock, 1.5, 60, 2);
    const SpectrumTotals plain = RunSpectrum(o);
    o.ByOrigin = true;
    const SpectrumTotals split = RunSpectrum(o);
    EXPECT_EQ(split.Counts, plain.Counts);
    EXPECT_FALSE(plain.ByOrigin);
    ASSERT_TRUE(split.ByOrigin);
    for (std::size_t c = 0; c < split.Counts.size(); ++c) {
        uint64_t sum = 0;
        for (const ChannelTotals& origin : split.OriginCounts) {
            sum += origin[c];
        }
        ASSERT_EQ(sum, split.Counts[c]) << "channel " << c;
    }
    // The 1.17 and 1.33 MeV lines make pairs, but rarely: some escapes, many full-energy counts.
    auto total = [&](CountOrigin origin) {
        const ChannelTotals& column = split.OriginCounts[static_cast<std::size_t>(origin)];
        return std::accumulate(column.begin(), column.end(), uint64_t{0});
    };
    EXPECT_GT(total(CountOrigin::FullEnergy), 100000u);
    EXPECT_GT(total(CountOrigin::SingleEscape), 0u);
    EXPECT_GT(total(CountOrigin::Partial), total(CountOrigin::FullEnergy));
}

// With no energy resolution a deposit E falls exactly in channel 120 + 1200 E, truncated, so each
// kind of count must lie in the channel of its line, or of its line less 0.511 or 1.022 MeV, and
// nowhere else. The deposits differ from those energies by a few units in the last place at most
// (1e-15 MeV, 1e-12 channel), so either channel next to an exact boundary is allowed and nothing
// more.
TEST(SpectrumRun, EachOriginLiesInTheChannelOfItsEnergyExactly) {
    SpectrumOptions o = Options(SpectrumSource::Co60, 2 * HistoriesPerBlock, 1.5, 61, 2);
    o.ByOrigin = true;
    o.ResolutionCoefficient = 0.0;
    const SpectrumTotals split = RunSpectrum(o);
    auto channelsOf = [](std::initializer_list<double> energies) {
        std::set<std::size_t> channels;
        for (const double e : energies) {
            channels.insert(static_cast<std::size_t>(std::floor(120.0 + 1200.0 * e - 1e-9)));
            channels.insert(static_cast<std::size_t>(std::floor(120.0 + 1200.0 * e + 1e-9)));
        }
        return channels;
    };
    const std::pair<CountOrigin, std::set<std::size_t>> expected[] = {
        {CountOrigin::FullEnergy, channelsOf({1.17, 1.33})},
        {CountOrigin::SingleEscape, channelsOf({1.17 - 0.511, 1.33 - 0.511})},
        {CountOrigin::DoubleEscape, channelsOf({1.17 - 1.022, 1.33 - 1.022})}};
    for (const auto& [origin, channels] : expected) {
        const ChannelTotals& column = split.OriginCounts[static_cast<std::size_t>(origin)];
        uint64_t inside = 0;
        for (std::size_t c = 0; c < column.size(); ++c) {
            if (channels.count(c) != 0) {
                inside += column[c];
            } else {
                ASSERT_EQ(column[c], 0u) << "origin " << static_cast<int>(origin) << " in channel " << c;
            }
        }
        EXPECT_GT(inside, 0u) << "origin " << static_cast<int>(origin);
    }
}

TEST(SpectrumRun, ReportsProgressOnTheCallingThreadUpToTheLastHistory) {
    for (unsigned threads : {1u, 2u}) {
        std::vector<uint64_t> reports;
        RunSpectrum(Options(SpectrumSource::Cs137, 2 * HistoriesPerBlock + 5, 26.0, 4, threads),
                    [&reports](uint64_t done) { reports.push_back(done); });
        ASSERT_FALSE(reports.empty());
        EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end())) << threads << " threads";
        EXPECT_EQ(reports.back(), 2 * HistoriesPerBlock + 5) << threads << " threads";
    }
}

TEST(SpectrumRun, SameSeedGivesTheSameTextAndAnotherSeedAnother) {
    const SpectrumOptions o = Options(SpectrumSource::All, 20000, 1.5, 99);
    const std::string first = FormatSpectrum(RunSpectrum(o));
    EXPECT_EQ(FormatSpectrum(RunSpectrum(o)), first);
    EXPECT_NE(FormatSpectrum(RunSpectrum(Options(SpectrumSource::All, 20000, 1.5, 100))), first);
}

TEST(SpectrumRun, FormatsAHeaderAndEveryChannel) {
    SpectrumTotals totals;
    totals.Counts[0] = 5;
    totals.Counts[914] = 18446744073709551615u;
    const std::string text = FormatSpectrum(totals);
    EXPECT_EQ(text.rfind("channel,counts\n0,5\n1,0\n", 0), 0u);
    EXPECT_NE(text.find("\n914,18446744073709551615\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4098);
    EXPECT_EQ(text.substr(text.size() - 8), "\n4096,0\n");
}

// What the defaults give: the scintillator's resolution coefficient 20 smears the Cs-137 line
// of 0.662 MeV with a standard deviation of 20 sqrt(0.662) / 2000 MeV, 9.764 channels at 1200
// channels per MeV; truncation to whole channels adds 1/12 to the variance (9.768) and moves
// the mean half a channel down, to 120 + 1200 x 0.662 - 0.5 = 913.9. The moments are taken
// over 4 standard deviations either side, above the flat level of the multiple-scattering
// continuum just below. Some 10000 counts in the peak estimate the width within 0.7 % and the
// mean within 0.1 channel (one standard deviation each); 4 % and 0.5 channel are allowed.
TEST(SpectrumRun, DefaultsGiveTheScintillatorPhotopeakWidth) {
    const SpectrumOptionsResult parsed =
        ParseSpectrumOptions({"--source", "cs137", "--histories", "4e6", "--seed", "11"});
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    const SpectrumTotals totals = RunSpectrum(*parsed.Options);

    double level = 0.0; // counts per channel of the continuum, from the 30 channels below the window
    for (int c = 845; c < 875; ++c) {
        level += static_cast<double>(totals.Counts[c]) / 30.0;
    }
    double sum = 0.0;
    double moment = 0.0;
    double square = 0.0;
    for (int c = 875; c <= 953; ++c) {
        const double net = static_cast<double>(totals.Counts[c]) - level;
        sum += net;
        moment += net * c;
        square += net * c * c;
    }
    ASSERT_GT(sum, 5000.0);
    const double mean = moment / sum;
    const double sigma = std::sqrt(square / sum - mean * mean);
    EXPECT_NEAR(mean, 913.9, 0.5);
    EXPECT_NEAR(sigma, 9.768, 0.04 * 9.768);
}

TEST(SpectrumRun, FormatsTheOriginColumnsAfterCounts) {
    SpectrumTotals totals;
    totals.ByOrigin = true;
    totals.Counts[914] = 10;
    totals.OriginCounts[0][914] = 6;
    totals.OriginCounts[1][914] = 1;
    totals.OriginCounts[2][914] = 2;
    totals.OriginCounts[3][914] = 1;
    const std::string text = FormatSpectrum(totals);
    EXPECT_EQ(text.rfind("channel,counts,full_energy,single_escape,double_escape,partial\n0,0,0,0,0,0\n", 0),
              0u);
    EXPECT_NE(text.find("\n914,10,6,1,2,1\n"), std::string::npos);
}

TEST(SpectrumRun, StopsAtOnceWhenTheSourcesTouchTheFrontFace) {
    for (unsigned threads : {1u, 3u}) {
        const SpectrumTotals totals = RunSpectrum(Options(SpectrumSource::Cs137, 10000000, 0.0, 1, threads));
        EXPECT_TRUE(totals.SourceTooClose);
        EXPECT_GE(totals.Histories, 1u);
        EXPECT_LE(totals.Histories, threads) << "each thread stops after its first history";
        EXPECT_EQ(totals.Recorded, 0u);
    }
}

// The sources' activities are 1000 (the unknown), 3000 (Cs-137) and 2000 (Co-60) decays per pass.
TEST(SpectrumRun, APassIsTheTotalActivityOfTheSourcesOutPlusOne) {
    const std::pair<SpectrumSource, uint64_t> cases[] = {{SpectrumSource::All, 6001},
                                                         {SpectrumSource::Cs137, 3001},
                                                         {SpectrumSource::Co60, 2001},
                                                         {SpectrumSource::Unknown, 1001}};
    for (const auto& [source, perPass] : cases) {
        EXPECT_EQ(RunSpectrum(Options(source, 10, 26.0, 3)).HistoriesPerPass, perPass);
        EXPECT_EQ(HistoriesPerPassOf(source), perPass);
    }
}

// 12 % of the mixture's decays give no photon (its line intensities add up to 0.88). Their
// direction is drawn like any other, so among the histories whose path enters the crystal 12 %
// have none, and those are not counted as reaching it. About 2e5 paths enter: the share of
// photon-less ones is known to 0.07 % (one standard deviation); 0.4 % (over 5) is allowed.
TEST(SpectrumRun, ReachedTheCrystalCountsOnlyHistoriesWithAPhoton) {
    const uint64_t histories = HistoriesPerBlock;
    const SpectrumTotals totals = RunSpectrum(Options(SpectrumSource::Unknown, histories, 1.5, 23));

    PlainAnalyzer analyzer;
    analyzer.Geometry = DetectorGeometry{0.0, 0.0, 4.5, 3.0, 3.0};
    analyzer.ResolutionCoefficient = 20.0;
    analyzer.ChannelOffset = 120.0;
    analyzer.ChannelGain = 1200.0;
    RandomGenerator random{};
    SeedBlock(random, 23, 0);
    uint64_t entered = 0;
    uint64_t withPhoton = 0;
    for (uint64_t n = 0; n < histories; ++n) {
        const HistoryEnd end = TrackPhoton(analyzer, random);
        if (end == HistoryEnd::Counted || end == HistoryEnd::NothingDeposited) {
            ++entered;
            withPhoton += analyzer.LineEnergy > 0.0 ? 1 : 0;
        }
    }
    EXPECT_EQ(totals.ReachedCrystal, withPhoton);
    ASSERT_GT(entered, 100000u);
    const double photonless = 1.0 - static_cast<double>(totals.ReachedCrystal) / static_cast<double>(entered);
    EXPECT_NEAR(photonless, 0.12, 0.004);
}

// A thread that cannot be started ends the run with the system's error, and the threads already
// started stop at once instead of running their share to the end: here that share is 2^50
// histories, days of work, so without the stop the test would never finish.
TEST(SpectrumRun, AFailedThreadStartStopsTheThreadsAlreadyStarted) {
    static std::atomic<int> starts{0};
    starts = 0;
    SetWorkerStarter([](std::function<void()> work) {
        if (starts++ == 1) {
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::jthread(std::move(work));
    });
    EXPECT_THROW(RunSpectrum(Options(SpectrumSource::Cs137, uint64_t{1} << 50, 26.0, 5, 3)),
                 std::system_error);
    SetWorkerStarter(nullptr);
    EXPECT_EQ(starts.load(), 2);
}

// The shares of a range added up at once are the shares added one by one.
TEST(ShardSize, HistoriesOfARangeOfSharesAreTheSumOfItsShares) {
    for (const uint64_t histories : {uint64_t{1}, B, B + 1, 7 * B + 9, 10 * B, 23 * B + 1}) {
        for (uint64_t count = 1; count <= 12; ++count) {
            for (uint64_t first = 1; first <= count; ++first) {
                uint64_t sum = 0;
                for (uint64_t last = first; last <= count; ++last) {
                    sum += HistoriesInShard(histories, last, count);
                    ASSERT_EQ(HistoriesInShares(histories, first, last, count), sum)
                        << histories << " histories, shares " << first << "-" << last << " of " << count;
                }
            }
        }
    }
    // Every share of a huge count at once, without visiting them: the whole run.
    const uint64_t most = 18446744073709551615ULL;
    EXPECT_EQ(HistoriesInShares(most, 1, most, most), most);
    EXPECT_EQ(HistoriesInShares(most, 1, 1000, 1000), most);
}

} // namespace
