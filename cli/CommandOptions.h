// The options that several subcommands share, and the strict readers behind them, so each
// subcommand declares only which of them it takes.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DrawHistory.h"
#include "DrawLimits.h"
#include "Pool.h"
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

// What every subcommand on a weight table starts from: the table of LoadInto, the random
// source of MakeRandom, and a pool to draw with. Throws BallwiseError as LoadInto does.
struct Opening {
    explicit Opening(const TableOptions& options) : random(options.MakeRandom()) {
        options.LoadInto(table);
    }

    WeightTable table;
    RandomSource random;
    WeightedPool pool;
};

// -k, -n and -c with the window's start-up values and the bounds of its lists.
struct DrawOptions {
    int K = kKLimit.start;
    int N = kNLimit.start;
    int C = kCLimit.start;

    void AddKAndNTo(CLI::App& command);
    void AddCTo(CLI::App& command);
};

// FILE, --newest-first and --columns: a file of past draws and how to read it, the same for
// every subcommand that reads one; -k and -n, the game, come from GameOptions.
struct HistorySource {
    std::string file;
    HistoryOptions options;

    // FILE takes the next free position among the command's arguments.
    void AddFileTo(CLI::App& command);
    // --newest-first and --columns.
    void AddReadingTo(CLI::App& command);
    // The draws of the file for the game: K balls a draw, from 1..N when N is given. Throws
    // BallwiseError when it cannot be read or is refused; it may hold no draw.
    DrawHistory Read(const struct GameOptions& game) const;
};

// -k and -n of a game whose past draws are read: K balls a draw, also the size of one
// combination, and N the game's highest number.
struct GameOptions {
    int K = kKLimit.start;
    std::optional<int> N;

    void AddTo(CLI::App& command);
    // N when given, else the largest ball of the history.
    int HighestOf(const DrawHistory& history) const;
};

// --mode hot|cold|overdue, default hot.
struct ModeOption {
    std::string name = "hot";

    CLI::Option* AddTo(CLI::App& command);
    HistoryMode Mode() const;
};

// --last M: the last draws that count.
CLI::Option* AddLastDraws(CLI::App& command, std::optional<int>& last);

// How the name of the check that AddChoices adds begins; the names follow, each after a
// space, for the completions to offer.
inline constexpr const char* kChoicesValidator = "choices";

// Lets the option take only one of names; a value that is none names them all, or is worded
// by refusal when one is given.
CLI::Option* AddChoices(CLI::Option* option, const std::vector<std::string>& names,
                        std::function<std::string(const std::string&)> refusal = {});
// The names AddChoices gave the option, in their order; none for an option of free text.
std::vector<std::string> Choices(CLI::Option& option);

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
