#include "analyzer/PlotScale.h"

#include <algorithm>
#include <limits>

namespace {

struct LeadingDigit {
    int32_t first;  // first decimal digit, 1..9
    int32_t digits; // number of decimal digits
};

LeadingDigit LeadingDigitOf(int64_t positive) {
    LeadingDigit result{0, 0};
    while (positive >= 10) {
        positive /= 10;
        ++result.digits;
    }
    result.first = static_cast<int32_t>(positive);
    ++result.digits;
    return result;
}

int64_t PowerOfTen(int32_t exponent) {
    int64_t value = 1;
    for (int32_t i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

int32_t SaturateToInt32(int64_t value) {
    return static_cast<int32_t>(std::min<int64_t>(value, std::numeric_limits<int32_t>::max()));
}

} // namespace

int32_t LargestCount(const SpectrumCounters& spectrum, int32_t low, int32_t high) {
    low = std::max(low, LowestChannel);
    high = std::min(high, HighestChannel);
    int32_t largest = 0;
    for (int32_t c = low; c <= high; ++c)
        largest = std::max(largest, spectrum[static_cast<size_t>(c)]);
    return largest;
}

int32_t AutomaticFullScale(int32_t largestCount) {
    const int64_t m = largestCount < 100 ? 90 : largestCount;
    const LeadingDigit lead = LeadingDigitOf(m);
    if (lead.first == 1)
        return SaturateToInt32(2 * PowerOfTen(lead.digits - 1));
    if (lead.first <= 4)
        return SaturateToInt32(5 * PowerOfTen(lead.digits - 1));
    return SaturateToInt32(PowerOfTen(lead.digits));
}

int32_t SteppedFullScale(int32_t fullScale, bool next) {
    const LeadingDigit lead = LeadingDigitOf(std::max(fullScale, 1));
    const int32_t f = lead.first;
    const int32_t d = lead.digits;
    int32_t g = 0; // new first digit
    int32_t e = 0; // new number of digits
    if (f == 1) {
        g = next ? 2 : 5;
        e = next ? d : d - 1;
    } else if (f == 2) {
        g = next ? 5 : 1;
        e = d;
    } else if (f == 5 || f == 9) {
        g = next ? 1 : 2;
        e = next ? d + 1 : d;
    } else {
        g = next ? f + 1 : f - 1;
        e = d;
    }
    // g followed by e - 1 zeros; no digits at all (e = 0) is simply below the floor.
    const int64_t value = e >= 1 ? g * PowerOfTen(e - 1) : 0;
    if (value > SteppedFullScaleCeiling)
        return SteppedFullScaleFallback;
    if (value < SmallestFullScale)
        return SmallestFullScale;
    return static_cast<int32_t>(value);
}

int32_t LogarithmicFullScale(int32_t value) {
    int64_t power = SmallestLogFullScale;
    while (power < value && power < LargestLogFullScale)
        power *= 10;
    return static_cast<int32_t>(power);
}

int32_t AutomaticLogFullScale(int32_t largestCount) {
    // Above the largest count: the count at the full scale itself lies above the picture.
    const int64_t above = std::max<int64_t>(int64_t{largestCount} + 1, SmallestFullScale);
    return LogarithmicFullScale(static_cast<int32_t>(std::min<int64_t>(above, LargestLogFullScale)));
}

int32_t SteppedLogFullScale(int32_t fullScale, bool next) {
    const int64_t decade = LogarithmicFullScale(fullScale);
    const int64_t stepped = next ? decade * 10 : decade / 10;
    return static_cast<int32_t>(std::clamp<int64_t>(stepped, SmallestFullScale, LargestSteppedLogFullScale));
}

int32_t SteppedLowChannel(int32_t displayLow, int32_t displayHigh, bool next) {
    int32_t low = displayLow + (next ? ChannelBlock : -ChannelBlock);
    low = std::max(low, LowestChannel);
    return std::min(low, displayHigh - ChannelBlock);
}

int32_t SteppedHighChannel(int32_t displayLow, int32_t displayHigh, bool next) {
    int32_t high = displayHigh + (next ? ChannelBlock : -ChannelBlock);
    high = std::min(high, HighestChannel);
    return std::max(high, displayLow + ChannelBlock);
}

int32_t TypedLowChannel(int32_t value, int32_t displayHigh) {
    value = std::max(value, LowestChannel);
    return std::min(value, displayHigh - ChannelBlock);
}

int32_t TypedHighChannel(int32_t value, int32_t displayLow) {
    value = std::min(value, HighestChannel);
    return std::max(value, displayLow + ChannelBlock);
}
