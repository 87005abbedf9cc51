// Runs start-up programs in turn and compares their median wall time and peak memory, measured
// from outside: the clock around each run, and the kernel's count of the child's largest
// resident set.
//
//   startup_compare [--runs N] [--wall-budget X] [--memory-budget Y]
//                   BASELINE PROGRAM [REFERENCE...]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Measure {
    double wallMs = 0;
    double peakMiB = 0;
};

// One run with its output thrown away; false when it could not start or did not exit with 0.
bool RunOnce(const std::string& program, Measure& measure) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    const auto end = std::chrono::steady_clock::now();

    measure.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    measure.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end after a first paint (status %d)\n", program.c_str(),
                     status);
        return false;
    }
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* Verdict(double ratio, double budget) {
    return ratio <= budget ? "yes" : "NO";
}

int Usage() {
    std::fprintf(stderr,
                 "usage: startup_compare [--runs N] [--wall-budget X] [--memory-budget Y] "
                 "BASELINE PROGRAM [REFERENCE...]\n");
    return 2;
}

}  // namespace

// PROGRAM is judged against BASELINE; each REFERENCE runs in the same turns, and PROGRAM's
// ratio to it is shown for comparison only. The budgets are printed only when given.
int main(int argc, char** argv) {
    int runs = 15;
    double wallBudget = 0;
    double memoryBudget = 0;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            runs = std::atoi(argv[++i]);
        } else if (arg == "--wall-budget" && hasValue) {
            wallBudget = std::atof(argv[++i]);
        } else if (arg == "--memory-budget" && hasValue) {
            memoryBudget = std::atof(argv[++i]);
        } else if (arg.starts_with("--")) {
            return Usage();
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.size() < 2 || runs < 1) return Usage();
    const std::size_t count = programs.size();

    // One run of each first, untimed, so that none pays alone for a cold file cache.
    Measure measure;
    for (const std::string& program : programs)
        if (!RunOnce(program, measure)) return 1;

    std::vector<std::vector<double>> walls(count), peaks(count);
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < count; ++p) {
            if (!RunOnce(programs[p], measure)) return 1;
            walls[p].push_back(measure.wallMs);
            peaks[p].push_back(measure.peakMiB);
        }
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf(
        "Start-up on QT_QPA_PLATFORM=%s: %d runs of each, in turn, after one untimed run of "
        "each\n",
        platform ? platform : "(unset)", runs);
    std::printf("%-18s %14s %20s\n", "program", "median wall", "median peak memory");
    std::vector<double> wall(count), peak(count);
    for (std::size_t p = 0; p < count; ++p) {
        wall[p] = Median(walls[p]);
        peak[p] = Median(peaks[p]);
        std::printf("%-18s %11.1f ms %16.1f MiB\n", BaseName(programs[p]).c_str(), wall[p],
                    peak[p]);
    }
    const std::string judged = BaseName(programs[1]);
    for (std::size_t p = 0; p < count; ++p) {
        if (p == 1) continue;
        const std::string ratio = judged + " / " + BaseName(programs[p]);
        std::printf("%-32s %8.2fx %8.2fx%s\n", ratio.c_str(), wall[1] / wall[p], peak[1] / peak[p],
                    p == 0 ? "" : "  (for comparison)");
    }
    // In the shape of the benchmark script's other budget lines, with one more decimal: these
    // ratios sit close to their budgets.
    const std::string baseline = BaseName(programs[0]);
    const auto budgetLine = [&](const char* what, double ratio, double budget) {
        if (budget <= 0) return;
        char text[128];
        std::snprintf(text, sizeof text, "%s %s at most %.2fx %s", judged.c_str(), what, budget,
                      baseline.c_str());
        std::printf("%-70s %8.3fx  within: %s\n", text, ratio, Verdict(ratio, budget));
    };
    budgetLine("wall time", wall[1] / wall[0], wallBudget);
    budgetLine("peak memory", peak[1] / peak[0], memoryBudget);
    return 0;
}
