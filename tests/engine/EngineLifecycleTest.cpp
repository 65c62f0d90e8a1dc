// The engine's start-up and shutdown, and the promise that a photon history allocates nothing.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestSupport.h"
#include "HeapAllocations.h"
#include "engine/EngineLifecycle.h"
#include "engine/InteractionData.h"
#include "engine/PhotonHistory.h"
#include "engine/Sources.h"

namespace {

TEST(EngineStartup, BuildsTheTableSetsTheSourcesAndTheDrawingScale) {
    PixelsPerCm = 0.0;
    WorkingTable.fill(WorkingRow{});
    EngineStartup();
    EXPECT_EQ(PixelsPerCm, 10.0);
    EXPECT_EQ(WorkingTable[45].Pair, 0.00652 + 1.04e-5);
    EXPECT_EQ(Sources[Cs137Source].LineEnergy[0], 0.662);
    EXPECT_FALSE(Sources[Cs137Source].Enabled);
}

// Each start-up seeds the generator from the clock: start-ups at different moments draw
// differently, and the same moment gives the same first draws (the seed is the clock's alone).
TEST(EngineStartup, SeedsTheGeneratorFromTheClock) {
    const auto firstDrawsAt = [](uint64_t (*clock)()) {
        SetSeedClock(clock);
        SeedRandom(77); // whatever the generator held before the start-up
        EngineStartup();
        SetSeedClock(nullptr);
        return std::vector<double>{UniformRandom(), UniformRandom()};
    };
    const std::vector<double> first = firstDrawsAt([] { return uint64_t{1'765'000'000'123'456'789}; });
    const std::vector<double> again = firstDrawsAt([] { return uint64_t{1'765'000'000'123'456'789}; });
    const std::vector<double> later = firstDrawsAt([] { return uint64_t{1'765'000'000'123'456'790}; });
    EXPECT_EQ(first, again);
    EXPECT_NE(first[0], later[0]);
    EXPECT_NE(first[1], later[1]);
    SeedRandom(77);
    const std::vector<double> unseeded{UniformRandom(), UniformRandom()};
    EXPECT_NE(first, unseeded);
}

TEST(EngineShutdown, ReleasesTheSharedTexts) {
    ProgramDir = "/opt/velorin/";
    UserName = "user";
    EngineShutdown();
    EXPECT_TRUE(ProgramDir.empty());
    EXPECT_TRUE(UserName.empty());
    EXPECT_EQ(ProgramDir.capacity(), std::string().capacity());
}

TEST(TrackPhoton, AllocatesNothing) {
    for (SourceIndex source : {Cs137Source, Co60Source, UnknownSource}) {
        StartEngineWith({source}, 31);
        RecordingAnalyzer analyzer;
        analyzer.PlaceDetector(1.5, 4.0, 4.0);
        analyzer.MarkedChannels.reserve(1); // the recorder itself may not grow during the run
        const long long before = HeapAllocationCount();
        for (int n = 0; n < 50000; ++n) {
            TrackPhoton(analyzer);
            analyzer.MarkedChannels.clear();
        }
        EXPECT_EQ(HeapAllocationCount() - before, 0) << "source " << source;
        EXPECT_GT(analyzer.SpectrumSum(), 0);
    }
}

} // namespace
