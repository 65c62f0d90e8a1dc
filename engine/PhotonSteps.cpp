// The public steps of a photon history; each is the inline step the history itself runs, drawing
// from the analyzer's generator.
#include "engine/PhotonSteps.h"

PhotonState EmitPhoton(const DetectorGeometry& geometry) {
    PhotonState photon = DrawGammaLine();
    if (photon_steps::Inside(photon, geometry)) {
        photon.Energy = -1.0; // the start point lies inside the crystal; direction stays unset
        return photon;
    }
    AimAtDetector(geometry, photon);
    return photon;
}

void AimAtDetector(const DetectorGeometry& geometry, PhotonState& photon) {
    const double c = photon_steps::AimCosine(geometry, photon, UniformRandom());
    photon_steps::SetAimedDirection(photon, c, UniformRandom());
}

void IsotropicDirection(PhotonState& photon) {
    photon_steps::Isotropic(photon, ProcessRandom);
}

bool InsideDetector(const PhotonState& photon, const DetectorGeometry& geometry) {
    return photon_steps::Inside(photon, geometry);
}

double DistanceToDetector(const DetectorGeometry& geometry, PhotonState& photon) {
    return photon_steps::Distance(geometry, photon);
}

void AdvancePhoton(PhotonState& photon, double pathCm) {
    photon_steps::Advance(photon, pathCm);
}

double FreeFlightLength(double totalCm2PerGram, double u) {
    return photon_steps::FreeFlight(totalCm2PerGram, u);
}

void ComptonScatter(PhotonState& photon, double& depositedEnergy) {
    photon_steps::Compton(photon, depositedEnergy, ProcessRandom);
}

void RotateDirection(PhotonState& photon, double mu) {
    photon_steps::Rotate(photon, mu, ProcessRandom);
}

PhotonState PairProduction(PhotonState& photon, double& depositedEnergy) {
    return photon_steps::Pair(photon, depositedEnergy, ProcessRandom);
}

double KleinNishinaEnergyRatio(double m) {
    return photon_steps::KahnEnergyRatio(m, ProcessRandom);
}

double ScatteringCosine(double eta, double m) {
    return photon_steps::CosineOf(eta, m);
}
