// The draws a file of past draws gave, as scripts and people check a new file with them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "DrawHistory.h"

namespace ballwise::cli {

// One line a draw, oldest first: its date as YYYY-MM-DD or nothing, a tab, and its balls in
// ascending order, a tab between them. With last, only the last that many draws.
std::vector<std::string> DrawListLines(const DrawHistory& history, std::optional<int> last);

}  // namespace ballwise::cli
