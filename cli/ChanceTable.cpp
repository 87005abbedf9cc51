// The chances as a table with aligned columns and as tab-separated values.
#include "ChanceTable.h"

#include "NumberText.h"
#include "TextTable.h"

namespace ballwise::cli {

// Turns the same chance rows into five columns in the same order, either as cells that
// AlignedLines lays out or as fields joined by tabs, with the header put in first so that it is
// there even without rows.
std::vector<std::string> ChanceTableLines(const std::vector<ChanceRow>& rows) {
    std::vector<std::vector<std::string>> cells{
        {"number", "weight", "share", "chance", "expected"}};
    for (const ChanceRow& row : rows)
        cells.push_back({std::to_string(row.Number), std::to_string(row.Weight),
                         PercentText(row.Share, 2), PercentText(row.Chance, 2),
                         FixedText(row.Expected, 2)});
    return AlignedLines(cells);
}

std::vector<std::string> ChanceTsvLines(const std::vector<ChanceRow>& rows) {
    std::vector<std::string> lines{"number\tweight\tshare\tchance\texpected"};
    // Share and Chance go through FixedText here, not PercentText as in the table, so a script
    // gets them formatted just like Expected.
    for (const ChanceRow& row : rows)
        lines.push_back(std::to_string(row.Number) + '\t' + std::to_string(row.Weight) + '\t' +
                        FixedText(row.Share, 2) + '\t' + FixedText(row.Chance, 2) + '\t' +
                        FixedText(row.Expected, 2));
    return lines;
}

}  // namespace ballwise::cli
