// State, seeding and the scripted replay of the engine's uniform generators.
#include "engine/Random.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

// A fixed default state so that a program that never seeds still draws a valid sequence
// (xoshiro256** must never hold an all-zero state).
RandomGenerator ProcessRandom{
    {0x180ec6d33cfd0abaULL, 0xd5a61266f0c9392cULL, 0xa9582618e03fc9aaULL, 0x39abdc4529b1661cULL},
    nullptr,
    nullptr};

namespace random_detail {

double NextScripted(RandomGenerator& generator) {
    if (generator.ScriptNext == generator.ScriptEnd) {
        std::fprintf(stderr, "ScriptedRandom: a value was drawn past the end of the script\n");
        std::abort();
    }
    return *generator.ScriptNext++;
}

} // namespace random_detail

namespace {

constexpr uint64_t GoldenGamma = 0x9e3779b97f4a7c15ULL; // splitmix64's step

uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// splitmix64 spreads any 64-bit seed (0 included) over a well-mixed, never all-zero state.
uint64_t SplitMix64(uint64_t& x) {
    return Mix(x += GoldenGamma);
}

void ValidateScript(const std::vector<double>& values) {
    for (double v : values) {
        if (!(v >= 0.0 && v < 1.0)) {
            std::fprintf(stderr, "ScriptedRandom: %.17g lies outside [0, 1)\n", v);
            std::abort();
        }
    }
}

} // namespace

void SeedRandom(RandomGenerator& generator, uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t& word : generator.Word) {
        word = SplitMix64(x);
    }
}

void SeedRandom(uint64_t seed) {
    SeedRandom(ProcessRandom, seed);
}

namespace {
uint64_t (*SeedClockReading)() = nullptr;
} // namespace

void SetSeedClock(uint64_t (*reading)()) {
    SeedClockReading = reading;
}

uint64_t ClockSeed() {
    if (SeedClockReading)
        return SeedClockReading();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
           (static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count()) << 1);
}

void SeedRandomFromClock() {
    SeedRandom(ClockSeed());
}

void SeedBlock(RandomGenerator& generator, uint64_t runSeed, uint64_t block) {
    // Position 4 block of the stream; unsigned arithmetic wraps as splitmix64's counter does.
    uint64_t x = Mix(runSeed) + 4 * block * GoldenGamma;
    for (uint64_t& word : generator.Word) {
        word = SplitMix64(x);
    }
}

ScriptedRandom::ScriptedRandom(std::initializer_list<double> values)
    : ScriptedRandom(ProcessRandom, std::vector<double>(values)) {}

ScriptedRandom::ScriptedRandom(std::vector<double> values)
    : ScriptedRandom(ProcessRandom, std::move(values)) {}

ScriptedRandom::ScriptedRandom(RandomGenerator& generator, std::vector<double> values)
    : generator_(generator), values_(std::move(values)), outerNext_(generator.ScriptNext),
      outerEnd_(generator.ScriptEnd) {
    ValidateScript(values_);
    // An empty script still takes over, so that any draw while it is alive aborts.
    static const double emptyScript = 0.0;
    const double* begin = values_.empty() ? &emptyScript : values_.data();
    generator_.ScriptNext = begin;
    generator_.ScriptEnd = begin + values_.size();
}

ScriptedRandom::~ScriptedRandom() {
    generator_.ScriptNext = outerNext_;
    generator_.ScriptEnd = outerEnd_;
}

std::size_t ScriptedRandom::Used() const {
    return values_.size() - Remaining();
}

std::size_t ScriptedRandom::Remaining() const {
    return static_cast<std::size_t>(generator_.ScriptEnd - generator_.ScriptNext);
}
