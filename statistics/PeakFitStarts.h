#pragma once
// Where the peak fit starts: a few shapes read off the counts, so that the fit finds the
// likelihood's maximum whatever the peak looks like. Pure functions, no window.
//
// One start is not enough: the deviance of a narrow peak in a wide region has a valley for the
// peak and another for a broad bump of the background, and a start in the wrong one stays there.
// The starts share one line, through the means of the three channels at either end (a lone empty
// channel does not put it at zero), and differ in the peak:
//   - the moments of the counts above that line: its centroid and spread;
//   - the highest point of those counts, smoothed over three channels, and the width at half its
//     height;
//   - the same centre with the width the region's size suggests (a peak that fills the region).
// Every start is a function of the counts alone: the same counts always give the same fit, and
// counts that grow a little move the starts a little.
#include <span>
#include <vector>

#include "statistics/PeakModel.h"

// The line alone: both ends as above, each at least a small positive value.
PeakShape LineStart(std::span<const double> counts);

// The starts for the peak fit, each distinct from the others; at least one for 3 or more channels.
std::vector<PeakShape> PeakStarts(std::span<const double> counts);
