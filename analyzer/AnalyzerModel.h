#pragma once
// The multichannel analyzer without its window: the spectrum and its times, the channel range
// and the full scale as asked for and as drawn, the off-screen points, the cursor and the region
// of interest with its figures and fit, the countdown, the comparison spectrum and the file the
// spectrum came from, with every operation on them that needs no control. The engine's photon
// history works on it (AnalyzerState); the window TForm2 owns one, shows it and turns the user's
// actions into its operations.
#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analyzer/AcquisitionPreset.h"
#include "analyzer/AcquisitionTimes.h"
#include "analyzer/ComparisonOverlay.h"
#include "analyzer/MeasuredSetUp.h"
#include "analyzer/PlotMapping.h"
#include "analyzer/RegionFigures.h"
#include "analyzer/RegionSelection.h"
#include "analyzer/SpectrumPoints.h"
#include "engine/AnalyzerState.h"
#include "spectrumfile/SpectrumFileMessage.h"
#include "statistics/PeakFit.h"

extern bool AcquisitionRunning; // true while an acquisition runs
extern int32_t PresetSeconds;   // preset time of the last Start, seconds

class AnalyzerModel : public AnalyzerState {
public:
    // `sourceTooClose` is the window's reaction when a history finds the source inside the crystal;
    // a model without a window only stops acquiring.
    explicit AnalyzerModel(std::function<void()> sourceTooClose = {});

    // ---- The plot: layout, range and scales as asked for and as drawn, the points -------------
    QImage PlotBitmap;                        // off-screen points, 451 x 289 once set up
    int32_t AxisOriginX = 0, AxisOriginY = 0; // pixels on the axes image
    int32_t PlotWidth = 0, PlotHeight = 0;    // size of the plot image, pixels
    QRect AxesRect;                           // drawing area of the axes image
    double ScaleX = 0.0;                      // pixels per channel
    double ScaleY = 0.0;                     // pixels per count (linear; the axis is FullScale x ScaleY high)
    int32_t DisplayLow = 0, DisplayHigh = 0; // channel range as drawn
    int32_t RequestedLow = 0, RequestedHigh = 0; // channel range asked for
    int32_t FullScale = 0;                       // counts at the top, as drawn
    int32_t RequestedFullScale = 0;              // counts at the top, asked for
    bool LogScale = false;                       // the count axis as drawn spans decades from 1 to FullScale
    bool RequestedLogScale = false;              // the logarithmic scale asked for
    QColor PlotBackColor;
    QColor PlotForeColor;

    // ---- Cursor and region of interest -------------------------------------------------------
    int32_t CursorColumn = 0;                                     // -1 .. plot width - 1
    int32_t RegionLow = 0, RegionHigh = 0;                        // region bounds, channels
    int32_t RegionGross = 0, RegionBackground = 0, RegionNet = 0; // counts
    bool RegionValid = false;
    bool RegionSelecting = false; // a keyboard selection run is under way
    RegionDrag MouseDrag;         // the left button's way over the plot

    // ---- Acquisition and files ---------------------------------------------------------------
    int32_t RemainingSeconds = 0; // what is left of the preset time
    // The clock the next Start's preset counts (the pop-up menu's "Timing by live time"); the
    // preset of the last Start; and that of the last Start since the spectrum was cleared or
    // opened, which the statistics and the saved files name (none before a Start).
    PresetClock PresetClockChoice = PresetClock::Real;
    AcquisitionPreset RunPreset;
    std::optional<AcquisitionPreset> SpectrumPreset;
    int32_t PassCount = 0;    // histories run in the current pass
    AcquisitionTimes Times;   // live and real time of the spectrum since the last Clear
    QString SpectrumFileName; // the file the spectrum was opened from, until Clear
    MeasuredSetUp SetUp;      // the bench's set-up the spectrum is measured with, since Clear
    // The model an opened file's remarks name (a file without the realistic model's remark is
    // the specified model's), until Clear or the next file.
    PhysicsModel SpectrumFilePhysics = PhysicsModel::Specified;
    // What the statistics tab says beside that name: the file's channels combined into 4096.
    std::optional<SpectrumFileMessage> SpectrumFileNote;
    ComparisonOverlay Comparison; // a second spectrum drawn over the points, in no figure

