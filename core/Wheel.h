// Wheels: lines of K from more numbers than a line holds, so that whenever P of the drawn
// balls are among the numbers, some line holds T of them. The request's checks, the search
// for few lines, the exact check of a wheel and the odds of playing one. Words are the
// caller's: everything here returns counts and kinds.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "WeightTable.h"

namespace ballwise {

// Beyond this many numbers, the P-sets to cover outgrow what a search can go through.
inline constexpr int kMaxWheelNumbers = 30;
// The searches that run side by side; fixed, so the lines do not depend on the cores.
inline constexpr int kWheelStreams = 8;
// Steps of all the searches together: every case of up to 20 numbers ends within 10 s on
// 15 cores.
inline constexpr std::int64_t kDefaultWheelEffort = 2'200'000'000;

enum class WheelRefusal {
    None,
    KOutOfRange,       // K outside 2..7
    MatchOutOfRange,   // T outside 2..K
    IfBelowMatch,      // P < T
    IfAboveK,          // P > K
    ListUnreadable,    // a list that is not numbers and ranges split by commas
    NumberOutOfRange,  // a number outside 1..52
    TooFewNumbers,     // K or fewer numbers
    TooManyNumbers,    // more than kMaxWheelNumbers
};

struct NumberList {
    // Ascending, each once.
    std::vector<int> Numbers;
    WheelRefusal Refusal = WheelRefusal::None;
    // The number outside 1..52, for NumberOutOfRange.
    long long Offending = 0;
};

// "1-12" or "3,7,9-15,40-44": numbers and ranges split by commas; a number named twice
// counts once. Refuses ListUnreadable or NumberOutOfRange; the count is not checked here.
NumberList ReadNumberList(std::string_view text);

// The numbers of 1..N with a weight above 0, as the window's draws take them.
std::vector<int> WheelNumbersInUse(const WeightArray& weights, int N);

struct WheelGame {
    int K = 6;  // numbers a line
    int T = 3;  // numbers a line holds at least
    int P = 3;  // whenever this many drawn balls are among the numbers
};

// The first refusal of a request, in the order K, T, P, then the count of numbers.
WheelRefusal CheckWheelRequest(const WheelGame& game, std::size_t numberCount);

using WheelLine = std::vector<int>;

struct WheelCheck {
    bool Holds = false;
    // The P-subsets of the numbers gone through: all of them when the wheel holds.
    std::uint64_t Cases = 0;
};

// Goes through every P-subset of numbers and looks for a line holding T of it.
WheelCheck CheckWheel(const std::vector<WheelLine>& lines, const std::vector<int>& numbers, int T,
                      int P);

// What a search running on a worker reports, and how it is told to stop.
struct WheelProgress {
    std::atomic<std::int64_t> Done{0};
    std::atomic<bool> Cancel{false};
};

// Few lines of game.K from numbers that make the guarantee true, each ascending and the
// lines in ascending order. The same request always gives the same lines, on any count of
// threads (0: as many as the machine has, up to kWheelStreams). Nothing when cancelled.
// The request must pass CheckWheelRequest.
std::optional<std::vector<WheelLine>> SearchWheel(const std::vector<int>& numbers,
                                                  const WheelGame& game, std::int64_t effort,
                                                  WheelProgress* progress = nullptr,
                                                  int threads = 0);

struct WheelOddsRow {
    int Match = 0;      // T' or more of the drawn balls in one line
    double Wheel = 0;   // for the wheel's lines
    double Random = 0;  // for as many lines drawn at random with equal weights
};

// For each T' from K down to 2, the exact chance in one draw of K from 1..N that the best of
// the lines holds T' or more drawn balls. Numbers above N are never drawn.
std::vector<WheelOddsRow> WheelOdds(const std::vector<WheelLine>& lines, int K, int N);

}  // namespace ballwise
