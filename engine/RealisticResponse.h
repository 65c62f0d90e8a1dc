#pragma once
// The realistic model's energy resolution: the full width at half maximum of a real NaI(Tl)
// scintillator or a real germanium detector at each energy, and the detector response that
// smears a history's deposit with it. Energies and widths in MeV.
#include <cstdint>

#include "engine/DetectorType.h"
#include "engine/Random.h"
#include "engine/Types.h"

// FWHM = a + b sqrt(E + c E^2), the form of MCNP's Gaussian energy broadening (GEB) card.
struct BroadeningLaw {
    double A; // MeV
    double B; // MeV^(1/2)
    double C; // 1/MeV
};
double WidthOf(const BroadeningLaw& law, double energyMeV);

// NaI(Tl), 3"x3" class. From 300 keV up the law is fitted to the published widths 7.0 % at
// 661.7 keV, 5.3 % at 1173 keV, 5.2 % at 1332 keV and 3.5 % at 2506 keV (it gives 6.99, 5.42,
// 5.08 and 3.51 %); below 300 keV to widths typical of such detectors, 12 % at 122 keV and 16 %
// at 59.5 keV, joining the upper law at 300 keV (27.3 keV wide there).
inline constexpr double ScintillatorJoinMeV = 0.3;
inline constexpr BroadeningLaw ScintillatorLowLaw{0.000400984, 0.0338524, 3.69};
inline constexpr BroadeningLaw ScintillatorHighLaw{-0.0147084, 0.0782046, -0.125};

// Coaxial HPGe. From 661.7 keV up the GEB law through 1.21 keV at 661.7 keV, 1.91 keV at
// 1332.5 keV and 2.67 keV at 2614.5 keV; below it FWHM^2 = N^2 + F E, electronic noise and
// charge statistics, through 0.85 keV at 122 keV (a common datasheet value) and 1.21 keV at 661.7.
inline constexpr double SemiconductorJoinMeV = 0.661657;
inline constexpr BroadeningLaw SemiconductorHighLaw{-0.00069237, 0.00242047, -0.1};
inline constexpr double SemiconductorNoiseSquaredMeV2 = 0.5548e-6;
inline constexpr double SemiconductorStatisticsMeV = 1.3742e-6;

double RealisticFwhm(DetectorType type, double energyMeV);

// Smears energyMeV with a Gaussian of RealisticFwhm (folded at 0), converts it into a channel,
// counts channels 0 to 4094 and returns the channel. Draws one standard normal deviate.
int32_t RealisticDetectorResponse(SpectrumCounters& spectrum, double energyMeV, DetectorType type,
                                  double channelOffset, double channelGain, RandomGenerator& random);
