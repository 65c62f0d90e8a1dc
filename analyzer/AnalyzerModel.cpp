// The analyzer's state: its defaults, the one-time set-up of the plot, clearing and loading the
// spectrum, and the histories of one acquisition pass.
#include "analyzer/AnalyzerModel.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "engine/ChannelScale.h"
#include "engine/DetectorType.h"
#include "engine/History.h"
#include "engine/Sources.h"
#include "spectrumfile/SpectrumRecord.h"

bool AcquisitionRunning = false;
int32_t PresetSeconds = 0;

AnalyzerModel::AnalyzerModel(std::function<void()> sourceTooClose)
    : SourceTooClose(std::move(sourceTooClose)) {}

void AnalyzerModel::Reset() {
    Geometry.CentreX = 0.0;
    Geometry.CentreY = 0.0;
    Geometry.CentreZ = 10.0; // cm
    Geometry.HalfLength = 3.0;
    Geometry.Radius = 3.0;
    RequestedLow = 0;
    RequestedHigh = 4096;
    DisplayLow = 0;
    DisplayHigh = 4096;
    FullScale = 100;
    RequestedFullScale = 100;
    PlotBackColor = QColor(0, 0, 0);
    PlotForeColor = QColor(255, 255, 255);
    ResolutionCoefficient = ResolutionCoefficientOf(DetectorType::Scintillator);
    Spectrum.fill(0);
    Times.Clear(std::chrono::steady_clock::now(), QDateTime::currentDateTime());
    ChannelOffset = AnalyzerChannelOffset;
    ChannelGain = AnalyzerChannelGain;
}

void AnalyzerModel::SetUpPlot(QSize axesImage, QSize plotImage) {
    AxesRect = QRect(QPoint(0, 0), axesImage);
    AxisOriginX = 55;
    AxisOriginY = axesImage.height() - 20;
    PlotWidth = plotImage.width();
    PlotHeight = plotImage.height();
    PlotBitmap = QImage(PlotWidth - 2, PlotHeight - 1, QImage::Format_RGB32);
    PlotBitmap.fill(PlotBackColor);
}

void AnalyzerModel::Clear() {
    Spectrum.fill(0);
    // A run under way goes on with its preset into the new spectrum.
    if (!Times.Running())
        SpectrumPreset.reset();
    Times.Clear(std::chrono::steady_clock::now(), QDateTime::currentDateTime());
    SpectrumFileName.clear(); // the spectrum is no longer the opened file's
    SpectrumFileNote.reset();
    SpectrumFilePhysics = PhysicsModel::Specified;
    SetUp.Forget();
}

void AnalyzerModel::LoadSpectrum(const std::vector<uint64_t>& counts, double liveSeconds, double realSeconds,
                                 const QDateTime& started, const QString& fileName) {
    const std::size_t channels = std::min<std::size_t>(counts.size(), SpectrumFileChannels); // 4096 stays 0
    Spectrum.fill(0);
    for (std::size_t c = 0; c < channels; ++c)
        Spectrum[c] = static_cast<int32_t>(counts[c]);
    Times.Load(liveSeconds, realSeconds, started);
    SpectrumPreset.reset(); // the file does not say how it was measured
    SpectrumFileName = fileName;
    SpectrumFileNote.reset();                      // the caller names what it combined
    SpectrumFilePhysics = PhysicsModel::Specified; // and the model its remarks name
    SetUp.Forget(); // measured elsewhere: a Start from here on measures with the bench's
}

void AnalyzerModel::RunPassHistories() {
    SetUp.Observe(CurrentSetUp(*this)); // each pass: a change while measuring is never missed
    do {
        ::TrackHistory(*this); // the model in Physics
        ++PassCount;
    } while (PassCount <= TotalActivity && AcquisitionRunning);
    if (AcquisitionRunning) // a pass cut short by a source inside the crystal is no 20 ms
        Times.CountPass();
}

void AnalyzerModel::BeginPreset(int32_t seconds) {
    RunPreset = AcquisitionPreset{seconds, PresetClockChoice};
    SpectrumPreset = RunPreset;
    if (seconds != 0)
        RemainingSeconds = seconds;
}

bool AnalyzerModel::CountDownLiveTime() {
    const int64_t live = Times.RunLiveMilliseconds();
    RemainingSeconds = RemainingOnLiveClock(RunPreset.Seconds, live);
    return LivePresetReached(RunPreset.Seconds, live);
}

void AnalyzerModel::CountDownOneSecond() {
    // A negative preset runs away from zero and never ends the acquisition; at the lowest 32-bit
    // number it stays there rather than run past it.
    if (RemainingSeconds > std::numeric_limits<int32_t>::min())
        --RemainingSeconds;
}

PhysicsModel AnalyzerModel::SpectrumPhysics() const {
    if (SetUp.Known())
        return SetUp.AtStart().Physics;
    return SpectrumFileName.isEmpty() ? Physics : SpectrumFilePhysics;
}

void AnalyzerModel::ReportSourceTooClose() {
    if (SourceTooClose)
        SourceTooClose();
    else
        AcquisitionRunning = false;
}
