// Orbits of lines and of P-sets under an affine group, and the choice of orbits of lines that
// covers every orbit of P-sets with the fewest lines.
#include "WheelOrbits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>

namespace ballwise::wheel {

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFF;
// Points a group may leave in place: beyond a few, its orbits barely shrink the search.
constexpr int kMostFixed = 4;
// Entries of the set cover's lists gone through in the time of one step of the other searches.
constexpr std::int64_t kEntriesAStep = 16;
// Steps of the set cover between two questions to the caller.
constexpr std::uint64_t kAskEvery = 64;

using Permutation = std::array<std::uint8_t, 32>;

Mask Image(Mask set, const Permutation& map) {
    Mask image = 0;
    for (; set != 0; set &= set - 1) image |= Mask{1} << map[std::countr_zero(set)];
    return image;
}

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
}

// Every set of r points by its rank, and the orbit it is in, the orbits numbered in the
// order of their first set. The two maps generate the group.
struct Orbits {
    std::vector<Mask> sets;
    std::vector<std::uint32_t> of;
    std::vector<std::uint32_t> size;
    std::vector<Mask> first;

    Orbits(Mask all, int r, const Permutation& shift, const Permutation& scale, std::int64_t& work)
        : sets(SetsInRankOrder(all, r)), of(sets.size()) {
        std::vector<std::uint32_t> parent(sets.size());
        std::iota(parent.begin(), parent.end(), 0u);
        for (std::uint32_t i = 0; i < sets.size(); ++i)
            for (const Permutation* map : {&shift, &scale}) {
                const std::uint32_t a = Root(parent, i);
                const std::uint32_t b = Root(parent, RankOf(Image(sets[i], *map)));
                if (a != b) parent[std::max(a, b)] = std::min(a, b);
            }
        work += static_cast<std::int64_t>(sets.size()) * 2;
        for (std::uint32_t i = 0; i < sets.size(); ++i) {
            const std::uint32_t root = Root(parent, i);
            if (root == i) {
                of[i] = static_cast<std::uint32_t>(size.size());
                size.push_back(0);
                first.push_back(sets[i]);
            } else {
                of[i] = of[root];
            }
            ++size[of[i]];
        }
    }
};

// Lists of numbers by owner, packed.
struct Lists {
    std::vector<std::uint32_t> start{0};
    std::vector<std::uint32_t> items;
    std::size_t Count() const { return start.size() - 1; }
    const std::uint32_t* begin(std::size_t i) const { return items.data() + start[i]; }
    const std::uint32_t* end(std::size_t i) const { return items.data() + start[i + 1]; }
};

// a / b against c / d for positive b and d, exactly.
bool Above(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    return a * d > c * b;
}

// The set cover on orbits: columns are orbits of lines, each costing its count of lines, rows
// are orbits of P-sets. Weights on the rows grow while they stay uncovered; a column's score
// is the weight it would cover (outside the choice) or leave uncovered (inside, negative),
// and the search trades the chosen column that loses least per line for the one that gains
// most per line among those covering a random uncovered row. A column may come back only
// after one of its rows changed (configuration checking), and the one just added may not
// go at the next step.
class OrbitCover {
  public:
    OrbitCover(Lists columns, Lists rows, std::vector<std::uint32_t> cost, std::uint64_t seed)
        : columns_(std::move(columns)),
          rows_(std::move(rows)),
          cost_(std::move(cost)),
          score_(columns_.Count(), 0),
          stamp_(columns_.Count(), 0),
          chosen_(columns_.Count(), 0),
          free_(columns_.Count(), 1),
          choice_(columns_.Count()),
          weight_(rows_.Count(), 1),
          count_(rows_.Count(), 0),
          uncovered_(rows_.Count()),
          random_(seed) {
        for (std::uint32_t r = 0; r < rows_.Count(); ++r) uncovered_.Insert(r);
        for (std::size_t c = 0; c < columns_.Count(); ++c)
            score_[c] = static_cast<std::int64_t>(columns_.end(c) - columns_.begin(c));
    }

