// The search for few lines. The numbers are points 0..v-1 and a line is a set of K points;
// a P-set is covered when a line holds T of its points. Each of kWheelStreams streams starts
// from a greedy wheel and drops a line whenever every P-set is covered, then moves points of
// lines until every P-set is covered again. The move is always one point of one line
// replaced by another, aimed at an uncovered P-set, with the change in the count of
// uncovered P-sets counted from the P-sets the move touches alone. Seven streams anneal and
// spend half their steps on wheels that a cyclic permutation of the points maps onto
// themselves, which keeps far fewer choices open; each of them first also looks for a wheel
// of whole orbits under an affine group (WheelOrbits.h) and goes on from it when it has fewer
// lines. One stream searches with weights and tabu.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <thread>

#include "Wheel.h"
#include "WheelOrbits.h"
#include "WheelParts.h"

namespace ballwise {

namespace {

using namespace wheel;

// A stream reports its steps and looks for a cancel this often.
constexpr std::int64_t kReportEvery = 1 << 16;
// What a move costs besides the P-sets it touches, in steps of the effort.
constexpr std::int64_t kMoveCost = 4;
constexpr int kDropTries = 32;
// The share of a stream's steps that its searches under affine groups may take.
constexpr std::int64_t kOrbitShare = 16;
constexpr std::int64_t kBlockOrbitShare = 8;

// exp(-x) with basic arithmetic only, which rounds alike everywhere, so that every system
// accepts the same moves and prints the same lines.
double ExpNegative(double x) {
    if (x > 40) return 0;
    int halvings = 0;
    while (x > 0.25) {
        x *= 0.5;
        ++halvings;
    }
    double term = 1;
    double sum = 1;
    for (int i = 1; i <= 10; ++i) {
        term *= -x / i;
        sum += term;
    }
    while (halvings-- > 0) sum *= sum;
    return sum;
}

// σ: ⌊v/m⌋ disjoint cycles of m points, the other points fixed; images[j] is σ^j.
struct Symmetry {
    int m = 1;
    std::array<std::array<std::uint8_t, 32>, 8> images{};

    Symmetry(int v, int cycle) : m(v / cycle >= 1 ? cycle : 1) {
        for (int j = 0; j < m; ++j)
            for (int x = 0; x < v; ++x) {
                const int start = x - x % m;
                images[j][x] =
                    static_cast<std::uint8_t>(x < v / m * m ? start + (x % m + j) % m : x);
            }
    }
    Mask Map(Mask set, int j) const {
        Mask image = 0;
        for (; set != 0; set &= set - 1) image |= Mask{1} << images[j][std::countr_zero(set)];
        return image;
    }
    int Back(int x, int j) const { return images[(m - j) % m][x]; }
};

// The lines, how many of them cover each P-set, and the uncovered P-sets in a list that
// picks one at random and drops one in constant time. Lines come in orbits of m: line
// o*m + j is σ^j of line o*m.
class Cover {
  public:
    Cover(const Problem& problem, int m)
        : pr_(problem), m_(m), count_(problem.sets.size(), 0), uncovered_(problem.sets.size()) {
        for (std::uint32_t r = 0; r < count_.size(); ++r) uncovered_.Insert(r);
    }

    const std::vector<Mask>& Lines() const { return lines_; }
    std::size_t Uncovered() const { return uncovered_.size(); }
    std::uint32_t UncoveredAt(std::size_t i) const { return uncovered_[i]; }
    std::uint32_t CountOf(std::uint32_t rank) const { return count_[rank]; }
    int M() const { return m_; }

    // Calls f(rank of the P-set with x, rank of the same with y) for every P-set holding
    // t - 1 points of inside, p - t points of outside and one of x and y.
    template <typename F>
    std::int64_t ForEachPair(Mask inside, Mask outside, int x, int y, F&& f) {
        rest_.clear();
        SubsetsOf(inside, pr_.t - 1, rest_);
        far_.clear();
        SubsetsOf(outside, pr_.p - pr_.t, far_);
        const Mask bx = Mask{1} << x;
        const Mask by = Mask{1} << y;
        for (const Mask r : rest_)
            for (const Mask q : far_) f(pr_.Rank(r | q | bx), pr_.Rank(r | q | by));
        return static_cast<std::int64_t>(rest_.size() * far_.size()) + kMoveCost;
    }

