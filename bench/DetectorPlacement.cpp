#include "bench/DetectorPlacement.h"

namespace {
// Conversion to pixels truncates toward zero, also for negative offsets.
int32_t TruncPixels(double value) {
    return static_cast<int32_t>(value);
}

// The front face stands this far (cm) from the sources with the slider at its maximum.
constexpr double ClosestFrontDistanceCm = 1.5;
} // namespace

BenchAnchor AnchorFromShield(int32_t shieldLeft, int32_t shieldTop, int32_t shieldHeight) {
    return {shieldLeft, shieldTop + shieldHeight + 3};
}

DetectorPlacement PlaceDetector(const DetectorGeometry& geometry, int32_t sliderMax, int32_t sliderPosition,
                                double pixelsPerCm, BenchAnchor anchor) {
    const double k = pixelsPerCm;
    const double h = geometry.HalfLength;
    const double r = geometry.Radius;
    const double y = geometry.CentreY;

    DetectorPlacement placement;
    placement.Width = TruncPixels(2 * k * h);
    placement.Height = TruncPixels(2 * k * r);
    placement.CentreZ = (sliderMax - sliderPosition) / k + h + ClosestFrontDistanceCm;
    placement.FrontDistance = placement.CentreZ - h;
    placement.Left = anchor.X - TruncPixels((placement.CentreZ + h) * k);
    placement.Top = anchor.Y + TruncPixels((y - r) * k);
    return placement;
}

MarkerPosition ActiveMarkerPosition(const ShieldLayout& shield) {
    return {shield.UprightLeft, shield.BaseTop - 10};
}

MarkerPosition ParkedMarkerPosition(const ShieldLayout& shield, int32_t parkedTop) {
    return {shield.UprightLeft + shield.UprightWidth + 5, parkedTop};
}
