#pragma once
// Plain value records shared by the engine and the analyzer window. Lengths in cm, energies in MeV.
#include <array>
#include <cstdint>

// The photon being followed.
struct PhotonState {
    double Energy = 0.0;              // MeV; 0 once absorbed; -1.0 only as the emission's error result
    double X = 0.0, Y = 0.0, Z = 0.0; // position, cm
    double DirX = 0.0, DirY = 0.0, DirZ = 0.0; // unit direction of flight
};

// The crystal: a right circular cylinder whose axis is parallel to z through (CentreX, CentreY);
// it reaches from CentreZ - HalfLength (the face towards the sources) to CentreZ + HalfLength.
struct DetectorGeometry {
    double CentreX = 0.0;    // cm
    double CentreY = 0.0;    // cm
    double CentreZ = 0.0;    // cm
    double HalfLength = 0.0; // cm
    double Radius = 0.0;     // cm
};

// Mass attenuation coefficients of sodium iodide at one energy, cm^2/g.
struct InteractionCoefficients {
    double Incoherent = 0.0;
    double Photoelectric = 0.0;
    double Pair = 0.0;
    double Total = 0.0;
};

// The analyzer's channel counters 0 to 4096; the engine counts into 0 to 4094.
inline constexpr int SpectrumChannels = 4097;
using SpectrumCounters = std::array<int32_t, SpectrumChannels>;
