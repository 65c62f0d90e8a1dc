// The realistic model against published values. Each statistical check runs a fixed seed and
// states its tolerance: the published value's own spread where one is known, widened by the
// run's statistics in standard deviations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Materials.h"
#include "engine/RealisticHistory.h"
#include "engine/RealisticResponse.h"
#include "engine/RealisticSources.h"
#include "engine/RealisticSteps.h"
#include "engine/Szigmas.h"

namespace {

// Records each count's deposit beside the spectrum.
class DepositAnalyzer final : public AnalyzerState {
public:
    std::vector<double> Deposits;
    DepositAnalyzer() {
        ChannelOffset = 120.0;
        ChannelGain = 1200.0;
        ResolutionCoefficient = 20.0;
        Physics = PhysicsModel::Realistic;
    }
    void MarkChannel(int32_t) override { Deposits.push_back(DepositedEnergy); }
    void ReportSourceTooClose() override {}

    long FullEnergy(double e) const {
        long n = 0;
        for (double d : Deposits) {
            n += std::fabs(d - e) < 1e-9 ? 1 : 0;
        }
        return n;
    }
    // Counts of channels whose energy lies in [lo, hi) MeV.
    double Counts(double lo, double hi) const {
        double n = 0;
        for (int c = static_cast<int>(120 + 1200 * lo); c < static_cast<int>(120 + 1200 * hi); ++c) {
            n += Spectrum[static_cast<std::size_t>(c)];
        }
        return n;
    }
};

// `decays` of one source, the can's face `canFaceCm` from the sources (IEEE Std 325 measures to
// the detector's face), in the scene with the given surroundings.
void RunDecays(DepositAnalyzer& a, SourceIndex source, double canFaceCm, double radius, double halfLength,
               long decays, uint64_t seed, const Surroundings& with = {}) {
    StartEngineWith({source}, seed);
    const double front = canFaceCm + (with.Can ? CanWallCm + CanGapCm : 0.0);
    a.Geometry = DetectorGeometry{0.0, 0.0, front + halfLength, halfLength, radius};
    const RealisticScene scene = BuildRealisticScene(a.Geometry, DetectorType::Scintillator, with);
    for (long i = 0; i < decays; ++i) {
        TrackRealisticDecay(a, ProcessRandom, scene);
    }
}

// ---- Resolution ------------------------------------------------------------------------------

struct WidthCase {
    const char* Name;
    DetectorType Type;
    double EnergyMeV;
    double PublishedFwhmMeV;
    double Tolerance; // relative
};

class PublishedWidth : public ::testing::TestWithParam<WidthCase> {};

// NaI: 7.0 % at 662 keV and 5.2 % at 1332 keV (the comparison of a measured 3"x3" NaI in the
// model's notes); within 3 %, the spread of such detectors' data sheets. HPGe: 1.21, 1.91 and
// 2.67 keV, within 2 %. The widths are also measured from 200 000 smeared deposits: the sample
// standard deviation of N values has a relative uncertainty of 1 / sqrt(2N) = 0.16 %; 4 of those.
TEST_P(PublishedWidth, LawAndSmearedDepositsGiveThePublishedFwhm) {
    const WidthCase& c = GetParam();
    const double law = RealisticFwhm(c.Type, c.EnergyMeV);
    EXPECT_NEAR(law / c.PublishedFwhmMeV, 1.0, c.Tolerance) << law * 1e3 << " keV";

    SeedRandom(21);
    SpectrumCounters spectrum{};
    const int n = 200000;
    double sum = 0.0;
    double sumSquares = 0.0;
    for (int i = 0; i < n; ++i) {
        // A gain of 1e5 channels per MeV is finer than any width here (10 eV).
        const int32_t channel =
            RealisticDetectorResponse(spectrum, c.EnergyMeV, c.Type, 0.0, 1.0e5, ProcessRandom);
        const double e = channel / 1.0e5;
        sum += e;
        sumSquares += e * e;
    }
    const double mean = sum / n;
    const double sigma = std::sqrt(sumSquares / n - mean * mean);
    EXPECT_NEAR(sigma * 2.3548200450309493 / law, 1.0, 4.0 / std::sqrt(2.0 * n) + 1e-5 / law);
}

INSTANTIATE_TEST_SUITE_P(
    Detectors, PublishedWidth,
    ::testing::Values(WidthCase{"NaI662", DetectorType::Scintillator, 0.661657, 0.070 * 0.661657, 0.03},
                      WidthCase{"NaI1332", DetectorType::Scintillator, 1.332492, 0.052 * 1.332492, 0.03},
                      WidthCase{"HPGe662", DetectorType::Semiconductor, 0.661657, 0.00121, 0.02},
                      WidthCase{"HPGe1332", DetectorType::Semiconductor, 1.332492, 0.00191, 0.02},
                      WidthCase{"HPGe2614", DetectorType::Semiconductor, 2.614511, 0.00267, 0.02}),
    [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.Name); });

