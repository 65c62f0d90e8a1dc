// The three sources: defaults, total activity and the weighted draw of a gamma line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/EngineLifecycle.h"
#include "engine/Sources.h"

namespace {

TEST(SourceDefaults, HoldTheThreeSourcesInDrawOrderAndNothingEnabled) {
    Sources[Cs137Source].Enabled = true;
    Sources[Co60Source].Position[2] = 5.0;
    Sources[UnknownSource].LineEnergy[9] = 9.9; // stale values from an earlier use are overwritten
    EngineStartup();

    struct Expected {
        double Activity;
        std::vector<std::pair<double, double>> Lines; // MeV, photons per decay
    };
    const Expected expected[3] = {
        {1000.0, {{1.368, 0.25}, {2.754, 0.25}, {1.642, 0.16}, {2.167, 0.22}}},
        {3000.0, {{0.662, 1.0}}},
        {2000.0, {{1.17, 0.6}, {1.33, 0.4}}},
    };
    for (int s = 0; s < 3; ++s) {
        const SourceRecord& source = Sources[s];
        EXPECT_FALSE(source.Enabled) << s;
        EXPECT_EQ(source.Activity, expected[s].Activity) << s;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_EQ(source.Position[axis], 0.0) << s;
        }
        for (int k = 0; k < LinesPerSource; ++k) {
            const bool listed = k < static_cast<int>(expected[s].Lines.size());
            EXPECT_EQ(source.LineEnergy[k], listed ? expected[s].Lines[k].first : 0.0) << s << "/" << k;
            EXPECT_EQ(source.LineIntensity[k], listed ? expected[s].Lines[k].second : 0.0) << s << "/" << k;
        }
    }
    EXPECT_EQ(PixelsPerCm, 10.0);
}

struct ActivityCase {
    std::vector<SourceIndex> Enabled;
    int32_t Total;
};

class TotalActivityTest : public ::testing::TestWithParam<ActivityCase> {};

TEST_P(TotalActivityTest, SumsTheEnabledActivities) {
    EngineStartup();
    for (SourceIndex s : GetParam().Enabled) {
        Sources[s].Enabled = true;
    }
    RecomputeTotalActivity();
    EXPECT_EQ(TotalActivity, GetParam().Total);
}

INSTANTIATE_TEST_SUITE_P(Combinations, TotalActivityTest,
                         ::testing::Values(ActivityCase{{}, 0}, ActivityCase{{UnknownSource}, 1000},
                                           ActivityCase{{Cs137Source}, 3000},
                                           ActivityCase{{Co60Source}, 2000},
                                           ActivityCase{{Cs137Source, Co60Source}, 5000},
                                           ActivityCase{{UnknownSource, Cs137Source, Co60Source}, 6000}));

TEST(TotalActivity, TruncatesEachActivityTowardZero) {
    EngineStartup();
    Sources[UnknownSource].Activity = 2.9;
    Sources[Cs137Source].Activity = 3.9;
    Sources[UnknownSource].Enabled = true;
    Sources[Cs137Source].Enabled = true;
    RecomputeTotalActivity();
    EXPECT_EQ(TotalActivity, 5); // 2 + 3, not trunc(6.8)
    Sources[UnknownSource].Enabled = false;
    RecomputeTotalActivity();
    EXPECT_EQ(TotalActivity, 3);
    EngineStartup();
}

struct LineDrawCase {
    const char* Name;
    std::vector<SourceIndex> Enabled;
    double U; // the one uniform number; a = U * TotalActivity
    double ExpectedEnergyMeV;
};

class GammaLineDraw : public ::testing::TestWithParam<LineDrawCase> {};

TEST_P(GammaLineDraw, ChoosesTheSlotWhoseRunningSumFirstExceedsA) {
    const LineDrawCase& c = GetParam();
    EngineStartup();
    for (SourceIndex s : c.Enabled) {
        Sources[s].Enabled = true;
    }
    RecomputeTotalActivity();
    ScriptedRandom script{c.U};
    const PhotonState photon = DrawGammaLine();
    EXPECT_EQ(photon.Energy, c.ExpectedEnergyMeV);
    EXPECT_EQ(photon.X, 0.0);
    EXPECT_EQ(photon.Y, 0.0);
    EXPECT_EQ(photon.Z, 0.0);
    EXPECT_EQ(script.Remaining(), 0u); // exactly one draw, also with nothing enabled
}

