// The one-line weight file: the writer, the lenient reader and its token rules.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FileAccess.h"
#include "WeightTable.h"

namespace ballwise {

// A weight file is a few hundred bytes; a first line longer than this is no weight file.
inline constexpr std::size_t kMaxWeightFileLine = std::size_t{1} << 20;

// The 52 weights as decimal text, one space between two, no line end.
std::string WeightFileText(const WeightArray& weights);

// The weight a token gives, or nothing when the token is skipped: an invalid token, and
// a valid one whose low 8 bits exceed the highest weight.
std::optional<std::uint8_t> ReadToken(std::string_view token);

// Applies the text of a weight file with SetWeight, token by token; raises nothing.
void ApplyWeightText(std::string_view text, WeightTable& table);

// Throws BallwiseError. A file keeps what it is (owner, mode, links, attributes), and a
// failed or killed save leaves its old weights or the new ones, never a mix. Only a caller
// that writes for scripts accepts pipes and terminals as targets.
void SaveToFile(const std::string& path, const WeightArray& weights,
                SaveTargets targets = SaveTargets::RegularFiles);

// Throws BallwiseError before any weight is applied; otherwise applies the tokens with
// SetWeight and calls the table's NotifyWeightsChanged exactly once. patience bounds each
// silence of a pipe, so the window never freezes behind a pipe nobody feeds.
void LoadFromFile(const std::string& path, WeightTable& table,
                  std::chrono::milliseconds patience = kFilePatience);

}  // namespace ballwise
