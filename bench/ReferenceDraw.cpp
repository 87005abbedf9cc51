// Compiled apart from the benchmarks that call it, as the project's draw is.
#include "ReferenceDraw.h"

#include <utility>

namespace reference {

int Draw(const std::array<std::uint8_t, 52>& weights, int N, std::uint32_t seed,
         std::array<std::uint8_t, 52>& order) {
    // Room for 52 numbers at weight 100; the weights of 1..N must not add up to more than 5200.
    std::uint8_t pool[52 * 100];
    std::uint32_t size = 0;
    for (int n = 1; n <= N; ++n)
        for (int copy = 0; copy < weights[n - 1]; ++copy)
            pool[size++] = static_cast<std::uint8_t>(n);

    std::uint32_t state = seed;
    // The high half of the 64-bit product scales the state to 0..n-1: state 2147483648 with n 10
    // gives 5.
    const auto below = [&state](std::uint32_t n) {
        state = state * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state) * n) >> 32);
    };
    // With a single entry, b could never differ from a and the inner loop would not end.
    if (size > 1) {
        for (std::uint32_t i = 0; i < 2 * size; ++i) {
            const std::uint32_t a = below(size);
            std::uint32_t b = below(size);
            while (b == a) b = below(size);
            std::swap(pool[a], pool[b]);
        }
    }

    int inUse = 0;
    for (int n = 1; n <= N; ++n)
        if (weights[n - 1] > 0) ++inUse;
    int drawn = 0;
    // Zero weights are left out of inUse, since they have no pool entry to find; if all are zero,
    // order stays untouched.
    while (drawn < inUse) {
        const std::uint8_t x = pool[below(size)];
        bool seen = false;
        for (int i = 0; i < drawn && !seen; ++i) seen = order[i] == x;
        if (!seen) order[drawn++] = x;
    }
    return inUse;
}

}  // namespace reference