INSTANTIATE_TEST_SUITE_P(
    Draws, GammaLineDraw,
    ::testing::Values(
        LineDrawCase{"Cs137Low", {Cs137Source}, 0.0, 0.662},
        LineDrawCase{"Cs137High", {Cs137Source}, 0.999999, 0.662},
        LineDrawCase{"MixtureFirstLine", {UnknownSource}, 0.1, 1.368},
        LineDrawCase{"MixtureAExactly250MovesOn", {UnknownSource}, 0.25, 2.754},
        LineDrawCase{"MixtureJustBelow250", {UnknownSource}, 0.2499, 1.368},
        LineDrawCase{"MixtureAExactly500MovesOn", {UnknownSource}, 0.5, 1.642},
        LineDrawCase{"MixtureThirdLine", {UnknownSource}, 0.6, 1.642},
        LineDrawCase{"MixtureFourthLine", {UnknownSource}, 0.7, 2.167},
        LineDrawCase{"MixtureNoPhoton", {UnknownSource}, 0.9, 0.0},
        LineDrawCase{"AllMixtureLine", {UnknownSource, Cs137Source, Co60Source}, 300.0 / 6000.0, 2.754},
        LineDrawCase{"AllCs137", {UnknownSource, Cs137Source, Co60Source}, 1000.0 / 6000.0, 0.662},
        LineDrawCase{"AllCo60First", {UnknownSource, Cs137Source, Co60Source}, 4000.0 / 6000.0, 1.17},
        LineDrawCase{"AllCo60Second", {UnknownSource, Cs137Source, Co60Source}, 5500.0 / 6000.0, 1.33},
        LineDrawCase{"AllNoPhoton", {UnknownSource, Cs137Source, Co60Source}, 5950.0 / 6000.0, 0.0},
        LineDrawCase{"Co60OnlyFirst", {Co60Source}, 0.59, 1.17},
        LineDrawCase{"Co60OnlySecond", {Co60Source}, 0.61, 1.33},
        LineDrawCase{"NothingEnabled", {}, 0.5, 0.0}),
    [](const ::testing::TestParamInfo<LineDrawCase>& info) { return std::string(info.param.Name); });

TEST(GammaLineDrawStart, StartsAtTheChosenSourcesPosition) {
    EngineStartup();
    Sources[Co60Source].Position[0] = 1.0;
    Sources[Co60Source].Position[1] = -2.0;
    Sources[Co60Source].Position[2] = 0.5;
    Sources[Co60Source].Enabled = true;
    RecomputeTotalActivity();
    ScriptedRandom script{0.3};
    const PhotonState photon = DrawGammaLine();
    EXPECT_EQ(photon.Energy, 1.17);
    EXPECT_EQ(photon.X, 1.0);
    EXPECT_EQ(photon.Y, -2.0);
    EXPECT_EQ(photon.Z, 0.5);
    EngineStartup();
}

// Over many seeded draws each line turns up in proportion to activity x intensity. With
// 600000 draws a share p has a standard deviation sqrt(p (1 - p) / n) below 0.00065; the bound
// of 5 standard deviations keeps the check meaningful and independent of the seed.
TEST(GammaLineDrawStatistics, FollowsActivityTimesIntensity) {
    StartEngineWith({UnknownSource, Cs137Source, Co60Source}, 7);
    const std::vector<std::pair<double, double>> expectedShares{
        {1.368, 250.0 / 6000},  {2.754, 250.0 / 6000}, {1.642, 160.0 / 6000}, {2.167, 220.0 / 6000},
        {0.662, 3000.0 / 6000}, {1.17, 1200.0 / 6000}, {1.33, 800.0 / 6000},  {0.0, 120.0 / 6000}};
    std::vector<int> hits(expectedShares.size(), 0);
    const int n = 600000;
    for (int i = 0; i < n; ++i) {
        const double e = DrawGammaLine().Energy;
        for (std::size_t j = 0; j < expectedShares.size(); ++j) {
            if (e == expectedShares[j].first) {
                ++hits[j];
            }
        }
    }
    for (std::size_t j = 0; j < expectedShares.size(); ++j) {
        const double p = expectedShares[j].second;
        const double sigma = std::sqrt(p * (1.0 - p) / n);
        EXPECT_NEAR(static_cast<double>(hits[j]) / n, p, 5.0 * sigma) << expectedShares[j].first << " MeV";
    }
}

} // namespace
