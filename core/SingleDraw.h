// The single draw behind "Start": every number in use once, in one weighted order,
// cut into sorted groups of K.
#pragma once

#include <string>
#include <vector>

#include "Pool.h"

namespace ballwise {

using OutputLines = std::vector<std::string>;

// The status when fewer numbers are in use than one group needs; its spelling is kept.
inline constexpr const char* kNotEnoughNumbersStatus =
    "Error: not enough numbers with probability more then zero!";

struct SingleDrawResult {
    // Qualified, so the member may bear the name of its type.
    ballwise::OutputLines OutputLines;
    std::string StatusText;
    // Fewer numbers in use than K: the status is the error, for callers that act on it.
    bool TooFewNumbers = false;
};

// R: the smallest count of places, 0..K-1, that makes D + R a multiple of K.
int PadCount(int D, int K);

// Never fails: fewer than K numbers in use is reported in StatusText and TooFewNumbers, and
// the lines are written all the same.
SingleDrawResult SingleDraw(WeightedPool& pool, const WeightArray& weights, int K, int N,
                            bool asLine, RandomSource& random);

}  // namespace ballwise
