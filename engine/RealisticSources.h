#pragma once
// What one decay of the realistic model emits. The sources in place and their activities are the
// specified model's (Sources, TotalActivity); only what a decay gives off differs:
// - Cs-137: the 661.657 keV gamma ray in 85.1 % of the decays, or one of barium's K X-rays after
//   the transition's K conversion (Kalpha 5.8 %, Kbeta 1.3 %), or nothing. Intensities from
//   LNHB/DDEP (Recommended data, Cs-137, Be et al., Table de Radionucleides); the split between
//   the lines of one group follows barium's relative X-ray intensities.
// - Co-60: the cascade 1173.228 keV then 1332.492 keV (0.9985 and 0.99983 per decay, LNHB/DDEP),
//   both photons of one decay with the angular correlation of a 4(2)2(2)0 cascade,
//   W(theta) = 1 + cos^2(theta) / 8 + cos^4(theta) / 24.
// - The unknown mixture: its specified lines and intensities, read from Sources, one photon or
//   none per decay and no correlation, so that the realistic model tells nothing more about it.
// Every photon leaves the source point isotropically, over the whole sphere.
#include <array>

#include "engine/Random.h"
#include "engine/Types.h"

struct RealisticLine {
    double EnergyMeV;
    double Intensity; // per decay
};

inline constexpr std::array<RealisticLine, 5> Cs137Emissions{{
    {0.661657, 0.851},  // gamma
    {0.031817, 0.0204}, // Ba K alpha2
    {0.032194, 0.0376}, // Ba K alpha1
    {0.036400, 0.0106}, // Ba K beta1 and beta3 (36.30 and 36.38 keV)
    {0.037300, 0.0027}, // Ba K beta2
}};
inline constexpr RealisticLine Co60First{1.173228, 0.9985};
inline constexpr RealisticLine Co60Second{1.332492, 0.99983};
// W(theta) of Co-60's cascade: 1 + A2 cos^2 + A4 cos^4.
inline constexpr double Co60CorrelationA2 = 1.0 / 8.0;
inline constexpr double Co60CorrelationA4 = 1.0 / 24.0;

// The photons of one decay; the second follows the first's direction through the correlation
// when Correlated.
struct DecayPhotons {
    int Count = 0;
    std::array<PhotonState, 2> Photon{};
    bool Correlated = false;
};

// One decay of the enabled sources, chosen by activity, and its photons with their directions.
// Nothing is emitted when no source is in place. Draws: the source; then for Cs-137 and the
// mixture the line, for Co-60 each photon's presence; then each photon's direction (Marsaglia's
// rejection, two draws per attempt; for Co-60's second photon the correlation's rejection and an
// azimuth by the unit disk's rejection instead).
DecayPhotons DrawRealisticDecay(RandomGenerator& random);

// A direction uniform over the whole sphere (Marsaglia's rejection, two draws per attempt;
// engine/RealisticSteps.h).
void EmitIsotropically(PhotonState& p, RandomGenerator& random);

// The cosine between the two photons of Co-60's cascade, by rejection from W(theta).
double Co60CorrelationCosine(RandomGenerator& random);
