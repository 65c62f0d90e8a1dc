// The sodium iodide table as data: its shape, a few rows checked against the printed values,
// and the reduced table built from it.
#include <gtest/gtest.h>

#include <map>

#include "engine/InteractionData.h"
#include "engine/Szigmas.h"

namespace {

TEST(CrossSectionTable, HasNinetyFiveRowsInNonFallingEnergy) {
    ASSERT_EQ(CrossSectionTable.size(), 95u);
    EXPECT_EQ(CrossSectionTable.front().Energy, 0.001);
    EXPECT_EQ(CrossSectionTable.back().Energy, 100000.0);
    for (std::size_t r = 1; r < CrossSectionTable.size(); ++r) {
        EXPECT_LE(CrossSectionTable[r - 1].Energy, CrossSectionTable[r].Energy) << "row " << r;
    }
}

TEST(CrossSectionTable, RepeatsExactlyTheAbsorptionEdgeEnergies) {
    std::map<double, int> rowsPerEnergy;
    for (const CrossSectionRow& row : CrossSectionTable) {
        ++rowsPerEnergy[row.Energy];
    }
    std::map<double, int> repeated;
    for (const auto& [energy, rows] : rowsPerEnergy) {
        if (rows > 1) {
            repeated[energy] = rows;
        }
    }
    const std::map<double, int> edges{
        {0.001072, 5}, {0.004557, 2}, {0.004852, 2}, {0.005188, 2}, {0.03317, 2}};
    EXPECT_EQ(repeated, edges);
}

struct PrintedRow {
    int Row;
    CrossSectionRow Values;
};

class CrossSectionRowTest : public ::testing::TestWithParam<PrintedRow> {};

TEST_P(CrossSectionRowTest, HoldsThePrintedValues) {
    const PrintedRow& printed = GetParam();
    const CrossSectionRow& row = CrossSectionTable[printed.Row];
    EXPECT_EQ(row.Energy, printed.Values.Energy);
    EXPECT_EQ(row.Coherent, printed.Values.Coherent);
    EXPECT_EQ(row.Incoherent, printed.Values.Incoherent);
    EXPECT_EQ(row.Photoelectric, printed.Values.Photoelectric);
    EXPECT_EQ(row.PairNuclear, printed.Values.PairNuclear);
    EXPECT_EQ(row.PairElectron, printed.Values.PairElectron);
    EXPECT_EQ(row.TotalWithCoherent, printed.Values.TotalWithCoherent);
    EXPECT_EQ(row.TotalWithoutCoherent, printed.Values.TotalWithoutCoherent);
}

INSTANTIATE_TEST_SUITE_P(
    SampledRows, CrossSectionRowTest,
    ::testing::Values(PrintedRow{0, {0.001, 7.42, 0.00592, 7790, 0, 0, 7800, 7790}},
                      PrintedRow{4, {0.001072, 7.37, 0.00659, 7920, 0, 0, 7930, 7920}},
                      PrintedRow{25, {0.03317, 0.556, 0.109, 4.97, 0, 0, 5.64, 5.08}},
                      PrintedRow{26, {0.03317, 0.556, 0.109, 29.8, 0, 0, 30.4, 29.9}},
                      PrintedRow{41, {1.25, 0.000761, 0.0485, 0.00224, 0.000163, 0, 0.0516, 0.0509}},
                      PrintedRow{45, {3, 0.000133, 0.0296, 0.000518, 0.00652, 1.04e-5, 0.0368, 0.0367}},
                      PrintedRow{94, {100000, 1.2e-13, 4.59e-6, 8.82e-9, 0.0791, 0.00208, 0.0812, 0.0812}}));

TEST(WorkingTable, CopiesTheUsedColumnsAndAddsBothPairColumns) {
    BuildWorkingTable();
    for (std::size_t r = 0; r < CrossSectionTable.size(); ++r) {
        const CrossSectionRow& source = CrossSectionTable[r];
        const WorkingRow& row = WorkingTable[r];
        EXPECT_EQ(row.Energy, source.Energy) << "row " << r;
        EXPECT_EQ(row.Incoherent, source.Incoherent) << "row " << r;
        EXPECT_EQ(row.Photoelectric, source.Photoelectric) << "row " << r;
        EXPECT_EQ(row.Pair, source.PairNuclear + source.PairElectron) << "row " << r;
    }
    EXPECT_EQ(WorkingTable[40].Pair, 0.0); // 1.022 MeV: no pair production yet
    EXPECT_GT(WorkingTable[41].Pair, 0.0);
}

} // namespace
