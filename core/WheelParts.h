// What the searches for wheels share: a point set as a bit mask, the random numbers, the
// subsets of a mask and the rank of a set among those of its size. Inside the core only.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "Wheel.h"

namespace ballwise::wheel {

using Mask = std::uint32_t;

// SplitMix64: small, and the same numbers on every system and library.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint32_t Below(std::uint32_t n) {
        return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
    }
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // One of the set bits of mask, each as likely.
    int PointOf(Mask mask) {
        std::uint32_t skip = Below(static_cast<std::uint32_t>(std::popcount(mask)));
        while (skip-- > 0) mask &= mask - 1;
        return std::countr_zero(mask);
    }

  private:
    std::uint64_t state_;
};

struct Binomials {
    std::array<std::array<std::uint32_t, 9>, 33> c{};
    Binomials() {
        for (int n = 0; n <= 32; ++n) {
            c[n][0] = 1;
            for (int r = 1; r <= 8 && r <= n; ++r) c[n][r] = c[n - 1][r - 1] + c[n - 1][r];
        }
    }
};
inline const Binomials kBinomials;

// The subsets of from with r points, appended to out.
inline void SubsetsOf(Mask from, int r, std::vector<Mask>& out) {
    std::array<int, 32> points{};
    int n = 0;
    for (Mask m = from; m != 0; m &= m - 1) points[n++] = std::countr_zero(m);
    if (r > n) return;
    std::array<int, 9> at{};
    for (int i = 0; i < r; ++i) at[i] = i;
    while (true) {
        Mask set = 0;
        for (int i = 0; i < r; ++i) set |= Mask{1} << points[at[i]];
        out.push_back(set);
        int i = r - 1;
        while (i >= 0 && at[i] == n - r + i) --i;
        if (i < 0) return;
        ++at[i];
        for (int j = i + 1; j < r; ++j) at[j] = at[j - 1] + 1;
    }
}

// Numbers below a bound, in a list that adds one, drops one and picks any by its place in
// constant time; a drop moves the last one into the place it leaves.
class IndexedSet {
  public:
    explicit IndexedSet(std::size_t bound) : where_(bound, kAbsent) {}

    void Insert(std::uint32_t x) {
        where_[x] = static_cast<std::uint32_t>(items_.size());
        items_.push_back(x);
    }
    void Erase(std::uint32_t x) {
        const std::uint32_t at = where_[x];
        items_[at] = items_.back();
        where_[items_[at]] = at;
        items_.pop_back();
        where_[x] = kAbsent;
    }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    std::uint32_t operator[](std::size_t i) const { return items_[i]; }
    const std::vector<std::uint32_t>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    static constexpr std::uint32_t kAbsent = 0xFFFFFFFF;
    std::vector<std::uint32_t> where_;
    std::vector<std::uint32_t> items_;
};

// The rank of a set among the sets of its size, counted in increasing order of their bits.
inline std::uint32_t RankOf(Mask set) {
    std::uint32_t rank = 0;
    for (int i = 1; set != 0; ++i, set &= set - 1) rank += kBinomials.c[std::countr_zero(set)][i];
    return rank;
}

// Every set of r of the points in all (the points 0..v-1), in the order RankOf counts.
inline std::vector<Mask> SetsInRankOrder(Mask all, int r) {
    std::vector<Mask> sets;
    Mask set = (Mask{1} << r) - 1;
    while ((set & ~all) == 0) {
        sets.push_back(set);
        const Mask lowest = set & (~set + 1);
        const Mask ripple = set + lowest;
        if (ripple == 0) break;
        set = (((ripple ^ set) >> 2) / lowest) | ripple;
    }
    return sets;
}

// What every stream shares and never changes: the sizes and each P-set by its rank.
struct Problem {
    int v = 0;
    int k = 0;
    int t = 0;
    int p = 0;
    Mask all = 0;
    std::vector<Mask> sets;

    Problem(int points, const WheelGame& game)
        : v(points),
          k(game.K),
          t(game.T),
          p(game.P),
          all(v == 32 ? ~Mask{0} : (Mask{1} << v) - 1),
          sets(SetsInRankOrder(all, p)) {}

    std::uint32_t Rank(Mask set) const { return RankOf(set); }
};

// Calls f(rank) for every P-set holding t or more points of line, each once, and returns
// how many; inside and outside are room to work in.
template <typename F>
std::int64_t ForEachPSetCovered(const Problem& pr, Mask line, std::vector<Mask>& inside,
                                std::vector<Mask>& outside, F&& f) {
    std::int64_t count = 0;
    for (int i = pr.t; i <= pr.p && i <= pr.k; ++i) {
        inside.clear();
        SubsetsOf(line, i, inside);
        outside.clear();
        SubsetsOf(pr.all & ~line, pr.p - i, outside);
        for (const Mask a : inside)
            for (const Mask b : outside) f(RankOf(a | b));
        count += static_cast<std::int64_t>(inside.size() * outside.size());
    }
    return count;
}

}  // namespace ballwise::wheel
