#pragma once
// The preset time of an acquisition and the clock it counts. The analyzer was designed with a
// preset on the wall clock (real time), which the countdown ticks off once a second. A real
// analyzer also offers a preset on live time: the measurement then ends when the spectrum holds
// that much decay time, however fast or slow the machine runs, so that equal presets give equal
// exposures. Pure calculations, no window.
#include <cstdint>

enum class PresetClock {
    Real, // the wall clock: the countdown's one-second ticks (as designed, the default)
    Live, // the simulated decay time of the run's passes
};

struct AcquisitionPreset {
    int32_t Seconds = 0; // 0: no preset, the run ends by Stop
    PresetClock Clock = PresetClock::Real;
};

// What the countdown shows on the live clock after `liveMilliseconds` of the run: the preset less
// the whole seconds gone, as the real-time countdown shows it after as many ticks. A negative
// preset runs away from zero as it does there, and stops at the lowest 32-bit number.
int32_t RemainingOnLiveClock(int32_t presetSeconds, int64_t liveMilliseconds);

// Whether a preset on the live clock has run out: a positive preset, and at least that much live
// time in the run. 0 and negative presets never end a run.
bool LivePresetReached(int32_t presetSeconds, int64_t liveMilliseconds);
