// The analyzer's cursor and region of interest: the channel under the cursor, the region's figures
// and fit, and the keyboard, mouse and typed ways of moving the cursor and the bounds.
#include "analyzer/AnalyzerModel.h"
#include "analyzer/PlotScale.h"

namespace {

// A bound that lies outside the counters would make the region sums read past them.
bool IsChannel(int64_t value) {
    return value >= LowestChannel && value <= HighestChannel;
}

} // namespace

int32_t AnalyzerModel::CursorChannel() const {
    return CursorChannelAt(CursorColumn, ScaleX, DisplayLow);
}

int32_t AnalyzerModel::CursorContent() const {
    const int32_t k = CursorChannel();
    return IsChannel(k) ? Spectrum[static_cast<size_t>(k)] : 0;
}

std::optional<RegionFigures> AnalyzerModel::UpdateRegionFigures() {
    RegionGross = 0;
    RegionNet = 0;
    RegionBackground = 0;
    const std::optional<RegionFigures> figures = ComputeRegionFigures(Spectrum, RegionLow, RegionHigh);
    if (figures) {
        RegionGross = figures->Gross;
        RegionBackground = figures->Background;
        RegionNet = figures->Net;
    }
    return figures;
}

bool AnalyzerModel::RegionFitOnShow() const {
    return RegionValid && !RegionSelecting && !MouseDrag.IsDragging();
}

std::optional<PeakFit> AnalyzerModel::ShownRegionFit() {
    if (!RegionFitOnShow())
        return std::nullopt;
    return RegionFits.Fit(Spectrum, RegionLow, RegionHigh);
}

std::optional<FitRefusal> AnalyzerModel::ShownRegionFitRefusal() {
    if (!RegionFitOnShow())
        return std::nullopt;
    return RegionFits.Outcome(Spectrum, RegionLow, RegionHigh).Refusal;
}

bool AnalyzerModel::CursorKey(CursorDirection direction, bool selecting, int32_t plotColumns) {
    RegionSelectionState state{RegionLow, RegionHigh, RegionValid, RegionSelecting};
    const CursorPlot plot{plotColumns, ScaleX, DisplayLow};
    if (!CursorKeyPress(state, CursorColumn, direction, selecting, plot))
        return false;
    RegionLow = state.Low;
    RegionHigh = state.High;
    RegionValid = state.Valid;
    RegionSelecting = state.Selecting;
    return true;
}

bool AnalyzerModel::EndSelectionRun() {
    const bool runEnded = RegionSelecting;
    RegionSelecting = false;
    return runEnded && RegionValid;
}

bool AnalyzerModel::DragRegion(int32_t x, int32_t y, int32_t startDistance, int32_t plotColumns) {
    const CursorPlot plot{plotColumns, ScaleX, DisplayLow};
    int32_t column = 0;
    const std::optional<RegionSelectionState> after = MouseDrag.PointerAt(x, y, startDistance, plot, column);
    if (!after || column == CursorColumn)
        return false; // a click so far, or the cursor is already there
    RegionLow = after->Low;
    RegionHigh = after->High;
    RegionValid = after->Valid;
    RegionSelecting = false;
    CursorColumn = column;
    return true;
}

bool AnalyzerModel::AcceptRegionLow(std::optional<int32_t> value) {
    if (!value || !IsChannel(*value)) {
        RegionValid = false;
        return false;
    }
    RegionLow = *value;
    return true;
}

bool AnalyzerModel::AcceptRegionHigh(std::optional<int32_t> value) {
    if (!value || !IsChannel(*value)) {
        RegionValid = false;
        return false;
    }
    RegionHigh = *value;
    if (RegionHigh < RegionLow) {
        RegionValid = false;
        return false;
    }
    RegionValid = true;
    return true;
}

bool AnalyzerModel::TypeRegionBound(bool low, std::optional<double> value) {
    // A real number becomes its bound truncated toward zero, and only a channel of the spectrum.
    if (!value || !(*value > -1.0 && *value < HighestChannel + 1.0))
        return false;
    const int32_t bound = TruncToInt32(*value);
    // A region on show must stay the one its figures and lines describe: a bound that would cross
    // the other is refused like a text that does not convert. Without a region, Accept checks the
    // pair.
    if (RegionValid && (low ? bound > RegionHigh : bound < RegionLow))
        return false;
    (low ? RegionLow : RegionHigh) = bound;
    return true;
}

void AnalyzerModel::RemoveRegion() {
    RegionValid = false;
    RegionSelecting = false;
    RegionLow = 0;
    RegionHigh = 0;
    RegionGross = 0;
    RegionBackground = 0;
    RegionNet = 0;
}
