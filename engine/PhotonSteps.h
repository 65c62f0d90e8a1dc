#pragma once
// The steps of one photon history. Each is the one function both the history and the tests
// call; they are inline, so that the history loop runs without calls. Lengths in cm, energies in
// MeV, coefficients in cm^2/g. Every formula keeps the order of operations of the written rule,
// so that a given sequence of uniform numbers always gives the same photon, bit for bit. The
// steps that draw take the generator to draw from: by default the analyzer's ProcessRandom, or a
// batch thread's own.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Random.h"
#include "engine/Sources.h"
#include "engine/Types.h"

inline constexpr double CrystalDensity = 3.66;      // g/cm^3, sodium iodide
inline constexpr double ElectronRestEnergy = 0.511; // MeV, also the annihilation photon's energy
inline constexpr double PairThreshold = 1.022;      // MeV, two electron rest energies

// The parts of the steps that the history also runs on their own.
namespace photon_steps {

inline constexpr double TwoPi = 2.0 * std::numbers::pi;

// Moves the photon by s cm along its direction.
inline void Advance(PhotonState& p, double s) {
    p.X += p.DirX * s;
    p.Y += p.DirY * s;
    p.Z += p.DirZ * s;
}

// The polar cosine of AimAtDetector: uniform over the half of all directions that points
// towards the crystal's centre along z (positive when the centre is level with the photon).
inline double AimCosine(const DetectorGeometry& g, const PhotonState& p, double u1) {
    return (g.CentreZ < p.Z) ? -u1 : u1;
}

// The direction of AimAtDetector from its polar cosine and its azimuth number.
inline void SetAimedDirection(PhotonState& p, double c, double u2) {
    const double phi = TwoPi * u2;
    const double s = std::sqrt(1.0 - c * c);
    p.DirZ = c;
    p.DirX = std::cos(phi) * s;
    p.DirY = std::sin(phi) * s;
}

// True only when a photon from the crystal's axis line, in front of the front face and flying
// with polar cosine c, certainly meets the front face's plane outside the radius, whatever its
// azimuth. The exact test (DistanceToDetector) would then also report a miss: its rounding
// errors are below 1e-15 relative, far inside the 1e-9 margin. Near the rim it answers false
// and the exact test decides, so the outcome never differs from the exact one.
inline bool CertainlyMisses(const DetectorGeometry& g, const PhotonState& p, double c) {
    const double front = (g.CentreZ - g.HalfLength) - p.Z; // cm from the photon to the front face
    if (!(p.X == g.CentreX && p.Y == g.CentreY && front > 0.0 && c > 0.0)) {
        return false;
    }
    // Radial distance at the face: sqrt(1 - c^2) * front / c; compared squared, times c^2.
    return (1.0 - c * c) * (front * front) > (g.Radius * g.Radius) * (c * c) * (1.0 + 1e-9);
}

} // namespace photon_steps

// Both limits count as inside.
inline bool InsideDetector(const PhotonState& p, const DetectorGeometry& g) {
    if (std::fabs(p.Z - g.CentreZ) > g.HalfLength) {
        return false;
    }
    const double dx = p.X - g.CentreX;
    const double dy = p.Y - g.CentreY;
    return dx * dx + dy * dy <= g.Radius * g.Radius;
}

// Exponential free path for the linear attenuation coefficient total x 3.66 cm^-1, from one
// uniform number u.
inline double FreeFlightLength(double totalCm2PerGram, double u) {
    return std::log(1.0 - u) * (-1.0 / totalCm2PerGram) / CrystalDensity;
}

// A direction uniform over the half of all directions that points towards the crystal's centre
// along z: the polar number, then the azimuth number.
inline void AimAtDetector(const DetectorGeometry& g, PhotonState& p,
                          RandomGenerator& random = ProcessRandom) {
    const double c = photon_steps::AimCosine(g, p, UniformRandom(random));
    photon_steps::SetAimedDirection(p, c, UniformRandom(random));
}

// The photon of one decay, aimed at the crystal; Energy -1.0 when the start point lies inside
// the crystal (the direction then stays unset and nothing more is drawn). The history runs the
// same steps with a shortcut between the aim's two draws and its trigonometry.
inline PhotonState EmitPhoton(const DetectorGeometry& g, RandomGenerator& random = ProcessRandom) {
    PhotonState photon = DrawGammaLine(random);
    if (InsideDetector(photon, g)) {
        photon.Energy = -1.0;
        return photon;
    }
    AimAtDetector(g, photon, random);
    return photon;
}

// Moves the photon to the plane of the nearer end face along its path; the result is that
// distance in cm when the plane is met within the radius (the photon enters), else 0 (a miss).
//
// A photon that starts beyond an end face and flies towards it lies on that face's plane
// afterwards by construction, so only its distance from the axis decides: asking
// |Z - CentreZ| <= HalfLength again would let the rounding of Z decide instead, and for some
// distances and half-lengths (front face 2 cm away with a half-length of 1.7 cm, for example)
// that rejects every photon that meets the face. Any other start (which the emission never
// produces) keeps the full inside test at the point reached.
inline double DistanceToDetector(const DetectorGeometry& g, PhotonState& p) {
    if (p.DirZ == 0.0) {
        return 0.0;
    }
    const double offset = p.Z - g.CentreZ;
    const bool headsForAFace = std::fabs(offset) > g.HalfLength && (offset < 0.0) == (p.DirZ > 0.0);
    const double t1 = std::fabs((p.Z - g.CentreZ - g.HalfLength) / p.DirZ);
    const double t2 = std::fabs((p.Z - g.CentreZ + g.HalfLength) / p.DirZ);
    const double t = (t1 >= t2) ? t2 : t1;
    photon_steps::Advance(p, t);
    if (!headsForAFace) {
        return InsideDetector(p, g) ? t : 0.0;
    }
    const double dx = p.X - g.CentreX;
    const double dy = p.Y - g.CentreY;
    return (dx * dx + dy * dy <= g.Radius * g.Radius) ? t : 0.0;
}

