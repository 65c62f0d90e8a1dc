// The live drawing of the points against the full redraw: after any sequence of counts the two
// pictures are the same, pixel for pixel, on both scales and at any zoom.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <string>

#include "analyzer/SpectrumPoints.h"
#include "tests/support/PictureDifference.h"

namespace {

constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;

struct PointCase {
    const char* Name;
    int32_t Low, High; // the channel range shown
    int32_t FullScale;
    bool Logarithmic;
    int32_t Peak;  // centre of the counted channels
    double Spread; // their standard deviation in channels: narrow puts many counts in one column
};

void PrintTo(const PointCase& c, std::ostream* out) {
    *out << c.Name;
}

PointPlot PlotOf(const PointCase& c) {
    PlotMapping map{c.Low, 453.0 / (c.High - c.Low), 290.0 / c.FullScale, 289};
    if (c.Logarithmic) {
        map.Decades = std::log10(static_cast<double>(c.FullScale));
        map.PlotHeight = 290.0;
    }
    return PointPlot{map, c.Low, c.High, Black, White};
}

QImage Cleared() {
    QImage image(451, 289, QImage::Format_RGB32);
    image.fill(Black);
    return image;
}

class LiveDrawingTest : public testing::TestWithParam<PointCase> {};

TEST_P(LiveDrawingTest, EqualsTheFullRedrawAfterEveryThousandCounts) {
    const PointCase& c = GetParam();
    const PointPlot plot = PlotOf(c);
    SpectrumCounters spectrum{};
    // A few counts everywhere first, drawn all at once, as after an earlier redraw.
    std::mt19937 generator(20261216);
    std::uniform_int_distribution<int32_t> anyChannel(0, 4095);
    for (int i = 0; i < 3000; ++i)
        ++spectrum[static_cast<size_t>(anyChannel(generator))];
    SpectrumPoints live;
    QImage picture = Cleared();
    live.DrawAll(picture, spectrum, plot);

    std::normal_distribution<double> peak(c.Peak, c.Spread);
    int shown = 0; // counts that fell into the range shown
    for (int block = 0; block < 30; ++block) {
        for (int i = 0; i < 1000; ++i) {
            const auto channel = static_cast<int32_t>(peak(generator));
            if (channel < 0 || channel > 4094)
                continue;
            ++spectrum[static_cast<size_t>(channel)];
            live.Mark(picture, spectrum, plot, channel);
            shown += channel >= c.Low && channel <= c.High ? 1 : 0;
        }
        SpectrumPoints redraw;
        QImage full = Cleared();
        redraw.DrawAll(full, spectrum, plot);
        ASSERT_EQ(DifferingPixels(picture, full), 0) << "after " << (block + 1) * 1000 << " counts";
    }
    EXPECT_GT(shown, 10000); // the case draws what it means to draw
}

INSTANTIATE_TEST_SUITE_P(
    Scales, LiveDrawingTest,
    testing::Values(
        // Nine channels share a column: the erase steps wipe neighbours all the time.
        PointCase{"LinearWholeRange", 0, 4096, 500, false, 900, 6.0},
        // Counts rise past the full scale: points leave the top, erase steps still run.
        PointCase{"LinearBelowTheCounts", 0, 4096, 100, false, 900, 4.0},
        PointCase{"LogarithmicWholeRange", 0, 4096, 1000, true, 900, 6.0},
        // Many counts share a row: the erase step and the point land on the same square.
        PointCase{"LogarithmicTallPeak", 0, 4096, 100000, true, 2000, 1.5},
        // Wider than a pixel, narrower than two: squares of neighbours overlap by one column.
        PointCase{"LogarithmicZoomed", 768, 1024, 100, true, 900, 20.0},
        PointCase{"LinearZoomedAtTheTopEnd", 3840, 4096, 200, false, 4080, 10.0}),
    [](const testing::TestParamInfo<PointCase>& info) { return std::string(info.param.Name); });

TEST(LiveDrawingTest, TheEraseStepsOfNeighboursAreReplayedAsTheFullRedrawDoes) {
    // The linear full scale 100: 2.9 pixels per count; channels 1000 and 1001 share column 110.
    const PointPlot plot = PlotOf(PointCase{"", 0, 4096, 100, false, 0, 0});
    const auto row = [](int count) { return 289 - static_cast<int>(count * 2.9); };
    SpectrumCounters spectrum{};
    SpectrumPoints points;
    QImage picture = Cleared();

    // Both at 10: one square. Channel 1000 climbs to 11: its erase step at 10 would wipe the
    // square of 1001, which the full redraw paints after it.
    spectrum[1000] = 10;
    spectrum[1001] = 10;
    points.DrawAll(picture, spectrum, plot);
    spectrum[1000] = 11;
    points.Mark(picture, spectrum, plot, 1000);
    EXPECT_EQ(picture.pixel(110, row(10)), White); // 1001 keeps its point
    EXPECT_EQ(picture.pixel(110, row(11)), White);

    // 1001 at 12 erases at 11 after 1000 has drawn there: in the full redraw the point of 1000 is
    // gone, and so it is in the live picture.
    spectrum.fill(0);
    spectrum[1000] = 10;
    spectrum[1001] = 12;
    picture = Cleared();
    points.DrawAll(picture, spectrum, plot);
    spectrum[1000] = 11;
    points.Mark(picture, spectrum, plot, 1000);
    EXPECT_EQ(picture.pixel(110, row(11)), Black);
    EXPECT_EQ(picture.pixel(110, row(12)), White);
}

} // namespace
