// Compile-time checks of the sodium iodide table's shape; the table itself is data in Szigmas.h.
#include "engine/Szigmas.h"

namespace {

constexpr bool EnergiesNeverFall() {
    for (std::size_t r = 1; r < CrossSectionTable.size(); ++r) {
        if (CrossSectionTable[r].Energy < CrossSectionTable[r - 1].Energy) {
            return false;
        }
    }
    return true;
}

} // namespace

static_assert(CrossSectionTable.front().Energy == 0.001, "the table starts at 1 keV");
static_assert(CrossSectionTable.back().Energy == 100000.0, "the table ends at 100 GeV");
static_assert(EnergiesNeverFall(), "energies ascend; only edge energies repeat");
