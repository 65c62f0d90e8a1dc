#include "analyzer/AcquisitionTimes.h"

void AcquisitionTimes::BeginRun(Clock::time_point now, const QDateTime& wallClock) {
    if (RunActive)
        EndRun(now);
    RunActive = true;
    RunBegan = now;
    RunPasses = 0;
    if (!Started.isValid())
        Started = wallClock;
}

void AcquisitionTimes::EndRun(Clock::time_point now) {
    if (!RunActive)
        return;
    Finished += now - RunBegan;
    RunActive = false;
}

void AcquisitionTimes::Clear(Clock::time_point now, const QDateTime& wallClock) {
    Passes = 0;
    LoadedLive = 0.0;
    LoadedReal = 0.0;
    Finished = Clock::duration{};
    RunBegan = now;
    Started = RunActive ? wallClock : QDateTime();
}

void AcquisitionTimes::Load(double liveSeconds, double realSeconds, const QDateTime& started) {
    Passes = 0;
    Finished = Clock::duration{};
    LoadedLive = liveSeconds;
    LoadedReal = realSeconds;
    Started = started;
}

double AcquisitionTimes::RealSeconds(Clock::time_point now) const {
    const Clock::duration total = Finished + (RunActive ? now - RunBegan : Clock::duration{});
    return LoadedReal + std::chrono::duration<double>(total).count();
}
