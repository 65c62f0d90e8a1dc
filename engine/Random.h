#pragma once
// The engine's one uniform random generator, values in [0, 1), never 1.
// Production seeds it from the clock once; tests seed it or replay an exact script of values.
//
// The generator is xoshiro256** (Blackman and Vigna), seeded through splitmix64; the top 53 bits
// of each output become the double k / 2^53, so 1 can never come out. UniformRandom is inline
// because the photon history draws it several times per history, tens of millions of times a
// second; the only extra cost of the test seam is one well-predicted branch.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace random_detail {

struct GeneratorState {
    uint64_t Word[4];
    const double* ScriptNext; // non-null while a ScriptedRandom is alive
    const double* ScriptEnd;
};

extern GeneratorState Generator;

double NextScripted(); // the next scripted value; aborts past the end of the script

inline uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace random_detail

inline double UniformRandom() {
    random_detail::GeneratorState& g = random_detail::Generator;
    if (g.ScriptNext != nullptr) [[unlikely]] {
        return random_detail::NextScripted();
    }
    uint64_t* s = g.Word;
    const uint64_t result = random_detail::RotateLeft(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = random_detail::RotateLeft(s[3], 45);
    return static_cast<double>(result >> 11) * 0x1.0p-53;
}

void SeedRandom(uint64_t seed);
void SeedRandomFromClock();

// While alive, UniformRandom returns these values in order instead of generated ones;
// drawing past the end of the script is a test fault and aborts loudly. Every value must lie
// in [0, 1), as a generated one would. Scripts nest: the inner one wins until it ends.
class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<double> values);
    explicit ScriptedRandom(std::vector<double> values);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // Both count in the script that is active now (the innermost one).
    std::size_t Used() const; // how many scripted values have been drawn
    std::size_t Remaining() const;

private:
    std::vector<double> values_;
    const double* outerNext_; // the script (or none) that was active before this one
    const double* outerEnd_;
};