TEST(RealisticResolution, TheLowAndHighEnergyLawsJoinWithoutAStep) {
    const double eps = 1e-9;
    EXPECT_NEAR(RealisticFwhm(DetectorType::Scintillator, ScintillatorJoinMeV - eps),
                RealisticFwhm(DetectorType::Scintillator, ScintillatorJoinMeV), 2e-7);
    // The germanium laws meet to 0.3 eV, a four-thousandth of the width there.
    EXPECT_NEAR(RealisticFwhm(DetectorType::Semiconductor, SemiconductorJoinMeV - eps),
                RealisticFwhm(DetectorType::Semiconductor, SemiconductorJoinMeV), 5e-7);
    // Typical low-energy widths of 3"x3" NaI: 12 % at 122 keV and 16 % at 59.5 keV, within 2 %.
    EXPECT_NEAR(RealisticFwhm(DetectorType::Scintillator, 0.122) / 0.122, 0.12, 0.12 * 0.02);
    EXPECT_NEAR(RealisticFwhm(DetectorType::Scintillator, 0.0595) / 0.0595, 0.16, 0.16 * 0.02);
    // Wider as the energy grows, narrower relative to it.
    double last = 0.0;
    for (double e = 0.01; e < 3.3; e += 0.01) {
        const double w = RealisticFwhm(DetectorType::Scintillator, e);
        EXPECT_GT(w, last) << e;
        last = w;
    }
}

// ---- Materials ------------------------------------------------------------------------------

// Sodium iodide mixed from XCOM's sodium and iodine matches the specified model's NaI table,
// itself from XCOM, at its tabulated energies from 30 keV to 3 MeV: within 1 %, the rounding of
// the tables to three or four figures.
TEST(RealisticMaterials, SodiumIodideFromItsElementsIsXcomsNaI) {
    for (const CrossSectionRow& row : CrossSectionTable) {
        if (row.Energy < 0.03 || row.Energy > 3.0 || row.Energy == 0.03317) {
            continue;
        }
        const InteractionCoefficients k = MaterialCoefficientsLogLog(Material::SodiumIodide, row.Energy);
        EXPECT_NEAR(k.Incoherent / row.Incoherent, 1.0, 0.01) << row.Energy;
        EXPECT_NEAR(k.Photoelectric / row.Photoelectric, 1.0, 0.01) << row.Energy;
        if (row.PairNuclear > 0.0) {
            EXPECT_NEAR(k.Pair / (row.PairNuclear + row.PairElectron), 1.0, 0.01) << row.Energy;
        }
    }
}

