// The realistic model's shortcuts give the answers of the plain search, bit for bit: the solids'
// bounds (SolidAt, NextSurface), the free path that ends well inside a convex solid, and seeded
// spectra that every exact shortcut keeps, count for count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

#include "EngineTestSupport.h"
#include "engine/PhotonSteps.h"
#include "engine/RealisticHistory.h"
#include "engine/RealisticScene.h"

namespace {

struct SceneCase {
    const char* Name;
    DetectorGeometry Geometry;
    DetectorType Type;
    Surroundings With;
};

Surroundings Without(bool can, bool photomultiplier, bool shield, bool bench, bool wall, bool floor) {
    Surroundings s;
    s.Can = can;
    s.Photomultiplier = photomultiplier;
    s.Shield = shield;
    s.Bench = bench;
    s.Wall = wall;
    s.Floor = floor;
    return s;
}

const SceneCase SceneCases[] = {
    {"Default26cm", {0.0, 0.0, 29.0, 3.0, 3.0}, DetectorType::Scintillator, {}},
    {"Default1_5cm", {0.0, 0.0, 4.5, 3.0, 3.0}, DetectorType::Scintillator, {}},
    // Far enough for the wall to stand behind the detector's back instead of at the worktop's edge.
    {"Default80cm", {0.0, 0.0, 83.0, 3.0, 3.0}, DetectorType::Scintillator, {}},
    {"ThreeInch25cmWithFloor",
     {0.0, 0.0, 29.11, 3.81, 3.81},
     DetectorType::Scintillator,
     Without(true, true, true, true, true, true)},
    {"SemiconductorNoCan",
     {0.0, 0.0, 2.0, 1.0, 2.5},
     DetectorType::Semiconductor,
     Without(false, true, true, true, true, false)},
    {"BareCrystal",
     {0.0, 0.0, 10.0, 2.0, 2.0},
     DetectorType::Scintillator,
     Without(false, false, false, false, false, false)},
};

class RealisticSceneShortcuts : public ::testing::TestWithParam<SceneCase> {};

PhotonState RandomRay(double x, double y, double z) {
    PhotonState p;
    p.X = x;
    p.Y = y;
    p.Z = z;
    IsotropicDirection(p);
    return p;
}

// Rays from the source point, from points spread over the scene (most in the air, many in a
// solid) and from points just past a surface, where the tolerance decides: the bounds change
// neither the solid a point is in nor the distance to the next surface.
TEST_P(RealisticSceneShortcuts, BoundsGiveThePlainSearchsAnswersExactly) {
    const SceneCase& c = GetParam();
    const RealisticScene scene = BuildRealisticScene(c.Geometry, c.Type, c.With);
    EXPECT_EQ(scene.SourceSolid, SolidAtBySearch(scene, 0.0, 0.0, 0.0));
    SeedRandom(17);
    int inSolid = 0;
    int crossings = 0;
    for (int i = 0; i < 100000; ++i) {
        PhotonState p = RandomRay(0.0, 0.0, 0.0);
        if (i % 3 == 1) {
            p = RandomRay(-25.0 + 50.0 * UniformRandom(), -15.0 + 25.0 * UniformRandom(),
                          -10.0 + 50.0 * UniformRandom());
        }
        for (int step = 0; step < 6; ++step) {
            const int solid = SolidAt(scene, p.X, p.Y, p.Z);
            ASSERT_EQ(solid, SolidAtBySearch(scene, p.X, p.Y, p.Z)) << i;
            const double next = NextSurface(scene, p, solid, 1e-12);
            ASSERT_EQ(next, NextSurfaceBySearch(scene, p, solid, 1e-12)) << i << " step " << step;
            inSolid += solid >= 0 ? 1 : 0;
            if (next == std::numeric_limits<double>::infinity()) {
                break;
            }
            // On to just past that surface, sometimes turning there.
            p.X += p.DirX * (next + 1e-9);
            p.Y += p.DirY * (next + 1e-9);
            p.Z += p.DirZ * (next + 1e-9);
            ++crossings;
            if (UniformRandom() < 0.3) {
                IsotropicDirection(p);
            }
        }
    }
    // The rays did reach the solids and cross their surfaces.
    EXPECT_GT(inSolid, 1000);
    EXPECT_GT(crossings, 2000);
}

// A free path ending well inside a convex solid stops short of the solid's surface along the path;
// the can, a shell round the gap, never takes the shortcut.
TEST_P(RealisticSceneShortcuts, APathEndingWellInsideAConvexSolidStopsShortOfItsSurface) {
    const SceneCase& c = GetParam();
    const RealisticScene scene = BuildRealisticScene(c.Geometry, c.Type, c.With);
    SeedRandom(23);
    int shortcuts = 0;
    for (int solid = 0; solid < scene.Count; ++solid) {
        const Solid& s = scene.Solids[static_cast<std::size_t>(solid)];
        int found = 0;
        for (int i = 0; i < 200000 && found < 2000; ++i) {
            // A point of the solid's bounding box, kept when the solid holds it.
            const double lo[3] = {s.Form == Solid::Shape::Cylinder ? s.Min[0] - s.Radius : s.Min[0],
                                  s.Form == Solid::Shape::Cylinder ? s.Min[1] - s.Radius : s.Min[1],
                                  s.Min[2]};
            const double hi[3] = {s.Form == Solid::Shape::Cylinder ? s.Min[0] + s.Radius : s.Max[0],
                                  s.Form == Solid::Shape::Cylinder ? s.Min[1] + s.Radius : s.Max[1],
                                  s.Max[2]};
            PhotonState p = RandomRay(lo[0] + (hi[0] - lo[0]) * UniformRandom(),
                                      lo[1] + (hi[1] - lo[1]) * UniformRandom(),
                                      lo[2] + (hi[2] - lo[2]) * UniformRandom());
            if (SolidAt(scene, p.X, p.Y, p.Z) != solid) {
                continue;
            }
            ++found;
            const double path = 4.0 * UniformRandom() * UniformRandom();
            const double x = p.X + p.DirX * path;
            const double y = p.Y + p.DirY * path;
            const double z = p.Z + p.DirZ * path;
            if (HoldsWellInside(scene, solid, x, y, z, 1e-9)) {
                ++shortcuts;
                EXPECT_NE(s.Fill, Material::Aluminium) << "the can is a shell";
                ASSERT_LT(path, NextSurface(scene, p, solid, 1e-12)) << c.Name << " solid " << solid;
            }
        }
    }
    EXPECT_GT(shortcuts, 1000);
}

INSTANTIATE_TEST_SUITE_P(Scenes, RealisticSceneShortcuts, ::testing::ValuesIn(SceneCases),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return std::string(info.param.Name);
                         });