    // Replacing x by y in line i changes only the P-sets with exactly one of them and with
    // t - 1 of the line's other points; the cost of the reckoning is added to work.
    int Delta(std::size_t i, int x, int y, std::int64_t& work) {
        const Mask line = lines_[i];
        int delta = 0;
        work += ForEachPair(line & ~(Mask{1} << x), pr_.all & ~line & ~(Mask{1} << y), x, y,
                            [&](std::uint32_t lost, std::uint32_t gained) {
                                delta += (count_[lost] == 1) - (count_[gained] == 0);
                            });
        return delta;
    }

    void Move(std::size_t i, int x, int y, std::int64_t& work) {
        const Mask line = lines_[i];
        work += ForEachPair(line & ~(Mask{1} << x), pr_.all & ~line & ~(Mask{1} << y), x, y,
                            [&](std::uint32_t lost, std::uint32_t gained) {
                                if (--count_[lost] == 0) uncovered_.Insert(lost);
                                if (count_[gained]++ == 0) uncovered_.Erase(gained);
                            });
        lines_[i] = (line & ~(Mask{1} << x)) | (Mask{1} << y);
    }

    // Every P-set holding i >= t points of line, each once.
    template <typename F>
    std::int64_t ForEachCovered(Mask line, F&& f) {
        return 1 + ForEachPSetCovered(pr_, line, rest_, far_, f);
    }

    std::int64_t Add(Mask line) {
        lines_.push_back(line);
        return ForEachCovered(line, [&](std::uint32_t r) {
            if (count_[r]++ == 0) uncovered_.Erase(r);
        });
    }

    // The P-sets that only this line covers.
    std::int64_t Alone(Mask line, std::int64_t& work) {
        std::int64_t alone = 0;
        work += ForEachCovered(line, [&](std::uint32_t r) { alone += count_[r] == 1; });
        return alone;
    }

    // Drops orbit o, moving the last orbit into its place.
    std::int64_t DropOrbit(std::size_t o) {
        std::int64_t work = 0;
        for (int j = 0; j < m_; ++j) {
            work += ForEachCovered(lines_[o * m_ + j], [&](std::uint32_t r) {
                if (--count_[r] == 0) uncovered_.Insert(r);
            });
        }
        const std::size_t last = lines_.size() - m_;
        for (int j = 0; j < m_; ++j) lines_[o * m_ + j] = lines_[last + j];
        lines_.resize(last);
        return work;
    }

  private:
    const Problem& pr_;
    int m_;
    std::vector<Mask> lines_;
    std::vector<std::uint32_t> count_;
    IndexedSet uncovered_;
    std::vector<Mask> rest_;
    std::vector<Mask> far_;
};

struct Stream {
    const Problem& pr;
    Random random;
    std::int64_t budget;
    std::int64_t work = 0;
    std::int64_t reported = 0;
    WheelProgress* progress;
    // Fewer lines than this cannot hold; the first stream to reach it stops every later
    // one, which could at best tie with it and so never be chosen.
    std::size_t floor;
    int index;
    std::atomic<int>& firstAtFloor;
    std::vector<Mask> best;

    bool Stopped() {
        if (work - reported >= kReportEvery) {
            if (progress) progress->Done += work - reported;
            reported = work;
        }
        return work >= budget || (!best.empty() && best.size() <= floor) ||
               firstAtFloor.load() < index ||
               (progress && progress->Cancel.load(std::memory_order_relaxed));
    }

    // Lines of the greedy wheel for the first uncovered P-set, point by point the one that
    // covers most uncovered P-sets, until none is left; each line with its orbit.
    void Greedy(Cover& cover, const Symmetry& sigma) {
        // Lines are only added here, so the first uncovered P-set never moves back.
        std::uint32_t first = 0;
        while (cover.Uncovered() > 0) {
            while (cover.CountOf(first) > 0) ++first;
            Mask line = 0;
            for (Mask set = pr.sets[first]; std::popcount(line) < pr.t;) {
                const int x = random.PointOf(set & ~line);
                line |= Mask{1} << x;
            }
            while (std::popcount(line) < pr.k) line |= Mask{1} << BestPoint(cover, line);
            for (int j = 0; j < sigma.m; ++j) work += cover.Add(sigma.Map(line, j));
        }
    }

    int BestPoint(Cover& cover, Mask line) {
        int best = -1;
        std::int64_t most = -1;
        std::uint32_t ties = 0;
        for (int z = 0; z < pr.v; ++z) {
            if (line & (Mask{1} << z)) continue;
            std::int64_t gain = 0;
            work += cover.ForEachPair(
                line, pr.all & ~line & ~(Mask{1} << z), z, z,
                [&](std::uint32_t r, std::uint32_t) { gain += cover.CountOf(r) == 0; });
            if (gain > most) {
                most = gain;
                best = z;
                ties = 1;
            } else if (gain == most && random.Below(++ties) == 0) {
                best = z;
            }
        }
        return best;
    }

