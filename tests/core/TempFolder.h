// A fresh temporary folder per test, for tests of real files: paths in it, whole-file
// reads and writes, a listing that shows any stray file left behind, and writes that run
// out of room.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace ballwise {

class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ballwise-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        if (folder_.empty()) return;
        std::error_code ignored;
        // A failed test may leave a read-only file or folder behind; root removes them.
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string Path(const std::string& name) const { return (folder_ / name).string(); }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good()) << path;
    }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Runs `save` in a child process whose files may grow to `limit` bytes at the most, so
    // that a write fails part way and the limit never reaches the test runner. The child
    // answers whether the write failed as it should.
    static void ExpectInChildWithFileLimit(rlim_t limit, const std::function<bool()>& save) {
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
    // Every entry below the folder, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder_)) {
            names.push_back(std::filesystem::relative(e.path(), folder_).string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};

}  // namespace ballwise
