// The realistic model's solids, where a point lies and how far a path runs to the next surface.
#include "engine/RealisticScene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

Solid Cylinder(Material fill, double density, double cx, double cy, double radius, double zMin, double zMax) {
    Solid s;
    s.Form = Solid::Shape::Cylinder;
    s.Fill = fill;
    s.Density = density;
    s.Min[0] = cx;
    s.Min[1] = cy;
    s.Min[2] = zMin;
    s.Max[0] = cx;
    s.Max[1] = cy;
    s.Max[2] = zMax;
    s.Radius = radius;
    return s;
}

void OrderSlabs(Solid& s) {
    s.SlabOrder[0] = 0;
    s.SlabOrder[1] = 1;
    s.SlabOrder[2] = 2;
    // Thinnest first, equal widths in axis order. Not std::stable_sort: with GCC 12's library
    // AddressSanitizer stops on its temporary buffer (taken by operator new, given back by free).
    std::sort(std::begin(s.SlabOrder), std::end(s.SlabOrder), [&s](uint8_t a, uint8_t b) {
        const double widthA = s.Max[a] - s.Min[a];
        const double widthB = s.Max[b] - s.Min[b];
        return widthA < widthB || (widthA == widthB && a < b);
    });
}

Solid Box(Material fill, double density, double x0, double x1, double y0, double y1, double z0, double z1) {
    Solid s;
    s.Form = Solid::Shape::Box;
    s.Fill = fill;
    s.Density = density;
    s.Min[0] = x0;
    s.Max[0] = x1;
    s.Min[1] = y0;
    s.Max[1] = y1;
    s.Min[2] = z0;
    s.Max[2] = z1;
    OrderSlabs(s);
    return s;
}

bool Holds(const Solid& s, double x, double y, double z) {
    if (z < s.Min[2] || z > s.Max[2]) {
        return false;
    }
    if (s.Form == Solid::Shape::Cylinder) {
        const double dx = x - s.Min[0];
        const double dy = y - s.Min[1];
        return dx * dx + dy * dy <= s.Radius * s.Radius;
    }
    return x >= s.Min[0] && x <= s.Max[0] && y >= s.Min[1] && y <= s.Max[1];
}

// A path: its start, its direction and the direction's inverse, computed once for all solids.
struct Ray {
    double Origin[3];
    double Dir[3];
    double Inverse[3]; // 1 / Dir, infinite for a component 0
};

Ray RayOf(const PhotonState& p) {
    Ray r{{p.X, p.Y, p.Z}, {p.DirX, p.DirY, p.DirZ}, {}};
    for (int axis = 0; axis < 3; ++axis) {
        r.Inverse[axis] = 1.0 / r.Dir[axis];
    }
    return r;
}

// Narrows [t0, t1] to the slab Min..Max of one axis; false when the path misses the slab.
inline bool ClipToSlab(const Solid& s, const Ray& r, int axis, double& t0, double& t1) {
    if (r.Dir[axis] == 0.0) {
        return r.Origin[axis] >= s.Min[axis] && r.Origin[axis] <= s.Max[axis];
    }
    double a = (s.Min[axis] - r.Origin[axis]) * r.Inverse[axis];
    double b = (s.Max[axis] - r.Origin[axis]) * r.Inverse[axis];
    if (a > b) {
        std::swap(a, b);
    }
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
}

// The part [t0, t1] of the line inside the solid; false when the line misses it.
bool Interval(const Solid& s, const Ray& r, double& t0, double& t1) {
    t0 = -Infinity;
    t1 = Infinity;
    if (s.Form == Solid::Shape::Box) {
        return ClipToSlab(s, r, s.SlabOrder[0], t0, t1) && ClipToSlab(s, r, s.SlabOrder[1], t0, t1) &&
               ClipToSlab(s, r, s.SlabOrder[2], t0, t1);
    }
    // A cylinder: the slab of its ends, then the tube.
    if (!ClipToSlab(s, r, 2, t0, t1)) {
        return false;
    }
    const double ox = r.Origin[0] - s.Min[0];
    const double oy = r.Origin[1] - s.Min[1];
    const double a = r.Dir[0] * r.Dir[0] + r.Dir[1] * r.Dir[1];
    const double c = ox * ox + oy * oy - s.Radius * s.Radius;
    if (a == 0.0) {
        return c <= 0.0;
    }
    const double halfB = ox * r.Dir[0] + oy * r.Dir[1];
    const double discriminant = halfB * halfB - a * c;
    if (discriminant < 0.0) {
        return false;
    }
    const double root = std::sqrt(discriminant);
    t0 = std::max(t0, (-halfB - root) / a);
    t1 = std::min(t1, (-halfB + root) / a);
    return t0 <= t1;
}

