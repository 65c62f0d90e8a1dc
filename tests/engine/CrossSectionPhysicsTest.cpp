// The sodium iodide table checked as physics rather than row by row, so that one mistyped value
// anywhere in its 95 rows shows: every column runs smoothly between absorption edges, each total
// is the sum of its parts, the incoherent column follows the Klein-Nishina formula, and sample
// energies agree with the published sodium iodide values. Together these notice any single
// value of the table that is off by 12 % in either direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Szigmas.h"

namespace {

enum class Column { Coherent, Incoherent, Photoelectric, PairNuclear, PairElectron };

double ValueOf(const CrossSectionRow& row, Column column) {
    switch (column) {
    case Column::Coherent:
        return row.Coherent;
    case Column::Incoherent:
        return row.Incoherent;
    case Column::Photoelectric:
        return row.Photoelectric;
    case Column::PairNuclear:
        return row.PairNuclear;
    case Column::PairElectron:
        return row.PairElectron;
    }
    return 0.0;
}

std::string NameOf(Column column) {
    switch (column) {
    case Column::Coherent:
        return "Coherent";
    case Column::Incoherent:
        return "Incoherent";
    case Column::Photoelectric:
        return "Photoelectric";
    case Column::PairNuclear:
        return "PairNuclear";
    case Column::PairElectron:
        return "PairElectron";
    }
    return "";
}

// Pair production starts at its threshold: two electron rest energies in the nucleus' field,
// four in an electron's (the recoiling electron takes its share). Measured from the threshold,
// both pair columns are smooth power laws; measured from 0 they bend sharply near it.
double ThresholdMeV(Column column) {
    switch (column) {
    case Column::PairNuclear:
        return 1.022;
    case Column::PairElectron:
        return 2.044;
    default:
        return 0.0;
    }
}

// Rows between absorption edges along which a column runs smoothly. Only the photoelectric
// coefficient jumps at an edge; the other columns repeat their value there (checked below), so
// for them the repeated rows are left out and the column is one stretch. Rows where the column
// is 0 (pair production below its threshold) are left out as well.
std::vector<std::vector<int>> SmoothStretches(Column column) {
    std::vector<std::vector<int>> stretches(1);
    for (int r = 0; r < int(CrossSectionRows); ++r) {
        const bool edge = r > 0 && CrossSectionTable[r].Energy == CrossSectionTable[r - 1].Energy;
        if (edge && column != Column::Photoelectric) {
            continue;
        }
        if (edge) {
            stretches.emplace_back();
        }
        if (ValueOf(CrossSectionTable[r], column) > 0.0) {
            stretches.back().push_back(r);
        }
    }
    return stretches;
}

// ln(value) at row `at` as the parabola in ln(energy above threshold) through the three nearest
// other rows of the stretch predicts it.
double PredictedLogValue(const std::vector<int>& stretch, std::size_t at, Column column) {
    std::vector<std::size_t> others;
    for (std::size_t k = 0; k < stretch.size(); ++k) {
        if (k != at) {
            others.push_back(k);
        }
    }
    // Nearest first; of two rows as near, the lower one (what a stable sort of the ascending rows
    // gives, without the temporary buffer whose release this compiler's sanitizer reports).
    std::sort(others.begin(), others.end(), [at](std::size_t a, std::size_t b) {
        const auto da = a > at ? a - at : at - a;
        const auto db = b > at ? b - at : at - b;
        return da != db ? da < db : a < b;
    });
    others.resize(3);
    const auto x = [&](std::size_t k) {
        return std::log(CrossSectionTable[stretch[k]].Energy - ThresholdMeV(column));
    };
    const auto y = [&](std::size_t k) { return std::log(ValueOf(CrossSectionTable[stretch[k]], column)); };
    double prediction = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        double weight = 1.0;
        for (std::size_t j = 0; j < 3; ++j) {
            if (j != i) {
                weight *= (x(at) - x(others[j])) / (x(others[i]) - x(others[j]));
            }
        }
        prediction += weight * y(others[i]);
    }
    return prediction;
}

void PrintTo(Column column, std::ostream* os) {
    *os << NameOf(column);
}

class SmoothColumn : public ::testing::TestWithParam<Column> {};

