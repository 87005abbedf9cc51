// The history subcommand's column range and table.
#include "HistoryText.h"

#include "CommandOptions.h"

namespace ballwise::cli {

std::optional<ColumnRange> ReadColumnRange(const std::string& text) {
    const auto dash = text.find('-');
    // Without a dash, find gives npos, so substr takes the whole text and "5" becomes 5 to 5;
    // "3-7" splits into 3 and 7.
    const std::optional<int> from = ReadWholeNumber(text.substr(0, dash));
    const std::optional<int> to =
        dash == std::string::npos ? from : ReadWholeNumber(text.substr(dash + 1));
    // Both ends are tested for a value before either is dereferenced. The upper limit on to also
    // bounds from, since from may not exceed it.
    if (!from || !to || *from < 1 || *from > *to || *to > kMaxHistoryColumn) return {};
    return ColumnRange{*from, *to};
}

std::vector<std::string> HistoryTsvLines(const HistoryWeights& weights) {
    std::vector<std::string> lines{"number\tdrawn\tgap\thot\tcold\toverdue"};
    // The fields follow the header's order, and index 0 holds number 1.
    for (int i = 0; i < kNumbers; ++i)
        lines.push_back(std::to_string(i + 1) + '\t' + std::to_string(weights.Drawn[i]) + '\t' +
                        std::to_string(weights.Gap[i]) + '\t' + std::to_string(weights.Hot[i]) +
                        '\t' + std::to_string(weights.Cold[i]) + '\t' +
                        std::to_string(weights.Overdue[i]));
    return lines;
}

}  // namespace ballwise::cli
