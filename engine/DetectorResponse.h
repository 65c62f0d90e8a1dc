#pragma once
// The detector's energy resolution and the conversion of a deposited energy into an analyzer
// channel.
#include <cmath>
#include <cstdint>

#include "engine/Random.h"
#include "engine/Types.h"

// Smears energyMeV with the resolution, converts it into a channel, counts channels 0 to 4094 in
// the spectrum and returns the channel (also one of 4095 or more, which is not counted).
int32_t DetectorResponse(SpectrumCounters& spectrum, double energyMeV, double resolutionCoefficient,
                         double channelOffset, double channelGain, RandomGenerator& random = ProcessRandom);
// Counts the channel of a channel value (value truncated toward zero; a value beyond the 32-bit
// range is held at its end) when it lies in 0 to 4094, and returns the channel.
int32_t CountChannel(SpectrumCounters& spectrum, double channelValue);
// The standard normal deviate DetectorResponse smears with: rejection from an exponential
// envelope, whose accepted e is half-normal (cut off at 9); a random sign makes it standard
// normal. About 1.3 attempts on average, two draws each, then one for the sign. Inline, so that
// DetectorResponse runs it without a call.
inline double StandardNormalDeviate(RandomGenerator& random = ProcessRandom) {
    double e;
    for (;;) {
        e = -std::log(1.0 - UniformRandom(random)); // exponential deviate of mean 1
        const double t = e - 1.0;
        const double u2 = UniformRandom(random);
        if (std::fabs(t) < 8.0 && std::exp(-t * t / 2.0) > u2) {
            break;
        }
    }
    return UniformRandom(random) < 0.5 ? -e : e; // u3 exactly 0.5 keeps the sign
}
