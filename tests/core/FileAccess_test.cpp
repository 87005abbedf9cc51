// The file unit reports facts: which fault, and the system's error number behind it. The
// weight file's own tests cover the words made from them.
#include "FileAccess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "Children.h"
#include "TempFolder.h"

namespace ballwise {
namespace {

namespace fs = std::filesystem;

using FileAccessTest = TempFolderTest;

// Each table row is one ReadBounded call, and the fault, the system error and the bytes are
// compared separately. The rows that fail expect empty bytes, so a failed read hands out no
// partial text.
TEST_F(FileAccessTest, ReadReportsItsFaults) {
    // Seven bytes with the stop byte at index 3, so the limits 7, 6 and 3 in the rows below fall
    // exactly on an edge.
    Write(Path("small"), "abc\rdef");
    fs::create_directory(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    // Held open for writing, so the reader sees a pipe that never sends and never ends.
    const int writer = ::open(Path("fifo").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    // Neither end of this pipe is open. A plain blocking open for reading would wait here for a
    // writer, so the row checks that the patience covers this case as well.
    ASSERT_EQ(::mkfifo(Path("lonely").c_str(), 0644), 0);
    // A terminal that nobody types into, as a serial line without traffic.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The master side stays open until the rows are done. grantpt and unlockpt must both succeed
    // before the other side, named by ptsname, can be opened by path.
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    // ptsname returns a pointer to static storage, so the name is copied into a string at once.
    const std::string terminalPath = ::ptsname(terminal);

    struct Row {
        const char* name;
        std::string path;
        ReadLimits limits;
        FileFault fault;
        // An errno value only in the CannotOpen rows. TooLarge and TimedOut are verdicts of the
        // reader itself and carry 0.
        int systemError;
        std::string bytes;
    };
    // Three rows have to run into this time-out, so it is kept short.
    const std::chrono::milliseconds brief{30};
    // The limit is inclusive: 7 bytes pass under a limit of 7, while a limit of 6 gives TooLarge
    // and no bytes. With a stop byte only what precedes it counts, so "abc" passes under a limit
    // of 3 although the file holds 7.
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
        {"FIFO without a writer",
         Path("lonely"),
         {100, std::nullopt, brief},
         FileFault::TimedOut,
         0,
         ""},
        {"silent terminal", terminalPath, {100, std::nullopt, brief}, FileFault::TimedOut, 0, ""},
        {"a device that ends at once",
         "/dev/null",
         {100, std::nullopt, brief},
         FileFault::None,
         0,
         ""},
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
    ::close(terminal);
}

// The patience bounds each silence of a pipe and each wait for a lock, never the whole read.
TEST_F(FileAccessTest, ReadWaitsForSilenceAndForLocks) {
    using std::chrono::milliseconds;
    // Chosen against the rows: 20 pieces at 25 ms take 500 ms, more than this patience, yet no
    // single gap comes near it. The lock that is let go after 50 ms is well inside it.
    const milliseconds patience{400};
    Write(Path("file"), "5 5 5");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);

    struct Row {
        const char* name;
        std::string path;
        int pieces;        // a pipe's writer sends this many bytes, one every gap
        milliseconds gap;  // and then ends, or stays silent with holdOpen
        bool holdOpen;
        int lock;           // a lock another open of the file holds,
        milliseconds held;  // for this long (0: for the whole read)
        FileFault fault;
        std::string bytes;
    };
    // LOCK_EX held throughout ends as Busy, not TimedOut, while LOCK_SH does not hinder a reader
    // at all. The pipe that falls silent has already sent 3 bytes, and the row expects them to be
    // dropped.
    const Row rows[] = {
        {"pipe sending for longer than the patience",
         Path("fifo"),
         20,
         milliseconds(25),
         false,
         0,
         {},
         FileFault::None,
         std::string(20, 'x')},
        {"pipe falling silent",
         Path("fifo"),
         3,
         milliseconds(25),
         true,
         0,
         {},
         FileFault::TimedOut,
         ""},
        {"file locked by a save", Path("file"), 0, {}, false, LOCK_EX, {}, FileFault::Busy, ""},
        {"save letting go in time",
         Path("file"),
         0,
         {},
         false,
         LOCK_EX,
         milliseconds(50),
         FileFault::None,
         "5 5 5"},
        {"file shared with another reader",
         Path("file"),
         0,
         {},
         false,
         LOCK_SH,
         {},
         FileFault::None,
         "5 5 5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Children children;
        if (row.pieces > 0) {
            // Opening a FIFO with O_RDWR does not wait for a peer on Linux, and doing it before
            // the child starts means the pipe has a writer by the time ReadBounded opens it. The
            // parent then closes its copy, so the child's exit is what ends the pipe.
            const int fd = ::open(row.path.c_str(), O_RDWR);
            ASSERT_GE(fd, 0);
            const pid_t writer = children.Start([&] {
                for (int i = 0; i < row.pieces; ++i) {
                    std::this_thread::sleep_for(row.gap);
                    if (::write(fd, "x", 1) != 1) return 1;
                }
                // Staying alive keeps the write end open, so the reader meets silence instead of
                // the end of the data.
                if (row.holdOpen) ::pause();
                return 0;
            });
            ::close(fd);
            ASSERT_GE(writer, 0);
        }
        int holder = -1;
        std::thread release;
        if (row.lock != 0) {
            // A flock lock belongs to the open file description, so this separate open conflicts
            // with the one ReadBounded makes even though both are in one process. LOCK_EX needs no
            // write access.
            holder = ::open(row.path.c_str(), O_RDONLY);
            ASSERT_EQ(::flock(holder, row.lock), 0);
            if (row.held.count() > 0) {
                // Closing the only descriptor drops the lock. The exchange leaves -1 behind, which
                // tells the clean-up after the read that nothing is left to close.
                release = std::thread([&] {
                    std::this_thread::sleep_for(row.held);
                    ::close(std::exchange(holder, -1));
                });
            }
        }
        const auto start = std::chrono::steady_clock::now();
        const ReadResult read = ReadBounded(row.path, {100, std::nullopt, patience});
        const auto took = std::chrono::steady_clock::now() - start;
        // The thread writes holder, so it must be joined before holder is looked at; otherwise the
        // descriptor could be closed twice. Rows without a timed lock never started the thread,
        // and joinable() is false for them.
        if (release.joinable()) release.join();
        if (holder >= 0) ::close(holder);
        EXPECT_EQ(read.error.fault, row.fault);
        EXPECT_EQ(read.bytes, row.bytes);
        // A fault that came sooner would mean that the reader gave up without waiting. The pipe
        // that falls silent needs about 75 ms for its bytes and then the full 400 ms.
        if (row.fault != FileFault::None) {
            EXPECT_GE(took, patience);
        }
        EXPECT_LT(took, std::chrono::seconds(3));
    }
}

TEST_F(FileAccessTest, SaveReportsItsFaults) {
    Write(Path("locked"), "old");
    // The row expects ReadOnly with no system error whoever runs the test. The superuser could
    // open a 0444 file for writing, so a refused open alone would not give this result.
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
        // FileError converts to true when it holds a fault, so callers can test it directly.
        EXPECT_EQ(static_cast<bool>(error), row.fault != FileFault::None);
    }
    // Checked on disk after the loop: the successful save wrote its bytes, and the refused one
    // left the old text. These limits name no patience and use the default.
    EXPECT_EQ(ReadBounded(Path("new"), {100, std::nullopt}).bytes, "1 2 3");
    EXPECT_EQ(ReadBounded(Path("locked"), {100, std::nullopt}).bytes, "old");
}

// A caller that stops the read ends a wait for a silent pipe or a held lock soon after.
TEST_F(FileAccessTest, AStopEndsTheWaitsOfARead) {
    using std::chrono::milliseconds;
    Write(Path("file"), "5 5 5");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0644), 0);
    // Keeps a writer on the pipe that never sends, so the read can neither see an end nor get a
    // byte.
    const int writer = ::open(Path("fifo").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    const int holder = ::open(Path("file").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    // The pipe makes the read wait for data and the locked file makes it wait for the lock, so
    // both kinds of wait are stopped.
    for (const std::string& path : {Path("fifo"), Path("file")}) {
        SCOPED_TRACE(path);
        // A new source for each path, because a stop request cannot be taken back and would cancel
        // the second read at its start.
        std::stop_source stop;
        const std::stop_token token = stop.get_token();
        std::thread stopper([&] {
            std::this_thread::sleep_for(milliseconds(100));
            stop.request_stop();
        });
        const auto start = std::chrono::steady_clock::now();
        // The patience of 5 s is far beyond the stop at 100 ms, so the wait can only end this
        // early through the token. The token is passed by address and has to outlive the call.
        const ReadResult read = ReadBounded(path, {100, std::nullopt, milliseconds(5000), &token});
        const auto took = std::chrono::steady_clock::now() - start;
        stopper.join();
        EXPECT_EQ(read.error.fault, FileFault::Cancelled);
        EXPECT_GE(took, milliseconds(100));
        // A waiting read notices the stop with some delay; four times kStopLatency leaves room for
        // a busy machine.
        EXPECT_LT(took, milliseconds(100) + 4 * kStopLatency);
    }
    ::close(holder);
    ::close(writer);
}

}  // namespace
}  // namespace ballwise
