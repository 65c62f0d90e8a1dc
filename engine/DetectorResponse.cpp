// The detector's energy resolution and the conversion of an energy into an analyzer channel.
#include "engine/DetectorResponse.h"

#include <cmath>
#include <limits>

namespace {

constexpr int32_t FirstUncountedChannel = 4095; // channels 4095 and 4096 are never counted

} // namespace

int32_t DetectorResponse(SpectrumCounters& spectrum, double energyMeV, double resolutionCoefficient,
                         double channelOffset, double channelGain, RandomGenerator& random) {
    const double z = StandardNormalDeviate(random);
    const double w = std::sqrt(energyMeV) * resolutionCoefficient;
    // Gaussian around E with standard deviation coefficient * sqrt(E) / 2000 MeV, folded at 0.
    const double v = std::fabs(energyMeV + z * w / 2000.0);
    return CountChannel(spectrum, v * channelGain + channelOffset);
}

int32_t CountChannel(SpectrumCounters& spectrum, double value) {
    // Truncation toward zero. A value beyond the 32-bit range (possible only with a calibration
    // the analyzer never sets, or a NaN from a negative energy) is reported at the range's end
    // instead of overflowing the conversion.
    int32_t channel;
    if (value > -2147483648.0 && value < 2147483648.0) {
        channel = static_cast<int32_t>(value);
    } else {
        channel = value > 0.0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
    // A full channel stays full, as an analyzer's counter does, rather than wrapping round to a
    // negative count: a spectrum opened from a file may start a channel at the counter's limit.
    if (channel >= 0 && channel < FirstUncountedChannel) {
        int32_t& count = spectrum[static_cast<std::size_t>(channel)];
        if (count < std::numeric_limits<int32_t>::max()) {
            ++count;
        }
    }
    return channel;
}
