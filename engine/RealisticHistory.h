#pragma once
// One decay of the realistic model: every photon it emits (both of Co-60's cascade) is followed
// through the scene's solids (engine/RealisticScene.h), and so is every photon they give rise
// to: Compton-scattered photons, annihilation photons, and the K X-rays of iodine, lead and
// germanium after a photoelectric absorption. What all of them leave in the crystal is added up
// and smeared once by the realistic detector response, so that a decay whose two photons are both
// absorbed counts at their summed energy.
//
// Per interaction: photoelectric absorption (with K fluorescence above the heavy element's K
// edge), Compton scattering by the Klein-Nishina distribution on free electrons (Kahn's method
// with two draws per attempt, the turn without trigonometry: engine/RealisticSteps.h), or pair
// production with two back-to-back 511 keV photons; coherent scattering is left out, as in the
// specified model. Electrons deposit their energy where they start. A photon below 5 keV gives
// its energy where it is.
#include "engine/AnalyzerState.h"
#include "engine/PhotonHistory.h"
#include "engine/Random.h"
#include "engine/RealisticScene.h"
#include "engine/RealisticSources.h"

inline constexpr double RealisticCutoffMeV = 0.005;

// The decay in the scene built from the analyzer's geometry and detector type with all its
// surroundings. The history ends in:
// - NoActivity when TotalActivity is 0 (nothing drawn);
// - SourceTooClose when the sources lie inside any part of the detector (the analyzer is told);
// - Missed when no photon of the decay entered the crystal, NothingDeposited when one did without
//   leaving energy, Counted otherwise.
// AnalyzerState::LineEnergy is the decay's first photon's energy (0 for a decay without one),
// DepositedEnergy the crystal's total and PairProduced whether a pair was made in the crystal.
HistoryEnd TrackRealisticDecay(AnalyzerState& analyzer, RandomGenerator& random = ProcessRandom);
// The same in a given scene (the tests take parts of the surroundings away).
HistoryEnd TrackRealisticDecay(AnalyzerState& analyzer, RandomGenerator& random, const RealisticScene& scene);
// The photons of a decay already drawn, from the source point, followed and counted as one
// decay (the scene's sources must lie outside the detector; TrackRealisticDecay checks it first).
// The tests give it single photons, to compare a cascade's peaks with those of its photons alone.
HistoryEnd TrackRealisticPhotons(AnalyzerState& analyzer, RandomGenerator& random,
                                 const RealisticScene& scene, const DecayPhotons& decay);
