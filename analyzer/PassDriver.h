#pragma once
// What drives the acquisition's passes: one pass at most every PassPeriod while
// AcquisitionRunning is true, the window system served between two passes and never inside one,
// a modal dialog or message box holding the passes until it closes. The pass itself (the
// histories, then the picture brought up to date) is the analyzer's; only the driving is the
// platform's:
//   NestedLoop - the loop inside the Start handler: a pass, a sleep until PassPeriod after the
//                pass began, then every pending event. Run returns when the run has ended.
//                A modal opened between passes runs its own loop inside that event processing,
//                so the passes wait for it by themselves. The desktop's.
//   Timer      - one pass per tick of a PassPeriod timer, started anew as each pass begins; the
//                event loop around it serves everything else. Run returns at once; the run
//                ends on the first tick that finds AcquisitionRunning false. A tick that finds a
//                modal window open runs no pass. The browser's: a page has one thread, and a loop
//                of its own would never give the browser its turn.
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

inline constexpr std::chrono::milliseconds PassPeriod{20}; // a pass starts at most this often

class PassDriver {
public:
    virtual ~PassDriver() = default;
    // Runs pass() while AcquisitionRunning holds, then ended() once. A Run while an earlier run
    // has not ended yet (Stop and Start in one turn of the event loop) ends that run first.
    virtual void Run(std::function<void()> pass, std::function<void()> ended) = 0;
    // A run has begun and its ended() has not been called yet.
    virtual bool Driving() const = 0;
};

enum class PassDriverKind { NestedLoop, Timer };

// NestedLoop on the desktop, Timer in the browser.
PassDriverKind PlatformPassDriver();
std::unique_ptr<PassDriver> MakePassDriver(PassDriverKind kind);

class NestedLoopPassDriver : public PassDriver {
public:
    void Run(std::function<void()> pass, std::function<void()> ended) override;
    bool Driving() const override { return Depth > 0; }

private:
    int Depth = 0; // loops on the call stack: a Start inside the loop nests a new one
};

class TimerPassDriver : public PassDriver {
public:
    TimerPassDriver();
    void Run(std::function<void()> pass, std::function<void()> ended) override;
    bool Driving() const override { return static_cast<bool>(Ended); }

private:
    void Tick();
    void End();

    QTimer Ticks;
    std::function<void()> Pass;
    std::function<void()> Ended; // set from Run until the run has ended
    bool InPass = false;
};
