#pragma once
// Comparing two pictures pixel for pixel, as the tests of a live drawing against its full redraw
// do.
#include <QImage>

// The pixels in which a and b differ; -1 when their sizes differ.
inline int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing;
}
