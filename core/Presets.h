// The seven presets of the weight table: each one's name on the command line, its button's
// caption in the window, and what it does. Both front ends read this one table.
#pragma once

#include <array>
#include <cstddef>

#include "RandomSource.h"
#include "WeightTable.h"

namespace ballwise {

enum class PresetId { Zero, One, Hundred, Invert, StepUp, StepDown, Random };

struct Preset {
    PresetId id;
    const char* name;
    const char* caption;
    void (*apply)(WeightTable& table, RandomSource& random);
};

// In the order the command line lists them; each at the index of its id.
extern const std::array<Preset, 7> kPresets;

inline const Preset& GetPreset(PresetId id) {
    return kPresets[static_cast<std::size_t>(id)];
}

}  // namespace ballwise
