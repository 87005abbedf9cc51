// The draws step of the reader and the top of its pipeline. With the layout known, one walk
// over the lines gives the draws, each with its own date or the one a date line above gave
// it; then the header, the refusal, the repeats and the order are settled, and what the
// summary reports is gathered.
#include "DrawHistory.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <string>

namespace ballwise {
namespace {

// The ascending balls from the ball position on: how many, and the last of them.
struct AscendingRun {
    std::uint8_t Length = 0;
    std::uint8_t Top = 0;
};

AscendingRun RunAt(std::span<const Cell> cells, const HistoryLayout& layout) {
    const std::size_t at = *layout.Position;
    std::size_t end = at + 1;
    while (end < cells.size() && end - at < 255 && layout.IsBall(cells[end]) &&
           cells[end].Ball > cells[end - 1].Ball) {
        ++end;
    }
    return {static_cast<std::uint8_t>(end - at), cells[end - 1].Ball};
}

// What the walk over the lines gives, before the header, refusal and order are settled.
struct LinesRead {
    std::vector<LineDraw> draws;
    std::vector<bool> noDay;         // per draw: its own date named no day of the calendar
    std::vector<AscendingRun> runs;  // per line that held K balls, those beyond the game too
    // The first line that holds a draw: lines above it without one (Excel's "sep=;", a
    // title) do not stop it being a header of numbers.
    std::optional<std::uint32_t> firstLine;
    bool firstUndated = false;
    int firstKth = 0, kth = 0;        // the largest K-th ball of the first line, and of the others
    int firstBeyond = 0, beyond = 0;  // the largest ball beyond the game, likewise
    std::optional<std::uint32_t> firstDatedLine;  // for the date form
};

// The date a line above gave, waiting for its draw.
struct PendingDate {
    std::optional<DrawDate> date;
    std::uint32_t line = 0;
};

void ReadLines(const HistoryCells& cells, const HistoryLayout& layout, DrawHistory& history,
               LinesRead& read) {
    PendingDate pending;
    const auto skip = [&](std::uint32_t line) { history.Skipped.Note(cells.Lines[line].Number); };
    read.draws.reserve(layout.Candidates);
    for (std::uint32_t line = 0; line < cells.LineCount(); ++line) {
        const std::span<const Cell> lineCells = cells.CellsOf(line);
        const bool drawLine = layout.BallsAt(lineCells);
        const std::optional<LineDateRead> written = LineDate(cells, line, layout, drawLine);
        const ResolvedDate resolved = written ? Resolve(written->Read, layout) : ResolvedDate{};
        if (resolved.Date && !read.firstDatedLine) read.firstDatedLine = line;
        if (!drawLine) {
            if (resolved.Date) {
                // Of two date lines above one draw, the nearer one is the draw's.
                if (pending.date) skip(pending.line);
                pending = {resolved.Date, line};
            } else {
                // A note between a date line and its draw ("no draw", "Jackpot: 5,000,000")
                // leaves the date to the draw.
                skip(line);
            }
            continue;
        }
        const bool first = !read.firstLine;
        if (first) read.firstLine = line;
        read.runs.push_back(RunAt(lineCells, layout));
        Draw draw{.Offset = cells.Lines[line].Offset};
        int beyondHere = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(layout.K); ++i) {
            const int ball = lineCells[*layout.Position + i].Ball;
            if (ball > history.Limit) {
                beyondHere = std::max(beyondHere, ball);
            } else {
                draw.Balls |= std::uint64_t{1} << ball;
            }
        }
        if (beyondHere > 0) {
            // The first line may yet turn out a header of numbers, which refuses nothing.
            if (first) {
                read.firstBeyond = beyondHere;
                read.firstUndated = !resolved.Date && !pending.date;
            }
            if (!first) read.beyond = std::max(read.beyond, beyondHere);
            pending = {};
            continue;
        }
        if (resolved.Date) {
            draw.Date = *resolved.Date;
            if (pending.date) skip(pending.line);
        } else if (pending.date) {
            draw.Date = *pending.date;
        }
        pending = {};
        const int kth = lineCells[*layout.Position + static_cast<std::size_t>(layout.K) - 1].Ball;
        if (first) {
            read.firstUndated = !draw.Dated();
            read.firstKth = kth;
        } else {
            read.kth = std::max(read.kth, kth);
        }
        read.draws.push_back({draw, line});
        read.noDay.push_back(resolved.NoDay && !draw.Dated());
    }
    if (pending.date) skip(pending.line);
}

// Numbers over the columns of a dated file ("Date,1,2,3,4,5,6") read as an undated draw:
// a header, skipped. Otherwise the first line's balls count like the others'.
void SettleHeader(const HistoryCells& cells, DrawHistory& history, LinesRead& read) {
    auto& draws = read.draws;
    const auto allDatedFrom = [&](std::size_t first) {
        return draws.size() > first &&
               std::all_of(draws.begin() + static_cast<std::ptrdiff_t>(first), draws.end(),
                           [](const LineDraw& d) { return d.Drawn.Dated(); });
    };
    const bool firstIsDraw =
        !draws.empty() && read.firstLine && draws.front().Line == *read.firstLine;
    const bool header = read.firstUndated &&
                        (read.firstBeyond > 0 ? allDatedFrom(0) : firstIsDraw && allDatedFrom(1));
    if (!header) {
        read.beyond = std::max(read.beyond, read.firstBeyond);
        read.kth = std::max(read.kth, read.firstKth);
        return;
    }
    if (read.firstBeyond == 0) {
        draws.erase(draws.begin());
        read.noDay.erase(read.noDay.begin());
    }
    read.runs.erase(read.runs.begin());
    history.Skipped.Note(cells.Lines[*read.firstLine].Number);
    history.NumberedHeader = true;
}

// Lines that keep more than K balls in ascending order, on nine in ten of them, while more
// than half keep their K balls so, hold more balls a draw than K; a bonus ball after sorted
// balls keeps no such order.
void FindLineBalls(const LinesRead& read, int k, DrawHistory& history) {
    const std::size_t total = read.runs.size();
    std::array<std::size_t, 256> atLeast{};
    for (const AscendingRun& run : read.runs) ++atLeast[run.Length];
    for (std::size_t n = atLeast.size() - 1; n-- > 0;) atLeast[n] += atLeast[n + 1];
    if (total == 0 || atLeast[static_cast<std::size_t>(k)] * 2 <= total) return;
    std::size_t balls = static_cast<std::size_t>(k);
    while (balls + 1 < atLeast.size() && atLeast[balls + 1] * 10 >= total * 9) ++balls;
    if (balls == static_cast<std::size_t>(k)) return;
    history.LineBalls = static_cast<int>(balls);
}

// A ball beyond the game refuses the file; past the K balls read, the rest of a draw refuses
// only a game beyond every game. True when refused.
bool Refused(const LinesRead& read, DrawHistory& history) {
    int beyond = read.beyond, runBeyond = 0;
    if (history.LineBalls > 0) {
        for (const AscendingRun& run : read.runs) {
            if (run.Top > kNumbers) runBeyond = std::max<int>(runBeyond, run.Top);
        }
    }
    if (runBeyond > beyond) {
        beyond = runBeyond;
        history.Limit = kNumbers;
        history.LimitNamed = false;
    }
    if (beyond == 0) return false;
    history.Refusal = HistoryRefusal::BallsBeyondGame;
    history.Beyond = beyond;
    history.LineBalls = 0;
    return true;
}

// The text of a line's date as the file writes it.
std::string WrittenDate(const HistoryCells& cells, std::uint32_t line, const HistoryLayout& layout,
                        bool drawLine) {
    const std::optional<LineDateRead> written = LineDate(cells, line, layout, drawLine);
    if (!written) return {};
    const std::string_view text = cells.LineText(line);
    const std::vector<CellSpan> spans = CellSpansOf(text);
    if (written->Last >= spans.size()) return {};
    const std::size_t begin = spans[written->First].Begin;
    return std::string(text.substr(begin, spans[written->Last].End - begin));
}

void NoteDates(const HistoryCells& cells, const HistoryLayout& layout, const LinesRead& read,
               DrawHistory& history) {
    const auto& draws = read.draws;
    const bool anyDated =
        std::any_of(draws.begin(), draws.end(), [](const LineDraw& d) { return d.Drawn.Dated(); });
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const std::uint32_t line = draws[i].Line;
        if (read.noDay[i]) {
            if (history.NoDay.Count == 0)
                history.NoDaySample = WrittenDate(cells, line, layout, true);
            history.NoDay.Note(cells.Lines[line].Number);
        } else if (anyDated && !draws[i].Drawn.Dated()) {
            history.Undated.Note(cells.Lines[line].Number);
        }
    }
}

