#pragma once
// The materials of the realistic model and their photon attenuation: mass attenuation
// coefficients (cm^2/g) mixed from the elements' NIST XCOM cross sections (engine/XcomElements.h)
// by mass fraction, as XCOM mixes compounds, and interpolated log-log between the tabulated
// energies, as XCOM interpolates. The transport reads them through a fine table that gives the
// log-log value to within 1e-4 relative (the data have four figures) without a logarithm
// (MaterialCoefficients); the exact interpolation (MaterialCoefficientsLogLog) is kept beside it for the
// tests that hold the two together. Energies in MeV.
#include <cstdint>

#include "engine/Types.h"

enum class Material : uint8_t {
    Vacuum,       // the gap inside the detector's can; air is left out everywhere
    SodiumIodide, // NaI(Tl): the scintillator's crystal (the thallium, 0.1 %, is left out)
    Germanium,    // the semiconductor's crystal
    Aluminium,    // the detector's can
    Lead,         // the shield
    Silica,       // SiO2: the photomultiplier's borosilicate glass, the bench's worktop of
                  // silica-filled epoxy resin and the floor's concrete, whose Z/A and effective Z
                  // are within a few per cent of it
};
inline constexpr int MaterialCount = 6;

// K-shell fluorescence after a photoelectric absorption in a material with a heavy element: the
// chance per absorption above the K edge that a K X-ray leaves the atom, and its lines.
struct KFluorescence {
    double EdgeMeV = 0.0;           // K edge of the heavy element; 0: none followed
    double ChancePerAbsorption = 0; // heavy share x (1 - 1/jump ratio) x fluorescence yield
    int Lines = 0;
    double LineMeV[4] = {};        // X-ray energies
    double LineCumulative[4] = {}; // cumulative relative intensities, the last 1
};

// Builds the materials' tables; runs once (later calls return at once), before any realistic
// history. Thread-safe.
void BuildMaterialTables();

// The coefficients of a material at an energy: incoherent, photoelectric, pair and their total,
// cm^2/g. Vacuum gives zeros. Within 1 keV to 4 MeV; outside it the ends' values are held.
InteractionCoefficients MaterialCoefficients(Material material, double energyMeV);
InteractionCoefficients MaterialCoefficientsLogLog(Material material, double energyMeV);

const KFluorescence& KFluorescenceOf(Material material);

// The mass fractions the materials are mixed from, for the tests and the documentation.
struct MaterialPart {
    int Z;
    double MassFraction;
};
int MaterialParts(Material material, const MaterialPart** parts);
