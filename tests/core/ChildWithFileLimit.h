// Writes that run out of room: a child process with a file-size limit (POSIX only).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "Children.h"

namespace ballwise {

// Runs `save` in a child process whose files may grow to `limit` bytes at the most, so
// that a write fails part way and the limit never reaches the test runner. The child
// answers whether the write failed as it should.
inline void ExpectInChildWithFileLimit(rlim_t limit, const std::function<bool()>& save) {
    Children children;
    const pid_t child = children.Start([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limits{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &limits) != 0) return 4;
        return save() ? 0 : 1;
    });
    ASSERT_GE(child, 0);
    const auto status = children.Wait(child);
    ASSERT_TRUE(status && WIFEXITED(*status)) << "the save did not end by itself";
    EXPECT_EQ(WEXITSTATUS(*status), 0) << "1: wrong or no error, 4: no limit";
}

}  // namespace ballwise
