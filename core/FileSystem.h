// The small layer of operations each system gives the file policy: open, read, write, lock
// and name files, and tell what a target is. Nothing here decides anything; FileAccess.cpp
// holds the one policy both systems follow. Paths are UTF-8, errors the errno values that
// the C library gives the same conditions, 0 for success.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ballwise::os {

// Windows gives a name's trailing dots and spaces away, and keeps device names in every
// folder; the policy refuses those names for saves where the system is Windows.
#ifdef _WIN32
inline constexpr bool kWindowsNames = true;
#else
inline constexpr bool kWindowsNames = false;
#endif

using Native = std::intptr_t;  // a descriptor, or a handle
inline constexpr Native kNoFile = -1;

int CloseNative(Native file);

// Closes on the way out; Close() reports a failed write-back to a writer that wants it.
class File {
  public:
    File() = default;
    explicit File(Native native) : native_(native) {}
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept : native_(std::exchange(other.native_, kNoFile)) {}
    File& operator=(File&& other) noexcept {
        if (this != &other) {
            if (Valid()) CloseNative(native_);
            native_ = std::exchange(other.native_, kNoFile);
        }
        return *this;
    }
    ~File() {
        if (Valid()) CloseNative(native_);
    }
    Native Get() const { return native_; }
    bool Valid() const { return native_ != kNoFile; }
    int Close() { return CloseNative(std::exchange(native_, kNoFile)); }

  private:
    Native native_ = kNoFile;
};

enum class Kind { Missing, Regular, Folder, Stream };

// What a save's target is, through any link the name is.
struct Target {
    Kind kind = Kind::Missing;
    bool link = false;  // the name itself is a link, to be written through and kept
    bool readOnly = false;
    int notWritable = 0;  // why the user may not write the file, 0 when it may
    unsigned links = 1;   // the names the file has
    bool ownerCanBeKept = true;
    bool groupCanBeKept = true;
    bool attributesToKeep = false;  // what a new file would not take over
    // The system's own record, for TakeOver.
    std::uint32_t owner = 0, group = 0, mode = 0, attributes = 0;
};

int Probe(const std::string& path, Target& target);

// Where a link stands, for the rule on links in shared folders: nothing when the name is
// no link, or the system has no such links.
struct LinkPlace {
    std::uint32_t linkOwner = 0;
    std::uint32_t folderOwner = 0;
    std::uint32_t folderMode = 0;
    std::uint32_t user = 0;
};
std::optional<LinkPlace> LinkPlaceOf(const std::string& path);

bool IsSeparator(char c);

// Temporary files. OpenUnnamed gives a file without a name where the system has them
// (ENOTSUP where not); LinkUnnamed names it. CreateNew fails with EEXIST on a taken name.
int OpenUnnamed(const std::string& folder, File& file);
int LinkUnnamed(const File& file, const std::string& path);
int CreateNew(const std::string& path, const Target* old, File& file);
// Gives a new file the owner, group and mode of the one it replaces.
int TakeOver(const File& file, const Target& old);

// Puts temp in target's place. oldStands says the old file is still there when it fails;
// inPlaceMayHelp that writing into it would keep what the swap could not carry over.
struct SwapFailure {
    int error = 0;
    bool oldStands = true;
    bool inPlaceMayHelp = false;
};
SwapFailure Swap(const std::string& temp, const std::string& target, bool replacing);

int Remove(const std::string& path);
std::vector<std::string> NamesStartingWith(const std::string& folder, std::string_view prefix);
unsigned long ProcessId();
bool ProcessIsGone(unsigned long pid);

// Reading and writing: at a position in a file, or where a stream stands.
int WriteSome(const File& file, std::string_view bytes, std::optional<std::uint64_t> at,
              std::size_t& written);
int ReadSome(const File& file, char* into, std::size_t count, std::uint64_t at, std::size_t& got);
int Flush(const File& file);
int SizeOf(const File& file, std::uint64_t& size);
int Truncate(const File& file, std::uint64_t size);

enum class Lock { Taken, Busy, Unsupported };
Lock TryLock(const File& file, bool exclusive);
void Unlock(const File& file);

// Opens an existing file, or a new one where create is set, to write into it; canRead
// says whether it could be opened for reading too.
int OpenForUpdate(const std::string& path, bool create, File& file, bool& canRead);
int OpenStreamForWrite(const std::string& path, File& file);
int OpenForRead(const std::string& path, File& file);
Kind KindOf(const File& file);

// The one wait of a stream: data arrived, the stream ended, or it stayed silent for wait
// (or a little less; the caller asks again for what is left).
enum class Wait { Data, End, Silence, Failed };
Wait ReadWithin(const File& file, char* into, std::size_t count, std::chrono::milliseconds wait,
                std::size_t& got, int& error);

}  // namespace ballwise::os
