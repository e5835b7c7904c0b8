#pragma once
// Seedable random numbers with a portable mapping, so a seed gives the same draws on every
// compiler and library.

#include <cstdint>
#include <random>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 1) { reseed(seed); }
    void reseed(uint64_t seed) { gen_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32))); }

    /// An integer in [minInclusive, maxExclusive); `minInclusive` when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        return static_cast<int>(minInclusive + static_cast<int64_t>((uint64_t(gen_()) * span) >> 32));
    }
    /// A float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive) {
        double u = double(gen_()) / double(0xFFFFFFFFu);
        return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
    }

private:
    std::mt19937 gen_;
};

}  // namespace platform