// At a tabulated energy the coefficients are XCOM's barns converted to cm^2/g; between them the
// fine table follows the log-log interpolation to within 1e-4 (the data have four figures) at 20 000 seeded
// energies of each material from 1 keV to 4 MeV.
TEST(RealisticMaterials, GridEnergiesGiveXcomsValuesAndTheFineTableFollowsLogLog) {
    // Lead at 0.6 MeV: XCOM's 21.55 + 18.60 barns per atom, times N_A / A.
    const InteractionCoefficients lead = MaterialCoefficientsLogLog(Material::Lead, 0.6);
    EXPECT_NEAR(lead.Total, (21.55 + 18.60) * 0.60221367 / 207.199997, 1e-9);
    // Aluminium at 1 MeV: 2.746 + 0.001184 barns.
    EXPECT_NEAR(MaterialCoefficientsLogLog(Material::Aluminium, 1.0).Total,
                (2.746 + 0.001184) * 0.60221367 / 26.981541, 1e-9);
    for (int m = 1; m < MaterialCount; ++m) {
        const auto material = static_cast<Material>(m);
        SeedRandom(5);
        for (int i = 0; i < 20000; ++i) {
            const double e = 0.001 * std::pow(4000.0, UniformRandom());
            const InteractionCoefficients fast = MaterialCoefficients(material, e);
            const InteractionCoefficients exact = MaterialCoefficientsLogLog(material, e);
            EXPECT_NEAR(fast.Total / exact.Total, 1.0, 1e-4) << m << " at " << e;
            EXPECT_NEAR(fast.Photoelectric / exact.Photoelectric, 1.0, 1e-4) << m << " at " << e;
        }
    }
}

TEST(RealisticMaterials, KFluorescenceOfIodineAndLead) {
    const KFluorescence& iodine = KFluorescenceOf(Material::SodiumIodide);
    EXPECT_NEAR(iodine.EdgeMeV, 0.0331694, 1e-9);
    // (1 - 1 / 6.04) x 0.884 x (iodine's 99.8 % of NaI's photoabsorption above the edge).
    EXPECT_NEAR(iodine.ChancePerAbsorption, 0.736, 0.003);
    const KFluorescence& lead = KFluorescenceOf(Material::Lead);
    EXPECT_NEAR(lead.EdgeMeV, 0.0880045, 1e-9);
    EXPECT_NEAR(lead.ChancePerAbsorption, (1.0 - 532.4 / 2519.0) * 0.963, 1e-6);
    EXPECT_EQ(lead.Lines, 4);
    EXPECT_DOUBLE_EQ(lead.LineMeV[0], 0.0728042);
    EXPECT_DOUBLE_EQ(lead.LineMeV[3], 0.0873);
    EXPECT_EQ(KFluorescenceOf(Material::Silica).EdgeMeV, 0.0);
}

// ---- Sources --------------------------------------------------------------------------------

// The mixture keeps its specified lines and intensities and gives one photon or none.
TEST(RealisticSources, TheUnknownMixtureGivesItsSpecifiedLinesOnlyOnePerDecay) {
    StartEngineWith({UnknownSource}, 8);
    std::vector<long> counts(LinesPerSource + 1, 0);
    const long n = 200000;
    for (long i = 0; i < n; ++i) {
        const DecayPhotons decay = DrawRealisticDecay(ProcessRandom);
        ASSERT_LE(decay.Count, 1);
        EXPECT_FALSE(decay.Correlated);
        int slot = LinesPerSource;
        for (int k = 0; k < LinesPerSource && decay.Count == 1; ++k) {
            slot = decay.Photon[0].Energy == Sources[UnknownSource].LineEnergy[k] ? k : slot;
        }
        ASSERT_TRUE(decay.Count == 0 || slot < LinesPerSource) << decay.Photon[0].Energy;
        ++counts[static_cast<std::size_t>(slot)];
    }
    double none = 1.0;
    for (int k = 0; k < LinesPerSource; ++k) {
        const double p = Sources[UnknownSource].LineIntensity[k];
        none -= p;
        // Binomial: within 4 sigma.
        EXPECT_NEAR(counts[static_cast<std::size_t>(k)] / double(n), p,
                    4.0 * std::sqrt(p * (1 - p) / n) + 1e-12);
    }
    EXPECT_NEAR(counts[LinesPerSource] / double(n), none, 4.0 * std::sqrt(none * (1 - none) / n));
}

