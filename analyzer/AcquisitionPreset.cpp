#include "analyzer/AcquisitionPreset.h"

#include <algorithm>
#include <limits>

int32_t RemainingOnLiveClock(int32_t presetSeconds, int64_t liveMilliseconds) {
    const int64_t remaining = int64_t{presetSeconds} - std::max<int64_t>(liveMilliseconds, 0) / 1000;
    return static_cast<int32_t>(std::max<int64_t>(remaining, std::numeric_limits<int32_t>::min()));
}

bool LivePresetReached(int32_t presetSeconds, int64_t liveMilliseconds) {
    return presetSeconds > 0 && liveMilliseconds >= int64_t{presetSeconds} * 1000;
}
