// velorin-soak [seconds]: the analyzer acquiring with the unknown mixture 1.5 cm in front of the
// detector for a long time (600 s unless given), offscreen and in English.
//
// Once a second, between two passes of the acquisition loop, it samples the resident memory
// (VmRSS of /proc/self/status) and the smallest counter of the spectrum. At the end it asks for
// Stop from a timer and measures how long the loop takes to return. It fails (exit code 1) when
//   - the resident memory at the end exceeds its value after the first 10 s by more than 1 MiB,
//   - any counter was ever negative,
//   - the loop did not return within one pass of the Stop request: the longest of the last 500
//     pass cycles before the request (histories, picture, the 20 ms wait, messages; about the
//     last 10 s, the machine's pace at that time) plus 50 ms of slack.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include "analyzer/Detektor.h"
#include "engine/EngineLifecycle.h"
#include "engine/Random.h"
#include "engine/Sources.h"
#include "localization/Language.h"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

constexpr int DefaultSoakSeconds = 600;
constexpr int BaselineSecond = 10;      // the memory reference is taken here
constexpr long AllowedGrowthKiB = 1024; // 1 MiB
constexpr double StopSlackMs = 50.0;    // beyond one pass cycle
constexpr size_t RecentCycles = 500;    // pass cycles that set the Stop limit, about 10 s

