#include "bench/DetectorPlacement.h"

#include <gtest/gtest.h>

namespace {

// The design's shield: upright part at 405, 0, 23 x 141; base top 150.
constexpr BenchAnchor DesignAnchor{405, 144};
constexpr int32_t SliderMax = 300;
constexpr double PixelsPerCm = 10.0;

DetectorGeometry Crystal(double halfLength, double radius) {
    DetectorGeometry g;
    g.HalfLength = halfLength;
    g.Radius = radius;
    return g;
}

TEST(BenchAnchorTest, SourcePointIsShieldLeftAndBenchAxisThreePixelsBelowIt) {
    const BenchAnchor anchor = AnchorFromShield(405, 0, 141);
    EXPECT_EQ(anchor.X, 405);
    EXPECT_EQ(anchor.Y, 144);
}

struct PlacementCase {
    const char* Name;
    double HalfLength, Radius; // cm
    int32_t Position;          // slider
    int32_t Width, Height, Left, Top;
    double CentreZ, FrontDistance; // cm
};

class PlaceDetectorTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceDetectorTest, SizeCentreAndPosition) {
    const PlacementCase& c = GetParam();
    const DetectorPlacement p =
        PlaceDetector(Crystal(c.HalfLength, c.Radius), SliderMax, c.Position, PixelsPerCm, DesignAnchor);
    EXPECT_EQ(p.Width, c.Width);
    EXPECT_EQ(p.Height, c.Height);
    EXPECT_EQ(p.Left, c.Left);
    EXPECT_EQ(p.Top, c.Top);
    EXPECT_DOUBLE_EQ(p.CentreZ, c.CentreZ);
    EXPECT_DOUBLE_EQ(p.FrontDistance, c.FrontDistance);
}

INSTANTIATE_TEST_SUITE_P(
    Slider, PlaceDetectorTest,
    testing::Values(
        // Defaults: 60 x 60 at 85, 114, front face 26 cm from the sources.
        PlacementCase{"initial_55", 3, 3, 55, 60, 60, 85, 114, 29.0, 26.0},
        PlacementCase{"closest_300", 3, 3, 300, 60, 60, 330, 114, 4.5, 1.5},
        PlacementCase{"farthest_0", 3, 3, 0, 60, 60, 30, 114, 34.5, 31.5},
        // 2 x 10 x 1.28 = 25.6 truncates to 25; (0 - 1.28) x 10 = -12.8 truncates toward zero.
        PlacementCase{"radius_1_28", 3, 1.28, 55, 60, 25, 85, 132, 29.0, 26.0},
        // The largest crystal the dialog allows.
        PlacementCase{"largest_4_4", 4, 4, 55, 80, 80, 65, 104, 30.0, 26.0},
        PlacementCase{"smallest_1_1", 1, 1, 55, 20, 20, 125, 134, 27.0, 26.0}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.Name); });

TEST(PlaceDetectorTest, SliderStepsAreTenthsAndWholeCentimetres) {
    const DetectorGeometry g = Crystal(3, 3);
    const double at55 = PlaceDetector(g, SliderMax, 55, PixelsPerCm, DesignAnchor).FrontDistance;
    EXPECT_NEAR(PlaceDetector(g, SliderMax, 54, PixelsPerCm, DesignAnchor).FrontDistance - at55, 0.1, 1e-12);
    EXPECT_NEAR(PlaceDetector(g, SliderMax, 45, PixelsPerCm, DesignAnchor).FrontDistance - at55, 1.0, 1e-12);
}

TEST(PlaceDetectorTest, HalfLengthChangeKeepsFrontDistanceAndMovesCentre) {
    const DetectorPlacement before = PlaceDetector(Crystal(3, 3), SliderMax, 120, PixelsPerCm, DesignAnchor);
    const DetectorPlacement after = PlaceDetector(Crystal(1.5, 3), SliderMax, 120, PixelsPerCm, DesignAnchor);
    EXPECT_DOUBLE_EQ(after.FrontDistance, before.FrontDistance);
    EXPECT_DOUBLE_EQ(before.CentreZ - after.CentreZ, 1.5);
    // The face towards the shield stays at the same pixel: left + width is unchanged.
    EXPECT_EQ(after.Left + after.Width, before.Left + before.Width);
}

TEST(PlaceDetectorTest, CentreOffsetMovesTheDrawingVertically) {
    DetectorGeometry g = Crystal(3, 3);
    g.CentreY = 1.0;
    EXPECT_EQ(PlaceDetector(g, SliderMax, 55, PixelsPerCm, DesignAnchor).Top, 144 + 10 - 30);
}

TEST(MarkerPositionTest, ActiveInFrontOfTheShieldParkedBehindIt) {
    const ShieldLayout shield{405, 23, 150};
    const MarkerPosition active = ActiveMarkerPosition(shield);
    EXPECT_EQ(active.Left, 405);
    EXPECT_EQ(active.Top, 140);
    const MarkerPosition parked = ParkedMarkerPosition(shield, 28);
    EXPECT_EQ(parked.Left, 433);
    EXPECT_EQ(parked.Top, 28);
}

} // namespace
