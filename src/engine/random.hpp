#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform integers, so a run with `--seed N` deals the same boards again.
class random_source {
public:
    explicit random_source(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // A uniform integer in [min, max_exclusive); min itself when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(gen_);
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