// The nearest end of the solid's interval further than the tolerance, or infinity.
double NextEnd(const Solid& s, const Ray& r, double tolerance) {
    double t0;
    double t1;
    if (!Interval(s, r, t0, t1) || t1 <= tolerance) {
        return Infinity;
    }
    return t0 > tolerance ? t0 : t1;
}

// The smallest box round the solids from `first` to the last one added (boxes only).
Solid BoundingBox(const RealisticScene& scene, int first) {
    Solid bound = scene.Solids[static_cast<std::size_t>(first)];
    bound.Fill = Material::Vacuum;
    bound.Density = 0.0;
    for (int i = first + 1; i < scene.Count; ++i) {
        const Solid& s = scene.Solids[static_cast<std::size_t>(i)];
        for (int axis = 0; axis < 3; ++axis) {
            bound.Min[axis] = std::min(bound.Min[axis], s.Min[axis]);
            bound.Max[axis] = std::max(bound.Max[axis], s.Max[axis]);
        }
    }
    OrderSlabs(bound);
    return bound;
}

} // namespace

RealisticScene BuildRealisticScene(const DetectorGeometry& g, DetectorType type, const Surroundings& with) {
    RealisticScene scene;
    auto add = [&scene](const Solid& s) { scene.Solids[static_cast<std::size_t>(scene.Count++)] = s; };
    const double front = g.CentreZ - g.HalfLength;
    const double back = g.CentreZ + g.HalfLength;
    const bool semiconductor = type == DetectorType::Semiconductor;
    add(Cylinder(semiconductor ? Material::Germanium : Material::SodiumIodide,
                 semiconductor ? GermaniumDensity : SodiumIodideDensity, g.CentreX, g.CentreY, g.Radius,
                 front, back));
    double outerRadius = g.Radius;
    double outerFront = front;
    double outerBack = back;
    if (with.Can) {
        add(Cylinder(Material::Vacuum, 0.0, g.CentreX, g.CentreY, g.Radius + CanGapCm, front - CanGapCm,
                     back));
        outerRadius = g.Radius + CanGapCm + CanWallCm;
        outerFront = front - CanGapCm - CanWallCm;
        add(Cylinder(Material::Aluminium, AluminiumDensity, g.CentreX, g.CentreY, outerRadius, outerFront,
                     back));
    }
    if (with.Photomultiplier) {
        add(Cylinder(Material::Silica, GlassDensity, g.CentreX, g.CentreY, outerRadius, back,
                     back + WindowCm));
        add(Cylinder(Material::Silica, PhotomultiplierDensity, g.CentreX, g.CentreY, outerRadius,
                     back + WindowCm, back + WindowCm + PhotomultiplierCm));
        outerBack = back + WindowCm + PhotomultiplierCm;
    }
    scene.DetectorParts = scene.Count;
    auto group = [&scene](const Solid& bound, int first) {
        scene.Groups[static_cast<std::size_t>(scene.GroupCount++)] =
            SolidGroup{bound, first, scene.Count, first};
    };
    group(Cylinder(Material::Vacuum, 0.0, g.CentreX, g.CentreY, outerRadius, outerFront, outerBack), 0);
    scene.Groups[0].Outer = with.Can ? 2 : 0; // the can holds the gap, which holds the crystal
    scene.Groups[0].OuterFillsBound = true;
    if (with.Shield) {
        const int first = scene.Count;
        add(Box(Material::Lead, LeadDensity, -10.0, 10.0, -14.4, -0.3, -2.3, 0.0));
        add(Box(Material::Lead, LeadDensity, -10.0, 10.0, 0.6, 2.8, -4.3, -0.1));
        add(Box(Material::Lead, LeadDensity, -10.0, 10.0, -0.3, 0.6, -2.3, -1.0));
        group(BoundingBox(scene, first), first);
    }
    if (with.Bench) {
        add(Box(Material::Silica, WorktopDensity, -50.0, 50.0, 5.0, 7.5, -30.0, 70.0));
        group(scene.Solids[static_cast<std::size_t>(scene.Count - 1)], scene.Count - 1);
    }
    if (with.Wall) {
        const double face = std::max(WallFromSourceCm, outerBack + WallBehindDetectorCm);
        add(Box(Material::Silica, ConcreteDensity, -200.0, 200.0, -205.0, 95.0, face,
                face + WallThicknessCm));
        group(scene.Solids[static_cast<std::size_t>(scene.Count - 1)], scene.Count - 1);
    }
    if (with.Floor) {
        add(Box(Material::Silica, ConcreteDensity, -200.0, 200.0, 95.0, 115.0, -200.0, 200.0));
        group(scene.Solids[static_cast<std::size_t>(scene.Count - 1)], scene.Count - 1);
    }
    scene.SourceSolid = SolidAtBySearch(scene, 0.0, 0.0, 0.0);
    return scene;
}

int SolidAtBySearch(const RealisticScene& scene, double x, double y, double z) {
    for (int i = 0; i < scene.Count; ++i) {
        if (Holds(scene.Solids[static_cast<std::size_t>(i)], x, y, z)) {
            return i;
        }
    }
    return -1;
}

