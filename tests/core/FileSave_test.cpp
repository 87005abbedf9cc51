// What a save keeps of the file it replaces: owner, mode, links, ACLs and attributes, and
// no stray names. Each case is a real file in a fresh folder; cases that need another user
// run the save in a child that has dropped the superuser's rights.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildWithFileLimit.h"
#include "Children.h"
#include "Error.h"
#include "FileAccess.h"
#include "TempFolder.h"
#include "WeightFile.h"
#include "WeightFileFixture.h"

namespace ballwise {
namespace {

namespace fs = std::filesystem;

// Users and a group that exist nowhere but in these files' inodes.
constexpr uid_t kOwner = 41001;
constexpr uid_t kOther = 41002;
constexpr gid_t kShared = 41500;

std::string Text(std::uint8_t weight) {
    WeightArray weights;
    weights.fill(weight);
    return WeightFileText(weights);
}

class FileSaveTest : public TempFolderTest {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to make files of others";
        TempFolderTest::SetUp();
        // Other users must reach the files inside.
        ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    }

    static struct stat Stat(const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st;
    }
    // Runs the save in a child as uid with the given groups; the child's exit status is the
    // fault it got, so the parent can compare it.
    static FileFault SaveAs(uid_t uid, gid_t gid, const std::string& path, const std::string& bytes,
                            std::vector<gid_t> groups = {}) {
        groups.insert(groups.begin(), gid);
        Children children;
        const pid_t child = children.Start([&] {
            if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
                ::setuid(uid) != 0) {
                return 100;
            }
            return static_cast<int>(SaveBytes(path, bytes).fault);
        });
        const auto status = children.Wait(child);
        EXPECT_TRUE(status && WIFEXITED(*status)) << "the save did not end by itself";
        if (!status || !WIFEXITED(*status)) return FileFault::None;
        EXPECT_NE(WEXITSTATUS(*status), 100) << "could not drop privileges";
        return static_cast<FileFault>(WEXITSTATUS(*status));
    }
};

