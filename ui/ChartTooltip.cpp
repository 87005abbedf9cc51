// The chart's tooltip text, made from the exact chances of the core.
#include "ChartTooltip.h"

#include <cassert>
#include <optional>
#include <string>

#include "Chances.h"
#include "NumberText.h"

namespace ballwise {

QString ChanceTooltip(const WeightArray& weights, int number, int K, int N) {
    assert(number >= 1 && number <= kNumbers);
    const int weight = weights[number - 1];
    const std::string dot = " \u00B7 ";
    std::string text = std::to_string(number) + ": weight " + std::to_string(weight) + dot;
    // A number above N keeps its weight but never enters the pool: shares and chances of
    // 0 would only hide why.
    if (number > N) {
        return QString::fromStdString(text + "not drawn: above 1.." + std::to_string(N));
    }
    text += PercentText(PoolShare(weights, number, N), 2) + " of the pool" + dot;
    const std::string combination =
        "combination of " + std::to_string(K) + " from 1.." + std::to_string(N);
    const std::optional<ChanceArray> chances = CombinationChances(weights, K, N);
    if (!chances) {
        text += "not enough numbers for a " + combination;
    } else {
        text += PercentText(100.0 * (*chances)[number - 1], 1) + " per " + combination;
    }
    return QString::fromStdString(text);
}

}  // namespace ballwise