    // The chosen columns of the cheapest cover found within budget; nothing when stop says so.
    std::vector<std::uint32_t> Search(std::int64_t budget, std::int64_t& steps,
                                      const StopAsked& stop) {
        // The entries of the lists gone through, far cheaper than the steps of a point move.
        std::int64_t work = 0;
        const std::int64_t until = budget * kEntriesAStep;
        while (!uncovered_.empty()) Add(BestOutside(nullptr, 0, work), work);
        std::vector<std::uint32_t> best = choice_.Items();
        std::int64_t bestCost = chosenCost_;
        std::uint32_t justAdded = kNone;
        std::int64_t counted = 0;
        for (std::uint64_t step = 1; work < until; ++step) {
            // The steps so far count at once, so that the caller's progress moves with them.
            if (step % kAskEvery == 0) {
                steps += work / kEntriesAStep - counted;
                counted = work / kEntriesAStep;
                if (stop && stop()) return {};
            }
            step_ = step;
            while (uncovered_.empty()) {
                if (chosenCost_ < bestCost) {
                    bestCost = chosenCost_;
                    best = choice_.Items();
                }
                Remove(BestInside(kNone, work), work);
            }
            const std::uint32_t out = BestInside(justAdded, work);
            if (out != kNone) Remove(out, work);
            const std::uint32_t row =
                uncovered_[random_.Below(static_cast<std::uint32_t>(uncovered_.size()))];
            std::uint32_t in =
                BestOutside(rows_.begin(row), rows_.end(row) - rows_.begin(row), work);
            Add(in, work);
            justAdded = in;
            for (const std::uint32_t r : uncovered_) {
                ++weight_[r];
                for (const std::uint32_t* c = rows_.begin(r); c != rows_.end(r); ++c) ++score_[*c];
                work += rows_.end(r) - rows_.begin(r);
            }
        }
        steps += work / kEntriesAStep - counted;
        return best;
    }

  private:
    // Of the given columns (every column when none are given), the free one outside the
    // choice that gains most per line; ties go to the one unchanged longest.
    std::uint32_t BestOutside(const std::uint32_t* among, std::ptrdiff_t count,
                              std::int64_t& work) {
        std::uint32_t best = kNone;
        for (int pass = 0; pass < 2 && best == kNone; ++pass) {
            const std::size_t n = among ? static_cast<std::size_t>(count) : columns_.Count();
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t c = among ? among[i] : static_cast<std::uint32_t>(i);
                if (chosen_[c] || (pass == 0 && !free_[c])) continue;
                if (best == kNone || Above(score_[c], cost_[c], score_[best], cost_[best]) ||
                    (!Above(score_[best], cost_[best], score_[c], cost_[c]) &&
                     stamp_[c] < stamp_[best]))
                    best = c;
            }
            work += static_cast<std::int64_t>(n);
        }
        return best;
    }

    std::uint32_t BestInside(std::uint32_t barred, std::int64_t& work) {
        std::uint32_t best = kNone;
        for (const std::uint32_t c : choice_) {
            if (c == barred) continue;
            if (best == kNone || Above(score_[c], cost_[c], score_[best], cost_[best]) ||
                (!Above(score_[best], cost_[best], score_[c], cost_[c]) &&
                 stamp_[c] < stamp_[best]))
                best = c;
        }
        work += static_cast<std::int64_t>(choice_.size());
        return best;
    }

    void Add(std::uint32_t c, std::int64_t& work) {
        chosen_[c] = 1;
        choice_.Insert(c);
        chosenCost_ += cost_[c];
        stamp_[c] = step_;
        score_[c] = -score_[c];
        for (const std::uint32_t* r = columns_.begin(c); r != columns_.end(c); ++r) {
            if (count_[*r] == 0) {
                uncovered_.Erase(*r);
                for (const std::uint32_t* o = rows_.begin(*r); o != rows_.end(*r); ++o)
                    if (*o != c) {
                        score_[*o] -= weight_[*r];
                        free_[*o] = 1;
                    }
            } else if (count_[*r] == 1) {
                for (const std::uint32_t* o = rows_.begin(*r); o != rows_.end(*r); ++o)
                    if (*o != c && chosen_[*o]) {
                        score_[*o] += weight_[*r];
                        break;
                    }
            }
            ++count_[*r];
            work += rows_.end(*r) - rows_.begin(*r);
        }
    }

    void Remove(std::uint32_t c, std::int64_t& work) {
        chosen_[c] = 0;
        free_[c] = 0;
        choice_.Erase(c);
        chosenCost_ -= cost_[c];
        stamp_[c] = step_;
        score_[c] = -score_[c];
        for (const std::uint32_t* r = columns_.begin(c); r != columns_.end(c); ++r) {
            --count_[*r];
            if (count_[*r] == 0) {
                uncovered_.Insert(*r);
                for (const std::uint32_t* o = rows_.begin(*r); o != rows_.end(*r); ++o)
                    if (*o != c) {
                        score_[*o] += weight_[*r];
                        free_[*o] = 1;
                    }
            } else if (count_[*r] == 1) {
                for (const std::uint32_t* o = rows_.begin(*r); o != rows_.end(*r); ++o)
                    if (chosen_[*o]) {
                        score_[*o] -= weight_[*r];
                        break;
                    }
            }
            work += rows_.end(*r) - rows_.begin(*r);
        }
    }

    Lists columns_;
    Lists rows_;
    std::vector<std::uint32_t> cost_;
    std::vector<std::int64_t> score_;
    std::vector<std::uint64_t> stamp_;
    std::vector<std::uint8_t> chosen_;
    std::vector<std::uint8_t> free_;
    IndexedSet choice_;
    std::vector<std::int64_t> weight_;
    std::vector<std::uint32_t> count_;
    IndexedSet uncovered_;
    std::uint64_t step_ = 0;
    Random random_;
    std::int64_t chosenCost_ = 0;
};

