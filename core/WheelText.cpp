// The shared words of wheels.
#include "WheelText.h"

#include <algorithm>
#include <cmath>

#include "NumberText.h"

namespace ballwise {

std::string WheelSummaryLine(std::size_t lines, int v, const WheelGame& game, std::uint64_t cases) {
    return std::to_string(lines) + (lines == 1 ? " line" : " lines") + " of " +
           std::to_string(game.K) + " from " + std::to_string(v) + " numbers: whenever " +
           std::to_string(game.P) + " of the drawn balls are among them, a line holds " +
           std::to_string(game.T) + " (checked over all " + std::to_string(cases) + " cases)";
}

std::string OneInText(double chance) {
    if (chance <= 0) return "never";
    // A chance of 1 as doubles round it need not be certain: it stays a figure.
    const double x = 1 / std::min(chance, 1.0);
    if (x < 10) return "1 in " + FixedText(x, 2);
    if (x < 100) return "1 in " + FixedText(x, 1);
    return "1 in " + FixedText(std::round(x), 0);
}

}  // namespace ballwise
