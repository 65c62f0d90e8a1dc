// The realistic model's materials: XCOM element data mixed by mass fraction, interpolated log-log.
#include "engine/Materials.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/BitCast.h"
#include "engine/XcomElements.h"

namespace {

constexpr double BarnToCm2PerGram = 0.60221367; // Avogadro's number x 1e-24 cm^2, per g/mol
constexpr double EdgeGapMeV = 1e-6;             // XCOM's two energies of an edge lie 0.1 eV apart

const XcomElement& ElementOf(int z) {
    static constexpr std::array<const XcomElement*, 7> all{&XcomO,  &XcomNa, &XcomAl, &XcomSi,
                                                           &XcomGe, &XcomI,  &XcomPb};
    for (const XcomElement* e : all) {
        if (e->Z == z) {
            return *e;
        }
    }
    return XcomO; // not reached: every material names elements of the list
}

// Mass fractions from the formulas and XCOM's atomic masses: NaI; SiO2.
constexpr MaterialPart SodiumIodideParts[] = {{11, 0.153373}, {53, 0.846627}};
constexpr MaterialPart GermaniumParts[] = {{32, 1.0}};
constexpr MaterialPart AluminiumParts[] = {{13, 1.0}};
constexpr MaterialPart LeadParts[] = {{82, 1.0}};
constexpr MaterialPart SilicaParts[] = {{14, 0.467435}, {8, 0.532565}};

struct Composition {
    const MaterialPart* Parts;
    int Count;
};

Composition CompositionOf(Material material) {
    switch (material) {
    case Material::SodiumIodide:
        return {SodiumIodideParts, 2};
    case Material::Germanium:
        return {GermaniumParts, 1};
    case Material::Aluminium:
        return {AluminiumParts, 1};
    case Material::Lead:
        return {LeadParts, 1};
    case Material::Silica:
        return {SilicaParts, 2};
    case Material::Vacuum:
        break;
    }
    return {nullptr, 0};
}

// One element's coefficient at an energy, log-log between its own rows (linear where a value is
// 0, as pair production below its threshold). An edge's lower energy gets the value below the
// edge and its upper energy the value above it, so a mixed grid keeps every jump.
std::array<double, 3> ElementBarns(const XcomElement& element, double e) {
    const auto rows = element.Rows;
    const auto above = std::upper_bound(rows.begin(), rows.end(), e, [](double energy, const XcomRow& row) {
        return energy < row.EnergyMeV;
    });
    std::size_t i = static_cast<std::size_t>(above - rows.begin());
    i = std::clamp<std::size_t>(i, 1, rows.size() - 1) - 1; // rows i and i + 1 enclose e
    const XcomRow& lo = rows[i];
    const XcomRow& hi = rows[i + 1];
    const double f = std::log(e / lo.EnergyMeV) / std::log(hi.EnergyMeV / lo.EnergyMeV);
    auto between = [&](double a, double b) {
        if (a > 0.0 && b > 0.0) {
            return std::exp(std::log(a) + f * (std::log(b) - std::log(a)));
        }
        return a + (b - a) * (e - lo.EnergyMeV) / (hi.EnergyMeV - lo.EnergyMeV);
    };
    return {between(lo.IncoherentBarn, hi.IncoherentBarn),
            between(lo.PhotoelectricBarn, hi.PhotoelectricBarn), between(lo.PairBarn, hi.PairBarn)};
}

// A material's coefficients (cm^2/g) on the union of its elements' energies.
struct GridRow {
    double Energy;
    double Value[3]; // incoherent, photoelectric, pair
};

std::vector<GridRow> MixedGrid(Material material) {
    const Composition c = CompositionOf(material);
    std::vector<double> energies;
    for (int p = 0; p < c.Count; ++p) {
        for (const XcomRow& row : ElementOf(c.Parts[p].Z).Rows) {
            energies.push_back(row.EnergyMeV);
        }
    }
    std::sort(energies.begin(), energies.end());
    energies.erase(std::unique(energies.begin(), energies.end()), energies.end());
    std::vector<GridRow> grid;
    for (double e : energies) {
        GridRow row{e, {0.0, 0.0, 0.0}};
        for (int p = 0; p < c.Count; ++p) {
            const XcomElement& element = ElementOf(c.Parts[p].Z);
            const std::array<double, 3> barns = ElementBarns(element, e);
            for (int k = 0; k < 3; ++k) {
                row.Value[k] += c.Parts[p].MassFraction * barns[static_cast<std::size_t>(k)] *
                                BarnToCm2PerGram / element.AtomicMass;
            }
        }
        grid.push_back(row);
    }
    return grid;
}

InteractionCoefficients WithTotal(double incoherent, double photoelectric, double pair) {
    InteractionCoefficients k;
    k.Incoherent = incoherent;
    k.Photoelectric = photoelectric;
    k.Pair = pair;
    k.Total = (incoherent + photoelectric) + pair;
    return k;
}

InteractionCoefficients GridLogLog(const std::vector<GridRow>& grid, double e) {
    const auto above = std::upper_bound(
        grid.begin(), grid.end(), e, [](double energy, const GridRow& row) { return energy < row.Energy; });
    std::size_t i = static_cast<std::size_t>(above - grid.begin());
    i = std::clamp<std::size_t>(i, 1, grid.size() - 1) - 1;
    const GridRow& lo = grid[i];
    const GridRow& hi = grid[i + 1];
    const double f = std::log(e / lo.Energy) / std::log(hi.Energy / lo.Energy);
    double v[3];
    for (int k = 0; k < 3; ++k) {
        const double a = lo.Value[k];
        const double b = hi.Value[k];
        v[k] = (a > 0.0 && b > 0.0) ? std::exp(std::log(a) + f * (std::log(b) - std::log(a)))
                                    : a + (b - a) * (e - lo.Energy) / (hi.Energy - lo.Energy);
    }
    return WithTotal(v[0], v[1], v[2]);
}

// The fine table: the top 20 bits of an energy's double (sign, exponent and 8 mantissa bits) cut
// every octave into 256 cells. Within a cell the log-log curve is taken as the straight line
// through its values at the cell's ends; a cell with a tabulated energy inside it (a kink of the
// log-log curve, or an edge) is evaluated exactly instead.
constexpr int CellShift = 44;
constexpr double LowestMeV = 0.001;
constexpr double HighestMeV = 4.0;
uint64_t CellKey(double e) {
    return BitCast<uint64_t>(e) >> CellShift;
}
const uint64_t FirstCellKey = CellKey(LowestMeV);
const uint64_t LastCellKey = CellKey(HighestMeV);

struct Cell {
    double Start = 0.0;
    double Value[3] = {};
    double Slope[3] = {};
    bool Exact = false;
};

struct MaterialTable {
    std::vector<GridRow> Grid;
    std::vector<Cell> Cells;
};

std::array<MaterialTable, MaterialCount> Tables;
std::array<KFluorescence, MaterialCount> Fluorescence;
std::once_flag TablesBuilt;

double CellStart(uint64_t key) {
    return BitCast<double>(key << CellShift);
}

MaterialTable BuildTable(Material material) {
    MaterialTable table;
    table.Grid = MixedGrid(material);
    for (uint64_t key = FirstCellKey; key <= LastCellKey; ++key) {
        Cell cell;
        cell.Start = CellStart(key);
        const double end = CellStart(key + 1);
        const InteractionCoefficients a = GridLogLog(table.Grid, cell.Start);
        const InteractionCoefficients b = GridLogLog(table.Grid, end);
        const double width = end - cell.Start;
        cell.Value[0] = a.Incoherent;
        cell.Value[1] = a.Photoelectric;
        cell.Value[2] = a.Pair;
        cell.Slope[0] = (b.Incoherent - a.Incoherent) / width;
        cell.Slope[1] = (b.Photoelectric - a.Photoelectric) / width;
        cell.Slope[2] = (b.Pair - a.Pair) / width;
        for (const GridRow& row : table.Grid) {
            cell.Exact = cell.Exact || (row.Energy > cell.Start && row.Energy < end);
        }
        table.Cells.push_back(cell);
    }
    return table;
}

// Fluorescence yields: M. O. Krause, J. Phys. Chem. Ref. Data 8 (1979) 307. X-ray energies: the
// X-ray Data Booklet (LBNL, 2009), Table 1-2; Kbeta2 of lead and iodine from the same source's
// neighbours. Relative line intensities (Kalpha1 = 100): approximate values of the same
// booklet's Table 1-3, Kbeta1 including Kbeta3.
KFluorescence FluorescenceOf(Material material, const MaterialTable& table) {
    KFluorescence k;
    int heavy = 0;
    double yield = 0.0;
    std::array<double, 4> lines{};
    std::array<double, 4> intensities{};
    switch (material) {
    case Material::SodiumIodide:
        heavy = 53;
        yield = 0.884;
        lines = {0.0283172, 0.028612, 0.0322947, 0.03304};
        intensities = {54.0, 100.0, 27.0, 6.0};
        k.Lines = 4;
        break;
    case Material::Lead:
        heavy = 82;
        yield = 0.963;
        lines = {0.0728042, 0.0749694, 0.084936, 0.0873};
        intensities = {59.0, 100.0, 33.0, 9.0};
        k.Lines = 4;
        break;
    case Material::Germanium:
        heavy = 32;
        yield = 0.535;
        lines = {0.0098553, 0.0098864, 0.0109821, 0.0};
        intensities = {51.0, 100.0, 15.0, 0.0};
        k.Lines = 3;
        break;
    default:
        return k; // light elements: K X-rays of 2 keV and less, absorbed where they start
    }
    const XcomElement& element = ElementOf(heavy);
    const Composition c = CompositionOf(material);
    double fraction = 0.0;
    for (int p = 0; p < c.Count; ++p) {
        fraction = c.Parts[p].Z == heavy ? c.Parts[p].MassFraction : fraction;
    }
    for (std::size_t r = 0; r + 1 < element.Rows.size(); ++r) {
        const XcomRow& below = element.Rows[r];
        const XcomRow& above = element.Rows[r + 1];
        // The K edge is the highest edge: the last pair of rows 0.1 eV apart.
        if (above.EnergyMeV - below.EnergyMeV < EdgeGapMeV) {
            k.EdgeMeV = above.EnergyMeV;
            const double jump = above.PhotoelectricBarn / below.PhotoelectricBarn;
            const double heavyShare = fraction * above.PhotoelectricBarn * BarnToCm2PerGram /
                                      element.AtomicMass /
                                      GridLogLog(table.Grid, above.EnergyMeV * (1.0 + 1e-9)).Photoelectric;
            k.ChancePerAbsorption = std::min(1.0, heavyShare) * (1.0 - 1.0 / jump) * yield;
        }
    }
    double sum = 0.0;
    for (int i = 0; i < k.Lines; ++i) {
        sum += intensities[static_cast<std::size_t>(i)];
    }
    double running = 0.0;
    for (int i = 0; i < k.Lines; ++i) {
        running += intensities[static_cast<std::size_t>(i)];
        k.LineMeV[i] = lines[static_cast<std::size_t>(i)];
        k.LineCumulative[i] = running / sum;
    }
    k.LineCumulative[k.Lines - 1] = 1.0;
    return k;
}

} // namespace

