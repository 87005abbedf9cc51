// The faults a weight file's save or load must survive where only POSIX systems can make
// them: mode bits and the umask, FIFOs, symbolic links, locks held by another descriptor and
// a file-size limit in a child process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ChildWithFileLimit.h"
#include "Children.h"
#include "Error.h"
#include "WeightFile.h"
#include "WeightFileFixture.h"

namespace ballwise {
namespace {

namespace fs = std::filesystem;

mode_t Mode(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

TEST_F(WeightFileTest, SaveRefusalsLeaveEverythingAsItWas) {
    const std::string readOnly = Path("locked.sa");
    Write(readOnly, "7 7 7");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string fifo = Path("pipe.sa");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string sub = Path("sub");
    fs::create_directory(sub);
    const std::string lockedByLink = Path("to-locked.sa");
    fs::create_symlink("locked.sa", lockedByLink);
    const std::string missingFolder = Path("nowhere/new.sa");
    const std::string trailingSlash = Path("new.sa/");

    const std::pair<std::string, std::string> rows[] = {
        {readOnly, "The file is read-only"},
        {fifo, "Not a regular file"},
        {sub, "Not a regular file"},
        {lockedByLink, "The file is read-only"},
        {missingFolder, "No such file or directory"},
        {trailingSlash, "Is a directory"},
    };
    const auto before = Listing();
    for (const auto& [path, reason] : rows) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ErrorLineOf([&] { SaveToFile(path, Filled(100)); }),
                  "Cannot create file " + path + ": " + reason);
        EXPECT_EQ(Listing(), before);
    }
    EXPECT_EQ(Read(readOnly), "7 7 7");
    EXPECT_EQ(Mode(readOnly) & 07777, 0444u);
    EXPECT_TRUE(S_ISFIFO(Mode(fifo)));
    EXPECT_TRUE(S_ISDIR(Mode(sub)));
    EXPECT_EQ(ErrorOf([] { SaveToFile("", Filled(1)); }), "Cannot create file ");
}

// A real write failure part way through: a file-size limit below the text's length, in a
// child process so the limit does not reach the test runner.
TEST_F(WeightFileTest, WriteFailurePartWayKeepsTheOldFile) {
    struct Row {
        const char* name;
        std::optional<std::string> old;
    };
    const Row rows[] = {{"replacing a file", Values(20, 52)}, {"creating a file", std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = Path("limited.sa");
        fs::remove(path);
        if (row.old) Write(path, *row.old);
        const auto before = Listing();

        ASSERT_NO_FATAL_FAILURE(ExpectInChildWithFileLimit(64, [&] {
            return ErrorLineOf([&] { SaveToFile(path, Filled(100)); }) ==
                   "Stream write error: File too large; " + path + " is as it was";
        }));
        EXPECT_EQ(Listing(), before);
        if (row.old) {
            EXPECT_EQ(Read(path), *row.old);
        }
    }
}

TEST_F(WeightFileTest, SaveWritesThroughSymbolicLinks) {
    fs::create_directory(Path("real"));
    fs::create_directory(Path("links"));
    struct Row {
        const char* name;
        std::string target;  // as stored in the link
        std::string real;    // the file that must get the content
        bool exists;
        bool chained;
    };
    const Row rows[] = {
        {"absolute link", Path("real/a.sa"), Path("real/a.sa"), true, false},
        {"relative link", "../real/b.sa", Path("real/b.sa"), true, false},
        {"link to a link", "../real/c.sa", Path("real/c.sa"), true, true},
        {"dangling link", "../real/new.sa", Path("real/new.sa"), false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.exists) Write(row.real, "1 2 3");
        const std::string link = Path("links/") + row.name;
        fs::create_symlink(row.target, link);
        std::string path = link;
        if (row.chained) {
            path = link + " outer";
            fs::create_symlink(row.name, path);
        }
        SaveToFile(path, Pattern());
        EXPECT_EQ(Read(row.real), WeightFileText(Pattern()));
        EXPECT_TRUE(S_ISLNK(Mode(link)));
        EXPECT_EQ(fs::read_symlink(link).string(), row.target);
        if (row.chained) {
            EXPECT_TRUE(S_ISLNK(Mode(path)));
        }
    }
    // No temporary file is left beside the links or the files.
    EXPECT_EQ(Listing().size(), 2u + 4u + 5u);
}

TEST_F(WeightFileTest, SaveKeepsPermissionBits) {
    for (const mode_t mode : {0600u, 0640u, 0604u, 0755u}) {
        SCOPED_TRACE(mode);
        const std::string path = Path("kept.sa");
        Write(path, "1");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        SaveToFile(path, Filled(5));
        EXPECT_EQ(Mode(path) & 07777, mode);
        EXPECT_EQ(Read(path), WeightFileText(Filled(5)));
    }
    // A new file gets the bits the umask allows, not those of a private temporary file.
    for (const mode_t mask : {022u, 027u}) {
        SCOPED_TRACE(mask);
        const std::string path = Path("new.sa");
        fs::remove(path);
        const mode_t previous = ::umask(mask);
        SaveToFile(path, Filled(5));
        ::umask(previous);
        EXPECT_EQ(Mode(path) & 07777, 0666u & ~mask);
    }
}

// A FIFO stands in for devices and pipes: no writer, a writer that never stops, and one
// that stays silent. None of them may hang the load or make it read without end.
TEST_F(WeightFileTest, LoadFromFifoNeverHangs) {
    constexpr std::chrono::milliseconds patience{50};
    const std::string fifo = Path("pipe.sa");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);

    // Without a writer, the FIFO waits for one as a silent pipe waits for data.
    EXPECT_EQ(ErrorLineOf([&] { LoadFromFile(fifo, table_, patience); }),
              "Stream read error: " + fifo + ": No data arrived for 0.05 s");
    EXPECT_EQ(notifications_, 0);

    struct Row {
        const char* name;
        bool endless;
        std::string error;
    };
    const Row rows[] = {
        {"endless writer", true, "File too large for a weight file: " + fifo + ": "},
        {"silent writer", false, "Stream read error: " + fifo + ": No data arrived for 0.05 s"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Held open for writing, so the reader never sees an end of file.
        const int writer = ::open(fifo.c_str(), O_RDWR);
        ASSERT_GE(writer, 0);
        Children children;
        if (row.endless) {
            ASSERT_GE(children.Start([&] {
                const std::string ones(4096, '1');
                while (::write(writer, ones.data(), ones.size()) >= 0) {
                }
                return 0;
            }),
                      0);
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ErrorLineOf([&] { LoadFromFile(fifo, table_, patience); }), row.error);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        ::close(writer);
        EXPECT_EQ(table_.Weights(), Filled(1));
        EXPECT_EQ(notifications_, 0);
    }
}

// A save in place that keeps the file locked for longer than the load's patience: the load
// names the file and says why, and applies nothing.
TEST_F(WeightFileTest, LoadOfAFileKeptLockedSaysItIsBusy) {
    const std::string path = Path("held.sa");
    Write(path, Values(5, 52));
    const int holder = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    EXPECT_EQ(ErrorLineOf([&] { LoadFromFile(path, table_, std::chrono::milliseconds(50)); }),
              "Cannot open file " + path +
                  ": The file is busy: another program kept it locked for 0.05 s");
    EXPECT_EQ(table_.Weights(), Filled(1));
    EXPECT_EQ(notifications_, 0);
    ::close(holder);
    LoadFromFile(path, table_);
    EXPECT_EQ(table_.Weight(1), 5);
}

}  // namespace
}  // namespace ballwise
