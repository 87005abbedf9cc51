// The random combinations behind "Start 2": C combinations of K distinct numbers drawn
// from one shuffled pool.
#pragma once

#include "SingleDraw.h"

namespace ballwise {

OutputLines RandomCombinations(WeightedPool& pool, const WeightArray& weights, int K, int N, int C,
                               bool asLine, bool sort, RandomSource& random);

}  // namespace ballwise
