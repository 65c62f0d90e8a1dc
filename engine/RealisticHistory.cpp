// One decay of the realistic model, followed through the detector and its surroundings.
#include "engine/RealisticHistory.h"

#include <array>
#include <cmath>
#include <limits>

#include "engine/PhotonSteps.h"
#include "engine/RealisticResponse.h"
#include "engine/RealisticSources.h"
#include "engine/RealisticSteps.h"
#include "engine/Sources.h"

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
// A photon that reaches a surface is carried this far past it (cm), so that the point lies
// clearly in the next solid; surfaces closer than SurfaceTolerance ahead are the one just crossed.
constexpr double Nudge = 1e-9;
constexpr double SurfaceTolerance = 1e-12;
// How far inside a convex solid a free path's end must lie to need no distance to the surface:
// NextSurface's rounding is below 1e-13 cm in a scene a few metres across.
constexpr double InsideMargin = 1e-9;
// A guard against a path that could not leave a surface; no real photon takes this many steps.
constexpr int MaxSteps = 10000;
constexpr int CrystalSolid = 0;

// The photons still to follow in one decay; the cascade's second photon, annihilation partners.
class PendingPhotons {
public:
    void Push(const PhotonState& p) {
        if (count_ < static_cast<int>(photons_.size())) {
            photons_[static_cast<std::size_t>(count_++)] = p;
        }
    }
    bool Pop(PhotonState& p) {
        if (count_ == 0) {
            return false;
        }
        p = photons_[static_cast<std::size_t>(--count_)];
        return true;
    }

private:
    std::array<PhotonState, 8> photons_{};
    int count_ = 0;
};

// What a decay has left in the crystal so far.
struct CrystalTally {
    double Deposit = 0.0;
    bool Interacted = false;
    bool Entered = false;
    bool PairProduced = false;
};

struct DecayTransport {
    const RealisticScene& Scene;
    RandomGenerator& Random;
    PendingPhotons Pending;
    CrystalTally Crystal;

    // One interaction at the photon's position in solid `solid` with the coefficients k there.
    void Interact(PhotonState& p, int solid, Material fill, const InteractionCoefficients& k) {
        const double r = UniformRandom(Random) * k.Total;
        double local = 0.0;
        if (r < k.Photoelectric) {
            const KFluorescence& f = KFluorescenceOf(fill);
            if (f.EdgeMeV > 0.0 && p.Energy > f.EdgeMeV && UniformRandom(Random) < f.ChancePerAbsorption) {
                const double u = UniformRandom(Random);
                int line = 0;
                while (line + 1 < f.Lines && u >= f.LineCumulative[line]) {
                    ++line;
                }
                // The photoelectron and the Auger electrons stay; the K X-ray flies on.
                local = p.Energy - f.LineMeV[line];
                p.Energy = f.LineMeV[line];
                realistic_steps::SphereDirection(p, Random);
            } else {
                local = p.Energy;
                p.Energy = 0.0;
            }
        } else if (r < k.Photoelectric + k.Incoherent) {
            realistic_steps::ComptonScatter(p, local, Random);
        } else {
            Pending.Push(realistic_steps::PairProduction(p, local, Random));
            Crystal.PairProduced = Crystal.PairProduced || solid == CrystalSolid;
        }
        if (solid == CrystalSolid) {
            Crystal.Deposit += local;
            Crystal.Interacted = true;
        }
    }

    void Follow(PhotonState p) {
        // Every decay's photons start at the source point, whose solid the scene holds.
        const bool atSource = p.X == 0.0 && p.Y == 0.0 && p.Z == 0.0;
        int solid = atSource ? Scene.SourceSolid : SolidAt(Scene, p.X, p.Y, p.Z);
        for (int step = 0; step < MaxSteps; ++step) {
            if (p.Energy < RealisticCutoffMeV) {
                if (solid == CrystalSolid && p.Energy > 0.0) {
                    Crystal.Deposit += p.Energy;
                    Crystal.Interacted = true;
                }
                return;
            }
            Crystal.Entered = Crystal.Entered || solid == CrystalSolid;
            double toSurface = Infinity;
            if (solid >= 0 && Scene.Solids[static_cast<std::size_t>(solid)].Fill != Material::Vacuum) {
                const Solid& s = Scene.Solids[static_cast<std::size_t>(solid)];
                const InteractionCoefficients k = MaterialCoefficients(s.Fill, p.Energy);
                const double path = -std::log(1.0 - UniformRandom(Random)) / (k.Total * s.Density);
                // A path that ends well inside the solid cannot have reached its surface: the
                // interaction happens there without the distance to the surface (the same
                // outcome, bit for bit, as comparing the path with that distance).
                PhotonState end = p;
                photon_steps::Advance(end, path);
                const bool inside = HoldsWellInside(Scene, solid, end.X, end.Y, end.Z, InsideMargin);
                if (!inside) {
                    toSurface = NextSurface(Scene, p, solid, SurfaceTolerance);
                }
                if (inside || path < toSurface) {
                    p = end;
                    Interact(p, solid, s.Fill, k);
                    if (p.Energy == 0.0) {
                        return;
                    }
                    continue;
                }
            } else {
                toSurface = NextSurface(Scene, p, solid, SurfaceTolerance);
            }
            if (toSurface == Infinity) {
                return; // leaves the scene
            }
            photon_steps::Advance(p, toSurface + Nudge);
            solid = SolidAt(Scene, p.X, p.Y, p.Z);
        }
    }
};