std::uint64_t Binomial(int n, int r) {
    if (r < 0 || r > n) return 0;
    std::uint64_t result = 1;
    for (int i = 1; i <= r; ++i) result = result * static_cast<std::uint64_t>(n - r + i) / i;
    return result;
}

}  // namespace

namespace {

// Each group of multipliers modulo modulus once, by the set of its members, the largest first.
std::vector<AffineGroup> MultiplierGroups(int modulus, int blocks) {
    std::vector<std::pair<int, std::uint32_t>> seen;
    std::vector<AffineGroup> found;
    for (int a = 1; a < modulus; ++a) {
        if (std::gcd(a, modulus) != 1) continue;
        std::uint32_t members = 0;
        int order = 0;
        long long x = 1;
        do {
            members |= std::uint32_t{1} << x;
            x = x * a % modulus;
            ++order;
        } while (x != 1);
        if (std::find(seen.begin(), seen.end(), std::pair{order, members}) != seen.end()) continue;
        seen.emplace_back(order, members);
        found.push_back({modulus, a, order, blocks});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const AffineGroup& x, const AffineGroup& y) { return x.order > y.order; });
    return found;
}

}  // namespace

std::vector<AffineGroup> AffineGroupsFor(int v) {
    std::vector<AffineGroup> groups;
    for (int modulus = v; modulus >= std::max(2, v - kMostFixed); --modulus) {
        const std::vector<AffineGroup> found = MultiplierGroups(modulus, 1);
        groups.insert(groups.end(), found.begin(), found.end());
    }
    return groups;
}

std::vector<AffineGroup> AffineGroupsInBlocksFor(int v) {
    std::vector<AffineGroup> groups;
    for (int blocks = 2; 3 * blocks <= v; ++blocks)
        for (int modulus = v / blocks; modulus >= 3 && modulus * blocks >= v - kMostFixed;
             --modulus) {
            const std::vector<AffineGroup> found = MultiplierGroups(modulus, blocks);
            groups.insert(groups.end(), found.begin(), found.end());
        }
    return groups;
}

