#pragma once
// Live and real time of the spectrum since the last Clear, as spectrum files and the
// statistics read them.
//
// Live time is the time of decays that the simulation represents: every acquisition pass runs
// the histories of 20 ms of the sources' activity, so it is the count of passes × 20 ms, whatever
// the machine's speed. Real time is the wall-clock time spent acquiring. A pass never takes less
// than 20 ms, so real time ≥ live time.
#include <QDateTime>
#include <chrono>
#include <cstdint>

class AcquisitionTimes {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double PassSeconds = 0.020;    // decay time one acquisition pass represents
    static constexpr int64_t PassMilliseconds = 20; // the same, as a whole number

    // Start: the first start after a Clear is the spectrum's start time.
    void BeginRun(Clock::time_point now, const QDateTime& wallClock);
    // Stop, or any other end of the loop: the run's wall-clock time is added.
    void EndRun(Clock::time_point now);
    void CountPass() {
        ++Passes;
        ++RunPasses;
    }
    // Clear: both times zero. A run under way goes on counting from now and starts the new
    // spectrum at `wallClock`; otherwise the start time waits for the next Start.
    void Clear(Clock::time_point now, const QDateTime& wallClock);
    // Open: the spectrum and its times come from a file. Later runs add to the file's times, as
    // an analyzer goes on after recalling a spectrum; an invalid start waits for the next Start.
    // Only while idle (the analyzer refuses to open a file during an acquisition).
    void Load(double liveSeconds, double realSeconds, const QDateTime& started);

    int64_t PassCount() const { return Passes; }
    // The live time of the run under way, or of the last one, from its Start on: what a preset on
    // the live clock counts. A Clear during the run does not reset it.
    int64_t RunLiveMilliseconds() const { return RunPasses * PassMilliseconds; }
    double LiveSeconds() const { return LoadedLive + static_cast<double>(Passes) * PassSeconds; }
    // Includes the run under way up to `now`.
    double RealSeconds(Clock::time_point now) const;
    // Invalid until the first Start after a Clear.
    const QDateTime& StartTime() const { return Started; }
    bool Running() const { return RunActive; }

private:
    int64_t Passes = 0;
    int64_t RunPasses = 0;                     // passes since the last BeginRun
    double LoadedLive = 0.0, LoadedReal = 0.0; // seconds the opened file brought, 0 after a Clear
    Clock::duration Finished{};                // wall-clock time of the runs that have ended
    Clock::time_point RunBegan{};              // start of the run under way
    bool RunActive = false;
    QDateTime Started;
};