void BuildMaterialTables() {
    std::call_once(TablesBuilt, [] {
        for (int m = 1; m < MaterialCount; ++m) {
            const auto material = static_cast<Material>(m);
            Tables[static_cast<std::size_t>(m)] = BuildTable(material);
            Fluorescence[static_cast<std::size_t>(m)] =
                FluorescenceOf(material, Tables[static_cast<std::size_t>(m)]);
        }
    });
}

InteractionCoefficients MaterialCoefficientsLogLog(Material material, double energyMeV) {
    if (material == Material::Vacuum) {
        return {};
    }
    BuildMaterialTables();
    const double e = std::clamp(energyMeV, LowestMeV, HighestMeV);
    return GridLogLog(Tables[static_cast<std::size_t>(material)].Grid, e);
}

InteractionCoefficients MaterialCoefficients(Material material, double energyMeV) {
    if (material == Material::Vacuum) {
        return {};
    }
    const MaterialTable& table = Tables[static_cast<std::size_t>(material)];
    const uint64_t key = CellKey(energyMeV);
    if (key < FirstCellKey || key > LastCellKey || table.Cells.empty()) {
        return MaterialCoefficientsLogLog(material, energyMeV);
    }
    const Cell& cell = table.Cells[key - FirstCellKey];
    if (cell.Exact) {
        return GridLogLog(table.Grid, energyMeV);
    }
    const double d = energyMeV - cell.Start;
    return WithTotal(cell.Value[0] + d * cell.Slope[0], cell.Value[1] + d * cell.Slope[1],
                     cell.Value[2] + d * cell.Slope[2]);
}

const KFluorescence& KFluorescenceOf(Material material) {
    BuildMaterialTables();
    return Fluorescence[static_cast<std::size_t>(material)];
}

int MaterialParts(Material material, const MaterialPart** parts) {
    const Composition c = CompositionOf(material);
    *parts = c.Parts;
    return c.Count;
}
