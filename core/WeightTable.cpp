// Presets and memory copies of the weight table.
#include "WeightTable.h"

#include <cassert>
#include <utility>

#include "RandomSource.h"

namespace ballwise {

WeightTable::WeightTable() {
    // The memory copy starts at zeros instead, so CopyFromMemory before the first CopyToMemory
    // sets every weight to 0.
    Weights_.fill(1);
}

std::uint8_t WeightTable::Weight(int n) const {
    assert(n >= 1 && n <= kNumbers);
    return Weights_[n - 1];
}

void WeightTable::SetListener(Listener listener) {
    listener_ = std::move(listener);
}

void WeightTable::SetWeight(int n, std::uint8_t value) {
    assert(n >= 1 && n <= kNumbers);
    assert(value <= kMaxWeight);
    Weights_[n - 1] = value;
}

void WeightTable::NotifyWeightsChanged() {
    // Calling an empty std::function would throw, so a table without a listener skips the call.
    if (listener_) listener_();
}

void WeightTable::SetAllWeights(std::uint8_t value) {
    assert(value <= kMaxWeight);
    Weights_.fill(value);
    NotifyWeightsChanged();
}

void WeightTable::SetWeights(const WeightArray& weights) {
    for ([[maybe_unused]] const auto w : weights) assert(w <= kMaxWeight);
    Weights_ = weights;
    NotifyWeightsChanged();
}

void WeightTable::InvertWeights() {
    // 30 becomes 70 and 0 becomes 100; a second call restores the table.
    for (auto& w : Weights_) w = static_cast<std::uint8_t>(kMaxWeight - w);
    NotifyWeightsChanged();
}

void WeightTable::StepUpWeights() {
    // Integer division rounds down: number 1 gets 100 / 52 = 1, number 26 gets 50 and number 52
    // gets 100, so none falls to 0.
    for (int n = 1; n <= kNumbers; ++n)
        Weights_[n - 1] = static_cast<std::uint8_t>(n * kMaxWeight / kNumbers);
    NotifyWeightsChanged();
}

void WeightTable::StepDownWeights() {
    // The same steps mirrored: number 1 gets 100, number 52 gets 1.
    for (int n = 1; n <= kNumbers; ++n)
        Weights_[n - 1] = static_cast<std::uint8_t>((kNumbers + 1 - n) * kMaxWeight / kNumbers);
    NotifyWeightsChanged();
}

void WeightTable::RandomWeights(RandomSource& random) {
    // Exactly one seeding and 52 draws in number order, so a clock reading replays.
    random.SeedFromClock();
    // The bound is exclusive, so the + 1 lets a weight reach kMaxWeight.
    for (auto& w : Weights_) w = static_cast<std::uint8_t>(random.RandomBelow(kMaxWeight + 1));
    NotifyWeightsChanged();
}

void WeightTable::CopyToMemory() {
    // Weights_ stays as it is, so no listener is called.
    MemoryWeights_ = Weights_;
}

void WeightTable::CopyFromMemory() {
    Weights_ = MemoryWeights_;
    NotifyWeightsChanged();
}

}  // namespace ballwise
