#pragma once
// The matter the realistic model follows photons through: the detector (crystal, the gap and the
// aluminium can round it, the photomultiplier behind it), the lead shield as the bench draws it,
// the bench top under the source, the wall behind the detector and the floor of the room.
// Lengths in cm, in the engine's frame: the sources at the origin, the crystal's axis along z, the
// detector at z > 0. In the bench drawing +y points down (a larger CentreY draws the detector
// lower), so "below" is +y here.
//
// Sizes, chosen from common data and stated in docs/model.md:
// - can: 0.5 mm of aluminium all round, 2.5 mm from the crystal at its face and side (reflector
//   and clearance, taken as empty); the crystal's face lies 3 mm behind the can's face;
// - behind the crystal: a 5 mm glass window, then the photomultiplier, its base and housing as a
//   12 cm cylinder of the can's diameter holding glass of 0.5 g/cm^3 (about 0.4 kg for 3"x3");
// - the shield: the bench drawing's two black rectangles at its 10 pixels per cm, each 20 cm
//   across the bench: the upright 2.3 cm thick (z from -2.3 to 0) from 0.3 to 14.4 cm above the
//   axis, the base 4.2 cm deep (z from -4.3 to -0.1) from 0.6 to 2.8 cm below it; between them
//   the slot the source stands in, drawn filled by the source's marker 1 cm deep (10 pixels), is
//   closed by the upright's lead behind that depth (z from -2.3 to -1.0); lead of 11.35 g/cm^3;
// - the bench top: a laboratory worktop of silica-filled epoxy resin, 2.5 cm thick, 1.9 g/cm^3,
//   1 m x 1 m, its surface 5 cm below the axis (the drawing's lower edge). Of the common bench
//   tops this one was chosen because its scatter brings the peak-to-total and peak-to-Compton
//   ratios of a 3"x3" crystal at 25 cm close to measured ones (docs/model.md); a wooden top of
//   3 cm at 0.7 g/cm^3 gives 0.44 and 9.4 instead of 0.39 and 7.1 (without the wall);
// - the wall the bench stands against, behind the detector: concrete (2.3 g/cm^3) at the worktop's
//   far edge, 70 cm from the source (or 5 cm behind the detector's back, if that lies further),
//   4 m wide, from the floor 90 cm below the bench top to a ceiling 3 m above the floor. Photons
//   that pass the detector come back from it turned by 150 to 180 degrees, into the crystal's side
//   and back: the backscatter peak at E / (1 + 2E / 511 keV). Only its first 10 cm are followed:
//   deeper concrete sends back about 1 % of the wall's backscatter, e^-(10/5.6 + 10/3.5) with the
//   free paths of 662 and 200 keV photons in concrete (5.6 and 3.5 cm);
// - the floor: 20 cm of concrete (2.3 g/cm^3) 90 cm below the bench top, 4 m x 4 m; left out of
//   the analyzer's and the batch tool's scenes (Surroundings::Floor), as it changes the spectra
//   of the bench's distances by less than their statistics and costs most of a history's time.
#include <array>
#include <cstdint>

#include "engine/DetectorType.h"
#include "engine/Materials.h"
#include "engine/Types.h"

// Which parts of the surroundings a scene holds; the crystal is always there. The analyzer and
// the batch tool use all of them; the tests take parts away to see what each one adds.
struct Surroundings {
    bool Can = true;
    bool Photomultiplier = true;
    bool Shield = true;
    bool Bench = true;
    bool Wall = true;
    bool Floor = false;
};

inline constexpr double CanWallCm = 0.05;
inline constexpr double CanGapCm = 0.25;
inline constexpr double WindowCm = 0.5;
inline constexpr double PhotomultiplierCm = 12.0;
inline constexpr double WallFromSourceCm = 70.0;    // the worktop's far edge
inline constexpr double WallBehindDetectorCm = 5.0; // the least room behind the detector's back
inline constexpr double WallThicknessCm = 10.0;

