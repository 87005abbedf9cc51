// Aligned columns of text.
#include "TextTable.h"

#include <algorithm>

namespace ballwise::cli {

std::vector<std::string> AlignedLines(const std::vector<std::vector<std::string>>& rows,
                                      std::size_t leftColumns) {
    std::vector<std::size_t> width;
    for (const auto& row : rows) {
        // Rows may differ in length; a longer one adds columns of width 0 and keeps the widths
        // found so far.
        if (width.size() < row.size()) width.resize(row.size());
        for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
    }
    std::vector<std::string> lines;
    for (const auto& row : rows) {
        std::string text;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0) text += "  ";
            // The first pass made each width at least this cell's size, so the unsigned
            // subtraction cannot wrap.
            const std::string padding(width[c] - row[c].size(), ' ');
            text += c < leftColumns ? row[c] + padding : padding + row[c];
        }
        // For a line of spaces only, npos + 1 wraps to 0 and the whole line is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(std::move(text));
    }
    return lines;
}

}  // namespace ballwise::cli
