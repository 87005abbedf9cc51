// CLI11's parse errors in the program's words: one sentence, then a pointer to the help of the
// command that was being read.
#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace ballwise::cli {

// The first of names within two letters of word (a letter added, left out, changed, or two
// swapped count one each); nothing when none is that near.
std::optional<std::string> NearestName(const std::string& word,
                                       const std::vector<std::string>& names);

// "'histroy' is not a command", with "; did you mean 'history'?" when one is near.
std::string UnknownCommandText(const std::string& word, const CLI::App& program);

// The command the arguments name: the first that is not an option, since the program takes
// no option with a value before it; empty when there is none.
std::string CommandWord(const std::vector<std::string>& args);

// The two lines for error, a failed parse of args (without the program's name): the sentence,
// then "Try 'ballwise-cli COMMAND --help'.".
std::string UsageErrorText(const CLI::ParseError& error, const CLI::App& program,
                           const std::vector<std::string>& args);

}  // namespace ballwise::cli