// W(theta) = 1 + cos^2/8 + cos^4/24 has <cos^2> = (1/3 + 1/40 + 1/168) / (1 + 1/24 + 1/120) =
// 0.346939, against 1/3 for no correlation; the sample mean of N values of cos^2 has a standard
// deviation of about 0.30 / sqrt(N): within 4 of them.
TEST(RealisticSources, Co60sPhotonsFollowTheCascadesAngularCorrelation) {
    StartEngineWith({Co60Source}, 9);
    const int n = 400000;
    double sum = 0.0;
    int both = 0;
    for (int i = 0; i < n; ++i) {
        const DecayPhotons decay = DrawRealisticDecay(ProcessRandom);
        if (decay.Count == 2) {
            ASSERT_TRUE(decay.Correlated);
            const PhotonState& a = decay.Photon[0];
            const PhotonState& b = decay.Photon[1];
            EXPECT_NEAR(a.DirX * a.DirX + a.DirY * a.DirY + a.DirZ * a.DirZ, 1.0, 1e-12);
            const double mu = a.DirX * b.DirX + a.DirY * b.DirY + a.DirZ * b.DirZ;
            sum += mu * mu;
            ++both;
        }
    }
    EXPECT_NEAR(sum / both, 0.346939, 4.0 * 0.30 / std::sqrt(both));
    // Both photons in 0.9985 x 0.99983 of the decays.
    const double p = 0.9985 * 0.99983;
    EXPECT_NEAR(both / double(n), p, 4.0 * std::sqrt(p * (1 - p) / n));
}

// The realistic history turns photons without trigonometry (engine/RealisticSteps.h). The new
// direction makes the angle arccos(mu) with the old one and stays a unit vector, to rounding, for
// any old direction, the axis's own included; its azimuth about the old direction is uniform: in
// 16 sectors of 40 000 turns each count lies within 4.5 sigma of 2500 (binomial), and the
// chi-square of the 16 within its 0.999 quantile for 15 degrees of freedom, 37.7.
TEST(RealisticSteps, TurningKeepsTheAngleAndSpreadsTheAzimuthEvenly) {
    SeedRandom(12);
    for (const double dz : {1.0, -1.0, 0.6, 0.0}) {
        std::vector<int> sectors(16, 0);
        const int n = 40000;
        for (int i = 0; i < n; ++i) {
            PhotonState p;
            p.DirZ = dz;
            p.DirX = std::sqrt(1.0 - dz * dz);
            const double mu = 2.0 * UniformRandom() - 1.0;
            realistic_steps::TurnDirection(p, mu, ProcessRandom);
            ASSERT_NEAR(p.DirX * p.DirX + p.DirY * p.DirY + p.DirZ * p.DirZ, 1.0, 1e-12);
            ASSERT_NEAR(p.DirX * std::sqrt(1.0 - dz * dz) + p.DirZ * dz, mu, 1e-12);
            // The azimuth about the old direction, measured from the plane it makes with y.
            const double along = std::sqrt(1.0 - dz * dz);
            const double u = p.DirX * dz - p.DirZ * along; // component along e1 = (dz, 0, -along)
            const double phi = std::atan2(p.DirY, u) + std::numbers::pi;
            ++sectors[static_cast<std::size_t>(
                std::min(15, static_cast<int>(phi / (2.0 * std::numbers::pi) * 16.0)))];
        }
        double chiSquare = 0.0;
        for (int count : sectors) {
            const double expected = n / 16.0;
            EXPECT_NEAR(count, expected, 4.5 * std::sqrt(expected * 15.0 / 16.0)) << dz;
            chiSquare += (count - expected) * (count - expected) / expected;
        }
        EXPECT_LT(chiSquare, 37.7) << dz;
    }
}

