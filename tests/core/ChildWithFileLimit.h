// Writes that run out of room: a child process with a file-size limit (POSIX only).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace ballwise {

// Runs `save` in a child process whose files may grow to `limit` bytes at the most, so
// that a write fails part way and the limit never reaches the test runner. The child
// answers whether the write failed as it should.
inline void ExpectInChildWithFileLimit(rlim_t limit, const std::function<bool()>& save) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limits{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &limits) != 0) ::_exit(4);
        ::_exit(save() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong or no error, 4: no limit";
}

}  // namespace ballwise