// A direction uniform over the whole sphere, with x as the polar axis.
inline void IsotropicDirection(PhotonState& p, RandomGenerator& random = ProcessRandom) {
    p.DirX = 2.0 * UniformRandom(random) - 1.0;
    const double s = std::sqrt(1.0 - p.DirX * p.DirX);
    const double phi = photon_steps::TwoPi * UniformRandom(random);
    p.DirY = std::cos(phi) * s;
    p.DirZ = std::sin(phi) * s;
}

// Turns the direction by the angle whose cosine is mu, about a random azimuth (one draw).
inline void RotateDirection(PhotonState& p, double mu, RandomGenerator& random = ProcessRandom) {
    const double phi = photon_steps::TwoPi * UniformRandom(random);
    const double s = std::sqrt(std::max(0.0, 1.0 - mu * mu));
    const double a = p.DirX;
    const double b = p.DirY;
    const double c = p.DirZ;
    const double rho = std::sqrt(a * a + b * b);
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    double an;
    double bn;
    double cn;
    if (rho > 0.0) {
        an = mu * a + s * (b * cosPhi + c * a * sinPhi) / rho;
        bn = mu * b + s * (c * b * sinPhi - a * cosPhi) / rho;
        cn = mu * c - s * rho * sinPhi;
    } else {
        // Along the z axis the azimuth has no reference of its own. Take the limit of the rule
        // above for a direction that leans towards +x (a = rho, b = 0), so that the new
        // direction still makes the angle arccos(mu) with the old one and stays finite.
        an = s * c * sinPhi;
        bn = -s * cosPhi;
        cn = mu * c;
    }
    const double length = std::sqrt(an * an + bn * bn + cn * cn);
    p.DirX = an / length;
    p.DirY = bn / length;
    p.DirZ = cn / length;
}

// Kahn's rejection method for the Klein-Nishina distribution: the ratio eta >= 1 of the photon
// energies before and after one Compton scattering, for m = 0.511 / E (E in MeV). Three draws
// per attempt.
inline double KleinNishinaEnergyRatio(double m, RandomGenerator& random = ProcessRandom) {
    const double twoOverM = 2.0 / m;
    const double firstBranch = (twoOverM + 1.0) / (twoOverM + 9.0);
    for (;;) {
        const double r1 = UniformRandom(random);
        const double r2 = UniformRandom(random);
        const double r3 = UniformRandom(random);
        if (r1 <= firstBranch) {
            const double eta = 1.0 + 2.0 * r2 / m;
            if (4.0 * (1.0 / eta - 1.0 / (eta * eta)) >= r3) {
                return eta;
            }
        } else {
            const double eta = (twoOverM + 1.0) / (1.0 + 2.0 * r2 / m);
            const double mu = 1.0 - (eta - 1.0) * m;
            if ((mu * mu + 1.0 / eta) / 2.0 >= r3) {
                return eta;
            }
        }
    }
}

// The cosine of the scattering angle belonging to eta and m. In exact arithmetic
// 1 - (eta - 1) m lies in [-1, 1]; rounding can push it past -1 by a few units in the last place
// at low energies, where the square root of 1 - mu^2 would be NaN, so it is kept within [-1, 1].
inline double ScatteringCosine(double eta, double m) {
    return std::clamp(1.0 - (eta - 1.0) * m, -1.0, 1.0);
}

// One Compton scattering: the electron's energy is added to depositedEnergy, the photon keeps
// the rest and turns by the scattering angle.
inline void ComptonScatter(PhotonState& p, double& depositedEnergy, RandomGenerator& random = ProcessRandom) {
    const double e = p.Energy;
    const double m = ElectronRestEnergy / e;
    const double eta = KleinNishinaEnergyRatio(m, random);
    const double scattered = e / eta;
    depositedEnergy = (depositedEnergy + e) - scattered;
    p.Energy = scattered;
    RotateDirection(p, ScatteringCosine(eta, m), random);
}

// The pair's kinetic energy stays at the point of the event; the photon becomes the first
// annihilation photon and the result is the second, flying the opposite way.
inline PhotonState PairProduction(PhotonState& p, double& depositedEnergy,
                                  RandomGenerator& random = ProcessRandom) {
    depositedEnergy = (depositedEnergy + p.Energy) - PairThreshold;
    p.Energy = ElectronRestEnergy;
    IsotropicDirection(p, random);
    PhotonState second = p;
    second.DirX = -p.DirX;
    second.DirY = -p.DirY;
    second.DirZ = -p.DirZ;
    return second;
}