// The realistic history's Klein-Nishina sampling (two draws per attempt) against the specified
// model's (Kahn's, three), at energies from 20 keV to 2.5 MeV: the scattering cosines of 200 000
// draws of each fall into 20 bins alike, a two-sample chi-square within its 0.999 quantile for 19
// degrees of freedom, 43.8; and the mean energy ratio 1 / eta agrees within 4 sigma.
TEST(RealisticSteps, KleinNishinaSamplingMatchesKahnsThreeDrawMethod) {
    for (const double e : {0.02, 0.2, 0.662, 1.332, 2.5}) {
        const double m = 0.511 / e;
        const int n = 200000;
        std::vector<double> twoDraws(20, 0.0);
        std::vector<double> threeDraws(20, 0.0);
        double sumTwo = 0.0;
        double sumThree = 0.0;
        double sumSquares = 0.0;
        auto bin = [](double mu) {
            return static_cast<std::size_t>(std::min(19, static_cast<int>((mu + 1.0) * 10.0)));
        };
        SeedRandom(13);
        for (int i = 0; i < n; ++i) {
            const realistic_steps::EnergyRatio r =
                realistic_steps::KleinNishinaEnergyRatio(e / 0.511, m, ProcessRandom);
            ASSERT_GE(r.Eta, 1.0);
            ASSERT_LE(r.Eta, 1.0 + 2.0 / m + 1e-12);
            ASSERT_NEAR(r.Eta * r.Inverse, 1.0, 1e-15);
            twoDraws[bin(ScatteringCosine(r.Eta, m))] += 1.0;
            sumTwo += r.Inverse;
            sumSquares += r.Inverse * r.Inverse;
        }
        SeedRandom(14);
        for (int i = 0; i < n; ++i) {
            const double eta = KleinNishinaEnergyRatio(m, ProcessRandom);
            threeDraws[bin(ScatteringCosine(eta, m))] += 1.0;
            sumThree += 1.0 / eta;
        }
        double chiSquare = 0.0;
        for (std::size_t b = 0; b < 20; ++b) {
            const double both = twoDraws[b] + threeDraws[b];
            chiSquare +=
                both > 0.0 ? (twoDraws[b] - threeDraws[b]) * (twoDraws[b] - threeDraws[b]) / both : 0.0;
        }
        EXPECT_LT(chiSquare, 43.8) << e;
        const double mean = sumTwo / n;
        const double sigma = std::sqrt((sumSquares / n - mean * mean) * 2.0 / n);
        EXPECT_NEAR(mean, sumThree / n, 4.0 * sigma) << e;
    }
}

// ---- Spectra against published values ---------------------------------------------------------

// A 3"x3" crystal, its can's face 25 cm from Cs-137, 10 million decays (enough for the
// backscatter peak's position to within a few keV).
class Cs137At25cm : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        analyzer = new DepositAnalyzer;
        RunDecays(*analyzer, Cs137Source, 25.0, 3.81, 3.81, 10000000, 31);
    }
    static void TearDownTestSuite() { delete analyzer; }
    static DepositAnalyzer* analyzer;
};
DepositAnalyzer* Cs137At25cm::analyzer = nullptr;

