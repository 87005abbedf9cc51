// The guard of a test's children: whatever way the test ends, none of them outlives it.
#include "Children.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

namespace ballwise {
namespace {

pid_t looping = -1;

// A test body that fails while its child loops for ever.
void FailWhileAChildLoops() {
    Children children;
    looping = children.Start([] {
        for (;;) ::pause();
        return 0;
    });
    ASSERT_GT(looping, 0);
    ASSERT_TRUE(false) << "forced failure";
}

TEST(Children, AFailedAssertionStillKillsAndReapsTheChild) {
    EXPECT_FATAL_FAILURE(FailWhileAChildLoops(), "forced failure");
    ASSERT_GT(looping, 0);
    // Reaped: no child of that id is left, not even one that has ended unwaited.
    errno = 0;
    EXPECT_EQ(::waitpid(looping, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(Children, WaitGivesTheStatusOrGivesUpAtItsDeadline) {
    Children children;
    const pid_t ends = children.Start([] { return 7; });
    const pid_t stays = children.Start([] {
        for (;;) ::pause();
        return 0;
    });
    const auto ended = children.Wait(ends);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 7);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(children.Wait(stays, std::chrono::milliseconds(50)).has_value());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    EXPECT_EQ(children.Running(), std::vector<pid_t>{stays});
    EXPECT_TRUE(WIFSIGNALED(children.Kill(stays)));
    EXPECT_TRUE(children.Running().empty());
}

}  // namespace
}  // namespace ballwise
