#pragma once
// The run's record: the seed, the last actions, and a watchdog thread that aborts the run when an
// action does not return. Whatever ends a run badly (a broken invariant, the watchdog, a sanitizer)
// prints the seed and the last 50 actions, so that the run can be replayed with MONKEY_SEED;
// MONKEY_TRACE prints every action as it begins.
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

class ActionLog {
public:
    static constexpr std::size_t Kept = 50;

    ActionLog(uint64_t seed, int seconds);
    ~ActionLog();
    ActionLog(const ActionLog&) = delete;
    ActionLog& operator=(const ActionLog&) = delete;

    // An action begins (it may start nested event loops that run further actions) and ends.
    void Begin(const QString& description);
    void End();
    // Adds a detail to the latest action (what a box was answered, which item a menu showed).
    void Note(const QString& detail);

    int64_t Count() const { return Actions.load(); }
    uint64_t Seed() const { return RunSeed; }

    // Prints the reason, the seed, how to replay and the last actions, to stderr.
    void Report(const char* reason) const;
    // Report and end the process with a failure.
    [[noreturn]] void Fail(const QString& reason) const;

    // The watchdog: an action whose innermost event loop has not come back for this long, in the
    // main thread's processor time, is taken to hang. Processor time, so that a machine busy with
    // other work cannot trip it; the wall clock bounds a hang that burns no processor time.
    static constexpr double LimitCpuSeconds = 2.0;
    static constexpr double LimitWallSeconds = 30.0;
    void StartWatchdog();
    void StopWatchdog();

    // The log that the sanitizers' death callback reports from.
    static ActionLog* Current;

private:
    void Watch();
    double MainThreadCpuSeconds() const;
    static double WallSeconds();

    uint64_t RunSeed;
    int RunSeconds;
    bool Trace; // MONKEY_TRACE set: every action is printed as it begins
    mutable std::mutex Lock;
    std::deque<std::string> Last;
    std::atomic<int64_t> Actions{0};
    mutable std::atomic<bool> Reported{false};

    // Set by Begin and End in the main thread, read by the watchdog.
    std::atomic<int> Open{0};         // actions begun and not ended
    std::atomic<double> BeatCpu{0.0}; // main thread's processor time at the latest Begin or End
    std::atomic<double> BeatWall{0.0};
    std::atomic<bool> Watching{false};
    std::thread Watchdog;
    long MainThreadClock = 0; // clockid_t of the main thread
};
