// Where channels and counts lie on the plot, and which channel the cursor reads.
#include <gtest/gtest.h>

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

} // namespace
