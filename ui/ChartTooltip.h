// The text of the chart's tooltip: what the weights of the moment mean for one number.
#pragma once

#include <QString>

#include "WeightTable.h"

namespace ballwise {

// The weight, the share of the pool and the chance in one combination of the window's K from
// 1..N, for one number 1..52.
QString ChanceTooltip(const WeightArray& weights, int number, int K, int N);

}  // namespace ballwise
