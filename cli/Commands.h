// The commands of ballwise-cli. Each declares its options on its own CLI11 subcommand, from
// which its help, usage line, completions and manual page section follow, and runs once the
// arguments are parsed; main only parses, runs and maps errors.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

namespace ballwise::cli {

inline constexpr const char* kProgram = "ballwise-cli";

// Exit statuses, listed in ballwise-cli(1).
inline constexpr int kExitOk = 0;
inline constexpr int kExitTooFewNumbers = 1;
// Bad usage or input: an option, an argument or a file that cannot be read or written.
inline constexpr int kExitError = 2;
// A check of the program's own results that failed.
inline constexpr int kExitCheckFailed = 3;

class Command {
  public:
    virtual ~Command() = default;

    virtual const char* Name() const = 0;
    // What it does, for the list of commands; its help makes it a sentence.
    virtual const char* Description() const = 0;
    // Its options and arguments, with their descriptions, ranges and defaults.
    virtual void AddOptions(CLI::App& command) = 0;
    // Writes its output to stdout and its status to stderr; throws BallwiseError on a
    // file error.
    virtual int Run() = 0;
};

// In the order the help lists them. program is the parser the commands are added to; help
// and completions read its declarations when they run.
std::vector<std::unique_ptr<Command>> AllCommands(CLI::App& program);

}  // namespace ballwise::cli