bool SameGeometry(const DetectorGeometry& a, const DetectorGeometry& b) {
    return a.CentreX == b.CentreX && a.CentreY == b.CentreY && a.CentreZ == b.CentreZ &&
           a.HalfLength == b.HalfLength && a.Radius == b.Radius;
}

// The scene of the analyzer's detector, built again only when the geometry or the type changes;
// one per thread, as each batch thread has its own analyzer.
const RealisticScene& SceneOf(const AnalyzerState& analyzer) {
    struct Cache {
        bool Valid = false;
        DetectorGeometry Geometry;
        DetectorType Type = DetectorType::Scintillator;
        RealisticScene Scene;
    };
    thread_local Cache cache;
    const DetectorType type = DetectorTypeOf(analyzer.ResolutionCoefficient);
    if (!cache.Valid || cache.Type != type || !SameGeometry(cache.Geometry, analyzer.Geometry)) {
        cache.Scene = BuildRealisticScene(analyzer.Geometry, type);
        cache.Geometry = analyzer.Geometry;
        cache.Type = type;
        cache.Valid = true;
    }
    return cache.Scene;
}

} // namespace

HistoryEnd TrackRealisticDecay(AnalyzerState& analyzer, RandomGenerator& random) {
    return TrackRealisticDecay(analyzer, random, SceneOf(analyzer));
}

HistoryEnd TrackRealisticDecay(AnalyzerState& analyzer, RandomGenerator& random,
                               const RealisticScene& scene) {
    if (TotalActivity == 0) {
        return HistoryEnd::NoActivity;
    }
    BuildMaterialTables();
    analyzer.DepositedEnergy = 0.0;
    analyzer.Deposited = false;
    analyzer.PairProduced = false;
    // Every source stands at the origin; inside the crystal, its gap, its can or behind it the
    // decay cannot be followed.
    const int atSource = scene.SourceSolid;
    if (atSource >= 0 && atSource < scene.DetectorParts) {
        analyzer.LineEnergy = 0.0;
        analyzer.ReportSourceTooClose();
        return HistoryEnd::SourceTooClose;
    }
    return TrackRealisticPhotons(analyzer, random, scene, DrawRealisticDecay(random));
}

HistoryEnd TrackRealisticPhotons(AnalyzerState& analyzer, RandomGenerator& random,
                                 const RealisticScene& scene, const DecayPhotons& decay) {
    BuildMaterialTables();
    analyzer.LineEnergy = decay.Count > 0 ? decay.Photon[0].Energy : 0.0;
    DecayTransport transport{scene, random, {}, {}};
    for (int i = decay.Count - 1; i >= 0; --i) {
        transport.Pending.Push(decay.Photon[static_cast<std::size_t>(i)]);
    }
    PhotonState p;
    while (transport.Pending.Pop(p)) {
        transport.Follow(p);
    }
    const CrystalTally& crystal = transport.Crystal;
    analyzer.DepositedEnergy = crystal.Deposit;
    analyzer.Deposited = crystal.Interacted;
    analyzer.PairProduced = crystal.PairProduced;
    if (!crystal.Interacted) {
        return crystal.Entered ? HistoryEnd::NothingDeposited : HistoryEnd::Missed;
    }
    const int32_t channel = RealisticDetectorResponse(analyzer.Spectrum, crystal.Deposit,
                                                      DetectorTypeOf(analyzer.ResolutionCoefficient),
                                                      analyzer.ChannelOffset, analyzer.ChannelGain, random);
    if (channel >= 0 && channel < 4095) {
        analyzer.MarkChannel(channel);
    }
    return HistoryEnd::Counted;
}
