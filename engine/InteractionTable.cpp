// The working table the transport reads and the buckets of its interval search.
#include "engine/InteractionData.h"

std::array<WorkingRow, WorkingRows> WorkingTable{};

namespace interaction_lookup {
std::array<uint8_t, Buckets> IntervalStart{};
} // namespace interaction_lookup

void BuildWorkingTable() {
    static_assert(CrossSectionRows == WorkingRows);
    for (int r = 0; r < WorkingRows; ++r) {
        const CrossSectionRow& source = CrossSectionTable[r];
        WorkingTable[r] = WorkingRow{source.Energy, source.Incoherent, source.Photoelectric,
                                     source.PairNuclear + source.PairElectron};
    }
    // The interval of each bucket's lowest energy, found by the plain search.
    for (std::size_t b = 0; b < interaction_lookup::Buckets; ++b) {
        const uint64_t bits = (interaction_lookup::FirstKey + b) << interaction_lookup::KeyShift;
        interaction_lookup::IntervalStart[b] =
            static_cast<uint8_t>(FindIntervalLinear(BitCast<double>(bits)));
    }
}

int FindIntervalLinear(double energyMeV) {
    for (int i = 0; i < WorkingRows - 1; ++i) {
        if (WorkingTable[i + 1].Energy >= energyMeV) {
            return i;
        }
    }
    return WorkingRows - 1;
}