// ---- Seeded spectra -------------------------------------------------------------------------

class SpectrumAnalyzer final : public AnalyzerState {
public:
    SpectrumAnalyzer() {
        ChannelOffset = 120.0;
        ChannelGain = 1200.0;
        ResolutionCoefficient = 20.0;
        Physics = PhysicsModel::Realistic;
    }
    void MarkChannel(int32_t) override {}
    void ReportSourceTooClose() override {}
};

struct SeededCase {
    const char* Name;
    SourceIndex Source;
    double FrontCm;
    double Radius;
    double HalfLength;
    long Decays;
    uint64_t Seed;
    // The counts, the sum of channel x counts and the FNV-1a hash of the 4096 counters, recorded
    // when the scene or the history's draws last changed on purpose (the wall behind the detector
    // added); every exact shortcut keeps them.
    long Total;
    double FirstMoment;
    uint64_t Hash;
};

const SeededCase SeededCases[] = {
    {"Cs137At26cm", Cs137Source, 26.0, 3.0, 3.0, 200000, 1, 627, 352772, 0x83f9230fd31eb900ull},
    {"Cs137At1_5cm", Cs137Source, 1.5, 3.0, 3.0, 100000, 2, 13359, 7624657, 0x76a521c006416a36ull},
    {"Co60At1_5cm", Co60Source, 1.5, 3.0, 3.0, 100000, 3, 20786, 22341511, 0x1ef94b75393d7915ull},
    {"MixtureAt1_5cm", UnknownSource, 1.5, 3.0, 3.0, 100000, 4, 8668, 13304370, 0xf626267b5c1fbf5full},
    {"Co60TwoInchAt10cm", Co60Source, 10.0, 2.54, 2.54, 100000, 5, 1667, 1591268, 0x5f81c047edf59506ull},
};

class RealisticSeededSpectra : public ::testing::TestWithParam<SeededCase> {};

// The shortcuts keep every random draw and every decision of the history, so the seeded spectra
// stay the recorded ones, count for count.
TEST_P(RealisticSeededSpectra, ShortcutsLeaveTheSeededSpectrumAsItWas) {
    const SeededCase& c = GetParam();
    StartEngineWith({c.Source}, c.Seed);
    SpectrumAnalyzer a;
    a.Geometry = DetectorGeometry{0.0, 0.0, c.FrontCm + c.HalfLength, c.HalfLength, c.Radius};
    for (long i = 0; i < c.Decays; ++i) {
        TrackRealisticDecay(a);
    }
    uint64_t hash = 1469598103934665603ull;
    long total = 0;
    double moment = 0.0;
    for (int channel = 0; channel < 4096; ++channel) {
        const uint32_t n = a.Spectrum[static_cast<std::size_t>(channel)];
        hash = (hash ^ n) * 1099511628211ull;
        total += n;
        moment += double(channel) * n;
    }
    std::ostringstream now;
    now << "this run: " << total << ", " << std::setprecision(17) << moment << ", 0x" << std::hex << hash
        << "ull";
    EXPECT_EQ(total, c.Total) << now.str();
    EXPECT_EQ(moment, c.FirstMoment) << now.str();
    EXPECT_EQ(hash, c.Hash) << now.str();
}

INSTANTIATE_TEST_SUITE_P(SetUps, RealisticSeededSpectra, ::testing::ValuesIn(SeededCases),
                         [](const ::testing::TestParamInfo<SeededCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
