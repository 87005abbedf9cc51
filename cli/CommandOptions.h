// The options that several subcommands share, and the strict readers behind them, so each
// subcommand declares only which of them it takes.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "DrawLimits.h"
#include "RandomSource.h"
#include "WeightTable.h"

namespace ballwise::cli {

// --weights FILE and --at HH:MM:SS.mmm: the table a subcommand starts from and the clock
// reading every seeding of the run uses.
struct TableOptions {
    std::string weightsFile;
    std::optional<ClockReading> at;
    // Set by AddTo or AddWeightsTo; a file named as "" is still a file to open, and fails as one.
    CLI::Option* weightsOption = nullptr;

    void AddTo(CLI::App& command);
    // For a subcommand that draws nothing and so has no use for --at.
    void AddWeightsTo(CLI::App& command);

    // Every weight 1, as the window starts, then the weight file if one was named.
    // Throws BallwiseError when the file cannot be read.
    void LoadInto(WeightTable& table) const;

    // The real UTC clock unless --at fixed the reading.
    RandomSource MakeRandom() const;
};

// -k, -n and -c with the window's start-up values and the bounds of its lists.
struct DrawOptions {
    int K = kKLimit.start;
    int N = kNLimit.start;
    int C = kCLimit.start;

    void AddKAndNTo(CLI::App& command);
    void AddCTo(CLI::App& command);
};

// The value of text when it is one to nine decimal digits, nothing else; otherwise nothing.
std::optional<int> ReadWholeNumber(const std::string& text);

// An option taking a whole decimal number within lo..hi. CLI11's own integer reading
// would take "010" as octal and "0x7" as hexadecimal, so the text is read here instead.
CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name,
                            const std::string& metavariable, int& value, int lo, int hi,
                            const std::string& description);
// The same for an option without a default: value stays empty unless the option is given.
CLI::Option* AddWholeNumber(CLI::App& command, const std::string& name,
                            const std::string& metavariable, std::optional<int>& value, int lo,
                            int hi, const std::string& description);

}  // namespace ballwise::cli
