// The origin of a count, from the line energy, the pair flag and the deposit of its history.
#include "engine/CountOrigin.h"

#include <cmath>
#include <limits>

#include "engine/PhotonSteps.h"

namespace {

bool Equals(double deposit, double expected, double tolerance) {
    return std::fabs(deposit - expected) <= tolerance;
}

} // namespace

CountOrigin ClassifyDeposit(double lineEnergyMeV, bool pairProduced, double depositedMeV) {
    const double ulp = std::nextafter(lineEnergyMeV, std::numeric_limits<double>::infinity()) - lineEnergyMeV;
    const double tolerance = OriginToleranceUlp * ulp;
    if (Equals(depositedMeV, lineEnergyMeV, tolerance)) {
        return CountOrigin::FullEnergy;
    }
    if (pairProduced) {
        if (Equals(depositedMeV, lineEnergyMeV - ElectronRestEnergy, tolerance)) {
            return CountOrigin::SingleEscape;
        }
        if (Equals(depositedMeV, lineEnergyMeV - PairThreshold, tolerance)) {
            return CountOrigin::DoubleEscape;
        }
    }
    return CountOrigin::Partial;
}
