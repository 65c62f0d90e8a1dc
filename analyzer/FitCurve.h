#pragma once
// The fitted peak drawn over its region on the spectrum plot: the background line plus the
// Gaussian, one line segment per pixel column, on either count scale. No window: it draws on
// the picture it is given.
#include <QColor>
#include <QImage>
#include <cstdint>

#include "analyzer/PlotMapping.h"
#include "statistics/PeakFit.h"

// Red: it stands out from the white points, the yellow region lines under it and the black
// background.
inline const QColor FitCurveColour{255, 48, 48};

// Draws the fit over the channels low..high. Column 0, where no point is ever drawn, stays as it
// is; rows beyond the picture are kept one pixel off it, as the region lines are.
void DrawFitCurve(QImage& picture, const PlotMapping& map, const PeakFit& fit, int32_t low, int32_t high);
