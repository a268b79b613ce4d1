#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seedable uniform integers, so a run with `--seed N` deals the same boards again.
class random_source {
public:
    explicit random_source(std::uint64_t seed = 1) : gen_(seed), seed_(seed) {}
    void seed(std::uint64_t s) {
        gen_.seed(s);
        seed_ = s;
    }
    // The seed this source was last given.
    std::uint64_t seed_value() const { return seed_; }
    // A uniform integer in [min, max_exclusive); min itself when the range is empty.
    int range(int min, int max_exclusive) {
        if (max_exclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, max_exclusive - 1)(gen_);
    }
    // A source of its own for one purpose (a level's deal, say): the same seed and number always
    // give the same stream, whatever else drew from this source before.
    random_source stream(std::uint64_t number) const { return random_source(mix(seed_ ^ mix(number))); }

private:
    // splitmix64's finaliser: nearby seeds and numbers give unrelated streams.
    static std::uint64_t mix(std::uint64_t x) {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }
    std::mt19937_64 gen_;
    std::uint64_t seed_;
};

}  // namespace engine
