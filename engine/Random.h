#pragma once
// The engine's one uniform random generator, values in [0, 1), never 1.
// Production seeds it from the clock once; tests seed it or replay an exact script of values.
#include <cstdint>
#include <initializer_list>
#include <vector>

double UniformRandom();
void SeedRandom(uint64_t seed);
void SeedRandomFromClock();

// While alive, UniformRandom returns these values in order instead of generated ones;
// drawing past the end of the script is a test fault and aborts loudly.
class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<double> values);
    explicit ScriptedRandom(std::vector<double> values);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    std::size_t Used() const;       // how many scripted values have been drawn
    std::size_t Remaining() const;
};
