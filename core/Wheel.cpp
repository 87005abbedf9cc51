// The request side of wheels: the number list, the refusals, the exact check and the odds.
// The search lives in WheelSearch.cpp.
#include "Wheel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "DrawLimits.h"

namespace ballwise {

namespace {

using Mask = std::uint64_t;

// Digits only, at most nine of them; anything else is no number.
std::optional<long long> ReadListNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

double Choose(int n, int r) {
    if (r < 0 || r > n) return 0;
    double c = 1;
    for (int i = 1; i <= r; ++i) c = c * (n - r + i) / i;
    return c;
}

// The next set of the same size in increasing order of its bits, or 0 past the last below
// 2^width.
Mask NextSubset(Mask set, int width) {
    const Mask lowest = set & (~set + 1);
    const Mask ripple = set + lowest;
    const Mask next = (((ripple ^ set) >> 2) / lowest) | ripple;
    return (next >> width) != 0 ? 0 : next;
}

// C(n, r) for the sizes here: n below 64, r up to K.
struct Binomials {
    std::array<std::array<std::uint64_t, 8>, 65> c{};
    Binomials() {
        for (std::size_t n = 0; n < c.size(); ++n) {
            c[n][0] = 1;
            for (std::size_t r = 1; r < 8 && r <= n; ++r) c[n][r] = c[n - 1][r - 1] + c[n - 1][r];
        }
    }
};
const Binomials kBinomials;

// The place of set among the sets of its size in increasing order of their bits.
std::uint64_t RankOf(Mask set) {
    std::uint64_t rank = 0;
    for (std::size_t i = 1; set != 0; ++i, set &= set - 1)
        rank += kBinomials.c[static_cast<std::size_t>(std::countr_zero(set))][i];
    return rank;
}

// Calls f with every subset of set holding r of its members; stops when f returns true.
template <typename F>
bool AnySubset(Mask set, int r, F&& f) {
    std::array<int, 64> members{};
    int n = 0;
    for (; set != 0; set &= set - 1) members[static_cast<std::size_t>(n++)] = std::countr_zero(set);
    if (r > n || r < 0) return false;
    std::array<int, 8> at{};
    for (int i = 0; i < r; ++i) at[static_cast<std::size_t>(i)] = i;
    while (true) {
        Mask subset = 0;
        for (int i = 0; i < r; ++i)
            subset |= Mask{1} << members[static_cast<std::size_t>(at[static_cast<std::size_t>(i)])];
        if (f(subset)) return true;
        int i = r - 1;
        while (i >= 0 && at[static_cast<std::size_t>(i)] == n - r + i) --i;
        if (i < 0) return false;
        ++at[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < r; ++j)
            at[static_cast<std::size_t>(j)] = at[static_cast<std::size_t>(j - 1)] + 1;
    }
}

// Which sets of r of the width first places some line holds, by rank: a set of more places
// has a line holding r of it exactly when one of its subsets of r is marked.
std::vector<bool> HeldSets(const std::vector<Mask>& lines, int r, int width) {
    std::vector<bool> held(static_cast<std::size_t>(
        kBinomials.c[static_cast<std::size_t>(width)][static_cast<std::size_t>(r)]));
    for (const Mask line : lines) {
        AnySubset(line, r, [&](Mask subset) {
            held[static_cast<std::size_t>(RankOf(subset))] = true;
            return false;
        });
    }
    return held;
}

bool HoldsSome(Mask set, int r, const std::vector<bool>& held) {
    return AnySubset(set, r,
                     [&](Mask subset) { return held[static_cast<std::size_t>(RankOf(subset))]; });
}

Mask LineMask(const WheelLine& line, const std::vector<int>& numbers) {
    Mask mask = 0;
    for (const int n : line) {
        const auto at = std::lower_bound(numbers.begin(), numbers.end(), n);
        if (at != numbers.end() && *at == n) mask |= Mask{1} << (at - numbers.begin());
    }
    return mask;
}

}  // namespace

NumberList ReadNumberList(std::string_view text) {
    NumberList list;
    std::vector<bool> named(kNumbers + 1, false);
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = ReadListNumber(item.substr(0, dash));
        const auto last =
            dash == std::string_view::npos ? first : ReadListNumber(item.substr(dash + 1));
        if (!first || !last || *last < *first) {
            list.Refusal = WheelRefusal::ListUnreadable;
            return list;
        }
        for (const long long n : {*first, *last}) {
            if (n < 1 || n > kNumbers) {
                list.Refusal = WheelRefusal::NumberOutOfRange;
                list.Offending = n;
                return list;
            }
        }
        for (long long n = *first; n <= *last; ++n) named[static_cast<std::size_t>(n)] = true;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    for (int n = 1; n <= kNumbers; ++n)
        if (named[static_cast<std::size_t>(n)]) list.Numbers.push_back(n);
    return list;
}

std::vector<int> WheelNumbersInUse(const WeightArray& weights, int N) {
    std::vector<int> numbers;
    for (int n = 1; n <= N && n <= kNumbers; ++n)
        if (weights[static_cast<std::size_t>(n - 1)] > 0) numbers.push_back(n);
    return numbers;
}

WheelRefusal CheckWheelRequest(const WheelGame& game, std::size_t numberCount) {
    if (game.K < kKLimit.min || game.K > kKLimit.max) return WheelRefusal::KOutOfRange;
    if (game.T < 2 || game.T > game.K) return WheelRefusal::MatchOutOfRange;
    if (game.P < game.T) return WheelRefusal::IfBelowMatch;
    if (game.P > game.K) return WheelRefusal::IfAboveK;
    if (numberCount <= static_cast<std::size_t>(game.K)) return WheelRefusal::TooFewNumbers;
    if (numberCount > static_cast<std::size_t>(kMaxWheelNumbers))
        return WheelRefusal::TooManyNumbers;
    return WheelRefusal::None;
}

WheelCheck CheckWheel(const std::vector<WheelLine>& lines, const std::vector<int>& numbers, int T,
                      int P) {
    WheelCheck check;
    const int v = static_cast<int>(numbers.size());
    if (T < 1 || T > P || P > v || v > 62 || P > 7) return check;
    std::vector<Mask> masks;
    for (const WheelLine& line : lines) masks.push_back(LineMask(line, numbers));
    const std::vector<bool> held = HeldSets(masks, T, v);
    for (Mask set = (Mask{1} << P) - 1; set != 0; set = NextSubset(set, v)) {
        ++check.Cases;
        if (!HoldsSome(set, T, held)) return check;
    }
    check.Holds = true;
    return check;
}

std::vector<WheelOddsRow> WheelOdds(const std::vector<WheelLine>& lines, int K, int N) {
    // Only the drawn balls among the lines' numbers matter: which ones they are decides the
    // best line, and the draws giving each such set are counted at once.
    std::vector<int> numbers;
    for (const WheelLine& line : lines)
        for (const int n : line)
            if (n >= 1 && n <= N) numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const int s = static_cast<int>(numbers.size());
    std::vector<Mask> masks;
    for (const WheelLine& line : lines) masks.push_back(LineMask(line, numbers));

    const double draws = Choose(N, K);
    std::vector<std::vector<bool>> held(static_cast<std::size_t>(K) + 1);
    for (int tier = 2; tier <= K && tier <= s; ++tier)
        held[static_cast<std::size_t>(tier)] = HeldSets(masks, tier, s);
    std::vector<double> atLeast(static_cast<std::size_t>(K) + 1, 0);
    for (int j = 1; j <= std::min(K, s); ++j) {
        const double ways = Choose(N - s, K - j);
        std::vector<double> best(static_cast<std::size_t>(K) + 1, 0);
        for (Mask drawn = (Mask{1} << j) - 1; drawn != 0; drawn = NextSubset(drawn, s)) {
            // Below 2 no tier is asked for, so the best of 0 and 1 need not be told apart.
            int most = 0;
            for (int tier = j; tier >= 2 && most == 0; --tier)
                if (HoldsSome(drawn, tier, held[static_cast<std::size_t>(tier)])) most = tier;
            best[static_cast<std::size_t>(most)] += 1;
        }
        for (int m = 0; m <= K; ++m)
            for (int tier = 0; tier <= m; ++tier)
                atLeast[static_cast<std::size_t>(tier)] += best[static_cast<std::size_t>(m)] * ways;
    }

    std::vector<WheelOddsRow> rows;
    for (int tier = K; tier >= 2; --tier) {
        double one = 0;
        for (int i = tier; i <= K; ++i) one += Choose(K, i) * Choose(N - K, K - i);
        one /= draws;
        // Multiplied out rather than through pow, so every system prints the same digits.
        double none = 1;
        for (std::size_t i = 0; i < lines.size(); ++i) none *= 1 - one;
        rows.push_back({tier, atLeast[static_cast<std::size_t>(tier)] / draws, 1 - none});
    }
    return rows;
}

}  // namespace ballwise
