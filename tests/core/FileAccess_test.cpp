// The file unit reports facts: which fault, and the system's error number behind it. The
// weight file's own tests cover the words made from them.
#include "FileAccess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolder.h"

namespace ballwise {
namespace {

namespace fs = std::filesystem;

using FileAccessTest = TempFolderTest;

TEST_F(FileAccessTest, ReadReportsItsFaults) {
    Write(Path("small"), "abc\rdef");
    fs::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    // Held open for writing, so the reader sees a pipe that never sends and never ends.
    const int writer = ::open(Path("fifo").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);

    struct Row {
        const char* name;
        std::string path;
        ReadLimits limits;
        FileFault fault;
        int systemError;
        std::string bytes;
    };
    const std::chrono::milliseconds brief{30};
    const Row rows[] = {
        {"whole file", Path("small"), {100, std::nullopt, brief}, FileFault::None, 0, "abc\rdef"},
        {"up to the stop byte", Path("small"), {100, '\r', brief}, FileFault::None, 0, "abc"},
        {"exactly the limit",
         Path("small"),
         {7, std::nullopt, brief},
         FileFault::None,
         0,
         "abc\rdef"},
        {"one byte over", Path("small"), {6, std::nullopt, brief}, FileFault::TooLarge, 0, ""},
        {"limit counts before the stop",
         Path("small"),
         {3, '\r', brief},
         FileFault::None,
         0,
         "abc"},
        {"missing", Path("missing"), {100, std::nullopt, brief}, FileFault::CannotOpen, ENOENT, ""},
        {"folder", Path("folder"), {100, std::nullopt, brief}, FileFault::CannotOpen, EISDIR, ""},
        {"silent pipe", Path("fifo"), {100, std::nullopt, brief}, FileFault::TimedOut, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto start = std::chrono::steady_clock::now();
        const ReadResult read = ReadBounded(row.path, row.limits);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(read.error.fault, row.fault);
        EXPECT_EQ(read.error.systemError, row.systemError);
        EXPECT_EQ(read.bytes, row.bytes);
    }
    ::close(writer);
}

TEST_F(FileAccessTest, SaveReportsItsFaults) {
    Write(Path("locked"), "old");
    ASSERT_EQ(::chmod(Path("locked").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    fs::create_directory(Path("folder"));

    struct Row {
        const char* name;
        std::string path;
        FileFault fault;
        int systemError;
    };
    const Row rows[] = {
        {"new file", Path("new"), FileFault::None, 0},
        {"owner write bit clear", Path("locked"), FileFault::ReadOnly, 0},
        {"pipe", Path("fifo"), FileFault::NotRegular, 0},
        {"folder", Path("folder"), FileFault::NotRegular, 0},
        {"missing folder", Path("nowhere/new"), FileFault::CannotCreate, ENOENT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const FileError error = SaveBytes(row.path, "1 2 3");
        EXPECT_EQ(error.fault, row.fault);
        EXPECT_EQ(error.systemError, row.systemError);
        EXPECT_EQ(static_cast<bool>(error), row.fault != FileFault::None);
    }
    EXPECT_EQ(ReadBounded(Path("new"), {100, std::nullopt}).bytes, "1 2 3");
    EXPECT_EQ(ReadBounded(Path("locked"), {100, std::nullopt}).bytes, "old");
}

}  // namespace
}  // namespace ballwise
