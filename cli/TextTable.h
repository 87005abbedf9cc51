// Columns of text aligned for people: the tables of chances and of checked lines.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ballwise::cli {

// Each row's cells padded to their column's widest, two spaces apart; the first leftColumns
// columns aligned left, the others right. No line ends in spaces.
std::vector<std::string> AlignedLines(const std::vector<std::vector<std::string>>& rows,
                                      std::size_t leftColumns = 0);

}  // namespace ballwise::cli
