// The chances as a table with aligned columns and as tab-separated values.
#include "ChanceTable.h"

#include <algorithm>
#include <array>

#include "NumberText.h"

namespace ballwise::cli {

std::vector<std::string> ChanceTableLines(const std::vector<ChanceRow>& rows) {
    constexpr int kColumns = 5;
    using Cells = std::array<std::string, kColumns>;
    std::vector<Cells> cells{{"number", "weight", "share", "chance", "expected"}};
    for (const ChanceRow& row : rows)
        cells.push_back({std::to_string(row.Number), std::to_string(row.Weight),
                         PercentText(row.Share, 2), PercentText(row.Chance, 2),
                         FixedText(row.Expected, 2)});
    std::array<std::size_t, kColumns> width{};
    for (const Cells& line : cells)
        for (int c = 0; c < kColumns; ++c) width[c] = std::max(width[c], line[c].size());

    std::vector<std::string> lines;
    for (const Cells& line : cells) {
        std::string text;
        for (int c = 0; c < kColumns; ++c) {
            if (c > 0) text += "  ";
            text.append(width[c] - line[c].size(), ' ');
            text += line[c];
        }
        lines.push_back(std::move(text));
    }
    return lines;
}

std::vector<std::string> ChanceTsvLines(const std::vector<ChanceRow>& rows) {
    std::vector<std::string> lines{"number\tweight\tshare\tchance\texpected"};
    for (const ChanceRow& row : rows)
        lines.push_back(std::to_string(row.Number) + '\t' + std::to_string(row.Weight) + '\t' +
                        FixedText(row.Share, 2) + '\t' + FixedText(row.Chance, 2) + '\t' +
                        FixedText(row.Expected, 2));
    return lines;
}

}  // namespace ballwise::cli
