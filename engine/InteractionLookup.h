#pragma once
// The interval search and the interpolation of the working table as inline functions, so that
// the photon history's flight step runs them without a call. InterpolateCoefficients in
// engine/Data.h is the same code.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/Data.h"
#include "engine/Szigmas.h"

namespace interaction_lookup {

// A double's bit pattern without its sign grows with its value, so the top 16 bits (exponent
// and 4 mantissa bits) cut every octave of energy into 16 buckets in order. For each bucket
// between the second row's energy and the last row's, IntervalStart holds the interval of the
// bucket's lowest energy; the interval of any energy in the bucket is that one or a later one,
// reached by the same upward comparison the plain search makes. At most a few rows share a
// bucket, so a search takes a table read and one or two comparisons.
inline constexpr int KeyShift = 48;
inline constexpr uint64_t KeyOf(double energyMeV) {
    return std::bit_cast<uint64_t>(energyMeV) >> KeyShift;
}
inline constexpr uint64_t FirstKey = KeyOf(CrossSectionTable[1].Energy);
inline constexpr uint64_t LastKey = KeyOf(CrossSectionTable[CrossSectionRows - 1].Energy);
inline constexpr std::size_t Buckets = LastKey - FirstKey + 1;

extern std::array<uint8_t, Buckets> IntervalStart; // filled by BuildWorkingTable

inline int Find(double energyMeV) {
    constexpr int last = WorkingRows - 1;
    if (energyMeV <= WorkingTable[1].Energy) {
        return 0; // the first interval, extrapolated below the first row (energy 0 included)
    }
    if (!(energyMeV <= WorkingTable[last].Energy)) {
        return last; // above the last row, or NaN: no row reaches the energy
    }
    int i = IntervalStart[KeyOf(energyMeV) - FirstKey];
    while (WorkingTable[i + 1].Energy < energyMeV) {
        ++i;
    }
    return i;
}

inline InteractionCoefficients Interpolate(double energyMeV) {
    const int i = Find(energyMeV);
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

} // namespace interaction_lookup
