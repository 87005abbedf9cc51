// The summary and rows of backtest, and the tables of check.
#include "BacktestText.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "HistorySummary.h"
#include "NumberText.h"
#include "TextTable.h"

namespace ballwise::cli {

namespace {

// "1 line", "2 lines".
std::string Counted(std::size_t count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// The numbers of a line ascending, each padded as combos pads them, or plain.
std::string NumbersText(std::uint64_t numbers, bool padded) {
    std::string text;
    // Bit n stands for the number n. Clearing the lowest set bit on each pass yields the numbers
    // in ascending order without a sort: bits 3 and 7 give 3, then 7, and an empty mask gives
    // empty text.
    for (std::uint64_t rest = numbers; rest != 0; rest &= rest - 1) {
        if (!text.empty()) text += ' ';
        const int n = std::countr_zero(rest);
        if (padded) {
            AppendPadded(text, n, kNumbers);
        } else {
            text += std::to_string(n);
        }
    }
    return text;
}

}  // namespace

std::string SignedText(double value, int decimals) {
    std::string text = FixedText(value, decimals);
    // The sign is settled on the rounded text, not on the value. -0.0004 at three decimals can
    // come out as "-0.000", which holds nothing but '-', '0' and '.', so it loses its minus and
    // ends as "+0.000"; "-0.012" keeps its own.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text.front() == '-' ? text : "+" + text;
}

std::string DateText(const Draw& draw) {
    // The qualified name picks the function outside cli that takes the date itself; the one
    // defined here takes a whole draw.
    return draw.Dated() ? ballwise::DateText(draw.Date) : std::string();
}

std::string ModeWeightsText(const std::string& mode, std::optional<int> last) {
    // No value means that all earlier draws count. One draw has its own wording because "the last
    // 1 draws" would read wrongly.
    const std::string before = !last        ? "all draws"
                               : *last == 1 ? "the last draw"
                                            : "the last " + std::to_string(*last) + " draws";
    return mode + " weights from " + before + " before each";
}

std::vector<std::string> BacktestSummaryLines(const TestSummary& summary, std::size_t draws, int K,
                                              int N, const std::string& tested, bool holdVerdict,
                                              const std::vector<std::string>& warnings) {
    std::string judged = "Difference: " + SignedText(summary.Difference, 3);
    // With too few draws to judge, the difference stands without an interval.
    if (summary.Verdict != TestVerdict::TooFewToJudge) {
        judged += " (95% interval " + SignedText(summary.Low, 3) + " to " +
                  SignedText(summary.High, 3) + ")";
    }
    judged += ": ";
    // Holding the verdict back replaces only these closing words; the difference and any interval
    // before them stay.
    judged += holdVerdict ? kNoVerdictText : VerdictWords(summary.Verdict);
    std::vector<std::string> lines{
        "Tested on the last " + std::to_string(summary.Tested) + " of " + std::to_string(draws) +
            " draws, " + std::to_string(K) + " from " + std::to_string(N) + ": " + tested,
        "Matched per combination: " + FixedText(summary.Matched, 3) + " with these weights, " +
            FixedText(summary.Uniform, 3) + " with uniform picks",
        judged,
    };
    lines.insert(lines.end(), warnings.begin(), warnings.end());
    return lines;
}

std::vector<std::string> BacktestTsvLines(const TestResult& result, std::span<const Draw> draws) {
    std::vector<std::string> lines{"draw\tdate\tmatched\tuniform"};
    for (const TestedDraw& tested : result.Tested) {
        // Position counts from 1, so position 1 is draws[0]. The span must therefore be the same
        // draws, from the same start, that the test ran on.
        lines.push_back(std::to_string(tested.Position) + '\t' +
                        DateText(draws[static_cast<std::size_t>(tested.Position) - 1]) + '\t' +
                        FixedText(tested.Matched, 4) + '\t' + FixedText(tested.Uniform, 4));
    }
    return lines;
}

std::vector<std::string> CheckTableLines(const std::vector<LineCheck>& checks,
                                         std::span<const Draw> draws, std::size_t first, int K) {
    std::vector<std::vector<std::string>> rows{{"line", "best match"}};
    // Matches run from 0 to K inclusive, so K = 6 adds seven columns after the first two.
    for (int m = 0; m <= K; ++m) rows.front().push_back(std::to_string(m));
    for (const LineCheck& check : checks) {
        std::string best = std::to_string(check.Best);
        // A negative BestDraw means that there is no draw to name, and the cell then holds the
        // count alone.
        if (check.BestDraw >= 0) {
            // BestDraw counts within the checked draws, while draws is the whole history. With
            // first = 637 and BestDraw = 5 the index is 642, shown as "draw 643" when that draw
            // has no date.
            const std::size_t index = first + static_cast<std::size_t>(check.BestDraw);
            const std::string date = DateText(draws[index]);
            best += date.empty() ? " in draw " + std::to_string(index + 1) : " on " + date;
        }
        std::vector<std::string> row{NumbersText(check.Numbers, true), best};
        // The counts go under the headings by position alone, so Matches has to hold K + 1 of
        // them, starting with the draws that matched none.
        for (const int count : check.Matches) row.push_back(std::to_string(count));
        rows.push_back(std::move(row));
    }
    // The counts of 0 to K matched stand under one heading, which starts above the first.
    std::size_t countsAt = 0;
    // Adds up the widest cell of the first two columns, header included, and two spaces after
    // each. Widths of 17 and 13 give 19 + 15 = 34 spaces before the heading.
    for (std::size_t column = 0; column < 2; ++column) {
        std::size_t width = 0;
        for (const auto& row : rows) width = std::max(width, row[column].size());
        countsAt += width + 2;
    }
    std::vector<std::string> lines{std::string(countsAt, ' ') + "times matched"};
    for (std::string& line : AlignedLines(rows, 2)) lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> CheckTsvLines(const std::vector<LineCheck>& checks, int K) {
    std::string header = "line\tnumbers\tbest";
    for (int m = 0; m <= K; ++m) header += '\t' + std::to_string(m);
    std::vector<std::string> lines{header};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        // The first field is the row's place among the checks, counted from 1, and the numbers are
        // left unpadded; in the table the padded numbers themselves stand in the first column.
        std::string line = std::to_string(i + 1) + '\t' + NumbersText(checks[i].Numbers, false) +
                           '\t' + std::to_string(checks[i].Best);
        for (const int count : checks[i].Matches) line += '\t' + std::to_string(count);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string CheckSummaryLine(std::size_t lines, int passedOver, std::size_t checkedDraws,
                             std::size_t draws, int K, int N) {
    std::string line = "Checked " + Counted(lines, "line") + " against ";
    // Only a check of fewer draws than the file holds names both counts; otherwise the total alone
    // is given.
    if (checkedDraws < draws) line += "the last " + std::to_string(checkedDraws) + " of ";
    line += Counted(draws, "draw") + "; passed over " +
            Counted(static_cast<std::size_t>(passedOver), "non-blank line") + " without " +
            std::to_string(K) + " different numbers of 1.." + std::to_string(N);
    return line;
}

}  // namespace ballwise::cli
