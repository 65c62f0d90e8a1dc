// Whole photon histories with exact scripted draws: every way a history can end, pair events
// with their annihilation photons, and the order and number of the draws.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/PhotonHistory.h"
#include "engine/PhotonSteps.h"
#include "engine/Sources.h"

namespace {

// Draw values that put a photon where the case needs it, with the defaults' crystal (radius and
// half-length 3 cm) 1.5 cm from the sources:
constexpr double Line0 = 0.0;          // first line of the enabled source (0.662 for Cs-137)
constexpr double MixtureTopLine = 0.3; // a = 300 of 1000: 2.754 MeV
constexpr double MixtureNoLine = 0.95; // a = 950 of 1000: a decay without a photon
constexpr double NearAxis = 0.99;      // polar cosine: enters the front face near its centre
constexpr double Azimuth = 0.0;
constexpr double ShortFlight = 0.01;       // well below a millimetre at these energies: stays inside
constexpr double MidFlight = 0.1;          // some 0.3 to 0.8 cm: inside, past the front face
constexpr double LongFlight = 0.999999999; // tens of cm: out of the crystal
constexpr double Photoelectric = 0.0;      // interaction choice: below photoelectric / total
constexpr double Compton = 0.5;            // above photoelectric / total at 0.662 MeV (0.12)
constexpr double Pair = 0.95;              // above (photoelectric + incoherent) / total at 2.754 MeV (0.85)
// The detector response: one accepted attempt and a sign; with resolution coefficient 0 the
// channel is 120 + 1200 E truncated.
const std::vector<double> Response{0.5, 0.0, 0.9};

struct HistoryCase {
    const char* Name;
    SourceIndex Source;
    std::vector<double> Script; // the history's draws before the detector response
    HistoryEnd End;
    double DepositMeV; // expected DepositedEnergy
    int32_t Channel;   // expected marked channel, -1 for none
};

class TrackPhotonScripted : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(TrackPhotonScripted, EndsAsExpectedWithExactlyTheScriptedDraws) {
    const HistoryCase& c = GetParam();
    StartEngineWith({c.Source});
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(1.5);
    analyzer.ResolutionCoefficient = 0.0;
    analyzer.DepositedEnergy = 9.0; // left over from an earlier history
    analyzer.Deposited = true;

    std::vector<double> script = c.Script;
    if (c.End == HistoryEnd::Counted) {
        script.insert(script.end(), Response.begin(), Response.end());
    }
    ScriptedRandom draws(script);
    EXPECT_EQ(TrackPhoton(analyzer), c.End);
    EXPECT_EQ(draws.Remaining(), 0u) << "draws left over";

