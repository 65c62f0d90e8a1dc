#include "tests/monkey/ActionLog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pthread.h>

ActionLog* ActionLog::Current = nullptr;

ActionLog::ActionLog(uint64_t seed, int seconds)
    : RunSeed(seed), RunSeconds(seconds), Trace(std::getenv("MONKEY_TRACE") != nullptr) {
    clockid_t clock{};
    pthread_getcpuclockid(pthread_self(), &clock);
    MainThreadClock = static_cast<long>(clock);
    Current = this;
}

ActionLog::~ActionLog() {
    StopWatchdog();
    if (Current == this)
        Current = nullptr;
}

double ActionLog::MainThreadCpuSeconds() const {
    timespec now{};
    clock_gettime(static_cast<clockid_t>(MainThreadClock), &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ActionLog::WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ActionLog::Begin(const QString& description) {
    const int64_t number = ++Actions;
    {
        const std::lock_guard<std::mutex> guard(Lock);
        Last.push_back(QStringLiteral("#%1 [depth %2] %3")
                           .arg(number)
                           .arg(Open.load() + 1)
                           .arg(description)
                           .toStdString());
        if (Trace)
            std::fprintf(stderr, "%s\n", Last.back().c_str());
        while (Last.size() > Kept)
            Last.pop_front();
    }
    BeatCpu = MainThreadCpuSeconds();
    BeatWall = WallSeconds();
    ++Open;
}

void ActionLog::End() {
    --Open;
    BeatCpu = MainThreadCpuSeconds();
    BeatWall = WallSeconds();
}

void ActionLog::Note(const QString& detail) {
    const std::lock_guard<std::mutex> guard(Lock);
    if (!Last.empty())
        Last.back() += " -> " + detail.toStdString();
}

void ActionLog::Report(const char* reason) const {
    if (Reported.exchange(true)) // the watchdog's abort and a sanitizer's death report once
        return;
    std::fprintf(stderr, "\n=== monkey: %s\n", reason);
    std::fprintf(stderr, "=== seed %llu, after %lld actions; replay: MONKEY_SEED=%llu MONKEY_SECONDS=%d\n",
                 static_cast<unsigned long long>(RunSeed), static_cast<long long>(Actions.load()),
                 static_cast<unsigned long long>(RunSeed), RunSeconds);
    std::fprintf(stderr, "=== the last %zu actions, oldest first:\n", Kept);
    // The watchdog and the sanitizers report from a stopped or broken main thread: take the lock
    // only if it is free, rather than wait for ever.
    std::unique_lock<std::mutex> guard(Lock, std::try_to_lock);
    for (const std::string& line : Last)
        std::fprintf(stderr, "  %s\n", line.c_str());
    std::fflush(stderr);
}

void ActionLog::Fail(const QString& reason) const {
    Report(reason.toLocal8Bit().constData());
    std::_Exit(1);
}

void ActionLog::StartWatchdog() {
    if (Watching.exchange(true))
        return;
    BeatCpu = MainThreadCpuSeconds();
    BeatWall = WallSeconds();
    Watchdog = std::thread([this] { Watch(); });
}

void ActionLog::StopWatchdog() {
    if (!Watching.exchange(false))
        return;
    Watchdog.join();
}

void ActionLog::Watch() {
    while (Watching) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (Open.load() == 0)
            continue;
        const double cpu = MainThreadCpuSeconds() - BeatCpu.load();
        const double wall = WallSeconds() - BeatWall.load();
        if (cpu > LimitCpuSeconds || wall > LimitWallSeconds) {
            char reason[160];
            std::snprintf(reason, sizeof reason,
                          "an action did not return (%.1f s of processor time, %.1f s on the clock)", cpu,
                          wall);
            Report(reason);
            std::abort();
        }
    }
}
