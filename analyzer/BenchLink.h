#pragma once
// What the analyzer asks of the bench, which is built on top of it. The bench installs these
// at start-up; until then (and in tests of the analyzer alone) they do nothing.
#include <functional>

struct BenchLink {
    // Redraws the bench detector from the analyzer's geometry and recomputes CentreZ from the
    // slider, keeping the front-face distance.
    std::function<void()> SyncBenchDetector;
    // Checks the scintillator choice of the detector parameters dialog (analyzer reset).
    std::function<void()> SelectScintillator;
};

BenchLink& TheBenchLink();
