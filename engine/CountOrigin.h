#pragma once
// Where a count of the spectrum comes from, told by the history's own bookkeeping: the energy of
// the line the photon began with, whether it made a pair, and the energy it left in the crystal.
// Nothing is drawn; only a simulator can say this, a real detector cannot.

enum class CountOrigin {
    FullEnergy,   // the whole line energy stayed in the crystal
    SingleEscape, // a pair event from which one annihilation photon left unscattered
    DoubleEscape, // a pair event from which both annihilation photons left unscattered
    Partial,      // everything else: Compton continuum, partly absorbed annihilation photons
};
inline constexpr int CountOrigins = 4;

// The deposit is a running sum of the history's interactions, (d + E) - E' for each scattering
// and d + E for each absorption, so a deposit that equals the target in exact arithmetic may
// differ from it by rounding. In 3e7 histories of all lines in a 4 cm crystal 1.5 cm from the
// sources it differed by at most 1 unit in the last place of the line energy (ulp(2.754 MeV) is
// 4.4e-16 MeV); a tolerance of 4 units leaves room for longer chains of scatterings. The nearest
// deposit of another kind seen there lay 7.7e-6 MeV from its target, ten orders of magnitude away.
inline constexpr double OriginToleranceUlp = 4.0;

// lineEnergyMeV > 0; depositedMeV as the history left it in AnalyzerState::DepositedEnergy.
CountOrigin ClassifyDeposit(double lineEnergyMeV, bool pairProduced, double depositedMeV);
