// Whole seeded acquisitions against spectra recorded from the engine as it was before its steps
// became one function each (one public function per step, the history calling them): the same
// seed must still give the same spectrum, counter for counter, and leave the generator at the
// same place. One draw more or less, draws in another order, or a formula evaluated in another
// order changes the spectrum's digest or the next number of the generator.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <ostream>
#include <string>

#include "EngineTestSupport.h"
#include "engine/PhotonHistory.h"
#include "engine/Random.h"
#include "engine/Sources.h"

namespace {

constexpr int AllSources = -1;

struct SeededCase {
    const char* Name;
    int Source; // a SourceIndex, or AllSources
    double DistanceCm, RadiusCm, HalfLengthCm, Resolution;
    uint64_t Seed;
    bool OwnGenerator; // a batch block's generator (SeedBlock(own, Seed, 3)), else ProcessRandom
    int Histories;
    // Recorded from the earlier engine:
    int Counted;           // histories that ended in a count
    int32_t PeakCount;     // the counter of channel 914 (0.662 MeV), for Co-60 of 1716 (1.33 MeV)
    uint64_t Digest;       // FNV-1a of the 4097 counters' bytes, lowest byte first
    uint64_t NextDrawBits; // the generator's next number afterwards, as bits
};

void PrintTo(const SeededCase& c, std::ostream* os) {
    *os << c.Name;
}

uint64_t Digest(const SpectrumCounters& spectrum) {
    uint64_t h = 1469598103934665603u;
    for (const int32_t count : spectrum) {
        for (int byte = 0; byte < 4; ++byte) {
            h ^= static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * byte));
            h *= 1099511628211u;
        }
    }
    return h;
}

class SeededSpectrum : public ::testing::TestWithParam<SeededCase> {};

TEST_P(SeededSpectrum, IsTheRecordedOne) {
    const SeededCase& c = GetParam();
    EngineStartup();
    for (SourceRecord& record : Sources) {
        record.Enabled = c.Source == AllSources;
    }
    if (c.Source != AllSources) {
        Sources[static_cast<std::size_t>(c.Source)].Enabled = true;
    }
    RecomputeTotalActivity();
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(c.DistanceCm, c.RadiusCm, c.HalfLengthCm);
    analyzer.ResolutionCoefficient = c.Resolution;
    SeedRandom(c.Seed);
    RandomGenerator own{};
    SeedBlock(own, c.Seed, 3);

    int counted = 0;
    for (int n = 0; n < c.Histories; ++n) {
        const HistoryEnd end = c.OwnGenerator ? TrackPhoton(analyzer, own) : TrackPhoton(analyzer);
        counted += end == HistoryEnd::Counted ? 1 : 0;
    }
    const std::size_t peak = c.Source == Co60Source ? 1716 : 914;
    EXPECT_EQ(counted, c.Counted);
    EXPECT_EQ(analyzer.SpectrumSum(), c.Counted);
    EXPECT_EQ(analyzer.Spectrum[peak], c.PeakCount);
    EXPECT_EQ(Digest(analyzer.Spectrum), c.Digest);
    EXPECT_EQ(std::bit_cast<uint64_t>(c.OwnGenerator ? UniformRandom(own) : UniformRandom()), c.NextDrawBits);
}

INSTANTIATE_TEST_SUITE_P(
    Acquisitions, SeededSpectrum,
    ::testing::Values(SeededCase{"Cs137Scintillator", Cs137Source, 1.5, 3.0, 3.0, 20.0, 1, false, 20000, 5271,
                                 114, 0xd03149fbe1bb33c6u, 0x3fefc9da1eb3aa57u},
                      SeededCase{"Cs137Semiconductor", Cs137Source, 1.5, 3.0, 3.0, 2.0, 2, false, 20000, 5250,
                                 1060, 0xe6978a192d6f9715u, 0x3fa508041e633fb0u},
                      // The semiconductor's coefficient while the detector dialog is open.
                      SeededCase{"Co60DialogOpenSemiconductor", Co60Source, 1.5, 3.0, 3.0, 1.0, 3, false,
                                 20000, 4042, 251, 0x426a1f2c63509d0bu, 0x3fee2125d46db0a7u},
                      SeededCase{"Co60ThinCrystalAt2cm", Co60Source, 2.0, 3.0, 1.7, 20.0, 4, false, 20000,
                                 2813, 6, 0x8bc6e75fa12c8972u, 0x3fcec5456b485650u},
                      // Pair events with both annihilation photons, and decays without a photon.
                      SeededCase{"MixtureLargestCrystal", UnknownSource, 1.5, 4.0, 4.0, 2.0, 5, false, 20000,
                                 4646, 0, 0x966fcb3acfc07e15u, 0x3fc268910ccd78dcu},
                      SeededCase{"AllSourcesAt10cm", AllSources, 10.0, 2.5, 2.0, 20.0, 6, false, 40000, 531,
                                 4, 0xb268eaffda2bd8c4u, 0x3fe320aad54bb256u},
                      // Mostly the miss shortcut.
                      SeededCase{"Cs137AtTheDefault26cm", Cs137Source, 26.0, 3.0, 3.0, 20.0, 7, false, 40000,
                                 197, 4, 0x7938c7a340f9bbc0u, 0x3fe5cc856e009d6au},
                      SeededCase{"Co60OwnGenerator", Co60Source, 1.5, 3.0, 3.0, 20.0, 8, true, 20000, 4085,
                                 24, 0xfd291c9794fd0490u, 0x3fd6cdd8bb35e96cu},
                      // Recorded from the engine before the realistic model was added beside it.
                      SeededCase{"AllSourcesAtTheDefault26cm", AllSources, 26.0, 3.0, 3.0, 20.0, 9, false,
                                 60000, 250, 4, 0xe65bfe1fcf03d373u, 0x3fecfaa1a69ba9a8u},
                      SeededCase{"Co60SemiconductorAt1_5cm", Co60Source, 1.5, 3.0, 3.0, 2.0, 10, false, 20000,
                                 4100, 135, 0xc0c8ff7276232affu, 0x3fd3b8da3c1c7314u},
                      SeededCase{"Cs137SmallestCrystal", Cs137Source, 1.5, 1.0, 1.0, 20.0, 11, false, 40000,
                                 1543, 14, 0x053ef4000503ebbcu, 0x3fea41ab2f134ee9u},
                      SeededCase{"MixtureAt2cm", UnknownSource, 2.0, 3.0, 3.0, 20.0, 12, false, 20000, 2399,
                                 0, 0xc27b1ed61f543f32u, 0x3fdd458daa0b8efcu}),
    [](const ::testing::TestParamInfo<SeededCase>& info) { return std::string(info.param.Name); });

} // namespace
