// What a save keeps of the file it replaces: owner, mode, links, ACLs and attributes, and
// no stray names. Each case is a real file in a fresh folder; cases that need another user
// run the save in a child that has dropped the superuser's rights.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FileAccess.h"
#include "TempFolder.h"
#include "WeightFile.h"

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
    static FileFault SaveAs(uid_t uid, gid_t gid, const std::string& path,
                            const std::string& bytes) {
        const pid_t child = ::fork();
        if (child == 0) {
            const gid_t groups[] = {gid};
            if (::setgroups(1, groups) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
                ::_exit(100);
            }
            ::_exit(static_cast<int>(SaveBytes(path, bytes).fault));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 100) << "could not drop privileges";
        return static_cast<FileFault>(WEXITSTATUS(status));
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
    for (const std::string& file : {renamed, inPlace}) {
        for (int round = 0; round < 25; ++round) {
            SCOPED_TRACE(file + " round " + std::to_string(round));
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                for (unsigned i = 0;; ++i) (void)SaveBytes(file, Text(i % 2 ? 3 : 50));
            }
            ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(random));
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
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

// Where a file system has no unnamed files, or a save died after naming its file, the name
// is removed by the next save once its process is gone, and only then.
TEST_F(FileSaveTest, NextSaveRemovesNamesOfDeadSaves) {
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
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

// The kernel's protection of links in sticky folders applies because the kernel, not the
// program, follows the link.
TEST_F(FileSaveTest, ProtectedSymlinksApply) {
    if (Read("/proc/sys/fs/protected_symlinks").substr(0, 1) != "1") {
        GTEST_SKIP() << "fs.protected_symlinks is off on this machine";
    }
    const std::string sticky = Path("sticky");
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    const std::string victim = Path("victim.sa");
    Write(victim, Text(1));
    ASSERT_EQ(::chmod(victim.c_str(), 0666), 0);
    const std::string link = sticky + "/w.sa";
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), kOwner, kOwner), 0);
    EXPECT_EQ(SaveAs(kOther, kOther, link, Text(9)), FileFault::CannotCreate);
    EXPECT_EQ(Read(victim), Text(1));
}

}  // namespace
}  // namespace ballwise
