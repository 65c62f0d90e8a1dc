#pragma once
// The reduced interaction table the transport reads, its interval search and its linear
// interpolation. The search and the interpolation are inline, so that the photon history's
// flight step runs them without a call. Coefficients in cm^2/g, energies in MeV.
#include <array>
#include <cstdint>

#include "engine/BitCast.h"
#include "engine/Szigmas.h"
#include "engine/Types.h"

// One row of the reduced table.
struct WorkingRow {
    double Energy = 0.0; // MeV
    double Incoherent = 0.0;
    double Photoelectric = 0.0;
    double Pair = 0.0; // pair production in the nuclear plus the electron field
};
inline constexpr int WorkingRows = 95;
extern std::array<WorkingRow, WorkingRows> WorkingTable; // filled by BuildWorkingTable

// Fills WorkingTable from CrossSectionTable, and the search's buckets from WorkingTable.
void BuildWorkingTable();

// The plain upward search from row 0 that defines the interval [i, i+1] used at an energy: the
// smallest i in 0..93 whose upper row reaches the energy; WorkingRows - 1 (94) when no row does,
// i.e. above the last row's energy.
int FindIntervalLinear(double energyMeV);

namespace interaction_lookup {

// A double's bit pattern without its sign grows with its value, so the top 16 bits (exponent
// and 4 mantissa bits) cut every octave of energy into 16 buckets in order. For each bucket
// between the second row's energy and the last row's, IntervalStart holds the interval of the
// bucket's lowest energy; the interval of any energy in the bucket is that one or a later one,
// reached by the same upward comparison the plain search makes. At most a few rows share a
// bucket, so a search takes a table read and one or two comparisons.
inline constexpr int KeyShift = 48;
inline constexpr uint64_t KeyOf(double energyMeV) {
    return BitCast<uint64_t>(energyMeV) >> KeyShift;
}
inline constexpr uint64_t FirstKey = KeyOf(CrossSectionTable[1].Energy);
inline constexpr uint64_t LastKey = KeyOf(CrossSectionTable[CrossSectionRows - 1].Energy);
inline constexpr std::size_t Buckets = LastKey - FirstKey + 1;

extern std::array<uint8_t, Buckets> IntervalStart; // filled by BuildWorkingTable

} // namespace interaction_lookup

// The interval FindIntervalLinear finds, by the fast search through the buckets.
inline int FindInterval(double energyMeV) {
    constexpr int last = WorkingRows - 1;
    if (energyMeV <= WorkingTable[1].Energy) {
        return 0; // the first interval, extrapolated below the first row (energy 0 included)
    }
    if (!(energyMeV <= WorkingTable[last].Energy)) {
        return last; // above the last row, or NaN: no row reaches the energy
    }
    int i = interaction_lookup::IntervalStart[interaction_lookup::KeyOf(energyMeV) -
                                              interaction_lookup::FirstKey];
    while (WorkingTable[i + 1].Energy < energyMeV) {
        ++i;
    }
    return i;
}

// The coefficients at an energy, interpolated linearly in the interval FindInterval gives.
inline InteractionCoefficients InterpolateCoefficients(double energyMeV) {
    const int i = FindInterval(energyMeV);
    InteractionCoefficients result;
    if (i == WorkingRows - 1) {
        // Above the last row (never reached by the transport): hold the last row's values.
        const WorkingRow& last = WorkingTable[WorkingRows - 1];
        result.Incoherent = last.Incoherent;
        result.Photoelectric = last.Photoelectric;
        result.Pair = last.Pair;
    } else {
        const WorkingRow& lower = WorkingTable[i];
        const WorkingRow& upper = WorkingTable[i + 1];
        // Below the first row the fraction is negative: the line through rows 0 and 1 goes on.
        const double f =
            (energyMeV == lower.Energy) ? 0.0 : (energyMeV - lower.Energy) / (upper.Energy - lower.Energy);
        result.Incoherent = lower.Incoherent + (upper.Incoherent - lower.Incoherent) * f;
        result.Photoelectric = lower.Photoelectric + (upper.Photoelectric - lower.Photoelectric) * f;
        result.Pair = lower.Pair + (upper.Pair - lower.Pair) * f;
    }
    result.Total = (result.Incoherent + result.Photoelectric) + result.Pair;
    return result;
}
