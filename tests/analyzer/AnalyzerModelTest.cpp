// The analyzer's model without any window: a pass of photon histories and the engine's report of
// a source inside the crystal, the scales it takes over, and the region's typed and accepted
// bounds.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "analyzer/AnalyzerModel.h"
#include "engine/EngineLifecycle.h"
#include "engine/Random.h"
#include "engine/Sources.h"

namespace {

// The model as the window's one-time set-up leaves it, with the design's image sizes.
class SetUpModel : public testing::Test {
protected:
    void SetUp() override {
        EngineStartup();
        SeedRandom(20261216);
        Model.Reset();
        Model.SetUpPlot(QSize(530, 330), QSize(453, 290));
    }
    void TearDown() override {
        AcquisitionRunning = false;
        for (auto& source : Sources)
            source.Enabled = false;
        RecomputeTotalActivity();
    }
    static void PlaceSource(int source) {
        for (auto& record : Sources)
            record.Enabled = false;
        Sources[static_cast<size_t>(source)].Enabled = true;
        RecomputeTotalActivity();
    }

    int TooCloseReports = 0;
    AnalyzerModel Model{[this] {
        ++TooCloseReports;
        AcquisitionRunning = false; // as the window's Stop does
    }};
};

TEST_F(SetUpModel, APassRunsOneHistoryMoreThanTheActivityAndCountsTwentyMilliseconds) {
    PlaceSource(Cs137Source);
    AcquisitionRunning = true;
    Model.RunPassHistories();
    EXPECT_EQ(Model.PassCount, TotalActivity + 1);
    EXPECT_EQ(Model.Times.PassCount(), 1);
    EXPECT_EQ(TooCloseReports, 0);
    int64_t counted = 0;
    for (const int32_t count : Model.Spectrum)
        counted += count;
    EXPECT_GT(counted, 0); // 3001 photons from 10 cm into a 3 cm crystal
    EXPECT_LE(counted, TotalActivity + 1);
}

TEST_F(SetUpModel, ASourceInsideTheCrystalStopsThePassAtItsFirstHistoryWithoutLiveTime) {
    PlaceSource(Cs137Source);
    Model.Geometry.CentreZ = 0.0; // the sources stand at the origin, now inside the crystal
    AcquisitionRunning = true;
    Model.RunPassHistories();
    EXPECT_EQ(TooCloseReports, 1);
    EXPECT_EQ(Model.PassCount, 1);
    EXPECT_EQ(Model.Times.PassCount(), 0);
    EXPECT_FALSE(AcquisitionRunning);
}

TEST_F(SetUpModel, TheScalesAreTakenOverOnlyWhenTheRequestedOnesDiffer) {
    EXPECT_EQ(Model.PlotBitmap.size(), QSize(451, 289));
    EXPECT_EQ(Model.AxisOriginY, 310);
    // The defaults are requested and drawn alike: nothing to take over until something differs.
    EXPECT_FALSE(Model.ApplyRequestedScale(false));
    Model.StepLowChannel(true);
    ASSERT_TRUE(Model.ApplyRequestedScale(false));
    EXPECT_EQ(Model.DisplayLow, 256);
    EXPECT_DOUBLE_EQ(Model.ScaleX, 453.0 / (4096 - 256));
    EXPECT_DOUBLE_EQ(Model.ScaleY, 290.0 / 100);
    EXPECT_FALSE(Model.ApplyRequestedScale(false));
    // The automatic full scale follows the largest count of the requested range.
    Model.Spectrum[1000] = 150;
    ASSERT_TRUE(Model.ApplyRequestedScale(true));
    EXPECT_EQ(Model.FullScale, 200);
    EXPECT_FALSE(Model.TypeFullScale(0));
    EXPECT_FALSE(Model.TypeFullScale(std::nullopt));
    EXPECT_EQ(Model.RequestedFullScale, 200);
}

struct BoundCase {
    const char* Name;
    bool RegionShown; // a region 100..200 is on show
    bool LowBox;
    std::optional<double> Typed;
    bool Taken;
    int32_t Low, High; // the bounds afterwards
};

void PrintTo(const BoundCase& c, std::ostream* out) {
    *out << c.Name;
}

class TypedBoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(TypedBoundTest, TruncatesAndKeepsAShownRegionInOrder) {
    const BoundCase& c = GetParam();
    AnalyzerModel model;
    model.RegionLow = 100;
    model.RegionHigh = 200;
    model.RegionValid = c.RegionShown;
    EXPECT_EQ(model.TypeRegionBound(c.LowBox, c.Typed), c.Taken);
    EXPECT_EQ(model.RegionLow, c.Low);
    EXPECT_EQ(model.RegionHigh, c.High);
    EXPECT_EQ(model.RegionValid, c.RegionShown);
}

INSTANTIATE_TEST_SUITE_P(
    AnalyzerModel, TypedBoundTest,
    testing::Values(BoundCase{"NoNumber", false, true, std::nullopt, false, 100, 200},
                    BoundCase{"RealTruncated", false, true, 12.9, true, 12, 200},
                    BoundCase{"JustAboveMinusOneIsChannel0", false, true, -0.5, true, 0, 200},
                    BoundCase{"MinusOneRefused", false, true, -1.0, false, 100, 200},
                    BoundCase{"LastChannel", false, false, 4096.99, true, 100, 4096},
                    BoundCase{"BeyondTheCountersRefused", false, false, 4097.0, false, 100, 200},
                    BoundCase{"CrossingWithoutRegionTaken", false, true, 300.0, true, 300, 200},
                    BoundCase{"CrossingAShownRegionRefused", true, true, 201.0, false, 100, 200},
                    BoundCase{"HighBelowAShownLowRefused", true, false, 99.0, false, 100, 200},
                    BoundCase{"OneChannelRegionTaken", true, false, 100.0, true, 100, 100}),
    [](const testing::TestParamInfo<BoundCase>& info) { return std::string(info.param.Name); });

TEST(AnalyzerModelAccept, StoresEachBoundAsItIsCheckedAndDropsTheRegionAtTheFirstRefusal) {
    AnalyzerModel model;
    model.RegionValid = true;
    ASSERT_TRUE(model.AcceptRegionLow(300));
    // Max below Min: the high bound is stored all the same, and the region is dropped.
    EXPECT_FALSE(model.AcceptRegionHigh(200));
    EXPECT_EQ(model.RegionLow, 300);
    EXPECT_EQ(model.RegionHigh, 200);
    EXPECT_FALSE(model.RegionValid);
    EXPECT_TRUE(model.AcceptRegionHigh(4096));
    EXPECT_TRUE(model.RegionValid);
    EXPECT_FALSE(model.AcceptRegionLow(-1));
    EXPECT_FALSE(model.RegionValid);
    EXPECT_EQ(model.RegionLow, 300);
    EXPECT_FALSE(model.AcceptRegionHigh(std::nullopt));
}

} // namespace
