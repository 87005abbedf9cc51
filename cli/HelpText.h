// The help of the program and of each command, made from the commands' declarations alone:
// no usage line or option text is written twice.
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace ballwise::cli {

// "usage: ballwise-cli NAME" and every option and argument of command, in the order declared:
// "[-k K]", "FILE", "[PRESET ...]", options that exclude each other as "[--tsv | --out FILE]".
// Lines longer than a terminal's 80 columns go on below, indented.
std::string UsageText(const CLI::App& command);

// The usage, what the command does in a sentence, then each option and argument with its own
// description, range and default.
std::string CommandHelp(const CLI::App& command);

// The program's usage, each command with what it does, and the options of the program.
std::string ProgramHelp(const CLI::App& program);

// An option as the help's first column shows it: "-k K", "--as-line", "PRESET ...".
std::string OptionColumn(const CLI::Option& option);

// The command of program named name; nothing when none is.
const CLI::App* FindCommand(const CLI::App& program, const std::string& name);

// The options of command in the order declared, without --help.
std::vector<const CLI::Option*> DeclaredOptions(const CLI::App& command);

}  // namespace ballwise::cli
