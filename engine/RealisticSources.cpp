// The emissions of one decay in the realistic model.
#include "engine/RealisticSources.h"

#include <cmath>

#include "engine/RealisticSteps.h"
#include "engine/Sources.h"

namespace {

double W(double mu) {
    const double mu2 = mu * mu;
    return 1.0 + Co60CorrelationA2 * mu2 + Co60CorrelationA4 * mu2 * mu2;
}

void Emit(DecayPhotons& decay, double energy, const SourceRecord& source) {
    PhotonState& p = decay.Photon[static_cast<std::size_t>(decay.Count++)];
    p.Energy = energy;
    p.X = source.Position[0];
    p.Y = source.Position[1];
    p.Z = source.Position[2];
}

} // namespace

void EmitIsotropically(PhotonState& p, RandomGenerator& random) {
    realistic_steps::SphereDirection(p, random);
}

double Co60CorrelationCosine(RandomGenerator& random) {
    const double wMax = W(1.0);
    for (;;) {
        const double mu = 2.0 * UniformRandom(random) - 1.0;
        if (UniformRandom(random) * wMax < W(mu)) {
            return mu;
        }
    }
}

DecayPhotons DrawRealisticDecay(RandomGenerator& random) {
    DecayPhotons decay;
    const double a = UniformRandom(random) * TotalActivity;
    double runningSum = 0.0;
    int chosen = -1;
    for (int s = 0; s < static_cast<int>(Sources.size()); ++s) {
        if (Sources[static_cast<std::size_t>(s)].Enabled) {
            runningSum += Sources[static_cast<std::size_t>(s)].Activity;
            if (a < runningSum) {
                chosen = s;
                break;
            }
        }
    }
    if (chosen < 0) {
        return decay;
    }
    const SourceRecord& source = Sources[static_cast<std::size_t>(chosen)];
    if (chosen == Co60Source) {
        const bool first = UniformRandom(random) < Co60First.Intensity;
        const bool second = UniformRandom(random) < Co60Second.Intensity;
        if (first) {
            Emit(decay, Co60First.EnergyMeV, source);
        }
        if (second) {
            Emit(decay, Co60Second.EnergyMeV, source);
        }
        decay.Correlated = first && second;
    } else {
        const double v = UniformRandom(random);
        double cumulative = 0.0;
        if (chosen == Cs137Source) {
            for (const RealisticLine& line : Cs137Emissions) {
                cumulative += line.Intensity;
                if (v < cumulative) {
                    Emit(decay, line.EnergyMeV, source);
                    break;
                }
            }
        } else {
            for (int k = 0; k < LinesPerSource; ++k) {
                cumulative += source.LineIntensity[k];
                if (v < cumulative && source.LineIntensity[k] > 0.0) {
                    Emit(decay, source.LineEnergy[k], source);
                    break;
                }
            }
        }
    }
    if (decay.Count >= 1) {
        EmitIsotropically(decay.Photon[0], random);
    }
    if (decay.Count == 2) {
        PhotonState& second = decay.Photon[1];
        if (decay.Correlated) {
            second.DirX = decay.Photon[0].DirX;
            second.DirY = decay.Photon[0].DirY;
            second.DirZ = decay.Photon[0].DirZ;
            realistic_steps::TurnDirection(second, Co60CorrelationCosine(random), random);
        } else {
            EmitIsotropically(second, random);
        }
    }
    return decay;
}
