// Child processes of a test that end with it (POSIX only). A failed ASSERT returns from the
// test at once; a child left running there, a saver that loops for ever, would hold ctest's
// pipe open until its timeout. So every child a test forks belongs to a Children, which
// kills and reaps what is still running when it goes, however the test ends.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace ballwise {

class Children {
  public:
    Children() = default;
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;
    ~Children() {
        for (const pid_t pid : running_) Reap(pid, true);
    }

    // Forks a child that runs body and exits with what it returns; -1 when fork fails.
    pid_t Start(const std::function<int()>& body) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(body());
        if (pid > 0) running_.push_back(pid);
        return pid;
    }

    // The wait status of a child that ends by itself within the deadline; nothing when it
    // does not, and then it is left to the end of the test.
    std::optional<int> Wait(pid_t pid,
                            std::chrono::milliseconds within = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        auto nap = std::chrono::microseconds(100);
        for (;;) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                Forget(pid);
                return status;
            }
            if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
            std::this_thread::sleep_for(nap);
            nap = std::min<std::chrono::microseconds>(nap * 2, std::chrono::milliseconds(5));
        }
    }

    // Kills a child and returns its wait status.
    int Kill(pid_t pid) {
        Forget(pid);
        return Reap(pid, true);
    }

    const std::vector<pid_t>& Running() const { return running_; }

  private:
    static int Reap(pid_t pid, bool kill) {
        if (kill) ::kill(pid, SIGKILL);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    }
    void Forget(pid_t pid) {
        running_.erase(std::remove(running_.begin(), running_.end(), pid), running_.end());
    }

    std::vector<pid_t> running_;
};

}  // namespace ballwise
