// The fitted curve on a picture of the plot: where it lies on either count scale, and where it
// leaves the picture alone.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "analyzer/FitCurve.h"

namespace {

const QRgb Black = qRgb(0, 0, 0);

// A peak of 80 counts above a flat 20 at channel 50, s = 3, over the region 40..60.
PeakFit Peak() {
    PeakFit fit;
    fit.Low = 40;
    fit.BackgroundAtLow = 20.0;
    fit.Height = 80.0;
    fit.Centroid = 50.0;
    fit.Sigma = 3.0;
    return fit;
}

QImage Blank() {
    QImage picture(451, 289, QImage::Format_RGB32);
    picture.fill(Black);
    return picture;
}

bool ColumnHasCurve(const QImage& picture, int x) {
    for (int y = 0; y < picture.height(); ++y)
        if (picture.pixel(x, y) == FitCurveColour.rgb())
            return true;
    return false;
}

// Whether column x holds a curve pixel in rows first..last.
bool CurveWithin(const QImage& picture, int x, int first, int last) {
    for (int y = first; y <= last; ++y)
        if (picture.pixel(x, y) == FitCurveColour.rgb())
            return true;
    return false;
}

// The columns sample the channels at their left edges (4.51 columns a channel), so the curve
// reads the peak's 100 counts within a twentieth of a count at column 225, and the ends' 20 counts
// plus the Gaussian's tail (about 0.3 counts five sigma out) at columns 180 and 270.
TEST(FitCurveTest, LinearScaleTopAtThePeakAndTheLineAtTheEnds) {
    // Channels 0..100 over 451 columns; 1 pixel a count, 289 rows.
    const PlotMapping map{0, 4.51, 1.0, 289};
    QImage picture = Blank();
    DrawFitCurve(picture, map, Peak(), 40, 60);
    int topRow = picture.height(), topColumn = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < topRow; ++y)
            if (picture.pixel(x, y) == FitCurveColour.rgb()) {
                topRow = y;
                topColumn = x;
            }
    EXPECT_TRUE(topRow == 289 - 100 || topRow == 289 - 99) << topRow; // 100 counts, or just under
    EXPECT_NEAR(topColumn, 225, 2);                                   // channel 50
    EXPECT_TRUE(CurveWithin(picture, 180, 289 - 20, 289 - 20));       // 20.3 counts
    EXPECT_TRUE(CurveWithin(picture, 270, 289 - 20, 289 - 20));
    // Nothing outside the region's columns, and every column inside drawn.
    EXPECT_FALSE(ColumnHasCurve(picture, 179));
    EXPECT_FALSE(ColumnHasCurve(picture, 271));
    for (int x = 180; x <= 270; ++x)
        EXPECT_TRUE(ColumnHasCurve(picture, x)) << x;
}

TEST(FitCurveTest, LogarithmicScaleUsesTheDecades) {
    // Two decades (full scale 100) over 289 rows: 100 counts one pixel above the top row, 10
    // half-way, 20 counts log10(20) / 2 of the height up (188 rows).
    PlotMapping map{0, 4.51, 289.0 / 100.0, 289};
    map.Decades = 2.0;
    map.PlotHeight = 289.0;
    QImage picture = Blank();
    DrawFitCurve(picture, map, Peak(), 40, 60);
    EXPECT_TRUE(CurveWithin(picture, 225, 0, 1));
    EXPECT_TRUE(CurveWithin(picture, 180, 289 - 189, 289 - 187));
    EXPECT_TRUE(CurveWithin(picture, 270, 289 - 189, 289 - 187));
    // On the linear scale of the same full scale the ends lie far lower: 20 counts of 100.
    QImage linear = Blank();
    DrawFitCurve(linear, PlotMapping{0, 4.51, 289.0 / 100.0, 289}, Peak(), 40, 60);
    EXPECT_TRUE(CurveWithin(linear, 180, 289 - 59, 289 - 57));
}

TEST(FitCurveTest, ColumnZeroAndAnEmptyRangeStayUntouched) {
    const PlotMapping map{40, 4.51, 1.0, 289}; // the region starts at the left edge
    QImage picture = Blank();
    DrawFitCurve(picture, map, Peak(), 40, 60);
    EXPECT_FALSE(ColumnHasCurve(picture, 0));
    EXPECT_TRUE(ColumnHasCurve(picture, 1));
    QImage untouched = Blank();
    DrawFitCurve(untouched, map, Peak(), 60, 40);
    EXPECT_EQ(untouched, Blank());
}

} // namespace