// Peak-to-total: full-energy counts over all counts above 20 keV. Published (measured 3"x3" at
// 25 cm): 0.36; within 25 %. Peak-to-Compton: the photopeak's height (the mean of the channels
// within 0.2 sigma of 661.7 keV) over the mean of 358 to 382 keV; published 6.8, within 25 %.
TEST_F(Cs137At25cm, PeakToTotalAndPeakToComptonAreWithin25PercentOfMeasuredOnes) {
    const DepositAnalyzer& a = *analyzer;
    const double peak = a.FullEnergy(0.661657);
    const double total = a.Counts(0.020, 3.0);
    const double peakToTotal = peak / total;
    const double sigma = RealisticFwhm(DetectorType::Scintillator, 0.661657) / 2.3548;
    const double height = a.Counts(0.661657 - 0.2 * sigma, 0.661657 + 0.2 * sigma) / (0.4 * sigma * 1200.0);
    const double plateau = a.Counts(0.358, 0.382) / (0.024 * 1200.0);
    const double peakToCompton = height / plateau;
    std::printf("peak-to-total %.3f, peak-to-Compton %.2f, valley/plateau %.3f\n", peakToTotal, peakToCompton,
                a.Counts(0.540, 0.580) / (0.040 * 1200.0) / plateau);
    EXPECT_NEAR(peakToTotal, 0.36, 0.36 * 0.25);
    EXPECT_NEAR(peakToCompton, 6.8, 6.8 * 0.25);
}

// The backscatter peak: photons turned by 150 to 180 degrees outside the crystal arrive with
// E / (1 + 2E / 511 keV) = 184 keV to 200 keV. Its position: the 24 keV window (about the width
// there) with the most counts from 130 to 300 keV, then the vertex of the parabola through that
// window's counts and those of the windows 12 keV either side, which averages the noise of the
// bump's flat top (over twelve seeds of ten million decays the vertex lay within 190 to 193 keV,
// the fullest window's centre within 188 to 195). Published 184 keV, within 10 keV. The peak
// stands out of the Compton plateau under it: the fullest window holds more counts than the one
// 40 keV lower by over 4 sigma of the two.
TEST_F(Cs137At25cm, TheBackscatterPeakLiesAt184keV) {
    const DepositAnalyzer& a = *analyzer;
    auto window = [&a](double centreKeV) {
        return a.Counts((centreKeV - 12.0) * 1e-3, (centreKeV + 12.0) * 1e-3);
    };
    double most = 0.0;
    double fullest = 0.0;
    for (int keV = 142; keV <= 288; ++keV) {
        const double n = window(keV);
        if (n > most) {
            most = n;
            fullest = keV;
        }
    }
    const double left = window(fullest - 12.0);
    const double right = window(fullest + 12.0);
    const double vertex = fullest + 6.0 * (left - right) / (left - 2.0 * most + right);
    const double below = window(fullest - 40.0);
    std::printf(
        "backscatter peak at %.1f keV (fullest window at %.0f keV), %.0f counts against %.0f 40 keV lower\n",
        vertex, fullest, most, below);
    EXPECT_NEAR(vertex, 184.0, 10.0);
    EXPECT_GT(most - below, 4.0 * std::sqrt(most + below));
}

// Ba K X-rays: their full-absorption counts over the 661.7 keV peak's. Published 0.17; within
// 15 %, the spread of the X-ray intensities (LNHB/DDEP) and of real sources' windows, plus
// 4 sigma of the counts (about 2.2 %).
TEST_F(Cs137At25cm, BariumKXraysAreAboutASixthOfThePhotopeak) {
    const DepositAnalyzer& a = *analyzer;
    double xrays = 0;
    for (int line = 1; line < static_cast<int>(Cs137Emissions.size()); ++line) {
        xrays += a.FullEnergy(Cs137Emissions[static_cast<std::size_t>(line)].EnergyMeV);
    }
    const double peak = a.FullEnergy(0.661657);
    const double ratio = xrays / peak;
    std::printf("Ba K X-rays / 661.7 keV peak %.3f\n", ratio);
    EXPECT_NEAR(ratio, 0.17, 0.17 * 0.15 + 4.0 * ratio * std::sqrt(1.0 / xrays + 1.0 / peak));
}

