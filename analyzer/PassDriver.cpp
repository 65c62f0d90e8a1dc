#include "analyzer/PassDriver.h"

#include <QApplication>
#include <QCoreApplication>
#include <thread>

#include "analyzer/AnalyzerModel.h"

PassDriverKind PlatformPassDriver() {
#ifdef __EMSCRIPTEN__
    return PassDriverKind::Timer;
#else
    return PassDriverKind::NestedLoop;
#endif
}

std::unique_ptr<PassDriver> MakePassDriver(PassDriverKind kind) {
    if (kind == PassDriverKind::Timer)
        return std::make_unique<TimerPassDriver>();
    return std::make_unique<NestedLoopPassDriver>();
}

void NestedLoopPassDriver::Run(std::function<void()> pass, std::function<void()> ended) {
    using Clock = std::chrono::steady_clock;
    ++Depth;
    Clock::time_point deadline = Clock::now() + PassPeriod;
    while (AcquisitionRunning) {
        pass();
        // Sleeping, not polling, keeps the processor free; a pass that took longer than the
        // period does not wait at all. On Windows the sleep counts whole milliseconds of its own
        // clock and may end just before the deadline: then it sleeps on until the deadline.
        while (Clock::now() < deadline)
            std::this_thread::sleep_until(deadline);
        QCoreApplication::processEvents();
        deadline = Clock::now() + PassPeriod;
    }
    --Depth;
    ended();
}

TimerPassDriver::TimerPassDriver() {
    Ticks.setSingleShot(true);
    Ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Ticks, &QTimer::timeout, [this] { Tick(); });
}

void TimerPassDriver::Run(std::function<void()> pass, std::function<void()> ended) {
    if (Driving())
        End();
    Pass = std::move(pass);
    Ended = std::move(ended);
    Tick(); // the first pass at once, as the nested loop runs it
}

void TimerPassDriver::Tick() {
    if (!AcquisitionRunning) {
        if (InPass)
            Ticks.start(PassPeriod); // a pass held by its message box (the source too close): later
        else
            End();
        return;
    }
    // Started before the pass, so that two passes begin at least a period apart.
    Ticks.start(PassPeriod);
    // A pass still under way (its message box open) or any modal window: no pass on this tick.
    if (InPass || QApplication::activeModalWidget())
        return;
    InPass = true;
    Pass();
    InPass = false;
}

void TimerPassDriver::End() {
    Ticks.stop();
    Pass = {};
    const std::function<void()> ended = std::move(Ended);
    Ended = {};
    ended();
}