// The printed values have three significant figures, and the curvature that a parabola through
// neighbours misses stays below 4.3 % in ln anywhere in the table (largest: the nuclear pair
// coefficient at 1.25 MeV). A value mistyped by 12 % moves its own prediction error by 11 % in
// ln, or that of a neighbour when it ends a stretch, well beyond the 6 % allowed.
TEST_P(SmoothColumn, IsSmoothInLogLogBetweenAbsorptionEdges) {
    const Column column = GetParam();
    int checked = 0;
    for (const std::vector<int>& stretch : SmoothStretches(column)) {
        if (stretch.size() < 4) {
            continue; // too short to predict a row from three others; the sums below cover it
        }
        for (std::size_t k = 0; k < stretch.size(); ++k) {
            const CrossSectionRow& row = CrossSectionTable[stretch[k]];
            const double error = std::log(ValueOf(row, column)) - PredictedLogValue(stretch, k, column);
            EXPECT_LT(std::fabs(error), 0.06) << NameOf(column) << " at row " << stretch[k] << " ("
                                              << row.Energy << " MeV): off by " << error << " in ln";
            ++checked;
        }
    }
    EXPECT_GT(checked, 40) << "the stretches cover most rows";
}

INSTANTIATE_TEST_SUITE_P(Columns, SmoothColumn,
                         ::testing::Values(Column::Coherent, Column::Incoherent, Column::Photoelectric,
                                           Column::PairNuclear, Column::PairElectron),
                         [](const ::testing::TestParamInfo<Column>& info) { return NameOf(info.param); });

// At a repeated edge energy only the photoelectric coefficient and the totals change. At
// 0.001072 MeV the table steps up twice through the same pair of values (rows 3 and 5 equal,
// and so are rows 4 and 6).
TEST(CrossSectionPhysics, OnlyThePhotoelectricCoefficientJumpsAtAnEdge) {
    for (std::size_t r = 1; r < CrossSectionRows; ++r) {
        const CrossSectionRow& below = CrossSectionTable[r - 1];
        const CrossSectionRow& row = CrossSectionTable[r];
        if (row.Energy != below.Energy) {
            continue;
        }
        EXPECT_EQ(row.Coherent, below.Coherent) << "row " << r;
        EXPECT_EQ(row.Incoherent, below.Incoherent) << "row " << r;
        EXPECT_EQ(row.PairNuclear, below.PairNuclear) << "row " << r;
        EXPECT_EQ(row.PairElectron, below.PairElectron) << "row " << r;
    }
    for (const auto& [a, b] : {std::pair{3, 5}, std::pair{4, 6}}) {
        EXPECT_EQ(CrossSectionTable[a].Photoelectric, CrossSectionTable[b].Photoelectric) << a << ", " << b;
        EXPECT_EQ(CrossSectionTable[a].TotalWithCoherent, CrossSectionTable[b].TotalWithCoherent) << a;
        EXPECT_EQ(CrossSectionTable[a].TotalWithoutCoherent, CrossSectionTable[b].TotalWithoutCoherent) << a;
    }
}

// Each value is rounded to three significant figures, so a sum of rounded parts may differ from
// the rounded total by a few tenths of a percent (0.38 % at most in this table); 1 % is allowed.
TEST(CrossSectionPhysics, EachTotalIsTheSumOfItsParts) {
    for (std::size_t r = 0; r < CrossSectionRows; ++r) {
        const CrossSectionRow& row = CrossSectionTable[r];
        const double parts = row.Incoherent + row.Photoelectric + row.PairNuclear + row.PairElectron;
        EXPECT_NEAR(parts, row.TotalWithoutCoherent, 0.01 * row.TotalWithoutCoherent)
            << "row " << r << " (" << row.Energy << " MeV)";
        EXPECT_NEAR(parts + row.Coherent, row.TotalWithCoherent, 0.01 * row.TotalWithCoherent)
            << "row " << r << " (" << row.Energy << " MeV)";
    }
}

// The Klein-Nishina cross-section per electron (Klein and Nishina, 1929) times the electrons per
// gram of NaI, 64 per formula unit (Na 11, I 53). Constants: classical electron radius
// 2.8179403262e-13 cm, electron rest energy 0.51099895 MeV, Avogadro's number 6.02214076e23
// (CODATA 2018); atomic weights 22.98976928 and 126.90447 (IUPAC).
double KleinNishinaCm2PerGram(double energyMeV) {
    constexpr double electronRadius = 2.8179403262e-13;
    constexpr double electronsPerGram = 6.02214076e23 * 64.0 / (22.98976928 + 126.90447);
    const double k = energyMeV / 0.51099895;
    const double a = 1.0 + k;
    const double l = std::log(1.0 + 2.0 * k);
    const double perElectron = 2.0 * std::numbers::pi * electronRadius * electronRadius *
                               (a / (k * k) * (2.0 * a / (1.0 + 2.0 * k) - l / k) + l / (2.0 * k) -
                                (1.0 + 3.0 * k) / ((1.0 + 2.0 * k) * (1.0 + 2.0 * k)));
    return perElectron * electronsPerGram;
}

