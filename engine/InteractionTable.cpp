// The working table the transport reads and its linear interpolation.
#include "engine/Data.h"
#include "engine/Szigmas.h"

std::array<WorkingRow, WorkingRows> WorkingTable{};

void BuildWorkingTable()
{
    static_assert(CrossSectionRows == WorkingRows);
    for (int r = 0; r < WorkingRows; ++r) {
        const CrossSectionRow& source = CrossSectionTable[r];
        WorkingTable[r] = WorkingRow{source.Energy, source.Incoherent, source.Photoelectric,
                                     source.PairNuclear + source.PairElectron};
    }
}

int FindIntervalLinear(double energyMeV)
{
    for (int i = 0; i < WorkingRows - 1; ++i) {
        if (WorkingTable[i + 1].Energy >= energyMeV) {
            return i;
        }
    }
    return WorkingRows - 1;
}

int FindInterval(double energyMeV)
{
    // A branch-free lower bound over the upper ends (rows 1..94): the first upper end that is
    // not below the energy. Energies never fall along the table, so this is the same row as the
    // upward search finds, repeated edge energies included; NaN and energies above the last row
    // find none, like the upward search.
    const WorkingRow* const upper = &WorkingTable[1];
    const WorkingRow* base = upper;
    int n = WorkingRows - 1;
    while (n > 1) {
        const int half = n / 2;
        base = (base[half].Energy < energyMeV) ? base + half : base;
        n -= half;
    }
    const int i = static_cast<int>(base - upper) + (base->Energy < energyMeV ? 1 : 0);
    // NaN compares false everywhere and would land on row 0; the upward search finds nothing.
    return energyMeV == energyMeV ? i : WorkingRows - 1;
}

InteractionCoefficients InterpolateCoefficients(double energyMeV)
{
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
        const double f = (energyMeV == lower.Energy)
                             ? 0.0
                             : (energyMeV - lower.Energy) / (upper.Energy - lower.Energy);
        result.Incoherent = lower.Incoherent + (upper.Incoherent - lower.Incoherent) * f;
        result.Photoelectric = lower.Photoelectric + (upper.Photoelectric - lower.Photoelectric) * f;
        result.Pair = lower.Pair + (upper.Pair - lower.Pair) * f;
    }
    result.Total = (result.Incoherent + result.Photoelectric) + result.Pair;
    return result;
}
