// The order of the draws read, from the evidence: the dated draws' direction, else a draw
// number's, else the user's; wrong dates kept in place, pasted blocks sorted by date, and a
// draw written twice counted once.
#pragma once

#include <cstdint>
#include <vector>

#include "Draw.h"

namespace ballwise {

// A draw and the index of the line that gave it, in the order of the file until ordered.
struct LineDraw {
    Draw Drawn;
    std::uint32_t Line = 0;
};

enum class HistoryOrder {
    File,     // neither dates nor a counter gave a direction: the file's order, or the user's
    Dates,    // the dated draws gave it
    Counter,  // a draw number gave it
};

struct OrderFound {
    HistoryOrder Order = HistoryOrder::File;
    // The lines, by index, of dates out of line with their neighbours (their draws lose the
    // date and keep their place), and of the fewest draws a sort by date moved.
    std::vector<std::uint32_t> OutOfLine, Moved;
};

// Leaves out each dated draw that repeats the date and balls of one before it; gives their
// lines. Undated draws are never repeats.
std::vector<std::uint32_t> LeaveOutRepeats(std::vector<LineDraw>& draws);

// Puts the draws oldest first. counter: -1 for a draw number falling through the file, +1
// for one rising, 0 without one; newestFirst is the user's word when nothing else tells.
OrderFound PutInOrder(std::vector<LineDraw>& draws, int counter, bool newestFirst);

}  // namespace ballwise