// A 3"x3" crystal, its can's face 25 cm from Co-60, 2.5 million decays.
TEST(RealisticSpectra, Co60At25cmHasThePublishedAreaRatioAndEfficiency) {
    DepositAnalyzer a;
    const long decays = 2500000;
    RunDecays(a, Co60Source, 25.0, 3.81, 3.81, decays, 60);
    const double p1173 = a.FullEnergy(1.173228);
    const double p1332 = a.FullEnergy(1.332492);
    const double ratio = p1173 / p1332;
    const double efficiency = p1332 / (decays * Co60Second.Intensity);
    std::printf("Co-60 1173/1332 %.3f, 1332 keV full-energy efficiency %.4g\n", ratio, efficiency);
    // Published 1.00 to 1.06 (measured 3"x3"), widened by 4 sigma of the counts (about 2.7 %).
    const double sigma = ratio * std::sqrt(1.0 / p1173 + 1.0 / p1332);
    EXPECT_GE(ratio, 1.00 - 4.0 * sigma);
    EXPECT_LE(ratio, 1.06 + 4.0 * sigma);
    // IEEE Std 325: 1.2e-3 for a 3"x3" NaI(Tl) at 25 cm; within 15 %: the model leaves out the
    // escape of electrons and bremsstrahlung, which cost a real crystal a few per cent of its
    // peak, and real 3"x3" detectors spread by some per cent about the reference.
    EXPECT_NEAR(efficiency, 1.2e-3, 1.2e-3 * 0.15);
}

// Co-60's sum peak: both photons absorbed in one decay. 2"x2" crystal: the sum-to-1332 ratio
// falls with distance as the second photon's chance to reach the crystal falls. Published
// 0.39 % at 7 cm; within 30 % (4 sigma of about 110 counts is 38 %, the test allows their
// larger).
TEST(RealisticSpectra, Co60sSumPeakFadesWithDistance) {
    double last = 1.0;
    for (const double distance : {1.5, 3.0, 7.0}) {
        DepositAnalyzer a;
        const long decays = distance < 5.0 ? 400000 : 3000000;
        RunDecays(a, Co60Source, distance, 2.54, 2.54, decays, 70 + static_cast<uint64_t>(distance));
        const double sum = a.FullEnergy(1.173228 + 1.332492);
        const double single = a.FullEnergy(1.332492);
        const double ratio = sum / single;
        std::printf("Co-60 2\"x2\" at %.1f cm: sum / 1332 %.4f (%g sum counts)\n", distance, ratio, sum);
        EXPECT_LT(ratio, last - 4.0 * ratio / std::sqrt(sum)) << distance;
        last = ratio;
        if (distance == 7.0) {
            EXPECT_NEAR(ratio, 0.0039, 0.0039 * 0.30 + 4.0 * ratio / std::sqrt(sum));
        }
    }
}

