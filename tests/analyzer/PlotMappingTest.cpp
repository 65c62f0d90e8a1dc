// Where channels and counts lie on the plot, and which channel the cursor reads.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analyzer/PlotMapping.h"

namespace {

constexpr double DefaultScaleX = 453.0 / 4096.0; // the default range over the plot's 453 columns
constexpr double ZoomScaleX = 453.0 / 256.0;     // the range 0 to 256: 1.76953125 pixels per channel

struct CursorCase {
    const char* Name;
    int32_t Column;
    double ScaleX;
    int32_t DisplayLow;
    int32_t Channel;
};

class CursorChannelTest : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorChannelTest, ReadsTheChannelUnderTheColumn) {
    const CursorCase& c = GetParam();
    EXPECT_EQ(CursorChannelAt(c.Column, c.ScaleX, c.DisplayLow), c.Channel);
}

INSTANTIATE_TEST_SUITE_P(Columns, CursorChannelTest,
                         testing::Values(CursorCase{"LeftOfThePlot", -1, DefaultScaleX, 0, 0},
                                         CursorCase{"StartColumn", 226, DefaultScaleX, 0, 2052},
                                         CursorCase{"LastColumn", 452, DefaultScaleX, 0, 4096},
                                         CursorCase{"Column100", 100, DefaultScaleX, 0, 913},
                                         CursorCase{"Column104", 104, DefaultScaleX, 0, 949},
                                         CursorCase{"ZoomedColumn0", 0, ZoomScaleX, 0, 0},
                                         CursorCase{"ZoomedColumn1", 1, ZoomScaleX, 0, 1},
                                         CursorCase{"ZoomedOffsetRange", 0, ZoomScaleX, 3840, 3840},
                                         CursorCase{"NotYetDrawn", 200, 0.0, 0, 0}),
                         [](const testing::TestParamInfo<CursorCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(PlotMappingTest, ChannelsToColumnsTruncateAndShareColumnsWhenNarrow) {
    const PlotMapping map{0, DefaultScaleX, 290.0 / 100.0, 289};
    EXPECT_EQ(map.ColumnOfChannel(0), 0);
    EXPECT_EQ(map.ColumnOfChannel(1000), 110); // 110.59...
    EXPECT_EQ(map.ColumnOfChannel(1001), 110); // the same column as 1000
    EXPECT_EQ(map.ColumnOfChannel(4096), 453); // beyond the 451 columns of the bitmap
    const PlotMapping zoomed{256, ZoomScaleX, 2.9, 289};
    EXPECT_EQ(zoomed.ColumnOfChannel(255), -1); // truncated toward zero: -1.77 gives -1
    EXPECT_EQ(zoomed.ColumnOfChannel(257), 1);
}

TEST(PlotMappingTest, CountsToRowsFromTheBottomAndHugeCountsStayAboveThePicture) {
    const PlotMapping map{0, DefaultScaleX, 290.0 / 100.0, 289};
    EXPECT_EQ(map.RowOfCount(0), 289); // just below the bitmap: the square shows on the bottom row
    EXPECT_EQ(map.RowOfCount(50), 144);
    EXPECT_EQ(map.RowOfCount(100), -1); // the full scale itself lies above the picture
    EXPECT_EQ(map.RowOfCount(-1), 291); // the erase step of an empty channel
    const PlotMapping tiny{0, DefaultScaleX, 290.0 / 1.0, 289};
    EXPECT_LT(tiny.RowOfCount(std::numeric_limits<int32_t>::max()), 0);
}

// The logarithmic scale over the 290 pixels of the plot: a count c >= 1 lies
// trunc(log10(c) / log10(full scale) x 290) pixels above row 289; 0 and 1 on the bottom.
struct LogRowCase {
    const char* Name;
    int32_t FullScale;
    double Count;
    int32_t Row;
};

class LogarithmicRowTest : public testing::TestWithParam<LogRowCase> {};

TEST_P(LogarithmicRowTest, CountLiesAtItsShareOfTheDecades) {
    const LogRowCase& c = GetParam();
    const PlotMapping map{0, DefaultScaleX, 290.0 / c.FullScale, 289, std::log10(c.FullScale), 290.0};
    EXPECT_EQ(map.RowOfCount(c.Count), c.Row);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LogarithmicRowTest,
    testing::Values(LogRowCase{"Zero", 1000, 0, 289}, LogRowCase{"One", 1000, 1, 289},
                    LogRowCase{"ErasingTheFirstCount", 1000, -1, 289},
                    LogRowCase{"BelowOneOnTheBackgroundLine", 1000, 0.5, 289},
                    LogRowCase{"Ten", 1000, 10, 289 - 96},       // 290 / 3 = 96.67
                    LogRowCase{"Hundred", 1000, 100, 289 - 193}, // 193.33
                    LogRowCase{"Two", 100, 2, 289 - 43},         // log10(2) / 2 x 290 = 43.65
                    // The full scale itself lies one row above the picture, as on the linear
                    // scale; whatever the number of decades, the ratio of the logarithms is 1.
                    LogRowCase{"FullScaleThree", 1000, 1000, -1},
                    LogRowCase{"FullScaleSeven", 10'000'000, 10'000'000, -1},
                    LogRowCase{"JustBelowTheFullScale", 1000, 999, 0}, // 289.87
                    LogRowCase{"AboveTheFullScale", 1000, 5000, 289 - 357}),
    [](const testing::TestParamInfo<LogRowCase>& info) { return std::string(info.param.Name); });

TEST(PlotMappingTest, LinearScaleIsTheDefaultOfTheMapping) {
    const PlotMapping linear{0, DefaultScaleX, 290.0 / 1000.0, 289};
    EXPECT_FALSE(linear.Logarithmic());
    EXPECT_EQ(linear.RowOfCount(10), 289 - 2); // 2.9 pixels, not a third of the height
}

} // namespace
