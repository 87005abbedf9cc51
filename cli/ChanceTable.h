// The chances subcommand's output: the rows of the chances as a table for people or as
// tab-separated values for scripts.
#pragma once

#include <string>
#include <vector>

#include "Chances.h"

namespace ballwise::cli {

// A header and one line per row, right-aligned columns, for people.
std::vector<std::string> ChanceTableLines(const std::vector<ChanceRow>& rows);

// A header and one tab-separated line per row, figures with two decimals, for scripts.
std::vector<std::string> ChanceTsvLines(const std::vector<ChanceRow>& rows);

}  // namespace ballwise::cli