    // ---- State (AnalyzerModel.cpp) -----------------------------------------------------------
    void Reset(); // the analyzer's defaults: detector, calibration, range, scales, colours, empty
    // The one-time set-up: the axes and the plot where their images lie, the point bitmap sized.
    void SetUpPlot(QSize axesImage, QSize plotImage);
    void Clear(); // every counter 0, the times from now, no file
    // Channels 0..4095 and the times from a file (4096 becomes 0), the file named. Counts must fit
    // the counters.
    void LoadSpectrum(const std::vector<uint64_t>& counts, double liveSeconds, double realSeconds,
                      const QDateTime& started, const QString& fileName);
    // One pass of the acquisition loop: TotalActivity + 1 histories, fewer only when one of them
    // stops the acquisition; a pass that ran whole counts its 20 ms of live time.
    void RunPassHistories();
    // Start with this preset (0: none) on PresetClockChoice: the countdown's first value.
    void BeginPreset(int32_t seconds);
    void CountDownOneSecond(); // a tick of the real-time countdown
    // After a pass of a run whose preset counts live time: RemainingSeconds from the run's live
    // time; true when the preset has run out.
    bool CountDownLiveTime();
    void ReportSourceTooClose() override;
    // The model that made the spectrum: the one in force when its measurement started, an opened
    // file's as its remarks name it, and for a spectrum not measured yet the one the next Start
    // will use.
    PhysicsModel SpectrumPhysics() const;

    // ---- Points and scales (AnalyzerModelPlot.cpp) --------------------------------------------
    PlotMapping CurrentMapping() const; // columns and rows as drawn, either scale
    void MarkChannel(int32_t channel) override;
    void ClearPlotBitmap();
    void DrawAllPoints(); // the bitmap cleared, then every channel shown
    // The automatic full scale when `automatic`; then the requested range and scales taken over.
    // False when the drawn ones were already the requested ones: nothing to redraw.
    bool ApplyRequestedScale(bool automatic);
    void StepFullScale(bool next); // on the logarithmic scale: one decade
    void StepLowChannel(bool next);
    void StepHighChannel(bool next);
    bool TypeFullScale(std::optional<int32_t> value); // false: refused, nothing changed
    void TypeLowChannel(int32_t value);
    void TypeHighChannel(int32_t value);

    // ---- Cursor and region (AnalyzerModelRegion.cpp) -----------------------------------------
    int32_t CursorChannel() const;
    int32_t CursorContent() const; // the count at the cursor channel, 0 beyond the counters
    // The figures of the region as the counts are now, into RegionGross, RegionBackground and
    // RegionNet (0 when the region has no figures).
    std::optional<RegionFigures> UpdateRegionFigures();
    // The fit of the region on show; none while a keyboard run or a drag is still moving the
    // bounds (its end fits the region it set), so that a held key or a moving pointer does not
    // refit a wide region at every step.
    std::optional<PeakFit> ShownRegionFit();
    // Why the region on show has no fit; none when its fit is shown, or while no fit is on show.
    std::optional<FitRefusal> ShownRegionFitRefusal();
    // An arrow key over a plot of `plotColumns` that moves the cursor (Alt) or, `selecting`, steps
    // a selection run (Ctrl + Alt or Ctrl + Shift); false when the cursor is at its end.
    bool CursorKey(CursorDirection direction, bool selecting, int32_t plotColumns);
    bool EndSelectionRun(); // any key released; true when a run ended on a region
    // The pointer with the left button down at (x, y): the region a drag selects. False while
    // the gesture is still a click, or when the cursor is already there.
    bool DragRegion(int32_t x, int32_t y, int32_t startDistance, int32_t plotColumns);
    // Accept: each bound a channel of the spectrum, high not below low. False: refused, no region.
    bool AcceptRegionLow(std::optional<int32_t> value);
    bool AcceptRegionHigh(std::optional<int32_t> value);
    // A bound typed as a real number, truncated; refused beyond the spectrum or, while a region
    // is on show, across the other bound.
    bool TypeRegionBound(bool low, std::optional<double> value);
    // "Remove region": no region, the bounds and figures as at start-up.
    void RemoveRegion();

private:
    bool RegionFitOnShow() const; // a region accepted and no keyboard run or drag moving it
    std::function<void()> SourceTooClose;
    SpectrumPoints Points;    // the points of PlotBitmap, drawn live or all at once
    RegionFitMemo RegionFits; // the fit of the region on show, for the plot and the statistics alike
};
