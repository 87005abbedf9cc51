/*
 * Binds each preset's id and words to the weight table call that carries it out, so that choosing
 * a preset is a lookup and applying it a call through the row's function pointer.
 */
#include "Presets.h"

namespace ballwise {

// Rows must follow the order of PresetId, because GetPreset uses the id as an unchecked index:
// StepUp is 4, the fifth row. The lambdas capture nothing, which lets them convert to plain
// function pointers; only Random uses its source.
const std::array<Preset, 7> kPresets{{
    {PresetId::Zero, "zero", "Set All 0",
     [](WeightTable& t, RandomSource&) { t.SetAllWeights(0); }},
    {PresetId::One, "one", "Set All 1%", [](WeightTable& t, RandomSource&) { t.SetAllWeights(1); }},
    {PresetId::Hundred, "hundred", "Set All 100%",
     [](WeightTable& t, RandomSource&) { t.SetAllWeights(kMaxWeight); }},
    {PresetId::Invert, "invert", "Inversion",
     [](WeightTable& t, RandomSource&) { t.InvertWeights(); }},
    {PresetId::StepUp, "step-up", "Step Up",
     [](WeightTable& t, RandomSource&) { t.StepUpWeights(); }},
    {PresetId::StepDown, "step-down", "Step Down",
     [](WeightTable& t, RandomSource&) { t.StepDownWeights(); }},
    {PresetId::Random, "random", "RND",
     [](WeightTable& t, RandomSource& r) { t.RandomWeights(r); }},
}};

}  // namespace ballwise