// Files that a rename would turn into another file, and saves that a rename cannot make:
// each is written in place and keeps its owner, group and mode.
TEST_F(FileSaveTest, SavesByOthersKeepOwnerAndMode) {
    struct Row {
        const char* name;
        mode_t folderMode;
        uid_t folderOwner;
        gid_t folderGroup;
        uid_t fileOwner;
        gid_t fileGroup;
        mode_t fileMode;
        uid_t saver;
    };
    const Row rows[] = {
        {"group-shared file saved by a member", 0770, kOwner, kShared, kOwner, kShared, 0660,
         kOther},
        {"own file in a folder the saver may not write", 0755, 0, 0, kOther, kOther, 0644, kOther},
        {"superuser's 0666 file in a sticky folder", 01777, 0, 0, 0, 0, 0666, kOther},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = Path(row.name);
        ASSERT_TRUE(fs::create_directory(folder));
        ASSERT_EQ(::chown(folder.c_str(), row.folderOwner, row.folderGroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), row.folderMode), 0);
        const std::string file = folder + "/w.sa";
        Write(file, Text(1));
        ASSERT_EQ(::chown(file.c_str(), row.fileOwner, row.fileGroup), 0);
        ASSERT_EQ(::chmod(file.c_str(), row.fileMode), 0);
        const ino_t inode = Stat(file).st_ino;

        EXPECT_EQ(SaveAs(row.saver, kShared, file, Text(100)), FileFault::None);
        EXPECT_EQ(Read(file), Text(100));
        const struct stat after = Stat(file);
        EXPECT_EQ(after.st_uid, row.fileOwner);
        EXPECT_EQ(after.st_gid, row.fileGroup);
        EXPECT_EQ(after.st_mode & 07777, row.fileMode);
        EXPECT_EQ(after.st_ino, inode);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

// A rename gives the file a new inode that must carry the old group; where the saver may not
// give it that group, the save goes in place and the group stays.
TEST_F(FileSaveTest, GroupIsKeptOrTheSaveGoesInPlace) {
    constexpr gid_t kOwnGroup = 41003;
    struct Row {
        const char* name;
        uid_t saver;
        std::vector<gid_t> saverGroups;  // besides kOwnGroup
        bool renamed;
    };
    const Row rows[] = {
        {"saver is in the file's group", kOwner, {kShared}, true},
        {"saver is not in the file's group", kOwner, {}, false},
        {"superuser", 0, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = Path(row.name);
        ASSERT_TRUE(fs::create_directory(folder));
        ASSERT_EQ(::chown(folder.c_str(), kOwner, kOwnGroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        const std::string file = folder + "/w.sa";
        Write(file, Text(1));
        ASSERT_EQ(::chown(file.c_str(), kOwner, kShared), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        const ino_t inode = Stat(file).st_ino;

        EXPECT_EQ(SaveAs(row.saver, kOwnGroup, file, Text(60), row.saverGroups), FileFault::None);
        EXPECT_EQ(Read(file), Text(60));
        const struct stat after = Stat(file);
        EXPECT_EQ(after.st_uid, kOwner);
        EXPECT_EQ(after.st_gid, kShared);
        EXPECT_EQ(after.st_mode & 07777, 0640u);
        EXPECT_EQ(after.st_ino != inode, row.renamed);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

TEST_F(FileSaveTest, HardLinksStayOneFile) {
    const std::string first = Path("a.sa");
    const std::string second = Path("b.sa");
    Write(first, Text(1));
    ASSERT_EQ(::link(first.c_str(), second.c_str()), 0);
    ASSERT_EQ(SaveBytes(first, Text(7)).fault, FileFault::None);
    EXPECT_EQ(Read(second), Text(7));
    EXPECT_EQ(Stat(first).st_nlink, 2u);
    EXPECT_EQ(Stat(first).st_ino, Stat(second).st_ino);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"a.sa", "b.sa"}));
}

std::string Command(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

TEST_F(FileSaveTest, AclAndAttributesAreKept) {
    const std::string file = Path("acl.sa");
    Write(file, Text(1));
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const std::string quoted = "'" + file + "'";
    ASSERT_EQ(std::system(("setfacl -m u:41002:rw " + quoted).c_str()), 0)
        << "the acl package and a file system with ACLs are needed";
    ASSERT_EQ(::setxattr(file.c_str(), "user.note", "kept", 4, 0), 0) << std::strerror(errno);
    const std::string aclBefore = Command("getfacl -c " + quoted);
    const mode_t modeBefore = Stat(file).st_mode;
    ASSERT_NE(aclBefore.find("user:41002:rw-"), std::string::npos) << aclBefore;

    ASSERT_EQ(SaveBytes(file, Text(9)).fault, FileFault::None);
    EXPECT_EQ(Read(file), Text(9));
    EXPECT_EQ(Command("getfacl -c " + quoted), aclBefore);
    EXPECT_EQ(Stat(file).st_mode, modeBefore) << "the ACL mask sits in the group bits";
    char value[16] = {};
    EXPECT_EQ(::getxattr(file.c_str(), "user.note", value, sizeof value), 4);
    EXPECT_STREQ(value, "kept");
    EXPECT_EQ(Listing(), std::vector<std::string>{"acl.sa"});
}

// A write that fails part way into a file saved in place puts the old text back.
TEST_F(FileSaveTest, FailedWriteInPlaceRestoresTheOldText) {
    const std::string file = Path("limited.sa");
    Write(file, "5 5 5\r\nkept line");
    ASSERT_EQ(::link(file.c_str(), Path("other").c_str()), 0);  // so the save goes in place
    ASSERT_NO_FATAL_FAILURE(ExpectInChildWithFileLimit(64, [&] {
        const FileError error = SaveBytes(file, Text(100));
        return error.fault == FileFault::WriteFailed && error.systemError == EFBIG;
    }));
    EXPECT_EQ(Read(file), "5 5 5\r\nkept line");
}

// Saves killed at random moments, in place and by rename, leave either weight set whole;
// the next save leaves no name behind.
TEST_F(FileSaveTest, KilledSavesLeaveOldOrNewAndNoNames) {
    const std::string renamed = Path("renamed.sa");
    const std::string inPlace = Path("inplace.sa");
    Write(renamed, Text(1));
    Write(inPlace, Text(100) + "\r" + std::string(300, 'x'));
    ASSERT_EQ(::link(inPlace.c_str(), Path("inplace-link").c_str()), 0);

    std::mt19937 random(20261220);
    Children children;
    for (const std::string& file : {renamed, inPlace}) {
        for (int round = 0; round < 25; ++round) {
            SCOPED_TRACE(file + " round " + std::to_string(round));
            const pid_t child = children.Start([&] {
                for (unsigned i = 0;; ++i) (void)SaveBytes(file, Text(i % 2 ? 3 : 50));
                return 0;
            });
            ASSERT_GE(child, 0);
            // The moment of the kill, at random.
            ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
            children.Kill(child);
            WeightTable table;
            ASSERT_NO_THROW(LoadFromFile(file, table));
            const auto w = table.Weights();
            const bool whole = std::all_of(w.begin(), w.end(), [&](auto v) { return v == w[0]; });
            EXPECT_TRUE(whole && (w[0] == 1 || w[0] == 3 || w[0] == 50 || w[0] == 100))
                << Read(file).substr(0, 80);
        }
        ASSERT_EQ(SaveBytes(file, Text(8)).fault, FileFault::None);
        EXPECT_EQ(Read(file), Text(8));
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"inplace-link", "inplace.sa", "renamed.sa"}));
}

// The weights a reader that follows the rules takes from a file's bytes: the first line
// without the spaces a save in place pads it with. Empty when that is no whole set.
std::string WholeSetIn(const std::string& bytes, const std::vector<std::string>& sets) {
    std::string line = bytes.substr(0, bytes.find('\r'));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return std::find(sets.begin(), sets.end(), line) != sets.end() ? line : std::string();
}

// Drops the superuser's rights in a child, as SaveAs does.
bool BecomeUser(uid_t uid) {
    const gid_t groups[] = {uid};
    return uid == 0 || (::setgroups(1, groups) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0);
}

// Two savers write different sets into one file in place, over and over, while the test
// reads it; each saver is killed at a random moment of its own. Every read and the file
// left behind hold one whole set.
TEST_F(FileSaveTest, TwoSaversInPlaceAndAReaderNeverMix) {
#if defined(__SANITIZE_ADDRESS__)
    // A fork under AddressSanitizer costs tens of milliseconds: that build runs a sample of
    // the rounds, for the memory faults it looks for.
    constexpr int kRounds = 50;
#else
    constexpr int kRounds = 500;
#endif
    const std::vector<std::string> sets{Text(1), Text(5), Text(100)};
    struct Row {
        const char* name;
        bool linked;
        uid_t saver;
    };
    const Row rows[] = {
        {"hard-linked file", true, kOther},
        {"file in a folder its savers may not write", false, kOther},
    };
    std::mt19937 random(20261221);
    std::uniform_int_distribution<int> moment(0, 1000);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = Path(row.name);
        ASSERT_TRUE(fs::create_directory(folder));
        ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
        const std::string file = folder + "/w.sa";
        Write(file, Text(1));
        ASSERT_EQ(::chown(file.c_str(), row.saver, row.saver), 0);
        if (row.linked) {
            ASSERT_EQ(::link(file.c_str(), (folder + "/link").c_str()), 0);
        }
        const ino_t inode = Stat(file).st_ino;

        int reads = 0;
        int mixed = 0;
        std::string firstMix;
        const auto check = [&](const std::string& what) {
            if (!WholeSetIn(what, sets).empty()) return;
            if (mixed++ == 0) firstMix = what;
        };
        Children children;
        for (int round = 0; round < kRounds; ++round) {
            pid_t savers[2];
            for (int s = 0; s < 2; ++s) {
                savers[s] = children.Start([&] {
                    if (!BecomeUser(row.saver)) return 100;
                    for (std::mt19937 pause(s);;) {
                        (void)SaveBytes(file, sets[1 + s]);
                        ::usleep(std::uniform_int_distribution<unsigned>(0, 200)(pause));
                    }
                });
                ASSERT_GE(savers[s], 0);
            }
            for (const pid_t saver : savers) {
                const auto until =
                    std::chrono::steady_clock::now() + std::chrono::microseconds(moment(random));
                do {
                    WeightTable table;
                    try {
                        LoadFromFile(file, table);
                        check(WeightFileText(table.Weights()));
                    } catch (const BallwiseError& e) {
                        check(std::string(e.what()) + ": " + e.Reason());
                    }
                    ++reads;
                } while (std::chrono::steady_clock::now() < until);
                ASSERT_TRUE(WIFSIGNALED(children.Kill(saver)))
                    << "the saver could not become its user";
            }
            check(Read(file));
        }
        EXPECT_EQ(mixed, 0) << "of " << reads << " reads and " << kRounds
                            << " files; the first: " << firstMix;
        EXPECT_EQ(Stat(file).st_ino, inode) << "saved in place";
    }
}

// Sets up a seccomp filter that kills the process at its first call of syscall.
bool KillAtFirstCallOf(long syscall) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(syscall), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// Polls the condition until it holds, for 5 s at the most.
bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (auto nap = std::chrono::microseconds(100);;
         nap = std::min(nap * 2, std::chrono::microseconds(5000))) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(nap);
    }
}

