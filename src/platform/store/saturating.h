#pragma once
// Arithmetic on the store's 32-bit counters (coins, level numbers). A saved value may be anything a
// tampered or old file holds, so sums and differences stop at the int32 limits instead of
// overflowing, which C++ leaves undefined.

#include <cstdint>
#include <limits>

namespace platform {

/// a + b, clamped to [INT32_MIN, INT32_MAX].
constexpr int32_t addSaturated(int32_t a, int32_t b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

/// a - b, clamped to [INT32_MIN, INT32_MAX].
constexpr int32_t subSaturated(int32_t a, int32_t b) {
    const int64_t difference = int64_t{a} - int64_t{b};
    if (difference > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (difference < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(difference);
}

}  // namespace platform
