// The geometric and physical steps of a photon history, with exact scripted draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

#include "EngineTestSupport.h"
#include "engine/PhotonSteps.h"

namespace {

// The crystal of the analyzer's defaults, front face 1.5 cm from the sources.
constexpr DetectorGeometry Crystal{0.0, 0.0, 4.5, 3.0, 3.0};

PhotonState At(double x, double y, double z) {
    PhotonState p;
    p.Energy = 1.0;
    p.X = x;
    p.Y = y;
    p.Z = z;
    return p;
}

PhotonState Flying(double dirX, double dirY, double dirZ) {
    PhotonState p;
    p.Energy = 1.0;
    p.DirX = dirX;
    p.DirY = dirY;
    p.DirZ = dirZ;
    return p;
}

double Length(const PhotonState& p) {
    return std::sqrt(p.DirX * p.DirX + p.DirY * p.DirY + p.DirZ * p.DirZ);
}

double Cosine(const PhotonState& a, const PhotonState& b) {
    return a.DirX * b.DirX + a.DirY * b.DirY + a.DirZ * b.DirZ;
}

struct InsideCase {
    const char* Name;
    double X, Y, Z;
    bool Inside;
};

class InsideDetectorTest : public ::testing::TestWithParam<InsideCase> {};

TEST_P(InsideDetectorTest, CountsBothLimitsAsInside) {
    const InsideCase& c = GetParam();
    EXPECT_EQ(InsideDetector(At(c.X, c.Y, c.Z), Crystal), c.Inside);
}

INSTANTIATE_TEST_SUITE_P(
    Points, InsideDetectorTest,
    ::testing::Values(InsideCase{"Centre", 0.0, 0.0, 4.5, true}, InsideCase{"FrontFace", 0.0, 0.0, 1.5, true},
                      InsideCase{"BackFace", 0.0, 0.0, 7.5, true},
                      InsideCase{"BeforeFrontFace", 0.0, 0.0, 1.5 - 1e-12, false},
                      InsideCase{"BehindBackFace", 0.0, 0.0, std::nextafter(7.5, 9.0), false},
                      InsideCase{"OnTheRimX", 3.0, 0.0, 4.5, true},
                      InsideCase{"OnTheRimY", 0.0, -3.0, 1.5, true},
                      InsideCase{"JustOutsideTheRim", std::nextafter(3.0, 4.0), 0.0, 4.5, false},
                      InsideCase{"Corner", 2.5, 2.0, 4.5, false}, InsideCase{"Source", 0.0, 0.0, 0.0, false}),
    [](const ::testing::TestParamInfo<InsideCase>& info) { return std::string(info.param.Name); });

TEST(DistanceToDetector, IsZeroAndLeavesThePhotonWhenItFliesAcrossZ) {
    PhotonState p = Flying(1.0, 0.0, 0.0);
    EXPECT_EQ(DistanceToDetector(Crystal, p), 0.0);
    EXPECT_EQ(p.X, 0.0);
    EXPECT_EQ(p.Z, 0.0);
}

// With the polar cosine 0.5 every step is exact but the sine sqrt(0.75): the front face
// (z = 1.5) is reached after t = 3 cm at the radial distance sqrt(0.75) * 3.
TEST(DistanceToDetector, EntersExactlyOnTheRimAndMissesJustBeyond) {
    const double s = std::sqrt(0.75);
    DetectorGeometry rim = Crystal;
    rim.Radius = s * 3.0;
    PhotonState p = Flying(s, 0.0, 0.5);
    EXPECT_EQ(DistanceToDetector(rim, p), 3.0);
    EXPECT_EQ(p.Z, 1.5);

    rim.Radius = std::nextafter(s * 3.0, 0.0);
    PhotonState q = Flying(s, 0.0, 0.5);
    EXPECT_EQ(DistanceToDetector(rim, q), 0.0);
    EXPECT_EQ(q.Z, 1.5); // moved to the face's plane all the same
}

TEST(DistanceToDetector, TakesTheNearerEndFaceFromBehind) {
    PhotonState p = At(0.0, 0.0, 10.0);
    p.DirZ = -1.0;
    EXPECT_EQ(DistanceToDetector(Crystal, p), 2.5); // back face at 7.5
    EXPECT_EQ(p.Z, 7.5);
}

TEST(DistanceToDetector, MissesThroughTheCurvedSide) {
    // Meets the front face's plane outside the radius, although the path crosses the side later.
    const double s = std::sqrt(0.75);
    PhotonState p = Flying(s, 0.0, 0.5);
    EXPECT_EQ(DistanceToDetector(DetectorGeometry{0.0, 0.0, 4.5, 3.0, 2.0}, p), 0.0);
}

// Geometries the bench and the dialog produce (the bench sets CentreZ from the slider as
// distance + half-length): every aimed photon whose path meets the front face's plane within the
// radius enters, whatever the rounding of its z-coordinate on that plane. The distance from the
// axis is worked out independently from the polar cosine.
struct FaceGeometry {
    const char* Name;
    double DistanceCm;
    double HalfLengthCm;
};

class EntryThroughTheFrontFace : public ::testing::TestWithParam<FaceGeometry> {};

TEST_P(EntryThroughTheFrontFace, DependsOnlyOnTheDistanceFromTheAxis) {
    const FaceGeometry& c = GetParam();
    for (const double centreZ :
         {c.DistanceCm + c.HalfLengthCm, (c.DistanceCm - 1.5) + c.HalfLengthCm + 1.5}) {
        const DetectorGeometry g{0.0, 0.0, centreZ, c.HalfLengthCm, 3.0};
        SeedRandom(8);
        int entered = 0;
        for (int n = 0; n < 20000; ++n) {
            PhotonState p;
            AimAtDetector(g, p);
            const double axisDistance = std::sqrt(1.0 - p.DirZ * p.DirZ) * (c.DistanceCm / p.DirZ);
            const bool expected = p.DirZ > 0.0 && axisDistance < 3.0 * (1.0 - 1e-12);
            if (!expected && p.DirZ > 0.0 && axisDistance <= 3.0 * (1.0 + 1e-12)) {
                continue; // on the rim within rounding: either answer is sound
            }
            const bool enters = DistanceToDetector(g, p) > 0.0;
            ASSERT_EQ(enters, expected) << "cosine " << p.DirZ << ", centre " << centreZ;
            entered += enters ? 1 : 0;
        }
        EXPECT_GT(entered, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(BenchGeometries, EntryThroughTheFrontFace,
                         ::testing::Values(FaceGeometry{"Near2cmHalfLength1_7", 2.0, 1.7},
                                           FaceGeometry{"At3_7cmDefaultCrystal", 3.7, 3.0},
                                           FaceGeometry{"At5cmHalfLength1_7", 5.0, 1.7},
                                           FaceGeometry{"At1_5cmHalfLength1_7", 1.5, 1.7},
                                           FaceGeometry{"At33_3cmHalfLength1_7", 33.3, 1.7},
                                           FaceGeometry{"At26cmDefault", 26.0, 3.0}),
                         [](const ::testing::TestParamInfo<FaceGeometry>& info) {
                             return std::string(info.param.Name);
                         });

TEST(DistanceToDetector, PhotonFlyingAwayFromTheCrystalNeverEnters) {
    PhotonState p = At(0.0, 0.0, -1.0);
    p.DirZ = -1.0;
    EXPECT_EQ(DistanceToDetector(Crystal, p), 0.0);
}

struct AimCase {
    const char* Name;
    double PhotonZ;
    double U1;
    double ExpectedDirZ;
};

class AimAtDetectorTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(AimAtDetectorTest, DrawsThePolarCosineTowardsTheCentreThenTheAzimuth) {
    const AimCase& c = GetParam();
    PhotonState p = At(0.0, 0.0, c.PhotonZ);
    ScriptedRandom script{c.U1, 0.25};
    AimAtDetector(Crystal, p);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(p.DirZ, c.ExpectedDirZ);
    // Azimuth pi/2: all of the sideways part along y.
    EXPECT_NEAR(p.DirX, 0.0, 1e-15);
    EXPECT_NEAR(p.DirY, std::sqrt(1.0 - c.U1 * c.U1), 1e-15);
    EXPECT_NEAR(Length(p), 1.0, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Aims, AimAtDetectorTest,
                         ::testing::Values(AimCase{"CentreAhead", 0.0, 0.6, 0.6},
                                           AimCase{"CentreBehind", 9.0, 0.6, -0.6},
                                           AimCase{"LevelWithTheCentreStaysPositive", 4.5, 0.6, 0.6},
                                           AimCase{"ZeroCosine", 0.0, 0.0, 0.0}),
                         [](const ::testing::TestParamInfo<AimCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST(IsotropicDirection, TakesXAsThePolarAxis) {
    PhotonState p;
    ScriptedRandom script{0.75, 0.25};
    IsotropicDirection(p);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(p.DirX, 0.5);
    EXPECT_NEAR(p.DirY, 0.0, 1e-15);
    EXPECT_EQ(p.DirZ, std::sqrt(0.75));

    ScriptedRandom pole{0.0, 0.9};
    IsotropicDirection(p);
    EXPECT_EQ(p.DirX, -1.0);
    EXPECT_EQ(Length(p), 1.0);
}

struct RotationCase {
    const char* Name;
    double A, B, C; // direction before (unit)
    double Mu;
    double U;
};

class RotateDirectionTest : public ::testing::TestWithParam<RotationCase> {};

TEST_P(RotateDirectionTest, TurnsByTheScatteringAngleAndStaysAUnitVector) {
    const RotationCase& c = GetParam();
    const PhotonState before = Flying(c.A, c.B, c.C);
    PhotonState after = before;
    ScriptedRandom script{c.U};
    RotateDirection(after, c.Mu);
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_TRUE(std::isfinite(after.DirX) && std::isfinite(after.DirY) && std::isfinite(after.DirZ));
    EXPECT_NEAR(Length(after), 1.0, 1e-14);
    EXPECT_NEAR(Cosine(before, after), c.Mu, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, RotateDirectionTest,
    ::testing::Values(RotationCase{"Oblique", 0.48, 0.6, 0.64, 0.3, 0.1},
                      RotationCase{"AlongX", 1.0, 0.0, 0.0, -0.5, 0.7},
                      RotationCase{"Backwards", 0.0, 0.6, -0.8, -1.0, 0.4},
                      RotationCase{"Forwards", 0.6, 0.0, 0.8, 1.0, 0.4},
                      // Parallel to z: the x-y part is 0 and the general rule would divide by it.
                      RotationCase{"AlongZRightAngle", 0.0, 0.0, 1.0, 0.0, 0.25},
                      RotationCase{"AlongZOblique", 0.0, 0.0, 1.0, 0.5, 0.6},
                      RotationCase{"AgainstZ", 0.0, 0.0, -1.0, 0.3, 0.0},
                      RotationCase{"AlongZBackwards", 0.0, 0.0, 1.0, -1.0, 0.9},
                      RotationCase{"AlongZUnchanged", 0.0, 0.0, -1.0, 1.0, 0.5},
                      // Tiny x-y part whose square underflows to 0.
                      RotationCase{"NearlyAlongZ", 1e-170, 0.0, 1.0, 0.2, 0.35}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.Name); });

TEST(RotateDirection, AlongZSpreadsTheAzimuthOverTheWholeCircle) {
    // Two azimuths half a turn apart give opposite sideways parts.
    PhotonState first = Flying(0.0, 0.0, 1.0);
    PhotonState second = first;
    ScriptedRandom script{0.1, 0.6};
    RotateDirection(first, 0.0);
    RotateDirection(second, 0.0);
    EXPECT_NEAR(first.DirX, -second.DirX, 1e-15);
    EXPECT_NEAR(first.DirY, -second.DirY, 1e-15);
}

// The azimuth turns the way the written rule turns it, not merely by the right angle: a mirrored
// azimuth (sin phi of the other sign) keeps the angle to the old direction but sends the photon
// elsewhere. Expected directions worked out from the rule by hand (phi = 2 pi u).
struct AzimuthCase {
    const char* Name;
    double A, B, C; // direction before (unit)
    double Mu;
    double U;
    double X, Y, Z; // direction after
};

void PrintTo(const AzimuthCase& c, std::ostream* os) {
    *os << c.Name;
}

class RotateDirectionAzimuth : public ::testing::TestWithParam<AzimuthCase> {};

TEST_P(RotateDirectionAzimuth, TurnsTowardsTheScriptedAzimuth) {
    const AzimuthCase& c = GetParam();
    PhotonState p = Flying(c.A, c.B, c.C);
    ScriptedRandom script{c.U};
    RotateDirection(p, c.Mu);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_NEAR(p.DirX, c.X, 1e-12);
    EXPECT_NEAR(p.DirY, c.Y, 1e-12);
    EXPECT_NEAR(p.DirZ, c.Z, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Azimuths, RotateDirectionAzimuth,
    ::testing::Values(
        // In the x-z plane, a right angle: phi = 0 turns it to -y, phi = pi/2 down across the
        // axis to (0.8, 0, -0.6), phi = 3 pi/2 the other way to (-0.8, 0, 0.6).
        AzimuthCase{"QuarterTurnZero", 0.6, 0.0, 0.8, 0.0, 0.0, 0.0, -1.0, 0.0},
        AzimuthCase{"QuarterTurnPiOverTwo", 0.6, 0.0, 0.8, 0.0, 0.25, 0.8, 0.0, -0.6},
        AzimuthCase{"QuarterTurnThreePiOverTwo", 0.6, 0.0, 0.8, 0.0, 0.75, -0.8, 0.0, 0.6},
        // Oblique, mu = 0.5, phi = pi/4.
        AzimuthCase{"Oblique", 0.48, 0.6, 0.64, 0.5, 0.125, 0.9630119926138256, 0.22349079443239941,
                    -0.15053161424074366},
        // Along the z axis the rule's limit for a direction leaning towards +x: phi = pi/2 turns
        // (0, 0, 1) to +x, and (0, 0, -1) by mu = 0.6 to (-0.8, 0, -0.6).
        AzimuthCase{"AlongZ", 0.0, 0.0, 1.0, 0.0, 0.25, 1.0, 0.0, 0.0},
        AzimuthCase{"AgainstZ", 0.0, 0.0, -1.0, 0.6, 0.25, -0.8, 0.0, -0.6}),
    [](const ::testing::TestParamInfo<AzimuthCase>& info) { return std::string(info.param.Name); });

// The free path is exponential with the linear attenuation coefficient total x 3.66 cm^-1
// (the crystal's density in g/cm^3): u = 1 - 1/e gives one mean free path, u = 1/2 the median.
struct FreeFlightCase {
    const char* Name;
    double TotalCm2PerGram;
    double U;
    double PathCm;
};

void PrintTo(const FreeFlightCase& c, std::ostream* os) {
    *os << c.Name;
}

class FreeFlight : public ::testing::TestWithParam<FreeFlightCase> {};

TEST_P(FreeFlight, IsTheExponentialPathInSodiumIodide) {
    const FreeFlightCase& c = GetParam();
    EXPECT_NEAR(FreeFlightLength(c.TotalCm2PerGram, c.U), c.PathCm, 1e-12 * (1.0 + c.PathCm));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FreeFlight,
    ::testing::Values(FreeFlightCase{"NoDistanceForUZero", 0.1, 0.0, 0.0},
                      FreeFlightCase{"OneMeanFreePath", 0.1, 1.0 - std::exp(-1.0), 2.73224043715847},
                      FreeFlightCase{"MedianPath", 0.1, 0.5, 1.8938447556282658},
                      FreeFlightCase{"ThreeMeanFreePathsAtHalfTheCoefficient", 0.05, 1.0 - std::exp(-3.0),
                                     16.39344262295082},
                      // The Cs-137 line's total, 0.0748739 cm^2/g: mean free path 3.649 cm.
                      FreeFlightCase{"Cs137Line", 0.0748739, 0.9, 8.402415395854401}),
    [](const ::testing::TestParamInfo<FreeFlightCase>& info) { return std::string(info.param.Name); });

TEST(PairProduction, LeavesTheKineticEnergyAndSendsTwoAnnihilationPhotonsApart) {
    PhotonState p = At(0.5, -0.25, 3.0);
    p.Energy = 2.754;
    double deposited = 0.1;
    ScriptedRandom script{0.75, 0.25};
    const PhotonState second = PairProduction(p, deposited);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(deposited, (0.1 + 2.754) - 1.022);
    EXPECT_EQ(p.Energy, 0.511);
    EXPECT_EQ(second.Energy, 0.511);
    EXPECT_EQ(p.DirX, 0.5); // the isotropic draw above
    EXPECT_EQ(second.DirX, -p.DirX);
    EXPECT_EQ(second.DirY, -p.DirY);
    EXPECT_EQ(second.DirZ, -p.DirZ);
    EXPECT_EQ(second.X, 0.5);
    EXPECT_EQ(second.Y, -0.25);
    EXPECT_EQ(second.Z, 3.0);
}

TEST(ComptonScatter, FirstBranchAtTheElectronRestEnergyScattersByARightAngle) {
    // E = 0.511 MeV: m = 1. r1 = 0.1 takes the first branch, r2 = 0.5 gives eta = 2, accepted
    // since 4 (1/2 - 1/4) = 1 >= r3. The photon keeps half its energy and turns by 90 degrees.
    PhotonState p = Flying(0.0, 0.6, 0.8);
    p.Energy = 0.511;
    const PhotonState before = p;
    double deposited = 0.2;
    ScriptedRandom script{0.1, 0.5, 0.999, 0.3};
    ComptonScatter(p, deposited);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(p.Energy, 0.511 / 2.0);
    EXPECT_EQ(deposited, (0.2 + 0.511) - 0.511 / 2.0);
    EXPECT_NEAR(Cosine(before, p), 0.0, 1e-15);
}

TEST(ComptonScatter, RepeatsRejectedAttemptsWithThreeNewDrawsEach) {
    // E = 0.662 MeV. First attempt: r1 = 0.9 takes the second branch and r3 = 0.99 rejects it.
    // Second attempt: r2 = 0 gives eta = 1, accepted for r3 = 0: no energy change, no turn.
    PhotonState p = Flying(0.48, 0.6, 0.64);
    p.Energy = 0.662;
    double deposited = 0.0;
    ScriptedRandom script{0.9, 0.5, 0.99, 0.0, 0.0, 0.0, 0.3};
    ComptonScatter(p, deposited);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_EQ(p.Energy, 0.662);
    EXPECT_EQ(deposited, 0.0);
    EXPECT_NEAR(p.DirX, 0.48, 1e-15);
    EXPECT_NEAR(p.DirY, 0.6, 1e-15);
    EXPECT_NEAR(p.DirZ, 0.64, 1e-15);
}

// At 1.0001 keV with r2 the largest double below 1, the backscattering cosine 1 - (eta - 1) m
// comes out 2.3e-14 below -1 by rounding; unguarded, the sine sqrt(1 - mu^2) would be NaN and
// so would the photon's direction. The cosine is held at -1: a clean backscatter.
TEST(ComptonScatter, BackscatterRoundedBelowMinusOneStaysFinite) {
    PhotonState p = Flying(0.0, 0.6, 0.8);
    p.Energy = 0.0010001;
    const PhotonState before = p;
    double deposited = 0.0;
    ScriptedRandom script{0.0, std::nextafter(1.0, 0.0), 0.0, 0.3};
    ComptonScatter(p, deposited);
    EXPECT_EQ(script.Remaining(), 0u);
    ASSERT_TRUE(std::isfinite(p.DirX) && std::isfinite(p.DirY) && std::isfinite(p.DirZ));
    EXPECT_NEAR(Cosine(before, p), -1.0, 1e-12);
    EXPECT_GT(p.Energy, 0.0);
    EXPECT_LT(p.Energy, 0.0010001);
}

// Over many seeded scatterings at energies from 1 keV to the highest line: the photon never
// gains energy, the deposit is what it lost, the cosine stays in [-1, 1] and is the angle
// actually turned.
TEST(ComptonScatter, NeverGainsEnergyAndKeepsTheCosineInRange) {
    SeedRandom(99);
    for (double energy : {0.001, 0.01, 0.0332, 0.1, 0.511, 0.662, 1.33, 2.754}) {
        const double m = ElectronRestEnergy / energy;
        for (int n = 0; n < 20000; ++n) {
            const double eta = KleinNishinaEnergyRatio(m);
            ASSERT_GE(eta, 1.0) << energy;
            ASSERT_LE(eta, 2.0 / m + 1.0) << energy; // backscattering is the largest loss
            const double mu = ScatteringCosine(eta, m);
            ASSERT_GE(mu, -1.0) << energy;
            ASSERT_LE(mu, 1.0) << energy;

            PhotonState p = Flying(0.0, 0.6, 0.8);
            p.Energy = energy;
            const PhotonState before = p;
            double deposited = 0.0;
            ComptonScatter(p, deposited);
            ASSERT_LE(p.Energy, energy);
            ASSERT_GT(p.Energy, 0.0);
            ASSERT_GE(deposited, 0.0);
            ASSERT_NEAR(deposited + p.Energy, energy, 1e-15);
            ASSERT_NEAR(Length(p), 1.0, 1e-14);
            // The turned angle belongs to the energy kept (the Compton formula).
            const double keptMu = 1.0 - (energy / p.Energy - 1.0) * m;
            ASSERT_NEAR(Cosine(before, p), std::clamp(keptMu, -1.0, 1.0), 1e-9) << energy;
        }
    }
}

// The mean of the kept energy fraction e = 1/eta under the Klein-Nishina cross-section,
// d(sigma)/de ~ 1/e + e - sin^2(theta) with cos(theta) = 1 - (1/e - 1) m, integrated by
// Simpson's rule over e from 1/(1 + 2/m) to 1. An independent reference for the sampler.
double KleinNishinaMeanKeptFraction(double m) {
    const double low = 1.0 / (1.0 + 2.0 / m);
    const int intervals = 20000;
    const double h = (1.0 - low) / intervals;
    double weightSum = 0.0;
    double fractionSum = 0.0;
    for (int i = 0; i <= intervals; ++i) {
        const double e = low + h * i;
        const double cosTheta = 1.0 - (1.0 / e - 1.0) * m;
        const double weight = 1.0 / e + e - (1.0 - cosTheta * cosTheta);
        const double simpson = (i == 0 || i == intervals) ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0);
        weightSum += simpson * weight;
        fractionSum += simpson * weight * e;
    }
    return fractionSum / weightSum;
}

// The kept energy fraction follows the Klein-Nishina distribution. Its standard deviation is
// below 0.25 at these energies, so the mean of 200000 draws has one below 0.0006; the bound of
// 0.003 is 5 of them.
TEST(ComptonScatter, KeepsTheKleinNishinaMeanEnergyFraction) {
    SeedRandom(5);
    for (double energy : {0.1, 0.662, 2.754}) {
        const double m = ElectronRestEnergy / energy;
        double sum = 0.0;
        const int n = 200000;
        for (int i = 0; i < n; ++i) {
            sum += 1.0 / KleinNishinaEnergyRatio(m);
        }
        EXPECT_NEAR(sum / n, KleinNishinaMeanKeptFraction(m), 0.003) << energy << " MeV";
    }
}

} // namespace
