// The draws read, one a line.
#include "DrawList.h"

#include <algorithm>

#include "BacktestText.h"

namespace ballwise::cli {

std::vector<std::string> DrawListLines(const DrawHistory& history, std::optional<int> last) {
    const std::size_t count = last ? std::min(history.Draws.size(), static_cast<std::size_t>(*last))
                                   : history.Draws.size();
    std::vector<std::string> lines;
    lines.reserve(count);
    // Starts count from the end: of 10 draws with last 3, it runs from index 7 to 9. A last above
    // the size gives them all.
    for (std::size_t i = history.Draws.size() - count; i < history.Draws.size(); ++i) {
        const Draw& draw = history.Draws[i];
        std::string line = DateText(draw);
        // Trying the numbers in rising order is what sorts the balls in the line.
        for (int n = 1; n <= kNumbers; ++n)
            if (draw.Holds(n)) line += '\t' + std::to_string(n);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace ballwise::cli
