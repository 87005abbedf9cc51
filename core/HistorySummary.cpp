// The summary of a draw history read, in the words the CLI and the dialog share.
#include "HistorySummary.h"

#include <algorithm>
#include <cstdio>

namespace ballwise {
namespace {

// Turns the fields of a read history into phrases, warnings and refusal texts. Small helpers
// settle plurals, ordinals, line lists and date patterns, and the public functions build on them.
// HistorySummaryLine joins the phrases of HistorySummaryParts with the texts of HistoryWarnings,
// while KMayBeWrong looks only at the two warnings about K. An empty string from a warning
// function means that it has nothing to say. Nothing here changes the history or keeps state
// between calls.
std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

std::string Ordinal(int n) {
    // The tens digit is tested first: 11, 12 and 13 take "th" although they end in 1, 2 and 3,
    // while 21 goes on to the last digit and gives "21st".
    const char* suffix = n % 100 / 10 == 1 ? "th"
                         : n % 10 == 1     ? "st"
                         : n % 10 == 2     ? "nd"
                         : n % 10 == 3     ? "rd"
                                           : "th";
    return std::to_string(n) + suffix;
}

// "(line 5)", "(lines 1, 7, 9)", "(lines 1, 2, 3, 4, 5, …)".
std::string LinesText(const NamedLines& lines) {
    std::string text = lines.Count == 1 ? "(line " : "(lines ";
    for (std::size_t i = 0; i < lines.Numbers.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(lines.Numbers[i]);
    }
    // Count covers all the lines and Numbers only those kept by number, so a larger Count means
    // that some go unnamed.
    if (lines.Count > lines.Numbers.size()) text += ", \u2026";
    return text + ')';
}

// A date of numbers only as its pattern: 14/12/2024 as DD/MM/YYYY, 4.5.2013 as D.M.YYYY.
std::string NumericPattern(const std::string& sample, bool dayFirst) {
    // A first pass measures the runs of digits, because the place of the year must be known before
    // any letter is written.
    std::vector<std::size_t> groups;
    for (std::size_t i = 0; i < sample.size();) {
        if (!IsDigit(sample[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < sample.size() && IsDigit(sample[i])) ++i;
        groups.push_back(i - start);
    }
    // A single run has no separators to split it, so it gets this fixed pattern and dayFirst plays
    // no part.
    if (groups.size() == 1) return "YYYYMMDD";
    // Four digits in front settle the order as year, month, day, whatever dayFirst says. Otherwise
    // the year comes last and dayFirst decides between the other two.
    const bool yearFirst = !groups.empty() && groups.front() == 4;
    const char order[3] = {yearFirst ? 'Y' : (dayFirst ? 'D' : 'M'),
                           yearFirst ? 'M' : (dayFirst ? 'M' : 'D'), yearFirst ? 'D' : 'Y'};
    std::string pattern;
    std::size_t group = 0;
    for (std::size_t i = 0; i < sample.size();) {
        if (!IsDigit(sample[i])) {
            pattern += sample[i++];
            continue;
        }
        const std::size_t start = i;
        while (i < sample.size() && IsDigit(sample[i])) ++i;
        // Each digit becomes one letter, which keeps the widths: 4.5.2013 with the day first has
        // runs of 1, 1 and 4 and gives D.M.YYYY. The cap at 2 keeps a fourth run inside the three
        // letters of order.
        pattern.append(i - start, order[std::min<std::size_t>(group++, 2)]);
    }
    return pattern;
}

// A date of numbers only without the time of day after it: "2023-12-16T20:00:00Z" and
// "16.12.2023 20:00" as "2023-12-16" and "16.12.2023". Anything else as it is.
std::string WithoutTime(const std::string& sample) {
    std::size_t groups = 0, i = 0;
    while (i < sample.size() && groups < 3) {
        if (!IsDigit(sample[i])) {
            // Text ahead of the first digit means that this is no date of numbers only, so it is
            // returned whole.
            if (groups == 0) return sample;
            ++i;
            continue;
        }
        while (i < sample.size() && IsDigit(sample[i])) ++i;
        ++groups;
    }
    // Here i stands just past the third run of digits. Both a 'T' or space at that place and a
    // colon further on are needed for a cut; "2023-12-16T20:00:00Z" is cut at index 10.
    const bool time = i < sample.size() && (sample[i] == 'T' || sample[i] == ' ') &&
                      sample.find(':', i) != std::string::npos;
    return time ? sample.substr(0, i) : sample;
}

}  // namespace

std::string DateText(const DrawDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text;
}

std::string DateFormText(const DrawHistory& history) {
    // The time goes first, since the 'T' and 'Z' around it would otherwise count as letters below
    // and make a numeric date pass for one in words.
    const std::string sample = WithoutTime(history.DateSample);
    if (sample.empty()) return "no dates";
    const bool words = std::any_of(sample.begin(), sample.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
    return "dates as " + (words ? sample : NumericPattern(sample, history.DayFirst));
}

std::string SecondPoolWarning(const DrawHistory& history) {
    const int kth = history.LargestKthBall;
    // At the smallest K there is no K - 1 left to suggest, and a kth of 0 gives no ball to
    // compare.
    if (history.Draws.empty() || history.K <= kKLimit.min || kth == 0) return {};
    // The 60% test in whole numbers, without rounding: with a largest ball of 50, a K-th ball of
    // 30 gives 150 against 150 and warns, while 31 gives 155 and does not.
    if (kth * 5 > history.LargestBall * 3) return {};
    return "the " + Ordinal(history.K) + " ball never exceeds " + std::to_string(kth) +
           ": a second pool? Try " + std::to_string(history.K - 1) + " balls a draw";
}

std::string LineBallsWarning(const DrawHistory& history) {
    if (history.Draws.empty() || history.LineBalls <= history.K) return {};
    std::string text = "lines hold " + std::to_string(history.LineBalls) +
                       " balls a draw (fields " + std::to_string(history.FirstField) + " to " +
                       std::to_string(history.LineBallsLastField) + "); read " +
                       std::to_string(history.K) + " of them: ";
    // A larger K is suggested only while it lies within the limit; past it the text names the
    // limit instead.
    if (history.LineBalls <= kKLimit.max) {
        return text + "try " + std::to_string(history.LineBalls) + " balls a draw";
    }
    return text + "Ballwise reads at most " + std::to_string(kKLimit.max) + " balls a draw";
}

bool KMayBeWrong(const DrawHistory& history) {
    // Asks the warnings themselves instead of repeating their conditions, so the flag and the
    // texts cannot disagree.
    return !SecondPoolWarning(history).empty() || !LineBallsWarning(history).empty();
}

std::vector<std::string> HistoryWarnings(const DrawHistory& history) {
    std::vector<std::string> warnings;
    for (std::string k : {SecondPoolWarning(history), LineBallsWarning(history)}) {
        if (!k.empty()) warnings.push_back(std::move(k));
    }
    const auto counted = [](const NamedLines& lines, const char* one, const char* many) {
        return Plural(lines.Count, one, many) + ' ' + LinesText(lines);
    };
    if (history.Undated.Count > 0) {
        warnings.push_back(counted(history.Undated, "draw without a date", "draws without a date") +
                           (history.Undated.Count == 1 ? ", kept between its neighbours"
                                                       : ", kept between their neighbours"));
    }
    if (history.OutOfLine.Count > 0) {
        const bool one = history.OutOfLine.Count == 1;
        warnings.push_back(
            Plural(history.OutOfLine.Count, "date", "dates") +
            (one ? " out of line with its neighbours " : " out of line with their neighbours ") +
            LinesText(history.OutOfLine) + ", kept in place");
    }
    if (history.NoDay.Count > 0) {
        std::string lines = LinesText(history.NoDay);
        lines.insert(lines.size() - 1,
                     (history.NoDay.Count == 1 ? ": " : ", the first ") + history.NoDaySample);
        warnings.push_back(Plural(history.NoDay.Count, "date that is", "dates that are") +
                           " no day of the calendar " + lines);
    }
    if (history.Sorted.Count > 0) {
        warnings.push_back("sorted by date: " +
                           counted(history.Sorted, "line out of order", "lines out of order"));
    }
    if (history.Repeated.Count > 0) {
        warnings.push_back("left out " +
                           counted(history.Repeated, "repeated draw", "repeated draws"));
    }
    return warnings;
}

std::string BeyondGameText(const DrawHistory& history, const std::string& name,
                           const char* setting) {
    const std::string beyond = name + " holds balls up to " + std::to_string(history.Beyond);
    if (history.LimitNamed)
        return beyond + ", above " + setting + ' ' + std::to_string(history.Limit);
    return beyond + "; Ballwise weighs the numbers 1 to " + std::to_string(history.Limit);
}

std::string NoDrawsText(int k, const std::string& name) {
    return "No draws of " + std::to_string(k) + " balls in " + name;
}

std::vector<std::string> HistorySummaryParts(const DrawHistory& history,
                                             const HistoryWeights& weights) {
    std::vector<std::string> parts;
    const auto& draws = history.Draws;
    std::string read = Plural(draws.size(), "draw", "draws");
    // The dated draws are in date order, whatever gave the order.
    const auto dated = [](const Draw& d) { return d.Dated(); };
    // Undated draws may stand at either end, so both ends are searched for a dated one. Once the
    // forward search succeeds the backward one must too, and a lone dated draw gives the same date
    // twice.
    const auto oldest = std::find_if(draws.begin(), draws.end(), dated);
    if (oldest != draws.end()) {
        const auto newest = std::find_if(draws.rbegin(), draws.rend(), dated);
        read += " from " + DateText(oldest->Date) + " to " + DateText(newest->Date);
    }
    parts.push_back(read);
    parts.push_back(DateFormText(history));
    std::string where = std::to_string(history.K) + " balls a draw from field";
    if (history.FirstField == history.LastField) {
        where += ' ' + std::to_string(history.FirstField);
    } else {
        where +=
            "s " + std::to_string(history.FirstField) + " to " + std::to_string(history.LastField);
    }
    parts.push_back(where);
    std::string game = "numbers 1.." + std::to_string(history.Highest) + ", ";
    // With no draws both sides are 0, which reads as "all used".
    if (static_cast<std::size_t>(weights.Used) >= draws.size()) {
        game += "all used";
    } else {
        game += "last " + std::to_string(weights.Used) + " used";
    }
    parts.push_back(game);
    if (history.Skipped.Count > 0) {
        std::string skipped = "skipped " + Plural(history.Skipped.Count, "line", "lines");
        // The header of numbers held K balls; every other skipped line lacked them.
        if (!history.NumberedHeader) skipped += " without " + std::to_string(history.K) + " balls";
        parts.push_back(skipped + ' ' + LinesText(history.Skipped));
    }
    return parts;
}

std::string HistorySummaryLine(const DrawHistory& history, const HistoryWeights& weights) {
    std::string line;
    for (const std::string& part : HistorySummaryParts(history, weights)) {
        if (!line.empty()) line += ", ";
        line += part;
    }
    for (const std::string& warning : HistoryWarnings(history)) line += "; " + warning;
    return line;
}

}  // namespace ballwise