// Between 0.4 and 100 MeV the electrons' binding and the radiative corrections change the
// incoherent coefficient by less than 1.7 % (most at 0.4 MeV, where binding lowers it); 2.5 % is
// allowed. Below, binding matters more; above, the radiative corrections do.
TEST(CrossSectionPhysics, IncoherentScatteringFollowsKleinNishinaAtGammaEnergies) {
    int checked = 0;
    for (std::size_t r = 0; r < CrossSectionRows; ++r) {
        const CrossSectionRow& row = CrossSectionTable[r];
        if (row.Energy < 0.4 || row.Energy > 100.0) {
            continue;
        }
        const double expected = KleinNishinaCm2PerGram(row.Energy);
        EXPECT_NEAR(row.Incoherent, expected, 0.025 * expected)
            << "row " << r << " (" << row.Energy << " MeV)";
        ++checked;
    }
    EXPECT_EQ(checked, 36);
}

// Published sodium iodide coefficients, to four significant figures: NIST XCOM, Photon Cross
// Sections Database (M. J. Berger, J. H. Hubbell, S. M. Seltzer et al., NIST Standard Reference
// Database 8), compound NaI. The table holds them rounded to three: each printed value lies
// within half a unit of its third figure (a little more for the double rounding).
struct PublishedRow {
    double EnergyMeV;
    double Incoherent;
    double Photoelectric;
    double PairNuclear;
    double TotalWithoutCoherent;
};

void PrintTo(const PublishedRow& row, std::ostream* os) {
    *os << row.EnergyMeV << " MeV";
}

bool AgreesToThreeFigures(double printed, double published) {
    const double unit = std::pow(10.0, std::floor(std::log10(published)) - 2.0);
    return std::fabs(printed - published) <= 0.55 * unit;
}

class PublishedSodiumIodide : public ::testing::TestWithParam<PublishedRow> {};

TEST_P(PublishedSodiumIodide, TableAgreesToItsThreeFigures) {
    const PublishedRow& published = GetParam();
    const auto row = std::find_if(CrossSectionTable.begin(), CrossSectionTable.end(),
                                  [&](const CrossSectionRow& r) { return r.Energy == published.EnergyMeV; });
    ASSERT_NE(row, CrossSectionTable.end());
    EXPECT_PRED2(AgreesToThreeFigures, row->Incoherent, published.Incoherent);
    EXPECT_PRED2(AgreesToThreeFigures, row->Photoelectric, published.Photoelectric);
    if (published.PairNuclear > 0.0) {
        EXPECT_PRED2(AgreesToThreeFigures, row->PairNuclear, published.PairNuclear);
    } else {
        EXPECT_EQ(row->PairNuclear, 0.0);
    }
    EXPECT_PRED2(AgreesToThreeFigures, row->TotalWithoutCoherent, published.TotalWithoutCoherent);
}

// The energies of the gamma lines of the sources lie among these.
INSTANTIATE_TEST_SUITE_P(NistXcom, PublishedSodiumIodide,
                         ::testing::Values(PublishedRow{0.1, 1.144e-01, 1.462e+00, 0.0, 1.576e+00},
                                           PublishedRow{0.3, 8.860e-02, 6.481e-02, 0.0, 1.534e-01},
                                           PublishedRow{0.4, 8.009e-02, 2.987e-02, 0.0, 1.100e-01},
                                           PublishedRow{0.6, 6.822e-02, 1.079e-02, 0.0, 7.901e-02},
                                           PublishedRow{0.8, 6.012e-02, 5.588e-03, 0.0, 6.571e-02},
                                           PublishedRow{1.0, 5.413e-02, 3.491e-03, 0.0, 5.762e-02},
                                           PublishedRow{1.25, 4.846e-02, 2.240e-03, 1.634e-04, 5.086e-02},
                                           PublishedRow{1.5, 4.407e-02, 1.604e-03, 7.594e-04, 4.644e-02},
                                           PublishedRow{2.0, 3.764e-02, 9.761e-04, 2.575e-03, 4.119e-02}));

} // namespace