// Whether process pid is in the lock's back-off: trying the lock or napping between tries.
bool WaitsForALock(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
    long call = -1;
    return in >> call &&
           (call == SYS_flock || call == SYS_clock_nanosleep || call == SYS_nanosleep);
}

// Whether process pid has the file open.
bool HoldsOpen(pid_t pid, const std::string& file) {
    std::error_code ec;
    const fs::path fds = "/proc/" + std::to_string(pid) + "/fd";
    for (fs::directory_iterator it(fds, ec), end; !ec && it != end; it.increment(ec)) {
        if (fs::read_symlink(it->path(), ec) == file) return true;
    }
    return false;
}

// A child holds the lock of a file and makes it longer, while a save of a shorter set waits
// for the lock. The save must pad to the length the file has by then: killed at any step
// after its write, it leaves its own set whole, not its set followed by the longer one's rest.
TEST_F(FileSaveTest, SaveWaitingForALockSeesTheFileGrow) {
    struct Row {
        const char* name;
        long killAt;  // the save dies at its first call of this; -1: it runs to its end
        std::string weights;
    };
    const Row rows[] = {
        {"killed before its write", SYS_pwrite64, Text(100)},
        {"killed before its first sync", SYS_fsync, Text(5)},
        {"killed before its cut", SYS_ftruncate, Text(5)},
        {"running to its end", -1, Text(5)},
    };
    const std::string file = Path("w.sa");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(file);
        fs::remove(Path("link"));
        Write(file, Text(1));
        ASSERT_EQ(::link(file.c_str(), Path("link").c_str()), 0);  // so the save goes in place

        int locked[2], grow[2];
        ASSERT_EQ(::pipe(locked), 0);
        ASSERT_EQ(::pipe(grow), 0);
        Children children;
        const pid_t holder = children.Start([&] {
            const int fd = ::open(file.c_str(), O_RDWR);
            char go = 0;
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(locked[1], "l", 1) != 1 ||
                ::read(grow[0], &go, 1) != 1) {
                return 1;
            }
            const std::string longer = Text(100);
            return ::pwrite(fd, longer.data(), longer.size(), 0) ==
                           static_cast<ssize_t>(longer.size())
                       ? 0
                       : 1;
        });
        ASSERT_GE(holder, 0);
        char byte = 0;
        ASSERT_EQ(::read(locked[0], &byte, 1), 1);
        const pid_t saver = children.Start([&] {
            if (row.killAt >= 0 && !KillAtFirstCallOf(row.killAt)) return 2;
            return SaveBytes(file, Text(5)).fault == FileFault::None ? 0 : 1;
        });
        ASSERT_GE(saver, 0);
        // Once the save waits for the lock, it has taken whatever it takes before the lock.
        ASSERT_TRUE(WaitUntil([&] { return HoldsOpen(saver, file) && WaitsForALock(saver); }))
            << "the save never came to wait for the lock";
        ASSERT_EQ(::write(grow[1], "g", 1), 1);
        const auto held = children.Wait(holder);
        ASSERT_TRUE(held.has_value()) << "the holder did not end";
        EXPECT_TRUE(WIFEXITED(*held) && WEXITSTATUS(*held) == 0);
        const auto saved = children.Wait(saver);
        ASSERT_TRUE(saved.has_value()) << "the save did not end";
        const int status = *saved;
        if (row.killAt >= 0) {
            ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status) << ", 2: no seccomp";
            EXPECT_EQ(WTERMSIG(status), SIGSYS);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0);
            EXPECT_EQ(Read(file), Text(5));
        }
        EXPECT_EQ(WholeSetIn(Read(file), {row.weights}), row.weights) << Read(file);
        for (const int fd : {locked[0], locked[1], grow[0], grow[1]}) ::close(fd);
    }
}

