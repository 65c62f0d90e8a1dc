#pragma once
// The progress bar velorin-spectrum draws on a terminal: one line, redrawn in place.
#include <chrono>
#include <cstdint>
#include <string>

// "[############............]  50 %     9.81 M histories/s  elapsed 0:12  left 0:12";
// elapsedSeconds >= 0. The time left is the rate so far applied to the histories still to run.
std::string FormatProgressLine(uint64_t done, uint64_t total, double elapsedSeconds);

// Minutes and seconds ("4:05"), with hours in front from one hour on ("1:02:03"); whole seconds.
std::string FormatDuration(double seconds);

// Lets a redraw through at most once per interval; the first one at once.
class RedrawPacer {
public:
    using Clock = std::chrono::steady_clock;
    explicit RedrawPacer(Clock::duration interval) : interval_(interval) {}
    bool Due(Clock::time_point now);

private:
    Clock::duration interval_;
    Clock::time_point last_{};
    bool drawn_ = false;
};