void PutDrawsInOrder(const HistoryCells& cells, const HistoryLayout& layout, bool newestFirst,
                     std::vector<LineDraw>& draws, DrawHistory& history) {
    const auto note = [&](NamedLines& named, const std::vector<std::uint32_t>& lines) {
        for (const std::uint32_t line : lines) named.Note(cells.Lines[line].Number);
    };
    note(history.Repeated, LeaveOutRepeats(draws));
    const int counter = layout.CounterField == 0 ? 0 : layout.CounterFalling ? -1 : 1;
    const OrderFound found = PutInOrder(draws, counter, newestFirst);
    history.Order = found.Order;
    note(history.OutOfLine, found.OutOfLine);
    note(history.Sorted, found.Moved);
}

// Where the newest draw's balls stand and how its date is written.
void DescribeNewest(const HistoryCells& cells, const HistoryLayout& layout, const LinesRead& read,
                    std::uint32_t newest, DrawHistory& history) {
    const std::span<const Cell> lineCells = cells.CellsOf(newest);
    const std::size_t at = *layout.Position;
    history.FirstField = lineCells[at].Field;
    history.LastField = lineCells[at + static_cast<std::size_t>(layout.K) - 1].Field;
    if (history.LineBalls > 0) {
        const std::size_t last =
            std::min(at + static_cast<std::size_t>(history.LineBalls) - 1, lineCells.size() - 1);
        history.LineBallsLastField = lineCells[last].Field;
    }
    history.DateSample = WrittenDate(cells, newest, layout, true);
    if (history.DateSample.empty() && read.firstDatedLine) {
        history.DateSample = WrittenDate(cells, *read.firstDatedLine, layout, false);
    }
}

