// Where a count comes from: the rule on line energy, pair flag and deposit, and the history's
// own bookkeeping of them, with exact scripted draws for one history of each kind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/CountOrigin.h"
#include "engine/PhotonHistory.h"
#include "engine/Sources.h"

namespace {

double UlpsAway(double energy, double ulps) {
    const double ulp = std::nextafter(energy, std::numeric_limits<double>::infinity()) - energy;
    return energy + ulps * ulp;
}

struct RuleCase {
    const char* Name;
    double LineMeV;
    bool Pair;
    double DepositMeV;
    CountOrigin Origin;
};

class ClassifyDepositRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(ClassifyDepositRule, SortsTheDeposit) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(ClassifyDeposit(c.LineMeV, c.Pair, c.DepositMeV), c.Origin);
}

INSTANTIATE_TEST_SUITE_P(
    Deposits, ClassifyDepositRule,
    ::testing::Values(
        RuleCase{"ExactLine", 0.662, false, 0.662, CountOrigin::FullEnergy},
        RuleCase{"LineWithinToleranceAbove", 0.662, false, UlpsAway(0.662, OriginToleranceUlp),
                 CountOrigin::FullEnergy},
        RuleCase{"LineWithinToleranceBelow", 1.33, true, UlpsAway(1.33, -OriginToleranceUlp),
                 CountOrigin::FullEnergy},
        RuleCase{"JustBeyondTolerance", 0.662, false, UlpsAway(0.662, OriginToleranceUlp + 1.0),
                 CountOrigin::Partial},
        RuleCase{"ComptonEdgeRegion", 0.662, false, 0.4773, CountOrigin::Partial},
        RuleCase{"SingleEscapeWithPair", 2.754, true, 2.754 - 0.511, CountOrigin::SingleEscape},
        RuleCase{"DoubleEscapeWithPair", 2.754, true, 2.754 - 1.022, CountOrigin::DoubleEscape},
        // The same energies left without a pair are a Compton deposit that happens to match.
        RuleCase{"SingleEscapeEnergyWithoutPair", 2.754, false, 2.754 - 0.511, CountOrigin::Partial},
        RuleCase{"DoubleEscapeEnergyWithoutPair", 1.33, false, 1.33 - 1.022, CountOrigin::Partial},
        RuleCase{"PairPartlyAbsorbed", 2.754, true, 2.754 - 0.8, CountOrigin::Partial}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.Name); });

// Draw values that steer one photon, with the defaults' crystal 1.5 cm from the sources:
constexpr double Line0 = 0.0;          // the first line of the enabled source (0.662 for Cs-137)
constexpr double MixtureTopLine = 0.3; // a = 300 of 1000 in the mixture: 2.754 MeV
constexpr double NearAxis = 0.99;      // polar cosine: enters the front face near its centre
constexpr double Azimuth = 0.0;
constexpr double ShortFlight = 0.01;       // well below a millimetre: stays inside
constexpr double MidFlight = 0.1;          // some 0.3 to 0.8 cm: inside, past the front face
constexpr double LongFlight = 0.999999999; // tens of cm: out of the crystal
constexpr double Photoelectric = 0.0;
constexpr double Compton = 0.5;
constexpr double Pair = 0.95;
// One Kahn attempt accepted in its first branch (eta = 1 + E / 0.511), then the azimuth.
const std::vector<double> OneScattering{0.1, 0.5, 0.0, 0.3};
// The detector response: one accepted attempt and a sign.
const std::vector<double> Response{0.5, 0.0, 0.9};

std::vector<double> Joined(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> all;
    for (const std::vector<double>& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

struct HistoryCase {
    const char* Name;
    SourceIndex Source;
    std::vector<double> Script; // up to the detector response
    bool Pair;
    CountOrigin Origin;
};

class CountOriginOfHistory : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(CountOriginOfHistory, FollowsFromTheHistorysBookkeeping) {
    const HistoryCase& c = GetParam();
    StartEngineWith({c.Source});
    RecordingAnalyzer analyzer;
    analyzer.PlaceDetector(1.5);
    analyzer.LineEnergy = 9.0; // left over from an earlier history
    analyzer.PairProduced = !c.Pair;
    ScriptedRandom draws(Joined({c.Script, Response}));
    ASSERT_EQ(TrackPhoton(analyzer), HistoryEnd::Counted);
    EXPECT_EQ(draws.Remaining(), 0u) << "draws left over";
    EXPECT_EQ(analyzer.LineEnergy, Sources[c.Source].LineEnergy[c.Source == UnknownSource ? 1 : 0]);
    EXPECT_EQ(analyzer.PairProduced, c.Pair);
    EXPECT_EQ(ClassifyDeposit(analyzer.LineEnergy, analyzer.PairProduced, analyzer.DepositedEnergy), c.Origin)
        << "deposit " << analyzer.DepositedEnergy;
}

INSTANTIATE_TEST_SUITE_P(
    Histories, CountOriginOfHistory,
    ::testing::Values(
        HistoryCase{"AbsorbedAtOnce",
                    Cs137Source,
                    {Line0, NearAxis, Azimuth, MidFlight, Photoelectric},
                    false,
                    CountOrigin::FullEnergy},
        // The deposit is ((0 + E) - E') + E': the line energy up to rounding.
        HistoryCase{"ScatteredThenAbsorbed", Cs137Source,
                    Joined({{Line0, NearAxis, Azimuth, MidFlight, Compton},
                            OneScattering,
                            {ShortFlight, Photoelectric}}),
                    false, CountOrigin::FullEnergy},
        HistoryCase{"ScatteredThenLeft", Cs137Source,
                    Joined({{Line0, NearAxis, Azimuth, MidFlight, Compton}, OneScattering, {LongFlight}}),
                    false, CountOrigin::Partial},
        HistoryCase{"PairBothAnnihilationPhotonsLeft",
                    UnknownSource,
                    {MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, LongFlight, LongFlight},
                    true,
                    CountOrigin::DoubleEscape},
        HistoryCase{"PairFirstAbsorbedSecondLeft",
                    UnknownSource,
                    {MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, ShortFlight, Photoelectric,
                     LongFlight},
                    true,
                    CountOrigin::SingleEscape},
        HistoryCase{"PairFirstLeftSecondAbsorbed",
                    UnknownSource,
                    {MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, LongFlight, ShortFlight,
                     Photoelectric},
                    true,
                    CountOrigin::SingleEscape},
        HistoryCase{"PairBothAbsorbed",
                    UnknownSource,
                    {MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, ShortFlight, Photoelectric,
                     ShortFlight, Photoelectric},
                    true,
                    CountOrigin::FullEnergy},
        // An annihilation photon that scatters and leaves takes part of its 0.511 MeV along.
        HistoryCase{
            "PairAnnihilationPhotonScatteredThenLeft", UnknownSource,
            Joined({{MixtureTopLine, NearAxis, Azimuth, MidFlight, Pair, 0.5, 0.5, ShortFlight, Compton},
                    OneScattering,
                    {LongFlight, LongFlight}}),
            true, CountOrigin::Partial}),
    [](const ::testing::TestParamInfo<HistoryCase>& info) { return std::string(info.param.Name); });

} // namespace
