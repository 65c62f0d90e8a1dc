#pragma once
// The monkey's own generator: every choice of a run comes from it, so that a seed replays the run's
// choices. The engine's generator is seeded separately and never consulted here.
#include <cstdint>
#include <random>
#include <vector>

class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : Engine(seed) {}

    // A whole number from low to high, both included.
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Engine); }
    // True with the given probability (0 .. 1).
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(Engine); }
    // An index into a list of the given size (not empty).
    std::size_t Index(std::size_t size) {
        return static_cast<std::size_t>(Between(0, static_cast<int>(size) - 1));
    }
    template <typename T> const T& Pick(const std::vector<T>& items) { return items[Index(items.size())]; }
    // An index chosen in proportion to the weights (not all zero).
    std::size_t Weighted(const std::vector<int>& weights) {
        return std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(Engine);
    }

private:
    std::mt19937_64 Engine;
};