// VmRSS in KiB, or -1 when /proc is not readable.
long ResidentKiB() {
    // A stream, not QFile: files of /proc report a size of 0, which QFile takes for the end.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

int32_t SmallestCounter(const TForm2& form) {
    return *std::min_element(form.Model().Spectrum.begin(), form.Model().Spectrum.end());
}

int64_t TotalCounts(const TForm2& form) {
    int64_t sum = 0;
    for (const int32_t c : form.Model().Spectrum)
        sum += c;
    return sum;
}

struct SoakRecord {
    long rssAtBaselineKiB = -1;
    long rssAtEndKiB = -1;
    long rssPeakKiB = -1;
    int32_t smallestCounter = std::numeric_limits<int32_t>::max();
    int samples = 0;
    int passCycles = 0;
    double longestCycleMs = 0.0; // from one message processing of the loop to the next
    // The last pass cycles, in a fixed ring so that keeping them does not grow the memory.
    std::array<double, RecentCycles> recentCycleMs{};
    double longestRecentCycleMs = 0.0; // of the ring, when Stop is requested
    double medianRecentCycleMs = 0.0;
    double stopLatencyMs = -1.0; // Stop requested -> Start's click handler returned
};

int ParseSeconds(int argc, char** argv) {
    if (argc < 2)
        return DefaultSoakSeconds;
    char* end = nullptr;
    const long value = std::strtol(argv[1], &end, 10);
    if (end == argv[1] || *end != '\0' || value < BaselineSecond + 1 || value > 24 * 3600) {
        std::fprintf(stderr, "usage: velorin-soak [seconds, %d .. 86400]\n", BaselineSecond + 1);
        std::exit(2);
    }
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int soakSeconds = ParseSeconds(argc, argv);

    EngineStartup();
    SeedRandom(6006); // a repeatable run
    SelectLanguage(1);
    TForm2 form;
    Form2 = &form;
    form.show();
    form.FormActivate();
    form.Timer1Timer();                       // the one-time set-up, without waiting for its 20 ms
    form.Edit5->setText(QStringLiteral("0")); // no preset time: only Stop ends the run

    for (auto& source : Sources)
        source.Enabled = false;
    Sources[UnknownSource].Enabled = true;
    RecomputeTotalActivity();
    form.Model().Geometry.CentreZ =
        1.5 + form.Model().Geometry.HalfLength; // front face 1.5 cm from the source

    SoakRecord record;

    // A zero-time timer fires once per message processing of the loop: the time between two of
    // its firings is one pass cycle (histories, picture, wait, messages).
    QTimer passClock;
    passClock.setInterval(0);
    Clock::time_point lastCycle{};
    QObject::connect(&passClock, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (record.passCycles > 0) {
            const double cycle = Millis(now - lastCycle).count();
            record.longestCycleMs = std::max(record.longestCycleMs, cycle);
            record.recentCycleMs[static_cast<size_t>(record.passCycles) % RecentCycles] = cycle;
        }
        lastCycle = now;
        ++record.passCycles;
    });

    // The run's length is wall-clock time: on a busy machine the one-second timer can fall behind,
    // so the samples are not counted as seconds.
    Clock::time_point started{};
    Clock::time_point stopRequested{};
    int nextReportSecond = 60;
    QTimer sampler;
    sampler.setInterval(1000);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        ++record.samples;
        const int elapsed = static_cast<int>(
            std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - started).count());
        const long rss = ResidentKiB();
        record.rssPeakKiB = std::max(record.rssPeakKiB, rss);
        record.smallestCounter = std::min(record.smallestCounter, SmallestCounter(form));
        const bool baseline = record.rssAtBaselineKiB < 0 && elapsed >= BaselineSecond;
        if (baseline)
            record.rssAtBaselineKiB = rss;
        if (baseline || elapsed >= nextReportSecond) {
            if (!baseline)
                nextReportSecond += 60;
            std::fprintf(stderr, "soak: %4d s  rss %ld KiB  smallest counter %d  counts %lld\n", elapsed, rss,
                         record.smallestCounter, static_cast<long long>(TotalCounts(form)));
        }
        if (elapsed >= soakSeconds) {
            sampler.stop();
            record.rssAtEndKiB = rss;
            std::array<double, RecentCycles> recent = record.recentCycleMs;
            std::sort(recent.begin(), recent.end());
            record.longestRecentCycleMs = recent.back();
            record.medianRecentCycleMs = recent[RecentCycles / 2];
            stopRequested = Clock::now();
            QTimer::singleShot(0, &form, [&form] {
                if (AcquisitionRunning)
                    form.Button1Click(); // Stop
            });
        }
    });

    QTimer::singleShot(0, &form, [&] {
        started = Clock::now();
        passClock.start();
        sampler.start();
        form.Button1Click(); // Start; returns when the loop has ended
        if (stopRequested != Clock::time_point{})
            record.stopLatencyMs = Millis(Clock::now() - stopRequested).count();
        passClock.stop();
        QCoreApplication::quit();
    });
    app.exec();

    const double stopLimitMs = record.longestRecentCycleMs + StopSlackMs;
    const long growthKiB = record.rssAtEndKiB - record.rssAtBaselineKiB;
    const bool memoryOk =
        record.rssAtBaselineKiB > 0 && record.rssAtEndKiB > 0 && growthKiB <= AllowedGrowthKiB;
    const bool countersOk = record.smallestCounter >= 0;
    const bool stopOk = record.stopLatencyMs >= 0.0 && record.stopLatencyMs <= stopLimitMs;

    std::printf("velorin-soak: %d s with the unknown mixture at 1.5 cm, %d histories per pass\n", soakSeconds,
                TotalActivity + 1);
    std::printf("  samples (one a second)  %d\n", record.samples);
    std::printf("  pass cycles             %d (longest %.1f ms)\n", record.passCycles, record.longestCycleMs);
    std::printf("  last %zu before Stop    median %.1f ms, longest %.1f ms\n", RecentCycles,
                record.medianRecentCycleMs, record.longestRecentCycleMs);
    std::printf("  counts in the spectrum  %lld\n", static_cast<long long>(TotalCounts(form)));
    std::printf("  RSS after %d s          %ld KiB\n", BaselineSecond, record.rssAtBaselineKiB);
    std::printf("  RSS at the end          %ld KiB (growth %ld KiB, limit %ld KiB) %s\n", record.rssAtEndKiB,
                growthKiB, AllowedGrowthKiB, memoryOk ? "ok" : "FAIL");
    std::printf("  RSS peak                %ld KiB\n", record.rssPeakKiB);
    std::printf("  smallest counter        %d %s\n", record.smallestCounter, countersOk ? "ok" : "FAIL");
    std::printf("  Stop answered after     %.1f ms (limit %.1f ms) %s\n", record.stopLatencyMs, stopLimitMs,
                stopOk ? "ok" : "FAIL");
    Form2 = nullptr;
    return memoryOk && countersOk && stopOk ? 0 : 1;
}