// Where a file system has no unnamed files, or a save died after naming its file, the name
// is removed by the next save once its process is gone, and only then.
TEST_F(FileSaveTest, NextSaveRemovesNamesOfDeadSaves) {
    Children children;
    const pid_t dead = children.Start([] { return 0; });
    ASSERT_GE(dead, 0);
    ASSERT_TRUE(children.Wait(dead).has_value());
    const std::string file = Path("w.sa");
    Write(file, Text(1));
    const std::string deadName = ".w.sa." + std::to_string(dead) + "-0-1f.tmp";
    const std::string liveName = ".w.sa." + std::to_string(::getppid()) + "-3-2a.tmp";
    const std::string otherTarget = ".w.sa.bak." + std::to_string(dead) + "-0-1f.tmp";
    const std::string notOurs = ".w.sa." + std::to_string(dead) + ".tmp";
    for (const auto& name : {deadName, liveName, otherTarget, notOurs}) Write(Path(name), "x");

    ASSERT_EQ(SaveBytes(file, Text(2)).fault, FileFault::None);
    std::vector<std::string> expected{liveName, otherTarget, notOurs, "w.sa"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(), expected);

    // Also when the killed save was the first of its name, so that nothing was replaced.
    const std::string firstName = ".new.sa." + std::to_string(dead) + "-0-2b.tmp";
    Write(Path(firstName), "x");
    ASSERT_EQ(SaveBytes(Path("new.sa"), Text(2)).fault, FileFault::None);
    expected.push_back("new.sa");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(), expected);
}

