#pragma once
// The counts of the generated fixtures of other programs' files (fixtures/make-fixtures.py writes
// them with the same rule), so that a test checks every channel a reader gives.
#include <cstdint>
#include <cstdlib>
#include <vector>

// A low continuum with one peak: whole counts from 0 to about 500.
inline uint64_t FixtureCount(int channel, int seed) {
    const int peak = (seed * 37) % 700 + 100;
    return static_cast<uint64_t>((channel * 31 + seed * 17) % 101 + (std::abs(channel - peak) < 4 ? 400 : 0));
}

inline std::vector<uint64_t> FixtureCounts(int channels, int seed) {
    std::vector<uint64_t> counts;
    for (int c = 0; c < channels; ++c)
        counts.push_back(FixtureCount(c, seed));
    return counts;
}
