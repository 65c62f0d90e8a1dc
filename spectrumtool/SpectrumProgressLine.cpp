// The text of the progress bar and the pace of its redraws.
#include "spectrumtool/SpectrumProgressLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int BarWidth = 24;

} // namespace

std::string FormatDuration(double seconds) {
    const long long whole = static_cast<long long>(std::max(0.0, seconds));
    char text[48];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    }
    return text;
}

std::string FormatProgressLine(uint64_t done, uint64_t total, double elapsedSeconds) {
    const double fraction =
        total == 0 ? 1.0 : std::min(1.0, static_cast<double>(done) / static_cast<double>(total));
    const int filled = static_cast<int>(fraction * BarWidth);
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(BarWidth - filled), '.') + "]";
    char text[160];
    const double rate = elapsedSeconds > 0.0 ? static_cast<double>(done) / elapsedSeconds : 0.0;
    // Time left at the rate so far; unknown until the first histories are done.
    const std::string left =
        rate > 0.0 ? FormatDuration(static_cast<double>(total - std::min(done, total)) / rate) : "--:--";
    std::snprintf(text, sizeof text, " %3d %%  %7.2f M histories/s  elapsed %s  left %s",
                  static_cast<int>(fraction * 100.0), rate / 1e6, FormatDuration(elapsedSeconds).c_str(),
                  left.c_str());
    return line + text;
}

bool RedrawPacer::Due(Clock::time_point now) {
    if (drawn_ && now - last_ < interval_) {
        return false;
    }
    drawn_ = true;
    last_ = now;
    return true;
}
