// The analyzer window's costs: one acquisition pass with Cs-137 in front of the detector, a full
// redraw of all channels (also with a comparison spectrum shown), opening a spectrum file into the
// window, the processor time the paced loop takes per second of acquisition, and the statistics
// tab's peak fit.
// Runs on the offscreen platform unless another one is chosen.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "analyzer/Detektor.h"
#include "analyzer/SpectrumExport.h"
#include "analyzer/SpectrumImport.h"
#include "analyzer/StatisticsTab.h"
#include "engine/EngineLifecycle.h"
#include "engine/Random.h"
#include "engine/Sources.h"
#include "localization/Language.h"
#include "spectrumfile/SpectrumFileReader.h"
#include "spectrumfile/SpectrumFileSave.h"
#include "spectrumfile/SpectrumFormat.h"
#include "statistics/PeakFit.h"

namespace {

TForm2* Window = nullptr;

void PlaceCs137AtOnePointFiveCm(TForm2& form) {
    for (auto& source : Sources)
        source.Enabled = false;
    Sources[Cs137Source].Enabled = true;
    RecomputeTotalActivity();
    // The front face 1.5 cm from the source at the origin.
    form.Model().Geometry.CentreZ = 1.5 + form.Model().Geometry.HalfLength;
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The count axis as the pop-up menu's check item sets it.
void UseLogScale(TForm2& form, bool on) {
    if (form.LogarithmicScaleItem->isChecked() != on)
        form.LogarithmicScaleItem->trigger();
}

// TotalActivity + 1 = 3001 histories, their points, the automatic scale and the picture copy.
void AcquisitionPassCs137(benchmark::State& state, bool logarithmic) {
    TForm2& form = *Window;
    UseLogScale(form, logarithmic);
    form.BitBtn1Click(nullptr);
    PlaceCs137AtOnePointFiveCm(form);
    SeedRandom(137);
    AcquisitionRunning = true;
    for (auto _ : state)
        form.RunPass();
    AcquisitionRunning = false;
    state.SetItemsProcessed(state.iterations() * (TotalActivity + 1));
    state.counters["histories_per_pass"] = TotalActivity + 1;
    UseLogScale(form, false);
}
void BM_AcquisitionPassCs137(benchmark::State& state) {
    AcquisitionPassCs137(state, false);
}
void BM_AcquisitionPassCs137Log(benchmark::State& state) {
    AcquisitionPassCs137(state, true);
}
BENCHMARK(BM_AcquisitionPassCs137)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcquisitionPassCs137Log)->Unit(benchmark::kMillisecond);

// The spectrum the redraws draw: 300 passes of Cs-137 at 1.5 cm, on the scale asked for.
void AcquireRedrawSpectrum(TForm2& form, bool logarithmic) {
    UseLogScale(form, logarithmic);
    form.BitBtn1Click(nullptr);
    PlaceCs137AtOnePointFiveCm(form);
    SeedRandom(4097);
    AcquisitionRunning = true;
    for (int pass = 0; pass < 300; ++pass)
        form.RunPass();
    AcquisitionRunning = false;
}

// The axes, the cleared bitmap, one point per channel 0..4096 and the cursor read-out, over a
// spectrum of a few hundred passes.
void FullRedraw4097Channels(benchmark::State& state, bool logarithmic) {
    TForm2& form = *Window;
    AcquireRedrawSpectrum(form, logarithmic);
    for (auto _ : state) {
        form.Model().FullScale = 0; // what a change of range or scale does: the next refresh redraws all
        form.RefreshPlot();
    }
    state.counters["channels"] = form.Model().DisplayHigh - form.Model().DisplayLow + 1;
    UseLogScale(form, false);
}
void BM_FullRedraw4097Channels(benchmark::State& state) {
    FullRedraw4097Channels(state, false);
}
void BM_FullRedraw4097ChannelsLog(benchmark::State& state) {
    FullRedraw4097Channels(state, true);
}
BENCHMARK(BM_FullRedraw4097Channels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullRedraw4097ChannelsLog)->Unit(benchmark::kMillisecond);

// A comparison of state.range(0) channels: a falling background with one peak, with a live time.
std::vector<uint64_t> ComparisonCounts(int64_t channels) {
    std::vector<uint64_t> counts(static_cast<size_t>(channels));
    for (int64_t c = 0; c < channels; ++c) {
        const double x = static_cast<double>(c) / static_cast<double>(channels);
        counts[static_cast<size_t>(c)] = static_cast<uint64_t>(
            500.0 * (1.0 - x) + 8000.0 * std::exp(-0.5 * std::pow((x - 0.22) / 0.01, 2.0)));
    }
    return counts;
}

// A full redraw as a change of range causes it (the range alternates between 0..4096 and
// 0..3840), without a comparison (channels 0) or with one of 4096 or 16384 channels, the widest a
// comparison may be: its factor, its line over the picture and its legend, every channel of it
// placed anew, since the range changed.
void BM_FullRedrawWithComparison(benchmark::State& state) {
    TForm2& form = *Window;
    AcquireRedrawSpectrum(form, state.range(1) != 0);
    if (state.range(0) > 0)
        ShowComparisonInWindow(form, ComparisonCounts(state.range(0)), 60.0, QStringLiteral("reference.n42"));
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        form.Model().RequestedHigh = narrow ? 3840 : 4096;
        form.RefreshPlot();
    }
    form.Model().RequestedHigh = 4096;
    form.RefreshPlot();
    form.RemoveComparisonItemClick();
    UseLogScale(form, false);
}
BENCHMARK(BM_FullRedrawWithComparison)
    ->ArgsProduct({{0, 4096, 16384}, {0, 1}})
    ->ArgNames({"channels", "log"})
    ->Unit(benchmark::kMillisecond);

