// State, seeding and the scripted replay of the engine's uniform generator.
#include "engine/Random.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace random_detail {

// A fixed default state so that a program that never seeds still draws a valid sequence
// (xoshiro256** must never hold an all-zero state).
GeneratorState Generator{
    {0x180ec6d33cfd0abaULL, 0xd5a61266f0c9392cULL, 0xa9582618e03fc9aaULL, 0x39abdc4529b1661cULL},
    nullptr,
    nullptr};

double NextScripted() {
    if (Generator.ScriptNext == Generator.ScriptEnd) {
        std::fprintf(stderr, "ScriptedRandom: a value was drawn past the end of the script\n");
        std::abort();
    }
    return *Generator.ScriptNext++;
}

} // namespace random_detail

namespace {

// splitmix64 spreads any 64-bit seed (0 included) over a well-mixed, never all-zero state.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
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

void SeedRandom(uint64_t seed) {
    uint64_t x = seed;
    for (uint64_t& word : random_detail::Generator.Word) {
        word = SplitMix64(x);
    }
}

void SeedRandomFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch();
    SeedRandom(
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()) ^
        (static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(steady).count()) << 1));
}

ScriptedRandom::ScriptedRandom(std::initializer_list<double> values)
    : ScriptedRandom(std::vector<double>(values)) {}

ScriptedRandom::ScriptedRandom(std::vector<double> values)
    : values_(std::move(values)), outerNext_(random_detail::Generator.ScriptNext),
      outerEnd_(random_detail::Generator.ScriptEnd) {
    ValidateScript(values_);
    // An empty script still takes over, so that any draw while it is alive aborts.
    static const double emptyScript = 0.0;
    const double* begin = values_.empty() ? &emptyScript : values_.data();
    random_detail::Generator.ScriptNext = begin;
    random_detail::Generator.ScriptEnd = begin + values_.size();
}

ScriptedRandom::~ScriptedRandom() {
    random_detail::Generator.ScriptNext = outerNext_;
    random_detail::Generator.ScriptEnd = outerEnd_;
}

std::size_t ScriptedRandom::Used() const {
    return values_.size() - Remaining();
}

std::size_t ScriptedRandom::Remaining() const {
    return static_cast<std::size_t>(random_detail::Generator.ScriptEnd - random_detail::Generator.ScriptNext);
}