TEST_F(FileSaveTest, StreamsGetOnePlainWrite) {
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const int pty = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(pty, 0);
    ASSERT_EQ(::grantpt(pty), 0);
    ASSERT_EQ(::unlockpt(pty), 0);
    const std::string terminal = ::ptsname(pty);
    const std::string text = Text(4);

    // No reader: refused at once instead of waiting for one.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(SaveBytes(fifo, text, SaveTargets::AlsoStreams).systemError, ENXIO);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(SaveBytes(fifo, text, SaveTargets::AlsoStreams).fault, FileFault::None);
    std::string got(1000, '\0');
    got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(reader, got.data(), 1000))));
    EXPECT_EQ(got, text);
    ::close(reader);

    EXPECT_EQ(SaveBytes(terminal, text, SaveTargets::AlsoStreams).fault, FileFault::None);
    EXPECT_EQ(SaveBytes("/dev/null", text, SaveTargets::AlsoStreams).fault, FileFault::None);
    const FileError full = SaveBytes("/dev/full", text, SaveTargets::AlsoStreams);
    EXPECT_EQ(full.fault, FileFault::WriteFailed);
    EXPECT_EQ(full.systemError, ENOSPC);

    // The window accepts only files, links to a stream included.
    fs::create_symlink("/dev/null", Path("null-link"));
    for (const std::string& path : {fifo, terminal, std::string("/dev/null"), Path("null-link")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(SaveBytes(path, text).fault, FileFault::NotRegular);
    }
    ::close(pty);
}

// Bind mounts and full inode tables need a mount; where the machine refuses one, skip. The
// mounts are made in a mount namespace of the test's own that passes nothing on to the
// machine's, so they end with the process even when it dies before TearDown.
class MountedSaveTest : public FileSaveTest {
  protected:
    void SetUp() override {
        FileSaveTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (::unshare(CLONE_NEWNS) != 0) {
            GTEST_SKIP() << "no mount namespace of our own: " << std::strerror(errno);
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            GTEST_SKIP() << "mounts would reach the machine's namespace: " << std::strerror(errno);
        }
    }
    void TearDown() override {
        for (const std::string& point : mounts_) ::umount2(point.c_str(), MNT_DETACH);
        TempFolderTest::TearDown();
    }
    bool Mount(const char* source, const std::string& target, const char* type, unsigned long flags,
               const char* options) {
        if (::mount(source, target.c_str(), type, flags, options) != 0) return false;
        mounts_.push_back(target);
        return true;
    }
    std::vector<std::string> mounts_;
};

TEST_F(MountedSaveTest, BindMountedFileIsSavedInPlace) {
    const std::string source = Path("source.sa");
    const std::string target = Path("target.sa");
    Write(source, Text(1));
    Write(target, Text(1));
    if (!Mount(source.c_str(), target, nullptr, MS_BIND, nullptr)) {
        GTEST_SKIP() << "bind mounts not allowed here: " << std::strerror(errno);
    }
    ASSERT_EQ(SaveBytes(target, Text(6)).fault, FileFault::None);
    EXPECT_EQ(Read(source), Text(6));
}