    void Record(const Cover& cover) { Record(cover.Lines()); }
    void Record(std::vector<Mask> lines) {
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        if (!best.empty() && lines.size() >= best.size()) return;
        best = std::move(lines);
        if (best.size() > floor) return;
        for (int first = firstAtFloor.load(); index < first;)
            if (firstAtFloor.compare_exchange_weak(first, index)) break;
    }

    // Of a few orbits picked at random, the one whose lines alone cover fewest P-sets.
    void DropOne(Cover& cover) {
        const std::size_t orbits = cover.Lines().size() / cover.M();
        std::size_t chosen = 0;
        std::int64_t fewest = -1;
        for (int tries = 0; tries < kDropTries; ++tries) {
            const std::size_t o = random.Below(static_cast<std::uint32_t>(orbits));
            std::int64_t alone = 0;
            for (int j = 0; j < cover.M(); ++j)
                alone += cover.Alone(cover.Lines()[o * cover.M() + j], work);
            if (fewest < 0 || alone < fewest) {
                fewest = alone;
                chosen = o;
            }
        }
        work += cover.DropOrbit(chosen);
    }

    // The line, and the points to swap, aimed at a random uncovered P-set: a line holding
    // most of its points takes one more of them.
    struct Aim {
        std::size_t line;
        int x;
        int y;
    };
    Aim AimAtUncovered(const Cover& cover) {
        const Mask set =
            pr.sets[cover.UncoveredAt(random.Below(static_cast<std::uint32_t>(cover.Uncovered())))];
        const std::vector<Mask>& lines = cover.Lines();
        std::size_t chosen = 0;
        int most = -1;
        std::uint32_t ties = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int held = std::popcount(lines[i] & set);
            if (held > most) {
                most = held;
                chosen = i;
                ties = 1;
            } else if (held == most && random.Below(++ties) == 0) {
                chosen = i;
            }
        }
        work += static_cast<std::int64_t>(lines.size() / 16);
        return {chosen, random.PointOf(lines[chosen] & ~set), random.PointOf(set & ~lines[chosen])};
    }

    // One annealing step; the whole orbit of the line moves alike.
    void AnnealStep(Cover& cover, const Symmetry& sigma, double temperature) {
        const Aim aim = AimAtUncovered(cover);
        if (sigma.m == 1) {
            const int delta = cover.Delta(aim.line, aim.x, aim.y, work);
            if (delta <= 0 || random.Unit() < ExpNegative(delta / temperature))
                cover.Move(aim.line, aim.x, aim.y, work);
            return;
        }
        const std::size_t base = aim.line - aim.line % sigma.m;
        const int j0 = static_cast<int>(aim.line % sigma.m);
        const int x = sigma.Back(aim.x, j0);
        const int y = sigma.Back(aim.y, j0);
        const auto before = static_cast<long long>(cover.Uncovered());
        for (int j = 0; j < sigma.m; ++j)
            cover.Move(base + j, sigma.images[j][x], sigma.images[j][y], work);
        const long long delta = static_cast<long long>(cover.Uncovered()) - before;
        // Most P-sets come in orbits of m, so the same temperature is m times hotter here.
        if (delta <= 0 ||
            random.Unit() < ExpNegative(static_cast<double>(delta) / (temperature * sigma.m)))
            return;
        for (int j = sigma.m - 1; j >= 0; --j)
            cover.Move(base + j, sigma.images[j][y], sigma.images[j][x], work);
    }