    EXPECT_EQ(analyzer.Deposited, c.End == HistoryEnd::Counted);
    EXPECT_NEAR(analyzer.DepositedEnergy, c.DepositMeV, 1e-12);
    EXPECT_EQ(analyzer.TooCloseReports, 0);
    if (c.Channel < 0) {
        EXPECT_TRUE(analyzer.MarkedChannels.empty());
        EXPECT_EQ(analyzer.SpectrumSum(), 0);
    } else {
        EXPECT_EQ(analyzer.MarkedChannels, std::vector<int32_t>{c.Channel});
        EXPECT_EQ(analyzer.Spectrum[c.Channel], 1);
        EXPECT_EQ(analyzer.SpectrumSum(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Histories, TrackPhotonScripted,
    ::testing::Values(
        // u1 = 0: the direction lies across z and never meets an end face.
        HistoryCase{"CosineZeroMisses", Cs137Source, {Line0, 0.0, Azimuth}, HistoryEnd::Missed, 0.0, -1},
        // Cosine 0.1: meets the front face's plane about 15 cm off the axis.
        HistoryCase{"SteepPathMisses", Cs137Source, {Line0, 0.1, 0.7}, HistoryEnd::Missed, 0.0, -1},
        HistoryCase{"PassesThroughWithoutInteraction",
                    Cs137Source,
                    {Line0, NearAxis, Azimuth, LongFlight},
                    HistoryEnd::NothingDeposited,
                    0.0,
                    -1},
        // A decay without a photon: one flight step at energy 0, then the history ends.
        HistoryCase{"EnergyZeroTakesOneStep",
                    UnknownSource,
                    {MixtureNoLine, NearAxis, Azimuth, 0.5},
                    HistoryEnd::NothingDeposited,
                    0.0,
                    -1},
        HistoryCase{"Cs137AbsorbedAtFirstInteraction",
                    Cs137Source,
                    {Line0, NearAxis, Azimuth, MidFlight, Photoelectric},
                    HistoryEnd::Counted,
                    0.662,
                    914},
        // Kahn: r1 = 0.1 first branch, r2 = 0.5 gives eta = 1 + E / 0.511, accepted for r3 = 0;
        // one azimuth, then the scattered photon flies out.
        HistoryCase{"ComptonOnceThenLeaves",
                    Cs137Source,
                    {Line0, NearAxis, Azimuth, MidFlight, Compton, 0.1, 0.5, 0.0, 0.3, LongFlight},
                    HistoryEnd::Counted,
                    0.662 - 0.662 / (1.0 + 0.662 / 0.511),
                    568},
        HistoryCase{"PairBothAnnihilationPhotonsLeave",
                    UnknownSource,
                    {MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, LongFlight, LongFlight},
                    HistoryEnd::Counted,
                    2.754 - 1.022,
                    2198},
        HistoryCase{"PairFirstAbsorbedSecondLeaves",
                    UnknownSource,
                    {MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, ShortFlight, Photoelectric,
                     LongFlight},
                    HistoryEnd::Counted,
                    2.754 - 0.511,
                    2811},
        HistoryCase{"PairFirstLeavesSecondAbsorbed",
                    UnknownSource,
                    {MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, LongFlight, ShortFlight,
                     Photoelectric},
                    HistoryEnd::Counted,
                    2.754 - 0.511,
                    2811},
        HistoryCase{"PairBothAbsorbed",
                    UnknownSource,
                    {MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, ShortFlight, Photoelectric,
                     ShortFlight, Photoelectric},
                    HistoryEnd::Counted,
                    2.754,
                    3424}),
    [](const ::testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.Name); });

TEST(TrackPhoton, DepositsExactlyTheLineEnergyOnPhotoelectricAbsorption) {
    StartEngineWith({Cs137Source});
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(1.5);
    ScriptedRandom draws{Line0, NearAxis, Azimuth, MidFlight, Photoelectric, 0.5, 0.0, 0.9};
    TrackPhoton(analyzer);
    EXPECT_EQ(analyzer.DepositedEnergy, 0.662); // bit for bit, not merely near
    EXPECT_EQ(draws.Remaining(), 0u);
}

TEST(TrackPhoton, DoesNothingAndDrawsNothingWithoutActivity) {
    StartEngineWith({});
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(1.5);
    analyzer.DepositedEnergy = 1.25;
    analyzer.Deposited = true;
    ScriptedRandom noDraws{}; // any draw would abort
    EXPECT_EQ(TrackPhoton(analyzer), HistoryEnd::NoActivity);
    EXPECT_EQ(analyzer.DepositedEnergy, 1.25);
    EXPECT_TRUE(analyzer.Deposited);
    EXPECT_EQ(analyzer.SpectrumSum(), 0);
    EXPECT_TRUE(analyzer.MarkedChannels.empty());
}

TEST(TrackPhoton, ReportsSourcesOnTheFrontFaceAfterTheLineDrawOnly) {
    StartEngineWith({Cs137Source});
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(0.0); // the front face passes through the sources
    ScriptedRandom draws{Line0};
    EXPECT_EQ(TrackPhoton(analyzer), HistoryEnd::SourceTooClose);
    EXPECT_EQ(analyzer.TooCloseReports, 1);
    EXPECT_EQ(draws.Remaining(), 0u);
    EXPECT_FALSE(analyzer.Deposited);
    EXPECT_EQ(analyzer.SpectrumSum(), 0);
}

TEST(EmitPhoton, ReturnsEnergyMinusOneForAStartInsideTheCrystal) {
    StartEngineWith({Cs137Source});
    ScriptedRandom draws{Line0};
    const PhotonState photon = EmitPhoton(DetectorGeometry{0.0, 0.0, 1.0, 3.0, 3.0});
    EXPECT_EQ(photon.Energy, -1.0);
    EXPECT_EQ(draws.Remaining(), 0u);
}

TEST(EmitPhoton, AimsAStartOutsideTheCrystal) {
    StartEngineWith({Cs137Source});
    ScriptedRandom draws{Line0, 0.8, 0.0};
    const PhotonState photon = EmitPhoton(DetectorGeometry{0.0, 0.0, 4.5, 3.0, 3.0});
    EXPECT_EQ(photon.Energy, 0.662);
    EXPECT_EQ(photon.DirZ, 0.8);
    EXPECT_NEAR(photon.DirX, 0.6, 1e-15);
    EXPECT_EQ(draws.Remaining(), 0u);
}

TEST(TrackPhoton, CountsButDoesNotPlotAChannelBeyond4094) {
    StartEngineWith({Cs137Source});
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(1.5);
    analyzer.ResolutionCoefficient = 0.0;
    analyzer.ChannelGain = 10000.0; // 0.662 MeV lands in channel 6740
    ScriptedRandom draws{Line0, NearAxis, Azimuth, MidFlight, Photoelectric, 0.5, 0.0, 0.9};
    EXPECT_EQ(TrackPhoton(analyzer), HistoryEnd::Counted);
    EXPECT_TRUE(analyzer.Deposited);
    EXPECT_TRUE(analyzer.MarkedChannels.empty());
    EXPECT_EQ(analyzer.SpectrumSum(), 0);
}

// A photon that crosses the crystal in a straight line from the front face to the back face
// interacts on its way with the chance 1 - exp(-mu rho L): mu the total coefficient that the
// printed table gives at its energy, rho = 3.66 g/cm^3 and L its path between the faces. Its
// first free-flight number decides: just below that chance it interacts (here it is absorbed),
// just above it leaves through the back face without a trace.
struct TableRow {
    double EnergyMeV, Incoherent, Photoelectric, Pair; // printed values, cm^2/g
};

struct StraightPathCase {
    const char* Name;
    SourceIndex Source;
    double LineDraw;
    double EnergyMeV;
    TableRow Lower, Upper; // the printed rows around the energy
};

void PrintTo(const StraightPathCase& c, std::ostream* os) {
    *os << c.Name;
}

class StraightPathThroughTheCrystal : public ::testing::TestWithParam<StraightPathCase> {};

TEST_P(StraightPathThroughTheCrystal, InteractsWithTheChanceTheTableGives) {
    const StraightPathCase& c = GetParam();
    const double f = (c.EnergyMeV - c.Lower.EnergyMeV) / (c.Upper.EnergyMeV - c.Lower.EnergyMeV);
    const auto between = [f](double lower, double upper) { return lower + (upper - lower) * f; };
    const double mu = between(c.Lower.Incoherent, c.Upper.Incoherent) +
                      between(c.Lower.Photoelectric, c.Upper.Photoelectric) +
                      between(c.Lower.Pair, c.Upper.Pair);
    // Polar cosine 0.96: from the front face at 1.5 cm to the back face at 7.5 cm the photon
    // drifts at most 2.19 cm from the axis, inside the radius of 3 cm.
    const double cosine = 0.96;
    const double pathCm = 6.0 / cosine;
    const double chance = 1.0 - std::exp(-mu * 3.66 * pathCm);
    ASSERT_GT(chance, 0.5);
    ASSERT_LT(chance, 0.9);

    for (const bool interacts : {true, false}) {
        StartEngineWith({c.Source});
        RecordingAnalyzer analyzer;
        analyzer.PlaceDetector(1.5);
        analyzer.ResolutionCoefficient = 0.0;
        const double flight = chance * (interacts ? 1.0 - 1e-7 : 1.0 + 1e-7);
        // The absorption and the detector response; a photon that passes through leaves them.
        ScriptedRandom draws{c.LineDraw, cosine, Azimuth, flight, Photoelectric, 0.5, 0.0, 0.9};
        EXPECT_EQ(TrackPhoton(analyzer), interacts ? HistoryEnd::Counted : HistoryEnd::NothingDeposited)
            << "free-flight number " << flight << ", chance " << chance;
        EXPECT_EQ(draws.Remaining(), interacts ? 0u : 4u);
        EXPECT_EQ(analyzer.DepositedEnergy, interacts ? c.EnergyMeV : 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StraightPathThroughTheCrystal,
    ::testing::Values(
        StraightPathCase{
            "Cs137", Cs137Source, Line0, 0.662, {0.6, 0.0682, 0.0108, 0.0}, {0.8, 0.0601, 0.00559, 0.0}},
        // Co-60: a draw below 0.6 gives its first line, above it the second.
        StraightPathCase{"Co60First",
                         Co60Source,
                         0.0,
                         1.17,
                         {1.022, 0.0536, 0.00332, 0.0},
                         {1.25, 0.0485, 0.00224, 0.000163}},
        StraightPathCase{"Co60Second",
                         Co60Source,
                         0.9,
                         1.33,
                         {1.25, 0.0485, 0.00224, 0.000163},
                         {1.5, 0.0441, 0.0016, 0.000759}}),
    [](const ::testing::TestParamInfo<StraightPathCase>& info) { return std::string(info.param.Name); });

// The share of Cs-137 photons that enter the crystal is the share of the aimed hemisphere that
// the front face covers, 1 - d / sqrt(d^2 + r^2) (the polar cosine is uniform): what a student
// measuring the count rate against distance relies on, for every distance and half-length.
// With 200000 histories the share has a standard deviation sqrt(p (1 - p) / n); 5 of them are
// allowed.
struct ReachCase {
    const char* Name;
    double DistanceCm;
    double HalfLengthCm;
};

class ShareReachingTheCrystal : public ::testing::TestWithParam<ReachCase> {};

TEST_P(ShareReachingTheCrystal, IsTheSolidAngleOfTheFrontFace) {
    const ReachCase& c = GetParam();
    StartEngineWith({Cs137Source}, 13);
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(c.DistanceCm, 3.0, c.HalfLengthCm);
    const int n = 200000;
    int reached = 0;
    for (int i = 0; i < n; ++i) {
        const HistoryEnd end = TrackPhoton(analyzer);
        reached += (end == HistoryEnd::Counted || end == HistoryEnd::NothingDeposited) ? 1 : 0;
    }
    const double p = 1.0 - c.DistanceCm / std::sqrt(c.DistanceCm * c.DistanceCm + 9.0);
    EXPECT_NEAR(static_cast<double>(reached) / n, p, 5.0 * std::sqrt(p * (1.0 - p) / n));
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ShareReachingTheCrystal,
    ::testing::Values(ReachCase{"Closest", 1.5, 3.0}, ReachCase{"At2cmHalfLength1_7", 2.0, 1.7},
                      ReachCase{"At3_7cm", 3.7, 3.0}, ReachCase{"At10cmHalfLength4", 10.0, 4.0},
                      ReachCase{"Default26cm", 26.0, 3.0}),
    [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.Name); });

// The history skips the trigonometry of a path from the axis that certainly misses. That must
// be a shortcut only: wherever it answers "miss", the exact aim and distance test also miss,
// for every geometry the bench and the dialog produce and polar cosines right up to the rim.
TEST(TrackPhoton, MissShortcutOnlyAnswersWhereTheExactTestMisses) {
    SeedRandom(77);
    long long shortcuts = 0;
    for (double distance : {1.5, 5.0, 26.0, 60.0}) {
        for (double radius : {1.0, 3.0, 4.0}) {
            const DetectorGeometry g{0.0, 0.0, distance + 3.0, 3.0, radius};
            const double rimCosine = distance / std::sqrt(distance * distance + radius * radius);
            for (int n = 0; n < 40000; ++n) {
                // Half the cosines spread over [0, 1), half within 1e-6 of the rim's cosine.
                const double c = (n % 2 == 0) ? UniformRandom() : rimCosine + (UniformRandom() - 0.5) * 2e-6;
                const double u2 = UniformRandom();
                PhotonState photon;
                if (!photon_steps::CertainlyMisses(g, photon, c)) {
                    continue;
                }
                ++shortcuts;
                photon_steps::SetAimedDirection(photon, c, u2);
                ASSERT_EQ(DistanceToDetector(g, photon), 0.0)
                    << "cosine " << c << " at " << distance << " cm";
            }
        }
    }
    EXPECT_GT(shortcuts, 200000); // the shortcut is taken for most paths
}

// A generator of its own gives the same history: seeded alike, it counts the same spectrum as
// the analyzer's ProcessRandom, and it leaves ProcessRandom where it was.
TEST(TrackPhoton, OwnGeneratorRunsTheSameHistoriesAsProcessRandom) {
    StartEngineWith({UnknownSource, Cs137Source, Co60Source}, 606);
    RecordingAnalyzer processForm;
    processForm.PlaceDetector(1.5);
    for (int n = 0; n < 20000; ++n) {
        TrackPhoton(processForm);
    }
    const double processNext = UniformRandom();

    SeedRandom(5);
    const double firstOfSeed5 = UniformRandom();
    SeedRandom(5);
    RandomGenerator own{};
    SeedRandom(own, 606);
    RecordingAnalyzer ownForm;
    ownForm.PlaceDetector(1.5);
    for (int n = 0; n < 20000; ++n) {
        TrackPhoton(ownForm, own);
    }
    EXPECT_EQ(UniformRandom(), firstOfSeed5) << "ProcessRandom was drawn from";
    EXPECT_EQ(UniformRandom(own), processNext) << "the two forms drew differently";
    EXPECT_EQ(ownForm.Spectrum, processForm.Spectrum);
    EXPECT_EQ(ownForm.MarkedChannels, processForm.MarkedChannels);
    EXPECT_GT(ownForm.SpectrumSum(), 1000);
}

} // namespace
