// The Windows file unit, one row per state of the target, in a fresh folder with a non-ASCII
// name. Under Wine, the rows that its file system cannot show are skipped with the reason;
// on Windows itself they run.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "FileAccess.h"

namespace ballwise {
namespace {

namespace fs = std::filesystem;

// Wine says so through an export of its ntdll that Windows lacks.
bool UnderWine() {
    // The handle is only looked up, not opened, so there is nothing to release.
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Going through u8string makes the path read the bytes as UTF-8; a path built from a plain
// std::string on Windows would take them in the narrow code page and could garble the umlauts.
fs::path FromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

// The way back from FromUtf8: the tests hand SaveBytes and ReadBounded their names as UTF-8 bytes
// in a std::string.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Owns one Windows handle for as long as the object lives, so a test can hold a file open, or
// locked, over a stretch of code and have it closed on each way out.
class Opened {
  public:
    // Opens only what exists and reports no failure itself; a caller that cares compares Get()
    // with INVALID_HANDLE_VALUE.
    Opened(const fs::path& path, DWORD access, DWORD share)
        : handle_(::CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    // A copy would close the same handle a second time.
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    ~Opened() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE and not with null, so this is the
        // value to test for.
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    HANDLE Get() const { return handle_; }

  private:
    HANDLE handle_;
};

// The system's own record of a file: which file it is, and how many names it has.
BY_HANDLE_FILE_INFORMATION Information(const fs::path& path) {
    BY_HANDLE_FILE_INFORMATION info{};
    // Access 0 is enough to ask for a file's record, and sharing everything keeps this look from
    // clashing with other open handles.
    Opened file(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    EXPECT_TRUE(::GetFileInformationByHandle(file.Get(), &info));
    return info;
}

// Gives each test a folder of its own and removes it afterwards, so Listing can be compared with
// the exact set of files a test should leave.
class FileAccessWindowsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device random;
        folder_ =
            fs::temp_directory_path() / FromUtf8("ballwise-Zählung-" + std::to_string(random()));
        // create_directory returns false for a folder that is already there, so a random name met
        // twice stops the test instead of mixing its files with older ones.
        ASSERT_TRUE(fs::create_directory(folder_));
    }
    // Runs after a failed ASSERT in a test body too. Attributes are reset first because
    // DeleteFileW refuses a read-only file, and a row may have stopped before its own reset.
    void TearDown() override {
        std::error_code ignored;
        for (const auto& e : fs::recursive_directory_iterator(folder_, ignored)) {
            ::SetFileAttributesW(e.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(folder_, ignored);
    }

    fs::path Path(const std::u8string& name) const { return folder_ / fs::path(name); }
    // Binary mode keeps \r and \n as given. The ASSERT leaves only this helper: the test records
    // the failure and goes on.
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good());
    }
    // A file that cannot be opened reads as an empty string, so a comparison with expected text
    // fails without an exception.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Sorted because a directory iterator promises no order; expected lists must be in the same
    // order.
    std::vector<fs::path> Listing() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(folder_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

// One state of the target before a save, with the result the save must report and what must be
// found on disk afterwards.
struct SaveRow {
    const char* name;
    // Makes the target and returns what keeps it so while the save runs.
    std::function<std::shared_ptr<void>(const fs::path&)> make;
    FileFault fault;
    // An errno value such as EACCES, or 0 where the fault comes without one.
    int systemError;
    // Whether the new bytes must be in the file afterwards; if not, the old ones are.
    bool saved;
    // The attributes that must hold afterwards.
    DWORD attributes = 0;
    const char* skipUnderWine = nullptr;
};

// Each row makes the target, saves over it, and checks the result, the bytes, the attributes and
// the folder's listing. All rows use one file name, so each must clear it away for the next.
TEST_F(FileAccessWindowsTest, SaveKeepsItsPromisesForEveryTarget) {
    // The two texts differ in length as well as content, 5 bytes against 7, so a cut or mixed file
    // equals neither.
    const std::string old = "1 1 1";
    const std::string now = "2 2 2 2";
    // Returns an empty pointer: nothing has to be held while the save runs.
    const auto plain = [&](const fs::path& p) {
        Write(p, old);
        return std::shared_ptr<void>();
    };
    const auto withAttribute = [&](DWORD attribute) {
        // The attribute is copied because the outer lambda's parameter is gone by the time the row
        // runs; old belongs to the test body and can stay a reference.
        return [&, attribute](const fs::path& p) {
            Write(p, old);
            EXPECT_TRUE(::SetFileAttributesW(p.c_str(), attribute));
            return std::shared_ptr<void>();
        };
    };
    const auto heldOpen = [&](DWORD share) {
        return [&, share](const fs::path& p) {
            Write(p, old);
            // The handle lives in the shared_ptr, and the cast to void keeps the original deleter,
            // so ~Opened still closes it when the last pointer goes.
            auto handle = std::make_shared<Opened>(p, GENERIC_READ, share);
            EXPECT_NE(handle->Get(), INVALID_HANDLE_VALUE);
            return std::static_pointer_cast<void>(handle);
        };
    };
    // The two held-open rows differ only in what the reader shares. With everything shared the
    // save goes through; with reading alone shared, Windows refuses others write and delete
    // access, and the save must report EACCES and leave the old bytes.
    const SaveRow rows[] = {
        {"missing", [](const fs::path&) { return std::shared_ptr<void>(); }, FileFault::None, 0,
         true},
        {"plain", plain, FileFault::None, 0, true},
        {"read-only", withAttribute(FILE_ATTRIBUTE_READONLY), FileFault::ReadOnly, 0, false,
         FILE_ATTRIBUTE_READONLY},
        {"hidden", withAttribute(FILE_ATTRIBUTE_HIDDEN), FileFault::None, 0, true,
         FILE_ATTRIBUTE_HIDDEN},
        {"held open by a reader that shares everything",
         heldOpen(FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE), FileFault::None, 0,
         true},
        {"held open by a reader that shares reading only", heldOpen(FILE_SHARE_READ),
         FileFault::CannotCreate, EACCES, false},
        {"a folder",
         [](const fs::path& p) {
             fs::create_directory(p);
             return std::shared_ptr<void>();
         },
         FileFault::NotRegular, 0, false, FILE_ATTRIBUTE_DIRECTORY},
    };
    for (const SaveRow& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path target = Path(u8"Gewichte-ü.sa");
        {
            // Held to the end of this inner block, past the save but not past the cleanup, since
            // an open handle could keep the target from being removed.
            const auto keep = row.make(target);
            const FileError error = SaveBytes(Utf8(target), now);
            EXPECT_EQ(error.fault, row.fault);
            EXPECT_EQ(error.systemError, row.systemError);
        }
        // A folder has no bytes to read back; its row is judged by attributes and listing.
        if (row.fault != FileFault::NotRegular) {
            EXPECT_EQ(Read(target), row.saved ? now : old);
        }
        const DWORD attributes = ::GetFileAttributesW(target.c_str());
        // Only the bits the row names must be set. Others, such as the archive bit, may come and
        // go, and a row with 0 demands nothing.
        EXPECT_EQ(attributes & row.attributes, row.attributes);
        EXPECT_EQ(Listing(), std::vector<fs::path>{target.filename()}) << "nothing left behind";
        ::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        std::error_code ignored;
        // Must succeed for the next row to start clean; the attributes are reset before it so that
        // the read-only file can go.
        fs::remove_all(target, ignored);
    }
}

// Covers paths that cannot be saved to, a missing parent folder and a name ending in a separator,
// and then a bare relative name that can.
TEST_F(FileAccessWindowsTest, SaveFaultsOfThePath) {
    EXPECT_EQ(SaveBytes(Utf8(Path(u8"nowhere/w.sa")), "1").systemError, ENOENT);
    EXPECT_EQ(SaveBytes(Utf8(folder_) + "\\", "1").systemError, EISDIR);
    // A relative name is made whole against the current folder.
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, and Windows will not remove a folder that
    // is current, so it is put back before TearDown.
    fs::current_path(folder_);
    // EXPECT and not ASSERT: a failure must not skip the line that restores the current folder.
    EXPECT_EQ(SaveBytes("relativ-ö.sa", "3 3").fault, FileFault::None);
    fs::current_path(before);
    EXPECT_EQ(Read(Path(u8"relativ-ö.sa")), "3 3");
    // The relative save landed here, and the two failed saves left nothing in the folder.
    EXPECT_EQ(Listing(), std::vector<fs::path>{fs::path(u8"relativ-ö.sa")});
}

// A file with a second name is written in place, so both names keep seeing one file.
TEST_F(FileAccessWindowsTest, HardLinksStayOneFile) {
    const fs::path first = Path(u8"a.sa");
    const fs::path second = Path(u8"b.sa");
    // Longer than the new text, so a write in place that forgot to cut the file would leave old
    // bytes after "7 7".
    Write(first, "1 1 1\r\nrest of the old file");
    ASSERT_TRUE(::CreateHardLinkW(second.c_str(), first.c_str(), nullptr));
    ASSERT_EQ(SaveBytes(Utf8(first), "7 7").fault, FileFault::None);
    // Read through the other name: had the save swapped in a new file under the first name, this
    // one would still show the old text.
    EXPECT_EQ(Read(second), "7 7");
    const BY_HANDLE_FILE_INFORMATION a = Information(first);
    const BY_HANDLE_FILE_INFORMATION b = Information(second);
    // Two links and equal index halves show both names still lead to one file; a swap would have
    // left each with a link count of 1.
    EXPECT_EQ(a.nNumberOfLinks, 2u);
    EXPECT_EQ(a.nFileIndexLow, b.nFileIndexLow);
    EXPECT_EQ(a.nFileIndexHigh, b.nFileIndexHigh);
    EXPECT_EQ(Listing(), (std::vector<fs::path>{"a.sa", "b.sa"}));
}

// A save's temporary file whose process is gone is removed by the next save, and only then.
TEST_F(FileAccessWindowsTest, NextSaveRemovesLeftoversOfDeadSaves) {
    // No process has an odd id; 4294967291 is none that Windows hands out.
    const fs::path dead = ".w.sa.4294967291-0-1f.tmp";
    // Carries this test's own process id, so its owner is running and the save must leave it
    // alone.
    const fs::path live = ".w.sa." + std::to_string(::GetCurrentProcessId()) + "-0-1f.tmp";
    // Has the dead id but not the two parts after it, so it does not match the form of a temporary
    // name and must stay.
    const fs::path notOurs = ".w.sa.4294967291.tmp";
    Write(Path(u8"w.sa"), "1");
    for (const auto& name : {dead, live, notOurs}) Write(folder_ / name, "x");
    ASSERT_EQ(SaveBytes(Utf8(Path(u8"w.sa")), "2").fault, FileFault::None);
    // The dead save's file is the one name absent. Sorting follows Listing, as the place of the
    // live name depends on the process id.
    std::vector<fs::path> expected{live, notOurs, "w.sa"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Listing(), expected);
}

// Locks are the system's; Wine keeps them in its server, so they show there too.
TEST_F(FileAccessWindowsTest, LocksOfOthersAreWaitedForWithinThePatience) {
    const fs::path file = Path(u8"locked.sa");
    Write(file, "1 2 3");
    // The second name makes the save write in place, where it meets the lock on the file itself.
    ASSERT_TRUE(::CreateHardLinkW(Path(u8"link.sa").c_str(), file.c_str(), nullptr));
    // Shares everything, so others can still open the file and the lock alone stands in their way.
    Opened other(file, GENERIC_READ | GENERIC_WRITE,
                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    OVERLAPPED at{};
    // Offset 0 with both length halves at MAXDWORD covers the whole file. Such a lock belongs to
    // the handle, so it also blocks other handles of this same process.
    ASSERT_TRUE(::LockFileEx(other.Get(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at));

    const auto start = std::chrono::steady_clock::now();
    const ReadResult read =
        ReadBounded(Utf8(file), {100, std::nullopt, std::chrono::milliseconds(50)});
    // The patience is 50 ms; a full second leaves room for a slow machine and still catches a read
    // that waits without end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(read.error.fault, FileFault::Busy);
    EXPECT_EQ(read.bytes, "");
    // A save in place waits for the lock too, then gives up and keeps the old text.
    EXPECT_EQ(SaveBytes(Utf8(file), "4 5 6").fault, FileFault::Busy);
    ::UnlockFileEx(other.Get(), 0, MAXDWORD, MAXDWORD, &at);
    // Also proves that the save given up above changed nothing.
    EXPECT_EQ(ReadBounded(Utf8(file), {100, std::nullopt}).bytes, "1 2 3");
    // The same call that was Busy now succeeds, so the lock was the only obstacle.
    EXPECT_EQ(SaveBytes(Utf8(file), "4 5 6").fault, FileFault::None);
    EXPECT_EQ(ReadBounded(Utf8(file), {100, std::nullopt}).bytes, "4 5 6");
}

// Runs ReadBounded against files, a folder, a device and a pipe. Each row must end in time, with
// its fault, its errno value and its bytes; on a fault the bytes are empty.
TEST_F(FileAccessWindowsTest, ReadReportsItsFaults) {
    Write(Path(u8"klein-ä"), "abc\rdef");
    fs::create_directory(Path(u8"folder"));
    // A pipe whose server never writes: the reader must give up on time.
    const std::wstring pipeName =
        L"\\\\.\\pipe\\ballwise-test-" + std::to_wstring(::GetCurrentProcessId());
    // Outbound means the server writes and the client reads, so the reader can connect but finds
    // no data. The server handle stays open until the rows are done; closing it earlier would end
    // the read with a broken pipe and not a timeout.
    const HANDLE server = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND,
                                             PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const std::chrono::milliseconds brief{50};
    struct Row {
        const char* name;
        std::string path;
        ReadLimits limits;
        FileFault fault;
        int systemError;
        std::string bytes;
    };
    // The small file holds 7 bytes. A limit of 100 takes them all, the stop byte '\r' ends the
    // result at "abc" and is not part of it, and a limit of 6 is one too few, which gives TooLarge
    // and no partial text.
    const Row rows[] = {
        {"whole file",
         Utf8(Path(u8"klein-ä")),
         {100, std::nullopt, brief},
         FileFault::None,
         0,
         "abc\rdef"},
        {"up to the stop byte",
         Utf8(Path(u8"klein-ä")),
         {100, '\r', brief},
         FileFault::None,
         0,
         "abc"},
        {"one byte over",
         Utf8(Path(u8"klein-ä")),
         {6, std::nullopt, brief},
         FileFault::TooLarge,
         0,
         ""},
        {"missing",
         Utf8(Path(u8"missing")),
         {100, std::nullopt, brief},
         FileFault::CannotOpen,
         ENOENT,
         ""},
        {"folder",
         Utf8(Path(u8"folder")),
         {100, std::nullopt, brief},
         FileFault::CannotOpen,
         EISDIR,
         ""},
        {"the null device", "NUL", {100, std::nullopt, brief}, FileFault::None, 0, ""},
        {"silent pipe",
         std::string(pipeName.begin(), pipeName.end()),
         {100, std::nullopt, brief},
         FileFault::TimedOut,
         0,
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto start = std::chrono::steady_clock::now();
        const ReadResult read = ReadBounded(row.path, row.limits);
        // Far above the 50 ms of patience, so only a read that hangs fails here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(read.error.fault, row.fault);
        EXPECT_EQ(read.error.systemError, row.systemError);
        EXPECT_EQ(read.bytes, row.bytes);
    }
    ::CloseHandle(server);
}

// A save looks at its target before it writes, and each look takes an instance of the pipe.
TEST_F(FileAccessWindowsTest, StreamsGetOnePlainWrite) {
    const std::wstring name =
        L"\\\\.\\pipe\\ballwise-stream-" + std::to_wstring(::GetCurrentProcessId());
    std::vector<HANDLE> servers;
    for (int i = 0; i < 3; ++i) {
        // Inbound, so the server ends receive what the save writes. All three instances must exist
        // before the first save.
        servers.push_back(::CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE, 3,
                                             4096, 4096, 0, nullptr));
        ASSERT_NE(servers.back(), INVALID_HANDLE_VALUE);
    }
    const std::string path = Utf8(fs::path(name));
    // Without AlsoStreams a pipe is refused, and the final check on got shows that nothing was
    // written to it.
    EXPECT_EQ(SaveBytes(path, "1 2").fault, FileFault::NotRegular);
    EXPECT_EQ(SaveBytes(path, "1 2", SaveTargets::AlsoStreams).fault, FileFault::None);
    std::string got;
    // Which instance the write went to is not known here, so all are asked and their bytes joined.
    for (HANDLE server : servers) {
        char buffer[8];
        DWORD n = 0;
        // Peeking comes first because ReadFile on a blocking pipe waits when it is empty. An
        // instance that holds nothing, or that the peek fails on, is passed over.
        if (::PeekNamedPipe(server, nullptr, 0, nullptr, &n, nullptr) && n > 0 &&
            ::ReadFile(server, buffer, sizeof buffer, &n, nullptr)) {
            got.append(buffer, n);
        }
        ::CloseHandle(server);
    }
    // The text once and whole: a second write or bytes from the refused save would make it longer.
    EXPECT_EQ(got, "1 2");
}

// What a swap by ReplaceFileW keeps on Windows and Wine's file system cannot hold: named
// streams, the ACL, and links that stay links.
TEST_F(FileAccessWindowsTest, SaveKeepsStreamsAclAndLinks) {
    if (UnderWine()) {
        GTEST_SKIP() << "Wine's Unix file system keeps no named streams, no Windows ACLs and "
                        "no reparse points to judge";
    }
    const fs::path file = Path(u8"kept.sa");
    Write(file, "1 1");
    // The colon names a second stream of the same file, which a plain read of the file does not
    // show.
    Write(fs::path(file.native() + L":note"), "kept");
    // Quoted so that a space in the temporary folder's path does not split the argument of icacls.
    std::string quoted = Utf8(file);
    quoted.insert(quoted.begin(), '"');
    quoted.push_back('"');
    // Adds an explicit entry to the file's ACL, so a save that put a new file with merely
    // inherited rights in its place would change the listing below.
    ASSERT_EQ(std::system(("icacls " + quoted + " /grant *S-1-5-32-545:(R) >NUL").c_str()), 0);
    const auto acl = [&] {
        std::string out;
        if (FILE* pipe = ::_popen(("icacls " + quoted).c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
            ::_pclose(pipe);
        }
        return out;
    };
    // Taken after the grant and before the save; the comparison is of the text icacls prints for
    // the same path.
    const std::string aclBefore = acl();
    ASSERT_EQ(SaveBytes(Utf8(file), "2 2").fault, FileFault::None);
    EXPECT_EQ(Read(file), "2 2");
    EXPECT_EQ(Read(fs::path(file.native() + L":note")), "kept");
    EXPECT_EQ(acl(), aclBefore);

    const fs::path link = Path(u8"link.sa");
    // The flag lets an ordinary user create links in developer mode. Without that or the privilege
    // the rest is skipped, after the stream and ACL checks have run.
    if (!::CreateSymbolicLinkW(link.c_str(), file.c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "symbolic links need developer mode or the privilege here";
    }
    // Saves through the link: the new bytes must arrive in the file it points to, and the link
    // must not be replaced by a regular file.
    ASSERT_EQ(SaveBytes(Utf8(link), "3 3").fault, FileFault::None);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(file), "3 3");
}

// A full disk needs a volume that is full; BALLWISE_FULL_FOLDER names a folder on one.
TEST_F(FileAccessWindowsTest, FullDiskKeepsTheOldFile) {
    const char* full = std::getenv("BALLWISE_FULL_FOLDER");
    // The variable is checked for null first, as getenv returns null when it is not set and the
    // path below is built from it.
    if (full == nullptr || UnderWine()) {
        GTEST_SKIP() << "needs BALLWISE_FULL_FOLDER, a folder on a full volume of Windows";
    }
    const fs::path file = fs::path(full) / "w.sa";
    // Asks for 1 << 20 bytes, that is 1,048,576, so that the write itself runs out of room.
    const FileError error = SaveBytes(Utf8(file), std::string(1 << 20, '1'));
    EXPECT_EQ(error.fault, FileFault::WriteFailed);
    EXPECT_EQ(error.systemError, ENOSPC);
}

}  // namespace
}  // namespace ballwise
