// The one-line weight file: the writer, the lenient reader and its token rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "WeightTable.h"

namespace ballwise {

// The 52 weights as decimal text, one space between two, no line end.
std::string WeightFileText(const WeightArray& weights);

// The weight a token gives, or nothing when the token is skipped.
std::optional<std::uint8_t> ReadToken(std::string_view token);

// Throws BallwiseError. Never leaves a torn or empty file behind.
void SaveToFile(const std::string& path, const WeightArray& weights);

// Throws BallwiseError before any weight is applied; otherwise applies the tokens with
// SetWeight and raises WeightsChanged exactly once.
void LoadFromFile(const std::string& path, WeightTable& table);

}  // namespace ballwise