std::vector<Mask> OrbitWheel(const Problem& problem, const AffineGroup& group, std::int64_t budget,
                             std::int64_t& work, const StopAsked& stop) {
    const int v = problem.v;
    const std::uint64_t lines = Binomial(v, problem.k);
    std::uint64_t coveredByLine = 0;
    for (int i = problem.t; i <= problem.p && i <= problem.k; ++i)
        coveredByLine += Binomial(problem.k, i) * Binomial(v - problem.k, problem.p - i);
    const std::uint64_t groupSize = static_cast<std::uint64_t>(group.modulus) * group.order;
    // Building the orbits and their lists is paid before any search, so it has to fit.
    const std::uint64_t building =
        2 * (lines + problem.sets.size()) + (lines / groupSize + 1) * coveredByLine;
    if (building * 2 > static_cast<std::uint64_t>(std::max<std::int64_t>(budget, 0))) return {};
    const std::int64_t until = work + budget;

    Permutation shift{};
    Permutation scale{};
    for (int x = 0; x < v; ++x) {
        const int block = x / group.modulus * group.modulus;
        const int r = x % group.modulus;
        const bool moves = x < group.modulus * group.blocks;
        shift[x] = static_cast<std::uint8_t>(moves ? block + (r + 1) % group.modulus : x);
        scale[x] = static_cast<std::uint8_t>(
            moves ? block + static_cast<long long>(r) * group.multiplier % group.modulus : x);
    }
    const Orbits lineOrbits(problem.all, problem.k, shift, scale, work);
    const Orbits setOrbits(problem.all, problem.p, shift, scale, work);
    if (stop && stop()) return {};

    // The orbits of P-sets that each orbit of lines covers: those its first line covers.
    Lists columns;
    std::vector<std::uint32_t> seen(setOrbits.size.size(), kNone);
    std::vector<Mask> inside;
    std::vector<Mask> outside;
    for (std::uint32_t c = 0; c < lineOrbits.first.size(); ++c) {
        const Mask line = lineOrbits.first[c];
        work += ForEachPSetCovered(problem, line, inside, outside, [&](std::uint32_t rank) {
            const std::uint32_t row = setOrbits.of[rank];
            if (seen[row] == c) return;
            seen[row] = c;
            columns.items.push_back(row);
        });
        columns.start.push_back(static_cast<std::uint32_t>(columns.items.size()));
    }
    Lists rows;
    {
        std::vector<std::uint32_t> count(setOrbits.size.size(), 0);
        for (const std::uint32_t r : columns.items) ++count[r];
        // Every orbit of P-sets holds a P-set that some line covers, and that line's orbit
        // then covers it; a row nothing covers would leave the search nothing to add.
        if (std::find(count.begin(), count.end(), 0u) != count.end()) return {};
        for (const std::uint32_t n : count) rows.start.push_back(rows.start.back() + n);
        rows.items.resize(columns.items.size());
        std::vector<std::uint32_t> next(rows.start.begin(), rows.start.end() - 1);
        for (std::uint32_t c = 0; c < columns.Count(); ++c)
            for (const std::uint32_t* r = columns.begin(c); r != columns.end(c); ++r)
                rows.items[next[*r]++] = c;
    }

    const std::uint64_t seed =
        (static_cast<std::uint64_t>(group.blocks - 1) << 48) ^
        (static_cast<std::uint64_t>(group.modulus) << 40) ^
        (static_cast<std::uint64_t>(group.order) << 32) ^ (static_cast<std::uint64_t>(v) << 24) ^
        (static_cast<std::uint64_t>(problem.k) << 16) ^
        (static_cast<std::uint64_t>(problem.t) << 8) ^ static_cast<std::uint64_t>(problem.p);
    OrbitCover cover(std::move(columns), std::move(rows), lineOrbits.size, seed);
    std::vector<std::uint32_t> chosen =
        cover.Search(std::max<std::int64_t>(until - work, 0), work, stop);
    if (chosen.empty()) return {};

    std::vector<std::uint8_t> take(lineOrbits.size.size(), 0);
    for (const std::uint32_t c : chosen) take[c] = 1;
    std::vector<Mask> wheel;
    for (std::size_t i = 0; i < lineOrbits.sets.size(); ++i)
        if (take[lineOrbits.of[i]]) wheel.push_back(lineOrbits.sets[i]);
    work += static_cast<std::int64_t>(lineOrbits.sets.size());
    return wheel;
}

}  // namespace ballwise::wheel
