// The single draw as someone outside the project would write it, the yardstick of the draw's
// benchmarks: one function, the pool a local array, the 32-bit linear congruential generator a
// local of its own. It uses nothing of the project, so nothing the project does can slow both.
#pragma once

#include <array>
#include <cstdint>

namespace reference {

// Puts every number of 1..N with a weight above 0 into order once, in weighted random order
// from seed, and returns how many that is: the pool of each number repeated its weight times,
// shuffled by 2 x its size exchanges, then drawn from until every number is found, an attempt
// counting when the number is not among those drawn so far.
int Draw(const std::array<std::uint8_t, 52>& weights, int N, std::uint32_t seed,
         std::array<std::uint8_t, 52>& order);

}  // namespace reference