int SolidAt(const RealisticScene& scene, double x, double y, double z) {
    for (int g = 0; g < scene.GroupCount; ++g) {
        const SolidGroup& group = scene.Groups[static_cast<std::size_t>(g)];
        if (!Holds(group.Bound, x, y, z)) {
            continue;
        }
        for (int i = group.First; i < group.End; ++i) {
            if (Holds(scene.Solids[static_cast<std::size_t>(i)], x, y, z)) {
                return i;
            }
        }
    }
    return -1;
}

double NextSurface(const RealisticScene& scene, const PhotonState& photon, int solid, double tolerance) {
    const Ray p = RayOf(photon);
    if (solid >= 0) {
        // Its own surface, and the surface of the shell inside it: the crystal in the gap, the
        // gap in the can (the detector's first parts nest in this order when the can is there).
        double nearest = NextEnd(scene.Solids[static_cast<std::size_t>(solid)], p, tolerance);
        const bool shell = solid > 0 && solid < scene.DetectorParts &&
                           scene.Solids[static_cast<std::size_t>(solid)].Min[2] < scene.Solids[0].Min[2];
        if (shell) {
            nearest =
                std::min(nearest, NextEnd(scene.Solids[static_cast<std::size_t>(solid - 1)], p, tolerance));
        }
        // The window and the photomultiplier only touch the other parts: their own surface comes
        // first, as it does for the crystal and every solid of the surroundings.
        return nearest;
    }
    double nearest = Infinity;
    // Outside every solid: the solids that stand alone first, each its own bound; then a group's
    // members only when the path meets its bound ahead, and only when the bound's entry lies
    // nearer than the nearest surface found so far. A member's part of the line lies within its
    // bound's, in floating point too (the same origin and inverse direction, faces and radii
    // within the bound's, and rounding is monotonic), so no member's surface comes before the
    // bound's entry. The order changes nothing but how many members are measured.
    for (int g = 0; g < scene.GroupCount; ++g) {
        const SolidGroup& group = scene.Groups[static_cast<std::size_t>(g)];
        if (group.End - group.First == 1) {
            nearest = std::min(nearest, NextEnd(group.Bound, p, tolerance));
        }
    }
    for (int g = 0; g < scene.GroupCount; ++g) {
        const SolidGroup& group = scene.Groups[static_cast<std::size_t>(g)];
        if (group.End - group.First == 1) {
            continue;
        }
        double t0;
        double t1;
        if (!Interval(group.Bound, p, t0, t1) || t1 <= tolerance || t0 >= nearest) {
            continue;
        }
        if (group.OuterFillsBound && t0 > tolerance) {
            nearest = t0; // below nearest, as tested above
            continue;
        }
        // The outer members first. The inner ones can only come nearer when the path starts
        // within the tolerance of an outer member's surface, heading in: then all are measured.
        bool atOuterSurface = false;
        for (int i = group.Outer; i < group.End; ++i) {
            double m0;
            double m1;
            if (Interval(scene.Solids[static_cast<std::size_t>(i)], p, m0, m1) && m1 > tolerance) {
                atOuterSurface = atOuterSurface || m0 <= tolerance;
                nearest = std::min(nearest, m0 > tolerance ? m0 : m1);
            }
        }
        for (int i = atOuterSurface ? group.First : group.Outer; i < group.Outer; ++i) {
            nearest = std::min(nearest, NextEnd(scene.Solids[static_cast<std::size_t>(i)], p, tolerance));
        }
    }
    return nearest;
}

bool HoldsWellInside(const RealisticScene& scene, int solid, double x, double y, double z, double margin) {
    const Solid& s = scene.Solids[static_cast<std::size_t>(solid)];
    const bool shell = solid > 0 && solid < scene.DetectorParts && s.Min[2] < scene.Solids[0].Min[2];
    if (shell || !(z > s.Min[2] + margin && z < s.Max[2] - margin)) {
        return false;
    }
    if (s.Form == Solid::Shape::Cylinder) {
        const double dx = x - s.Min[0];
        const double dy = y - s.Min[1];
        const double r = s.Radius - margin;
        return r > 0.0 && dx * dx + dy * dy < r * r;
    }
    return x > s.Min[0] + margin && x < s.Max[0] - margin && y > s.Min[1] + margin && y < s.Max[1] - margin;
}

double NextSurfaceBySearch(const RealisticScene& scene, const PhotonState& photon, int solid,
                           double tolerance) {
    if (solid >= 0) {
        return NextSurface(scene, photon, solid, tolerance);
    }
    const Ray p = RayOf(photon);
    double nearest = Infinity;
    for (int i = 0; i < scene.Count; ++i) {
        nearest = std::min(nearest, NextEnd(scene.Solids[static_cast<std::size_t>(i)], p, tolerance));
    }
    return nearest;
}
