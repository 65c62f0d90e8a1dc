// The realistic model's energy resolution and detector response.
#include "engine/RealisticResponse.h"

#include <algorithm>
#include <cmath>

#include "engine/DetectorResponse.h"

namespace {
constexpr double FwhmPerSigma = 2.3548200450309493; // 2 sqrt(2 ln 2)
} // namespace

double WidthOf(const BroadeningLaw& law, double energyMeV) {
    return law.A + law.B * std::sqrt(std::max(0.0, energyMeV + law.C * energyMeV * energyMeV));
}

double RealisticFwhm(DetectorType type, double energyMeV) {
    const double e = std::max(0.0, energyMeV);
    if (type == DetectorType::Semiconductor) {
        return e < SemiconductorJoinMeV
                   ? std::sqrt(SemiconductorNoiseSquaredMeV2 + SemiconductorStatisticsMeV * e)
                   : WidthOf(SemiconductorHighLaw, e);
    }
    return std::max(0.0, WidthOf(e < ScintillatorJoinMeV ? ScintillatorLowLaw : ScintillatorHighLaw, e));
}

int32_t RealisticDetectorResponse(SpectrumCounters& spectrum, double energyMeV, DetectorType type,
                                  double channelOffset, double channelGain, RandomGenerator& random) {
    const double z = StandardNormalDeviate(random);
    const double v = std::fabs(energyMeV + z * RealisticFwhm(type, energyMeV) / FwhmPerSigma);
    return CountChannel(spectrum, v * channelGain + channelOffset);
}
