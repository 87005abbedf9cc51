// wheel-records: the wheels the search finds against the best published sizes, for every
// case of a records file within the given bounds, one line a case and the budgets at the end.
// Usage: wheel-records RECORDS.tsv [--max-v V] [--effort E] [--threads N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Wheel.h"

namespace {

// Runs the wheel search on the cases of a records file that fall within the bounds and measures
// the results against the sizes listed there. main reads the options, then takes one record at a
// time through search, timing, the check by CheckWheel, the ratio and a printed row. The sum of
// the ratios, the slowest time and the flag for the budgets build up across the cases and feed the
// closing lines. A case over its budget is marked in its row and in that flag, and the run goes
// on.
struct Record {
    int v, k, t, p, size;
};

std::vector<Record> ReadRecords(const char* path) {
    std::vector<Record> records;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        // A record starts with a number, so a line that starts with 'v' holds no case and is
        // passed over like a '#' line.
        if (line.empty() || line[0] == '#' || line[0] == 'v') continue;
        std::istringstream fields(line);
        Record r{};
        // A line counts only when all five integers can be read; text after the fifth is ignored.
        if (fields >> r.v >> r.k >> r.t >> r.p >> r.size) records.push_back(r);
    }
    return records;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: wheel-records RECORDS.tsv [--max-v V] [--effort E]\n");
        return 2;
    }
    int maxV = 20;
    std::int64_t effort = ballwise::kDefaultWheelEffort;
    int threads = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--max-v") maxV = std::atoi(argv[i + 1]);
        if (name == "--effort") effort = std::atoll(argv[i + 1]);
        if (name == "--threads") threads = std::atoi(argv[i + 1]);
    }
    std::printf("%-16s %6s %6s %7s %8s\n", "case (v,k,t,p)", "size", "record", "ratio", "seconds");
    double sum = 0;
    double slowest = 0;
    int cases = 0;
    bool within = true;
    for (const Record& r : ReadRecords(argv[1])) {
        if (r.v > maxV || r.k < 5 || r.k > 7 || r.t < 2 || r.t > 4) continue;
        std::vector<int> numbers;
        for (int n = 1; n <= r.v; ++n) numbers.push_back(n);
        const auto start = std::chrono::steady_clock::now();
        const auto lines =
            ballwise::SearchWheel(numbers, {r.k, r.t, r.p}, effort, nullptr, threads);
        // The clock is read again before CheckWheel runs, so the seconds cover the search alone.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto check = ballwise::CheckWheel(*lines, numbers, r.t, r.p);
        const double ratio = static_cast<double>(lines->size()) / r.size;
        // T = 4 on 17 numbers or more, and lotto designs on 18 or more, are the hard ones.
        const double worst = (r.t <= 3 && !(r.p > r.t && r.v >= 18)) || r.v <= 16 ? 1.10 : 1.15;
        // With a record of 40, a wheel of 43 lines has ratio 1.075 and passes either limit; one of
        // 45 has 1.125 and passes only where 1.15 applies.
        const bool ok = check.Holds && ratio <= worst && seconds < 10;
        within = within && ok;
        char name[32];
        std::snprintf(name, sizeof name, "(%d,%d,%d,%d)", r.v, r.k, r.t, r.p);
        std::printf("%-16s %6zu %6d %7.3f %8.2f  %s\n", name, lines->size(), r.size, ratio, seconds,
                    check.Holds ? (ok ? "" : "over budget") : "CHECK FAILED");
        // Shows the row as soon as its case is done, also when the output goes to a pipe or file.
        std::fflush(stdout);
        sum += ratio;
        slowest = std::max(slowest, seconds);
        ++cases;
    }
    const double mean = cases ? sum / cases : 0;
    std::printf("\n%d cases, mean size/record %.4f, slowest %.2f s\n", cases, mean, slowest);
    std::printf("%-70s %9.4f  within: %s\n", "wheels, mean size/record at most 1.02", mean,
                mean <= 1.02 ? "yes" : "NO");
    std::printf("%-70s %9s  within: %s\n",
                "wheels, each within 1.10 (1.15 for T 4 from 17, p > t from 18), under 10 s", "",
                within ? "yes" : "NO");
    return 0;
}
