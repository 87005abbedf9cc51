// The single draw behind "Start": every number in use once, in one weighted order,
// cut into sorted groups of K.
#pragma once

#include <string>
#include <vector>

#include "Pool.h"

namespace ballwise {

using OutputLines = std::vector<std::string>;

struct SingleDrawResult {
    OutputLines OutputLines;
    std::string StatusText;
};

SingleDrawResult SingleDraw(WeightedPool& pool, const WeightArray& weights, int K, int N,
                            bool asLine, RandomSource& random);

}  // namespace ballwise
