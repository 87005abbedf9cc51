// The wheel subcommand: lines of K from the player's numbers with a checked guarantee, and
// on request the odds of playing them beside as many random lines.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "Wheel.h"

namespace ballwise::cli {

// What the options set; K, T and P are taken as given and refused by the handler, which
// words every refusal alike.
struct WheelOptions {
    std::optional<long long> K;
    std::optional<long long> T;
    std::optional<long long> P;
    std::optional<std::string> numbers;
    std::optional<std::string> weightsFile;
    int N = kNumbers;
    std::int64_t effort = kDefaultWheelEffort;
    bool odds = false;
};

void AddWheelOptions(CLI::App& command, WheelOptions& options);

// The lines to out and the summary to err; a refusal writes one sentence to err and
// nothing to out. Returns kExitOk, kExitError for a refusal or a file error, and
// kExitCheckFailed for a wheel that failed its exact check, which is never written.
int RunWheel(const WheelOptions& options, std::ostream& out, std::ostream& err);

// The sentence a refusal gives, for the request it refused.
std::string WheelRefusalText(WheelRefusal refusal, const WheelGame& game, std::size_t count,
                             const std::string& list, long long offending);

// A heading and one row per tier, for a draw of K from N.
std::vector<std::string> WheelOddsLines(const std::vector<WheelOddsRow>& rows, std::size_t lines,
                                        int K, int N);

std::unique_ptr<Command> MakeWheelCommand();

}  // namespace ballwise::cli