inline constexpr double SodiumIodideDensity = 3.67; // g/cm^3
inline constexpr double GermaniumDensity = 5.323;
inline constexpr double AluminiumDensity = 2.699;
inline constexpr double LeadDensity = 11.35;
inline constexpr double GlassDensity = 2.23;
inline constexpr double PhotomultiplierDensity = 0.5;
inline constexpr double WorktopDensity = 1.9;
inline constexpr double ConcreteDensity = 2.3;

struct Solid {
    enum class Shape : uint8_t { Cylinder, Box };
    Shape Form = Shape::Box;
    Material Fill = Material::Vacuum;
    double Density = 0.0; // g/cm^3
    // A cylinder's axis is parallel to z through (Min[0], Min[1]); it reaches from Min[2] to
    // Max[2]. A box reaches from Min to Max on each axis.
    double Min[3] = {};
    double Max[3] = {};
    double Radius = 0.0;
    // A box's axes from its thinnest to its widest: a path most often misses the thinnest slab,
    // so it is clipped first (the order changes no result, only when a miss is seen).
    uint8_t SlabOrder[3] = {0, 1, 2};
};

// Solids next to each other, with a solid round all of them: a path or a point that misses the
// bound misses every member, so the members are looked at only when the bound is met.
struct SolidGroup {
    Solid Bound;
    int First = 0; // Solids[First .. End) are the members
    int End = 0;
    // Solids[First .. Outer) lie within a member of Solids[Outer .. End) (the crystal and the gap
    // within the can): from outside every solid their surfaces come after that member's entry.
    int Outer = 0;
    // The outer members fill the bound exactly (the detector's: the can, the window and the
    // photomultiplier, one radius and one axis, each one's back plane the next one's front): a
    // path that enters the bound enters one of them there, at the same distance in floating point
    // too (the same tube, the same planes), so the bound's entry is the nearest outer surface.
    bool OuterFillsBound = false;
};

// The detector's parts come first, innermost first (crystal, gap, can, window, photomultiplier):
// a point belongs to the first solid that holds it, so the gap and the can are the shells round
// the crystal. The other solids do not overlap. The groups cover every solid in order: the
// detector's parts (in a cylinder), the shield's blocks (in a box), then each other solid alone.
struct RealisticScene {
    static constexpr int MaxSolids = 13;
    std::array<Solid, MaxSolids> Solids{};
    int Count = 0;
    int DetectorParts = 0; // Solids[0 .. DetectorParts) belong to the detector; Solids[0] is the crystal
    std::array<SolidGroup, MaxSolids> Groups{};
    int GroupCount = 0;
    int SourceSolid = -1; // SolidAt of the source point, the origin
};

RealisticScene BuildRealisticScene(const DetectorGeometry& geometry, DetectorType type,
                                   const Surroundings& surroundings = {});

// The index of the solid holding the point, or -1 outside every solid.
int SolidAt(const RealisticScene& scene, double x, double y, double z);

// The distance along the photon's direction to the next surface of any solid, further than
// `tolerance`; infinity when the path meets no more surfaces. `solid` is the one the photon is
// in (SolidAt): inside a solid only its own surface and the surfaces of the solids it holds can
// come first, since solids do not overlap but for the detector's shells.
double NextSurface(const RealisticScene& scene, const PhotonState& p, int solid, double tolerance);

// True when the point lies inside the solid by more than `margin` from each of its surfaces and
// the solid is convex (every solid but the can, a shell round the gap). A photon in such a solid
// whose free path ends at such a point has not reached the solid's surface on its way: the
// distance to the surface along the path exceeds the path by at least the margin, far more than
// the rounding of NextSurface, so the answer is the one the path's comparison with NextSurface
// would give.
bool HoldsWellInside(const RealisticScene& scene, int solid, double x, double y, double z, double margin);

// The same two answers found by looking at every solid, without the groups' bounds: what
// SolidAt and NextSurface must give exactly, for the tests.
int SolidAtBySearch(const RealisticScene& scene, double x, double y, double z);
double NextSurfaceBySearch(const RealisticScene& scene, const PhotonState& p, int solid, double tolerance);
