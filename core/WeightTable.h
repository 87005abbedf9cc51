// The 52 weights, the memory copy and the presets behind the buttons under the chart.
// Changing operations write every weight first and only then notify, so a listener never
// sees a half-written table. It knows nothing of the window that listens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace ballwise {

class RandomSource;

inline constexpr int kNumbers = 52;
inline constexpr int kMaxWeight = 100;

// Weights in number order: element 0 belongs to number 1.
using WeightArray = std::array<std::uint8_t, kNumbers>;

class WeightTable {
  public:
    using Listener = std::function<void()>;

    WeightTable();

    std::uint8_t Weight(int n) const;
    const WeightArray& Weights() const { return Weights_; }
    const WeightArray& MemoryWeights() const { return MemoryWeights_; }

    void SetListener(Listener listener);

    // Single writes raise nothing: their callers redraw, or notify once when done.
    void SetWeight(int n, std::uint8_t value);
    void NotifyWeightsChanged();

    void SetAllWeights(std::uint8_t value);
    // Writes a whole set at once (an undo step, weights from past draws); every value
    // must lie within 0..kMaxWeight.
    void SetWeights(const WeightArray& weights);
    void InvertWeights();
    void StepUpWeights();
    void StepDownWeights();
    void RandomWeights(RandomSource& random);
    void CopyToMemory();
    void CopyFromMemory();

  private:
    WeightArray Weights_;
    WeightArray MemoryWeights_{};
    Listener listener_;
};

}  // namespace ballwise