// Summing takes counts out of Co-60's single peaks close to the crystal: a decay whose other
// photon leaves anything in the crystal counts elsewhere, so each peak loses about the other
// photon's total efficiency. Kafala (J. Radioanal. Nucl. Chem. 191 (1995) 105) measured -17 % on
// the 1173 keV peak and -18 % on the 1332 keV peak with the source 1 cm from a NaI(Tl) detector,
// taken here as the common 3"x3" (a 2"x2" at 1 cm loses about 10 % in this model, as its
// smaller total efficiency says). The loss is 1 - (the cascade's peak) / (intensity x the peak of
// as many photons of that energy alone, followed through the same scene). Within 2 points of the
// published values (the source's mount and the detector's face are not known to the millimetre,
// and each millimetre moves the loss by about half a point), plus 4 sigma of the counts (2 points).
TEST(RealisticSpectra, Co60sSinglePeaksLoseWhatKafalaMeasuredAt1cm) {
    const long decays = 1000000;
    DepositAnalyzer cascade;
    RunDecays(cascade, Co60Source, 1.0, 3.81, 3.81, decays, 91);
    const RealisticScene scene = BuildRealisticScene(cascade.Geometry, DetectorType::Scintillator);
    struct Line {
        RealisticLine Emission;
        double PublishedLoss;
    };
    for (const Line& line : {Line{Co60First, 0.17}, Line{Co60Second, 0.18}}) {
        DepositAnalyzer alone;
        alone.Geometry = cascade.Geometry;
        SeedRandom(92);
        for (long i = 0; i < decays; ++i) {
            DecayPhotons one;
            one.Count = 1;
            one.Photon[0].Energy = line.Emission.EnergyMeV;
            EmitIsotropically(one.Photon[0], ProcessRandom);
            TrackRealisticPhotons(alone, ProcessRandom, scene, one);
        }
        const double inCascade = cascade.FullEnergy(line.Emission.EnergyMeV);
        const double single = alone.FullEnergy(line.Emission.EnergyMeV);
        const double kept = inCascade / (line.Emission.Intensity * single);
        const double loss = 1.0 - kept;
        const double sigma = kept * std::sqrt(1.0 / inCascade + 1.0 / single);
        std::printf("Co-60 %.0f keV, 3\"x3\" at 1 cm: summing loss %.1f %% +- %.1f %%\n",
                    line.Emission.EnergyMeV * 1e3, loss * 100.0, sigma * 100.0);
        EXPECT_NEAR(loss, line.PublishedLoss, 0.02 + 4.0 * sigma);
    }
}

// The shield near the detector adds lead's K X-rays (72.8 to 87.3 keV): the spectrum with the
// shield holds more counts from 65 to 95 keV than the one without, by over 5 sigma of the two
// counts, and more there than at 95 to 125 keV, where no X-ray falls.
TEST(RealisticSpectra, TheShieldNearAddsLeadKXrays) {
    DepositAnalyzer with;
    DepositAnalyzer without;
    Surroundings noShield;
    noShield.Shield = false;
    RunDecays(with, Co60Source, 1.2, 3.0, 3.0, 600000, 82);
    RunDecays(without, Co60Source, 1.2, 3.0, 3.0, 600000, 82, noShield);
    const double bump = with.Counts(0.065, 0.095) - without.Counts(0.065, 0.095);
    const double beside = with.Counts(0.095, 0.125) - without.Counts(0.095, 0.125);
    const double sigma = std::sqrt(with.Counts(0.065, 0.095) + without.Counts(0.065, 0.095));
    std::printf("lead X-ray excess %.0f +- %.0f counts, beside it %.0f\n", bump, sigma, beside);
    EXPECT_GT(bump, 5.0 * sigma);
    EXPECT_GT(bump, beside + 4.0 * sigma);
}

// ---- The history ----------------------------------------------------------------------------

TEST(RealisticHistory, SameSeedSameSpectrumAndTheSourceInsideTheCanIsRefused) {
    DepositAnalyzer a;
    DepositAnalyzer b;
    RunDecays(a, Cs137Source, 1.5, 3.0, 3.0, 20000, 4);
    RunDecays(b, Cs137Source, 1.5, 3.0, 3.0, 20000, 4);
    EXPECT_EQ(a.Spectrum, b.Spectrum);
    EXPECT_GT(a.Deposits.size(), 1000u);

    RecordingAnalyzer inside;
    inside.Physics = PhysicsModel::Realistic;
    StartEngineWith({Cs137Source}, 4);
    inside.PlaceDetector(0.1); // the crystal's face 1 mm away: the source lies in the can's gap
    EXPECT_EQ(TrackRealisticDecay(inside), HistoryEnd::SourceTooClose);
    EXPECT_EQ(inside.TooCloseReports, 1);
    EngineStartup(); // nothing in place: nothing drawn
    RecomputeTotalActivity();
    RecordingAnalyzer idle;
    EXPECT_EQ(TrackRealisticDecay(idle), HistoryEnd::NoActivity);
}

} // namespace
