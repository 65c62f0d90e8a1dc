#pragma once
// The engine's uniform random generators, values in [0, 1), never 1.
//
// The analyzer draws from one process-wide generator, ProcessRandom: production seeds it from the
// clock once; tests seed it or replay an exact script of values. The batch tool gives each of its
// threads a generator of its own and passes it down the photon history explicitly; the history's
// functions draw from ProcessRandom when they are given none.
//
// Each generator is xoshiro256** (Blackman and Vigna), seeded through splitmix64; the top 53 bits
// of each output become the double k / 2^53, so 1 can never come out. UniformRandom is inline
// because the photon history draws it several times per history, tens of millions of times a
// second; the only extra cost of the test seam is one well-predicted branch.
#include <cstdint>
#include <initializer_list>
#include <vector>

struct RandomGenerator {
    uint64_t Word[4];
    const double* ScriptNext; // non-null while a ScriptedRandom of this generator is alive
    const double* ScriptEnd;
};

// The analyzer's generator, drawn only on the user-interface thread (and by the engine tests).
extern RandomGenerator ProcessRandom;

namespace random_detail {

double NextScripted(RandomGenerator& generator); // aborts past the end of the script

inline uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace random_detail

inline double UniformRandom(RandomGenerator& generator) {
    if (generator.ScriptNext != nullptr) [[unlikely]] {
        return random_detail::NextScripted(generator);
    }
    uint64_t* s = generator.Word;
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

inline double UniformRandom() {
    return UniformRandom(ProcessRandom);
}

void SeedRandom(uint64_t seed); // ProcessRandom
void SeedRandomFromClock();     // ProcessRandom
void SeedRandom(RandomGenerator& generator, uint64_t seed);
// A seed taken from the clock, for runs that were given none.
uint64_t ClockSeed();
// Seam for tests: the reading ClockSeed takes in place of the clocks (nanoseconds); null puts
// the clocks back.
void SetSeedClock(uint64_t (*reading)());

// Block `block` of a run seeded with `runSeed`: the state is the splitmix64 outputs 4 block + 1 to
// 4 block + 4 of one stream that starts from the mixed run seed. Blocks therefore never share a
// state, a block's numbers depend on nothing but the run seed and its own index, and runs with
// nearby seeds (1, 2, 3, ...) start from unrelated points of the stream.
void SeedBlock(RandomGenerator& generator, uint64_t runSeed, uint64_t block);

// While alive, UniformRandom of the generator (ProcessRandom unless one is named) returns these
// values in order instead of generated ones; drawing past the end of the script is a test fault
// and aborts loudly. Every value must lie in [0, 1), as a generated one would. Scripts nest: the
// inner one wins until it ends.
class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<double> values);
    explicit ScriptedRandom(std::vector<double> values);
    ScriptedRandom(RandomGenerator& generator, std::vector<double> values);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    // Both count in the script that is active now (the innermost one).
    std::size_t Used() const; // how many scripted values have been drawn
    std::size_t Remaining() const;

private:
    RandomGenerator& generator_;
    std::vector<double> values_;
    const double* outerNext_; // the script (or none) that was active before this one
    const double* outerEnd_;
};
