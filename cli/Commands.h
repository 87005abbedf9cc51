// The subcommands of ballwise-cli. Each declares its options on its own CLI11 subcommand
// and runs once the arguments are parsed; main only parses, runs and maps errors.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <vector>

namespace ballwise::cli {

// Exit statuses: 1 is fewer numbers in use than K; 2 a usage or file error; 3 a wheel that
// failed its own exact check, which is a bug.
inline constexpr int kExitOk = 0;
inline constexpr int kExitTooFewNumbers = 1;
inline constexpr int kExitError = 2;
inline constexpr int kExitWheelFailedCheck = 3;

class Command {
  public:
    virtual ~Command() = default;

    virtual const char* Name() const = 0;
    // The arguments after the name, as the usage shows them.
    virtual const char* Synopsis() const = 0;
    virtual const char* Description() const = 0;
    virtual void AddOptions(CLI::App& command) = 0;
    // Writes its output to stdout and its status to stderr; throws BallwiseError on a
    // file error.
    virtual int Run() = 0;
};

// In the order the usage lists them.
std::vector<std::unique_ptr<Command>> AllCommands();

}  // namespace ballwise::cli
