// The draws allocate nothing but their output: one buffer for the list of lines, and one for
// each text too long to stand inside its string. This executable counts every allocation by
// replacing the global operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "DrawLines.h"
#include "RandomCombinations.h"
#include "RandomSource.h"
#include "SingleDraw.h"

namespace {

// Off except inside Count, so that gtest and the setup of the rows are not counted. Globals with
// constant starting values are ready before the constructor of any static object can allocate.
bool counting = false;
long allocations = 0;

}  // namespace

// Uses malloc, since new would call this function again. operator new must not return null even
// for size 0, for which malloc may, so at least one byte is asked for.
void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
// Passes on to the single form, so an array counts once.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete[](void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}

namespace ballwise {
namespace {

// What a draw hands back, and the allocations it made on the way.
struct Counted {
    OutputLines lines;
    std::string status;
    long allocations = 0;
};

// The std::function is built before counting starts, and what the draw hands back lives on in
// counted, so its blocks can still be measured afterwards.
Counted Count(const std::function<void(Counted&)>& draw) {
    Counted counted;
    allocations = 0;
    counting = true;
    draw(counted);
    counting = false;
    counted.allocations = allocations;
    return counted;
}

// Texts up to this length stand inside the string object itself.
const std::size_t kInPlace = std::string().capacity();

// Capacity tells whether a block was taken, which size would not. A list that grew step by step
// leaves one block here but cost several allocations, so the comparison then fails.
long OutputBlocks(const Counted& counted) {
    long blocks = counted.lines.capacity() > 0 ? 1 : 0;
    for (const std::string& line : counted.lines)
        if (line.capacity() > kInPlace) ++blocks;
    if (counted.status.capacity() > kInPlace) ++blocks;
    return blocks;
}

WeightArray SkewedWeights() {
    WeightArray weights = FirstWeighted(52, 100);
    weights[0] = 1;
    return weights;
}

TEST(DrawAllocations, OnlyTheOutputIsAllocated) {
    WeightedPool pool;
    RandomSource random([] { return ClockReading{12, 34, 56, 789}; });
    auto single = [&](WeightArray weights, int K, int N, bool asLine) {
        // The copies by value matter: the parameters are gone when the row runs. The pool and the
        // random source are shared by all rows.
        return [&pool, &random, weights, K, N, asLine](Counted& out) {
            SingleDrawResult result = SingleDraw(pool, weights, K, N, asLine, random);
            // Moving hands over the buffers; a copy would allocate again and spoil the count.
            out.lines = std::move(result.OutputLines);
            out.status = std::move(result.StatusText);
        };
    };
    auto combinations = [&](WeightArray weights, int K, int N, int C, bool asLine, bool sort) {
        return [&pool, &random, weights, K, N, C, asLine, sort](Counted& out) {
            out.lines =
                RandomCombinations(pool, weights, K, N, C, asLine, sort, random).OutputLines;
        };
    };
    struct Row {
        const char* name;
        std::function<void(Counted&)> draw;
        long atLeast;  // so that a count that never counts cannot pass
    };
    const Row rows[] = {
        {"single draw at the start-up values", single(FirstWeighted(52), 6, 45, false), 3},
        {"single draw of a full pool with its order line",
         single(FirstWeighted(52, 100), 7, 52, true), 4},
        {"single draw with thousands of rejections", single(SkewedWeights(), 7, 52, false), 3},
        {"single draw whose short lines stay in their strings",
         single(FirstWeighted(9), 2, 9, false), 2},
        {"single draw with too few numbers", single(FirstWeighted(3), 6, 45, true), 2},
        {"200 sorted combinations", combinations(FirstWeighted(52, 100), 7, 52, 200, false, true),
         201},
        {"200 combinations with the order line, unsorted",
         combinations(SkewedWeights(), 7, 52, 200, true, false), 202},
        {"combinations whose short lines stay in their strings",
         combinations(FirstWeighted(52), 2, 52, 50, false, true), 1},
        {"combinations with too few numbers",
         combinations(FirstWeighted(5), 6, 45, 10, false, true), 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Counted counted = Count(row.draw);
        // Any scratch allocation makes the left side larger. For 200 sorted combinations in long
        // texts the blocks are one for the list and 200 for the lines.
        EXPECT_EQ(counted.allocations, OutputBlocks(counted));
        EXPECT_GE(counted.allocations, row.atLeast);
    }
}

}  // namespace
}  // namespace ballwise