// The draws in their order, and the game they span.
void KeepDraws(const LinesRead& read, bool gameNamed, DrawHistory& history) {
    history.Draws.reserve(read.draws.size());
    std::uint64_t all = 0;
    for (const LineDraw& draw : read.draws) {
        history.Draws.push_back(draw.Drawn);
        all |= draw.Drawn.Balls;
    }
    history.LargestBall = 63 - std::countl_zero(all);
    history.Highest = gameNamed ? history.Limit : history.LargestBall;
    history.LargestKthBall = read.kth;
}

}  // namespace

void NamedLines::Note(std::size_t number) {
    ++Count;
    Numbers.insert(std::upper_bound(Numbers.begin(), Numbers.end(), number), number);
    if (Numbers.size() > kSkippedLinesNamed) Numbers.pop_back();
}

DrawHistory ReadDrawHistory(std::string_view bytes, const HistoryOptions& options) {
    return ReadDrawHistory(ReadHistoryCells(bytes), options);
}

DrawHistory ReadDrawHistory(const HistoryCells& cells, const HistoryOptions& options) {
    DrawHistory history;
    history.K = std::clamp(options.K, kKLimit.min, kKLimit.max);
    history.Limit = options.N ? std::clamp(*options.N, 1, kNumbers) : kNumbers;
    history.LimitNamed = options.N.has_value();
    const HistoryLayout layout =
        FindLayout(cells, history.K,
                   options.Columns.value_or(ColumnRange{1, std::numeric_limits<int>::max()}));
    history.DayFirst = layout.DayFirst;
    if (!layout.Position) return history;
    LinesRead read;
    ReadLines(cells, layout, history, read);
    SettleHeader(cells, history, read);
    FindLineBalls(read, history.K, history);
    if (Refused(read, history)) return history;
    if (read.draws.empty()) return history;
    NoteDates(cells, layout, read, history);
    PutDrawsInOrder(cells, layout, options.NewestFirst, read.draws, history);
    KeepDraws(read, options.N.has_value(), history);
    DescribeNewest(cells, layout, read, read.draws.back().Line, history);
    return history;
}

}  // namespace ballwise
