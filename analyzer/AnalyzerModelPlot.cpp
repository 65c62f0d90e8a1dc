// The analyzer's points and scales: the mapping of channels and counts onto the plot, the live
// and the full drawing of the points, and the full-scale and range values that the controls ask for.
#include <cmath>

#include "analyzer/AnalyzerModel.h"
#include "analyzer/PlotScale.h"

namespace {

PointPlot PointPlotOf(const AnalyzerModel& model) {
    return PointPlot{model.CurrentMapping(), model.DisplayLow, model.DisplayHigh, model.PlotBackColor.rgb(),
                     model.PlotForeColor.rgb()};
}

} // namespace

PlotMapping AnalyzerModel::CurrentMapping() const {
    PlotMapping map{DisplayLow, ScaleX, ScaleY, PlotBitmap.height()};
    // The logarithmic full scale is a power of ten of at least 10: one decade or more.
    if (LogScale && FullScale > 1) {
        map.Decades = std::log10(static_cast<double>(FullScale));
        map.PlotHeight = PlotHeight;
    }
    return map;
}

void AnalyzerModel::MarkChannel(int32_t channel) {
    // The erase step and the point, and the repair of what the erase step wiped of a neighbour:
    // the live picture stays the one a full redraw of the same counts gives.
    Points.Mark(PlotBitmap, Spectrum, PointPlotOf(*this), channel);
}

void AnalyzerModel::ClearPlotBitmap() {
    PlotBitmap.fill(PlotBackColor);
}

void AnalyzerModel::DrawAllPoints() {
    ClearPlotBitmap();
    // Every channel shown, in ascending order, with MarkChannel's erase step and point.
    Points.DrawAll(PlotBitmap, Spectrum, PointPlotOf(*this));
}

bool AnalyzerModel::ApplyRequestedScale(bool automatic) {
    if (automatic) {
        const int32_t largest = LargestCount(Spectrum, RequestedLow, RequestedHigh);
        RequestedFullScale = RequestedLogScale ? AutomaticLogFullScale(largest) : AutomaticFullScale(largest);
    } else if (RequestedLogScale) {
        // A typed or stepped full scale, or the linear one when the scale is switched: the
        // logarithmic axis spans whole decades.
        RequestedFullScale = LogarithmicFullScale(RequestedFullScale);
    }
    if (DisplayLow == RequestedLow && DisplayHigh == RequestedHigh && FullScale == RequestedFullScale &&
        LogScale == RequestedLogScale)
        return false;
    DisplayLow = RequestedLow;
    DisplayHigh = RequestedHigh;
    FullScale = RequestedFullScale;
    LogScale = RequestedLogScale;
    ScaleY = static_cast<double>(PlotHeight) / FullScale;
    ScaleX = static_cast<double>(PlotWidth) / (DisplayHigh - DisplayLow);
    return true;
}

void AnalyzerModel::StepFullScale(bool next) {
    RequestedFullScale = LogScale ? SteppedLogFullScale(FullScale, next) : SteppedFullScale(FullScale, next);
}

void AnalyzerModel::StepLowChannel(bool next) {
    RequestedLow = SteppedLowChannel(DisplayLow, DisplayHigh, next);
}

void AnalyzerModel::StepHighChannel(bool next) {
    RequestedHigh = SteppedHighChannel(DisplayLow, DisplayHigh, next);
}

bool AnalyzerModel::TypeFullScale(std::optional<int32_t> value) {
    // A full scale of 0 or below would divide by zero; it is refused like a text that does not
    // convert.
    if (!value || !IsUsableFullScale(*value))
        return false;
    RequestedFullScale = *value;
    return true;
}

void AnalyzerModel::TypeLowChannel(int32_t value) {
    RequestedLow = TypedLowChannel(value, DisplayHigh);
}

void AnalyzerModel::TypeHighChannel(int32_t value) {
    RequestedHigh = TypedHighChannel(value, DisplayLow);
}