TEST_F(MountedSaveTest, FileSystemWithoutFreeInodesIsSavedInPlace) {
    const std::string point = Path("small");
    fs::create_directory(point);
    if (!Mount("tmpfs", point, "tmpfs", 0, "size=1m,nr_inodes=16")) {
        GTEST_SKIP() << "tmpfs mounts not allowed here: " << std::strerror(errno);
    }
    const std::string file = point + "/w.sa";
    Write(file, Text(1));
    for (int i = 0;; ++i) {
        const int fd = ::open((point + "/f" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0) break;
        ::close(fd);
    }
    ASSERT_EQ(SaveBytes(file, Text(6)).fault, FileFault::None);
    EXPECT_EQ(Read(file), Text(6));
}

// A disk with no room left: the save fails, says that the file is as it was, and it is.
TEST_F(MountedSaveTest, FullDiskKeepsTheFileAndSaysSo) {
    const std::string point = Path("full");
    fs::create_directory(point);
    if (!Mount("tmpfs", point, "tmpfs", 0, "size=64k")) {
        GTEST_SKIP() << "tmpfs mounts not allowed here: " << std::strerror(errno);
    }
    const std::string file = point + "/w.sa";
    Write(file, Text(1));
    {
        std::ofstream filler(point + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    EXPECT_EQ(ErrorLineOf([&] {
                  WeightArray weights;
                  weights.fill(100);
                  SaveToFile(file, weights);
              }),
              "Stream write error: No space left on device; " + file + " is as it was");
    EXPECT_EQ(Read(file), Text(1));
    EXPECT_EQ(std::distance(fs::directory_iterator(point), fs::directory_iterator()), 2);
}

// A folder that is sticky and that everyone may write, holding another user's link to a
// file that everyone may write.
class SharedLinkTest : public FileSaveTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FileSaveTest::SetUp());
        if (IsSkipped()) return;
        sticky_ = Path("sticky");
        victim_ = Path("victim.sa");
        link_ = sticky_ + "/w.sa";
        fs::create_directory(sticky_);
        ASSERT_EQ(::chmod(sticky_.c_str(), 01777), 0);
        Write(victim_, Text(1));
        ASSERT_EQ(::chmod(victim_.c_str(), 0666), 0);
        fs::create_symlink(victim_, link_);
        ASSERT_EQ(::lchown(link_.c_str(), kOwner, kOwner), 0);
    }
    std::string sticky_, victim_, link_;
};

// Such a link is followed only by its owner, whatever the kernel's own rule: saves and loads
// by anyone else, the superuser too, leave the file it points to alone.
TEST_F(SharedLinkTest, LinksOfOthersInSharedFoldersAreNotFollowed) {
    const std::string words = ": a link in a shared folder that another user owns";
    EXPECT_EQ(SaveAs(kOther, kOther, link_, Text(9)), FileFault::SharedLink);
    EXPECT_EQ(ErrorLineOf([&] { SaveToFile(link_, WeightArray{}); }),
              "Cannot create file " + link_ + words);
    WeightTable table;
    EXPECT_EQ(ErrorLineOf([&] { LoadFromFile(link_, table); }),
              "Cannot open file " + link_ + words);
    EXPECT_EQ(Read(victim_), Text(1));
    EXPECT_EQ(SaveAs(kOwner, kOwner, link_, Text(9)), FileFault::None);
    EXPECT_EQ(Read(victim_), Text(9));
}

// Where the kernel follows such links, only the program's own rule stands between a save
// and the file.
TEST_F(SharedLinkTest, OwnRuleHoldsWhereTheKernelFollowsTheLink) {
    if (Read("/proc/sys/fs/protected_symlinks").substr(0, 1) != "0") {
        GTEST_SKIP() << "fs.protected_symlinks is on here: the kernel refuses the link first";
    }
    const int followed = ::open(link_.c_str(), O_RDONLY);
    EXPECT_GE(followed, 0) << "the kernel refused the link after all";
    if (followed >= 0) ::close(followed);
    EXPECT_EQ(SaveBytes(link_, Text(9)).fault, FileFault::SharedLink);
    EXPECT_EQ(ReadBounded(link_, {100, std::nullopt}).error.fault, FileFault::SharedLink);
    EXPECT_EQ(Read(victim_), Text(1));
}

}  // namespace
}  // namespace ballwise