// An acquisition pass with a 16384-channel comparison, rescaled to the growing live time and
// drawn anew on the picture after every pass.
void BM_AcquisitionPassCs137WithComparison(benchmark::State& state) {
    TForm2& form = *Window;
    ShowComparisonInWindow(form, ComparisonCounts(16384), 60.0, QStringLiteral("reference.n42"));
    AcquisitionPassCs137(state, false);
    form.RemoveComparisonItemClick();
}
BENCHMARK(BM_AcquisitionPassCs137WithComparison)->Unit(benchmark::kMillisecond);

// "Open spectrum…" as the window does it once the dialog has closed: a 4096-channel N42 file read
// from disk with every check of the reader, checked against the analyzer's counters, and loaded:
// the counts and times set, both pictures redrawn, the region's figures, the statistics tab and
// its fit renewed. Two files are opened in turn, the redraw spectrum with every count × 1000 and
// × 1001, so that a count holds several digits, as a long measurement's do (counter file_bytes:
// the first one's size), and so that every load brings other counts: with a region accepted
// around the highest channel, the fit runs on every load, not only on the first.
void BM_OpenN42IntoWindow(benchmark::State& state) {
    TForm2& form = *Window;
    AcquireRedrawSpectrum(form, false);
    const auto highest =
        std::max_element(form.Model().Spectrum.begin(), form.Model().Spectrum.begin() + SpectrumFileChannels);
    const auto peak = static_cast<int32_t>(highest - form.Model().Spectrum.begin());
    form.Edit10->setText(QString::number(std::max(peak - 35, 0)));
    form.Edit11->setText(QString::number(std::min(peak + 35, SpectrumFileChannels - 1)));
    form.Button2Click(); // Accept
    const SpectrumRecord record =
        AnalyzerSpectrumRecord(form.Model(), std::chrono::steady_clock::now(), QDateTime::currentDateTime());
    QTemporaryDir folder;
    const QString paths[] = {folder.filePath(QStringLiteral("1.n42")),
                             folder.filePath(QStringLiteral("2.n42"))};
    const uint64_t factors[] = {1000, 1001};
    QString reason;
    for (int file = 0; file < 2; ++file) {
        SpectrumRecord scaled = record;
        for (uint64_t& count : scaled.Counts)
            count *= factors[file];
        if (!SaveSpectrumText(paths[file], WriteSpectrum(SpectrumFormat::N42, scaled, StampNow()), &reason)) {
            state.SkipWithError(reason.toLocal8Bit().constData());
            return;
        }
    }
    int next = 0;
    for (auto _ : state) {
        const QString& path = paths[next];
        next = 1 - next;
        const std::optional<LoadedSpectrum> spectrum = ReadSpectrumFile(path, &reason);
        if (!spectrum || OpenRefusal(spectrum->Counts, QFileInfo(path).fileName())) {
            state.SkipWithError("the benchmark's file was refused");
            break;
        }
        LoadSpectrumIntoWindow(form, spectrum->Counts, spectrum->LiveSeconds.value_or(0.0),
                               spectrum->RealSeconds.value_or(0.0), spectrum->StartTime,
                               QFileInfo(path).fileName());
    }
    if (form.TabStatistics->FitCentroidEdit->text().isEmpty() ||
        form.TabStatistics->FitCentroidEdit->text() == QStringLiteral("—"))
        state.SkipWithError("no fit after the load");
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(paths[0]).size());
    form.Model().RegionValid = false;
    form.BitBtn1Click(nullptr);
}
BENCHMARK(BM_OpenN42IntoWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The paced loop as the user runs it, Start to Stop, for a few seconds of wall time: the share
// of one core that the process uses while acquiring (the rest of each 20 ms is slept).
void BM_CpuShareWhileAcquiring(benchmark::State& state) {
    TForm2& form = *Window;
    const int seconds = static_cast<int>(state.range(0));
    double cpu = 0.0, wall = 0.0;
    for (auto _ : state) {
        form.BitBtn1Click(nullptr);
        PlaceCs137AtOnePointFiveCm(form);
        SeedRandom(2020);
        QTimer::singleShot(seconds * 1000, &form, [&form] {
            if (AcquisitionRunning)
                form.Button1Click(); // Stop
        });
        const double cpuBefore = ProcessCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        form.Button1Click(); // Start; returns at the Stop
        cpu += ProcessCpuSeconds() - cpuBefore;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        state.SetIterationTime(wall);
    }
    state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    state.counters["cpu_ms_per_second"] = 1000.0 * cpu / wall;
}
BENCHMARK(BM_CpuShareWhileAcquiring)->Arg(3)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The Gaussian fit that the statistics tab runs on every refresh, on a 200-channel region: a
// peak of 2000 counts (s = 12) over a falling background of 300 to 100, with Poisson noise from a
// fixed seed. Well under a millisecond is the goal.
void BM_PeakFit200Channels(benchmark::State& state) {
    SpectrumCounters spectrum{};
    std::mt19937_64 random(17);
    for (int32_t i = 800; i < 1000; ++i) {
        const double d = i - 903.4;
        const double expected = 300.0 - (i - 800) + 2000.0 * std::exp(-d * d / (2.0 * 12.0 * 12.0));
        spectrum[static_cast<size_t>(i)] = std::poisson_distribution<int32_t>(expected)(random);
    }
    for (auto _ : state) {
        std::optional<PeakFit> fit = FitPeak(spectrum, 800, 999);
        if (!fit)
            state.SkipWithError("the benchmark's peak gave no fit");
        benchmark::DoNotOptimize(fit);
    }
}
BENCHMARK(BM_PeakFit200Channels)->Unit(benchmark::kMicrosecond);

// Regions as a user may mark them over a whole measurement (the redraws' Cs-137 spectrum): 100
// regions of 7 to 4096 channels from a fixed seed, most of them holding no single peak on a line.
// The time is for all 100; "slowest_fit_ms" is the longest the plot and the tab wait for one fit,
// once per change of the region or, while acquiring, once a second.
void BM_PeakFitMarkedRegions(benchmark::State& state) {
    TForm2& form = *Window;
    AcquireRedrawSpectrum(form, false);
    std::mt19937 random(1);
    std::vector<std::pair<int32_t, int32_t>> regions;
    for (int k = 0; k < 100; ++k) {
        const int32_t low = static_cast<int32_t>(random() % 4000);
        regions.emplace_back(
            low, std::min<int32_t>(4095, low + 6 + static_cast<int32_t>(random() % (4090 - low))));
    }
    double slowest = 0.0;
    for (auto _ : state)
        for (const auto& [low, high] : regions) {
            const auto before = std::chrono::steady_clock::now();
            std::optional<PeakFit> fit = FitPeak(form.Model().Spectrum, low, high);
            benchmark::DoNotOptimize(fit);
            slowest = std::max(
                slowest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(regions.size()));
    state.counters["slowest_fit_ms"] = slowest;
}
BENCHMARK(BM_PeakFitMarkedRegions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    EngineStartup();
    SelectLanguage(1);
    TForm2 form;
    Window = &form;
    form.FormActivate();
    form.Timer1Timer(); // the one-time set-up, without waiting for its 20 ms
    form.Edit5->setText(QStringLiteral("0"));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Window = nullptr;
    return 0;
}
