// The random combinations behind "Start 2": C combinations of K distinct numbers drawn
// from one shuffled pool.
#pragma once

#include "SingleDraw.h"

namespace ballwise {

// The only line written when fewer numbers are in use than one combination needs.
inline constexpr const char* kNotEnoughNumbersLine = "Error - not enough numbers";

struct RandomCombinationsResult {
    ballwise::OutputLines OutputLines;
    // Fewer numbers in use than K: the lines are then the error line alone.
    bool TooFewNumbers = false;
};

RandomCombinationsResult RandomCombinations(WeightedPool& pool, const WeightArray& weights, int K,
                                            int N, int C, bool asLine, bool sort,
                                            RandomSource& random);

}  // namespace ballwise