    // Anneals from cover until the budget is spent, dropping an orbit whenever every P-set
    // is covered; each drop starts the cooling again.
    void Anneal(Cover& cover, const Symmetry& sigma, double hot, double cold) {
        double temperature = hot;
        while (!Stopped()) {
            if (cover.Uncovered() == 0) {
                Record(cover);
                if (cover.Lines().size() <= static_cast<std::size_t>(sigma.m)) return;
                DropOne(cover);
                temperature = hot;
                continue;
            }
            AnnealStep(cover, sigma, temperature);
            temperature = std::max(cold, temperature * 0.99999);
        }
    }
};

// The settings of stream s: its cycle length and its temperatures.
struct StreamPlan {
    int cycle;
    bool tabu;
    double hot;
    double cold;
};
StreamPlan PlanOf(int s) {
    const double temperature = 0.25 + 0.05 * (s % 4);
    return {s + 1, s == 0, temperature, temperature};
}

void WeightedTabu(Stream& stream, Cover& cover);

// The Schönheim bound for T if T: no wheel has fewer lines. None for P above T.
std::size_t FewestPossible(const Problem& problem) {
    if (problem.p != problem.t) return 0;
    std::uint64_t fewest = 1;
    for (int i = problem.t - 1; i >= 0; --i) {
        const auto v = static_cast<std::uint64_t>(problem.v - i);
        const auto k = static_cast<std::uint64_t>(problem.k - i);
        fewest = (v * fewest + k - 1) / k;
    }
    return static_cast<std::size_t>(fewest);
}

std::vector<Mask> RunStream(const Problem& problem, int s, std::int64_t budget,
                            WheelProgress* progress, std::atomic<int>& firstAtFloor) {
    const StreamPlan plan = PlanOf(s);
    const std::uint64_t seed =
        (static_cast<std::uint64_t>(s) << 32) ^ (static_cast<std::uint64_t>(problem.v) << 24) ^
        (static_cast<std::uint64_t>(problem.k) << 16) ^
        (static_cast<std::uint64_t>(problem.t) << 8) ^ static_cast<std::uint64_t>(problem.p);
    Stream stream{problem, Random(seed), budget, 0, 0, progress, FewestPossible(problem),
                  s,       firstAtFloor, {}};
    const Symmetry sigma(problem.v, plan.tabu ? 1 : plan.cycle);
    // Wheels of whole orbits under the affine groups, dealt out to the annealing streams in
    // turn, those on all points and those in blocks each within a share of the steps; the
    // search without symmetry goes on from one where it has fewer lines than the cycles give.
    if (!plan.tabu) {
        const auto searchUnder = [&](const std::vector<AffineGroup>& groups, std::int64_t share) {
            const int dealers = kWheelStreams - 1;
            const auto mine = static_cast<std::int64_t>(
                (static_cast<int>(groups.size()) + dealers - s) / dealers);
            for (std::size_t g = static_cast<std::size_t>(s - 1);
                 g < groups.size() && !stream.Stopped(); g += dealers) {
                std::vector<Mask> orbits =
                    OrbitWheel(problem, groups[g], budget / share / mine, stream.work,
                               [&] { return stream.Stopped(); });
                if (!orbits.empty()) stream.Record(std::move(orbits));
            }
        };
        searchUnder(AffineGroupsFor(problem.v), kOrbitShare);
        searchUnder(AffineGroupsInBlocksFor(problem.v), kBlockOrbitShare);
    }
    {
        Cover cover(problem, sigma.m);
        stream.Greedy(cover, sigma);
        stream.Record(cover);
        if (plan.tabu) {
            WeightedTabu(stream, cover);
            return stream.best;
        }
        stream.budget = budget / 2;
        stream.Anneal(cover, sigma, plan.hot, plan.cold);
    }
    stream.budget = budget;
    const Symmetry none(problem.v, 1);
    Cover cover(problem, 1);
    for (const Mask line : stream.best) stream.work += cover.Add(line);
    stream.Anneal(cover, none, plan.hot, plan.cold);
    if (progress) progress->Done += stream.work - stream.reported;
    return stream.best;
}

// Weights on the P-sets grow while no move lowers their weighted count of the uncovered (a
// breakout), so the moves learn which are hard; a point just taken out of a line may not
// come back to it for a while.
void WeightedTabu(Stream& stream, Cover& cover) {
    const Problem& pr = stream.pr;
    std::vector<std::uint32_t> weight(pr.sets.size(), 1);
    std::vector<std::int64_t> tabuUntil(cover.Lines().size() * 32, 0);
    for (std::int64_t step = 0; !stream.Stopped(); ++step) {
        if (cover.Uncovered() == 0) {
            stream.Record(cover);
            if (cover.Lines().size() <= 1) return;
            stream.DropOne(cover);
            tabuUntil.assign(cover.Lines().size() * 32, 0);
            continue;
        }
        const Mask set = pr.sets[cover.UncoveredAt(
            stream.random.Below(static_cast<std::uint32_t>(cover.Uncovered())))];
        std::vector<std::size_t> aimed;
        int most = -1;
        for (std::size_t i = 0; i < cover.Lines().size(); ++i) {
            const int held = std::popcount(cover.Lines()[i] & set);
            if (held > most) aimed.clear();
            if (held >= most) {
                most = held;
                aimed.push_back(i);
            }
        }
        stream.work += static_cast<std::int64_t>(cover.Lines().size() / 16);
        // A few of the lines at most, so that a step costs about the same everywhere.
        while (aimed.size() > 4)
            aimed.erase(aimed.begin() +
                        stream.random.Below(static_cast<std::uint32_t>(aimed.size())));
        std::int64_t bestDelta = 0;
        std::size_t bestLine = aimed.front();
        int bestX = -1;
        int bestY = -1;
        std::uint32_t ties = 0;
        for (const std::size_t i : aimed) {
            const Mask line = cover.Lines()[i];
            for (Mask xs = line & ~set; xs != 0; xs &= xs - 1) {
                const int x = std::countr_zero(xs);
                for (Mask ys = set & ~line; ys != 0; ys &= ys - 1) {
                    const int y = std::countr_zero(ys);
                    if (tabuUntil[i * 32 + y] > step) continue;
                    std::int64_t delta = 0;
                    stream.work +=
                        cover.ForEachPair(line & ~(Mask{1} << x), pr.all & ~line & ~(Mask{1} << y),
                                          x, y, [&](std::uint32_t lost, std::uint32_t gained) {
                                              if (cover.CountOf(lost) == 1) delta += weight[lost];
                                              if (cover.CountOf(gained) == 0)
                                                  delta -= weight[gained];
                                          });
                    if (bestX < 0 || delta < bestDelta) {
                        bestDelta = delta;
                        bestLine = i;
                        bestX = x;
                        bestY = y;
                        ties = 1;
                    } else if (delta == bestDelta && stream.random.Below(++ties) == 0) {
                        bestLine = i;
                        bestX = x;
                        bestY = y;
                    }
                }
            }
        }
        // At a local minimum of the weighted count, the uncovered P-sets weigh more instead
        // of a move that loses: the next steps see them as harder.
        if (bestX < 0 || bestDelta > 0) {
            for (std::size_t i = 0; i < cover.Uncovered(); ++i) ++weight[cover.UncoveredAt(i)];
            stream.work += static_cast<std::int64_t>(cover.Uncovered() / 4) + 1;
            continue;
        }
        cover.Move(bestLine, bestX, bestY, stream.work);
        tabuUntil[bestLine * 32 + bestX] = step + 8 + stream.random.Below(8);
    }
}

// Lines of points as lines of the player's numbers, ascending, the lines in order.
std::vector<WheelLine> AsLines(const std::vector<Mask>& masks, const std::vector<int>& numbers) {
    std::vector<WheelLine> lines;
    for (const Mask mask : masks) {
        WheelLine line;
        for (Mask m = mask; m != 0; m &= m - 1)
            line.push_back(numbers[static_cast<std::size_t>(std::countr_zero(m))]);
        lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// With T = K only the K-sets themselves hold K of every K-set: all of them are the wheel.
std::vector<Mask> EveryLine(int v, int k) {
    std::vector<Mask> lines;
    SubsetsOf(v == 32 ? ~Mask{0} : (Mask{1} << v) - 1, k, lines);
    return lines;
}

}  // namespace

std::optional<std::vector<WheelLine>> SearchWheel(const std::vector<int>& numbers,
                                                  const WheelGame& game, std::int64_t effort,
                                                  WheelProgress* progress, int threads) {
    const int v = static_cast<int>(numbers.size());
    if (game.T == game.K) return AsLines(EveryLine(v, game.K), numbers);
    const Problem problem(v, game);
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, kWheelStreams);
    std::vector<std::vector<Mask>> results(kWheelStreams);
    std::atomic<int> next{0};
    std::atomic<int> firstAtFloor{kWheelStreams};
    const std::int64_t budget = std::max<std::int64_t>(effort / kWheelStreams, 0);
    auto work = [&] {
        for (int s = next++; s < kWheelStreams; s = next++)
            results[static_cast<std::size_t>(s)] =
                RunStream(problem, s, budget, progress, firstAtFloor);
    };
    std::vector<std::thread> workers;
    for (int i = 1; i < threads; ++i) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    if (progress && progress->Cancel) return std::nullopt;
    // The fewest lines, and of those the first stream's: a rule that no timing can change.
    std::size_t chosen = 0;
    for (std::size_t s = 1; s < results.size(); ++s)
        if (results[s].size() < results[chosen].size()) chosen = s;
    return AsLines(results[chosen], numbers);
}

}  // namespace ballwise
