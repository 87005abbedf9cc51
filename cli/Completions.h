// Completion scripts for bash, zsh and fish, made from the commands' declarations: the
// commands, each one's options, and what a value or an argument may be (a file, one of a few
// names, or free text).
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace ballwise::cli {

// The shells a script is made for, in the order the help names them.
std::vector<std::string> CompletionShells();

// The script for shell, one of CompletionShells(), for program as declared.
std::string CompletionScript(CLI::App& program, const std::string& shell);

}  // namespace ballwise::cli
