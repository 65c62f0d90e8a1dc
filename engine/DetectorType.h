#pragma once
// The two detector types and the resolution coefficient each gives the detector response. The
// type enters the simulation only through that coefficient; the crystal's data are the same.
enum class DetectorType { Scintillator, Semiconductor };

constexpr double ResolutionCoefficientOf(DetectorType type) {
    return type == DetectorType::Scintillator ? 20.0 : 2.0;
}

// The type a coefficient belongs to. The analyzer keeps only the coefficient, and the detector
// dialog sets the semiconductor's 2, or 1 while it is open, so every coefficient below the
// scintillator's is the semiconductor's.
constexpr DetectorType DetectorTypeOf(double resolutionCoefficient) {
    return resolutionCoefficient < ResolutionCoefficientOf(DetectorType::Scintillator)
               ? DetectorType::Semiconductor
               : DetectorType::Scintillator;
}
