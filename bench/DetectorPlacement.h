#pragma once
// Where the bench drawing puts the detector and the source markers. Pure calculations on plain
// numbers: the bench window reads its controls, calls these and moves its shapes.
// Lengths in cm, drawing positions in pixels within the drawing panel.
#include <cstdint>

#include "engine/Types.h"

// The source point of the drawing: x is the left edge of the shield's upright part, y the bench
// axis, 3 pixels below that part's bottom edge.
struct BenchAnchor {
    int32_t X = 0; // pixels
    int32_t Y = 0; // pixels
};
BenchAnchor AnchorFromShield(int32_t shieldLeft, int32_t shieldTop, int32_t shieldHeight);

// The slider's say over the detector: the crystal's side view (length across, diameter up)
// and its centre along the bench axis.
struct DetectorPlacement {
    int32_t Width = 0;          // pixels, trunc(2 k h)
    int32_t Height = 0;         // pixels, trunc(2 k r)
    int32_t Left = 0;           // pixels, AnchorX - trunc((CentreZ + h) k)
    int32_t Top = 0;            // pixels, AnchorY + trunc((y - r) k)
    double CentreZ = 0.0;       // cm, (M - P) / k + h + 1.5
    double FrontDistance = 0.0; // cm, CentreZ - h: the front face's distance from the sources
};

// geometry: HalfLength, Radius and CentreY are read (CentreZ is an output);
// sliderMax/sliderPosition: the slider's Max and Position; pixelsPerCm: the drawing scale.
// Every conversion to pixels truncates toward zero.
DetectorPlacement PlaceDetector(const DetectorGeometry& geometry, int32_t sliderMax, int32_t sliderPosition,
                                double pixelsPerCm, BenchAnchor anchor);

// A source marker's top-left corner.
struct MarkerPosition {
    int32_t Left = 0; // pixels
    int32_t Top = 0;  // pixels
};

// The shield as the marker placement sees it.
struct ShieldLayout {
    int32_t UprightLeft = 0;  // left of the upright part
    int32_t UprightWidth = 0; // width of the upright part
    int32_t BaseTop = 0;      // top of the base
};

// In front of the shield, on the bench axis: top of the base - 10, left of the upright part.
MarkerPosition ActiveMarkerPosition(const ShieldLayout& shield);
// Behind the shield, to its right at the marker's own parking height.
MarkerPosition ParkedMarkerPosition(const ShieldLayout& shield, int32_t parkedTop);
