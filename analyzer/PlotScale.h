#pragma once
// The vertical full scale and the channel range of the spectrum plot: the automatic 1-2-5 rule,
// the full-scale stepper and the limits of the range controls. Pure functions, no window.
#include <cstdint>

#include "engine/Types.h"

inline constexpr int32_t LowestChannel = 0;
inline constexpr int32_t HighestChannel = SpectrumChannels - 1; // 4096
inline constexpr int32_t ChannelBlock = 256;                    // range stepper block and narrowest range
inline constexpr int32_t SmallestFullScale = 100;               // counts
inline constexpr int32_t SteppedFullScaleCeiling = 99'000'000;  // counts; above it the stepper
inline constexpr int32_t SteppedFullScaleFallback = 50'000'000; // falls back to this

// The largest counter of channels low..high (both inclusive), 0 when none is above 0.
int32_t LargestCount(const SpectrumCounters& spectrum, int32_t low, int32_t high);

// The automatic full scale for the largest count m: the next value of the series 100, 200, 500,
// 1000, ... that is above m (m below 100 counts as 90). Saturates at the largest 32-bit value.
int32_t AutomaticFullScale(int32_t largestCount);

// One step of the full-scale stepper from the drawn full scale (at least 1): next moves the first
// digit 1 -> 2 -> 5 -> 10 (other first digits by one), previous the other way; the result is kept
// within 100 and 50,000,000 (anything above 99,000,000 falls back to 50,000,000).
int32_t SteppedFullScale(int32_t fullScale, bool next);

// The logarithmic scale spans whole decades: its full scale is always a power of ten between
// 10 (one decade) and 1,000,000,000 (the largest that a 32-bit count holds).
inline constexpr int32_t SmallestLogFullScale = 10;
inline constexpr int32_t LargestLogFullScale = 1'000'000'000;
inline constexpr int32_t LargestSteppedLogFullScale = 10'000'000; // the stepper's decade below its ceiling

// A full scale rounded up to a power of ten, within 10 .. 1,000,000,000: 300 gives 1000, 1000
// stays, 1 gives 10.
int32_t LogarithmicFullScale(int32_t value);

// The automatic full scale of the logarithmic scale: the smallest power of ten above the largest
// count, at least 100 (the smallest automatic full scale of the linear scale).
int32_t AutomaticLogFullScale(int32_t largestCount);

// One decade up (next) or down (previous) from the drawn full scale, within 100 and 10,000,000,
// the powers of ten that the linear stepper reaches.
int32_t SteppedLogFullScale(int32_t fullScale, bool next);

// A typed full scale is usable only when it is at least 1: the vertical scale divides by it and
// the stepper reads its first digit.
constexpr bool IsUsableFullScale(int32_t value) {
    return value >= 1;
}

// The requested lowest / highest channel after one stepper click, from the drawn range.
int32_t SteppedLowChannel(int32_t displayLow, int32_t displayHigh, bool next);
int32_t SteppedHighChannel(int32_t displayLow, int32_t displayHigh, bool next);

// A typed lowest / highest channel brought within the limits set by the drawn range.
int32_t TypedLowChannel(int32_t value, int32_t displayHigh);
int32_t TypedHighChannel(int32_t value, int32_t displayLow);
