// Wheels that a group of maps x -> a^i * x + b (mod n) of the first n points carries onto
// themselves, the other points fixed. Under such a group the lines and the
// P-sets fall into few orbits, so a wheel is a choice of whole orbits of lines that covers
// every orbit of P-sets: a small set cover, searched here with weights on the orbits of
// P-sets that stay uncovered. Some wheels that point moves never find are plain here.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "WheelParts.h"

namespace ballwise::wheel {

struct AffineGroup {
    int modulus = 0;     // the points 0..modulus * blocks - 1 move, the others stay
    int multiplier = 1;  // prime to modulus, of this order modulo modulus
    int order = 1;
    // The same map in each block of modulus points: x -> block + (a^i * (x - block) + b).
    int blocks = 1;
};

// For v points: each modulus from v down to v - 4, and for each every group of multipliers
// that one multiplier generates (1 alone leaves the cycle), the largest group first.
std::vector<AffineGroup> AffineGroupsFor(int v);

// The same in two blocks or more, of 3 points at least and together v - 4 to v.
std::vector<AffineGroup> AffineGroupsInBlocksFor(int v);

// Asked now and then, with the work done so far already added; true ends the search.
using StopAsked = std::function<bool()>;

// A wheel of whole orbits under group, or nothing when the work would pass budget or stop
// says so. The work done, in the steps the other searches count, is added to work.
std::vector<Mask> OrbitWheel(const Problem& problem, const AffineGroup& group, std::int64_t budget,
                             std::int64_t& work, const StopAsked& stop = {});

}  // namespace ballwise::wheel
