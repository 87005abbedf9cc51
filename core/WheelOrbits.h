// Wheels that a group of maps x -> a^i * x + b (mod q) of the first q points carries onto
// themselves, q a prime and the other points fixed. Under such a group the lines and the
// P-sets fall into few orbits, so a wheel is a choice of whole orbits of lines that covers
// every orbit of P-sets: a small set cover, searched here with weights on the orbits of
// P-sets that stay uncovered. Some wheels that point moves never find are plain here.
#pragma once

#include <cstdint>
#include <vector>

#include "WheelParts.h"

namespace ballwise::wheel {

struct AffineGroup {
    int prime = 0;       // the points 0..prime-1 move, the others stay
    int multiplier = 1;  // of this order modulo prime
    int order = 1;
};

// For v points: each prime from v down to v - 3 (5 at least), and for each every order of the
// multiplier that divides prime - 1 (1 is the cycle alone), the largest group first.
std::vector<AffineGroup> AffineGroupsFor(int v);

// A wheel of whole orbits under group, or nothing when the work would pass budget. The work
// done, in the steps the other searches count, is added to work.
std::vector<Mask> OrbitWheel(const Problem& problem, const AffineGroup& group, std::int64_t budget,
                             std::int64_t& work);

}  // namespace ballwise::wheel
