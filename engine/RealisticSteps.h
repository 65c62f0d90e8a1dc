#pragma once
// The realistic history's own steps of a photon's direction and its Compton scattering: the
// specified model's steps (engine/PhotonSteps.h) keep their sines and cosines and Kahn's three
// draws per attempt, as their order of draws is fixed, while these draw points in the unit disk
// instead of an angle and two numbers per attempt instead of three. Same distributions, other
// draws.
#include <algorithm>
#include <cmath>

#include "engine/PhotonSteps.h"
#include "engine/Random.h"
#include "engine/Types.h"

namespace realistic_steps {

// A uniform azimuth's cosine and sine: the polar angle theta of a point uniform in the unit disk
// (by rejection, two draws per attempt, pi / 4 of them kept) is uniform, and so is 2 theta, whose
// cosine and sine are (u^2 - v^2) / r^2 and 2uv / r^2 (von Neumann's method, NBS Appl. Math.
// Ser. 12 (1951) 36).
inline void UniformAzimuth(RandomGenerator& random, double& cosPhi, double& sinPhi) {
    for (;;) {
        const double u = 2.0 * UniformRandom(random) - 1.0;
        const double v = 2.0 * UniformRandom(random) - 1.0;
        const double r2 = u * u + v * v;
        if (r2 < 1.0 && r2 > 0.0) {
            const double inverse = 1.0 / r2;
            cosPhi = (u * u - v * v) * inverse;
            sinPhi = 2.0 * u * v * inverse;
            return;
        }
    }
}

// A direction uniform over the sphere: Marsaglia's method (Ann. Math. Stat. 43 (1972) 645), a
// point (u, v) uniform in the unit disk by rejection, then (2u sqrt(1 - s), 2v sqrt(1 - s), 1 - 2s)
// with s = u^2 + v^2.
inline void SphereDirection(PhotonState& p, RandomGenerator& random) {
    for (;;) {
        const double u = 2.0 * UniformRandom(random) - 1.0;
        const double v = 2.0 * UniformRandom(random) - 1.0;
        const double s = u * u + v * v;
        if (s < 1.0) {
            const double root = 2.0 * std::sqrt(1.0 - s);
            p.DirX = u * root;
            p.DirY = v * root;
            p.DirZ = 1.0 - 2.0 * s;
            return;
        }
    }
}

// Turns the direction by the angle whose cosine is mu about a uniform azimuth. The result is a
// unit vector to rounding (a few 1e-16 per turn; a photon turns at most some hundred times, and
// lengths along the path change by as little), so it is not normalised again.
inline void TurnDirection(PhotonState& p, double mu, RandomGenerator& random) {
    double cosPhi;
    double sinPhi;
    UniformAzimuth(random, cosPhi, sinPhi);
    const double s = std::sqrt(std::max(0.0, 1.0 - mu * mu));
    const double a = p.DirX;
    const double b = p.DirY;
    const double c = p.DirZ;
    const double rho = std::sqrt(a * a + b * b);
    double an;
    double bn;
    double cn;
    if (rho > 0.0) {
        const double k = s / rho;
        an = mu * a + k * (b * cosPhi + c * a * sinPhi);
        bn = mu * b + k * (c * b * sinPhi - a * cosPhi);
        cn = mu * c - s * rho * sinPhi;
    } else {
        // Along the z axis any azimuth's reference will do.
        an = s * cosPhi;
        bn = s * sinPhi;
        cn = mu * c;
    }
    p.DirX = an;
    p.DirY = bn;
    p.DirZ = cn;
}

// Kahn's rejection method for the Klein-Nishina distribution (as the specified model's
// KleinNishinaEnergyRatio), with two draws per attempt instead of three: the draw that picks the
// branch, rescaled within the branch's share, is a uniform number of its own, independent of the
// other draw, and serves as the acceptance test's. The divisions that depend only on the energy
// are made once per scattering. Returns the ratio eta >= 1 of the energies before and after and
// its inverse; k = E / 0.511 MeV and m = 1 / k.
struct EnergyRatio {
    double Eta;
    double Inverse; // 1 / eta, the scattered photon's share of the energy
};
inline EnergyRatio KleinNishinaEnergyRatio(double k, double m, RandomGenerator& random) {
    const double twoK = 2.0 * k;
    const double inverseTwoKPlusOne = 1.0 / (twoK + 1.0);
    const double firstShareInverse = 1.0 + 8.0 * inverseTwoKPlusOne; // (2k + 9) / (2k + 1)
    const double firstShare = 1.0 / firstShareInverse;
    const double secondShareInverse = (twoK + 9.0) * 0.125; // 1 / (1 - firstShare)
    for (;;) {
        const double r1 = UniformRandom(random);
        const double r2 = UniformRandom(random);
        if (r1 <= firstShare) {
            const double r3 = r1 * firstShareInverse;
            const double eta = 1.0 + twoK * r2;
            const double inverse = 1.0 / eta;
            if (4.0 * (inverse - inverse * inverse) >= r3) {
                return {eta, inverse};
            }
        } else {
            const double r3 = (r1 - firstShare) * secondShareInverse;
            const double inverse = (1.0 + twoK * r2) * inverseTwoKPlusOne;
            const double eta = 1.0 / inverse;
            const double mu = 1.0 - (eta - 1.0) * m;
            if ((mu * mu + inverse) * 0.5 >= r3) {
                return {eta, inverse};
            }
        }
    }
}

// One Compton scattering: the electron's energy is added to depositedEnergy, the photon keeps
// the rest and turns by the scattering angle, cos theta = 1 - (eta - 1) m (kept within [-1, 1]
// against rounding).
inline void ComptonScatter(PhotonState& p, double& depositedEnergy, RandomGenerator& random) {
    const double e = p.Energy;
    const double m = ElectronRestEnergy / e;
    const double k = e * (1.0 / ElectronRestEnergy);
    const EnergyRatio ratio = KleinNishinaEnergyRatio(k, m, random);
    const double scattered = e * ratio.Inverse;
    depositedEnergy = (depositedEnergy + e) - scattered;
    p.Energy = scattered;
    TurnDirection(p, std::clamp(1.0 - (ratio.Eta - 1.0) * m, -1.0, 1.0), random);
}

// Pair production: the pair's kinetic energy stays, the photon becomes the first annihilation
// photon and the result is the second, flying the opposite way.
inline PhotonState PairProduction(PhotonState& p, double& depositedEnergy, RandomGenerator& random) {
    depositedEnergy = (depositedEnergy + p.Energy) - PairThreshold;
    p.Energy = ElectronRestEnergy;
    SphereDirection(p, random);
    PhotonState second = p;
    second.DirX = -p.DirX;
    second.DirY = -p.DirY;
    second.DirZ = -p.DirZ;
    return second;
}

} // namespace realistic_steps
