// The file policy's decisions.
#include "FilePolicy.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>

namespace ballwise {

// A rename puts a new file under the name. Other hard links would keep the old content, a link
// would itself be replaced, and an owner, group or attributes that can't be carried over would be
// lost, so one such case is enough to refuse.
bool RenameKeepsWhatTheFileIs(const os::Target& target) {
    return target.kind == os::Kind::Regular && !target.link && target.links == 1 &&
           target.ownerCanBeKept && target.groupCanBeKept && !target.attributesToKeep;
}

bool InPlaceAvoids(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EBUSY:
        case EXDEV:
        case ENOSPC:
        case EROFS:
#ifdef EDQUOT
        case EDQUOT:
#endif
#ifdef ENOTSUP
        case ENOTSUP:
#endif
            return true;
        default:
            return false;
    }
}

// In a folder that is both sticky and writable by others, such as mode 01777, anyone can plant a
// link, so it is followed only if the user or the folder's owner owns it. With mode 0755 the owner
// doesn't matter.
bool MayFollowLink(const os::LinkPlace& place) {
    constexpr std::uint32_t kSticky = 01000;
    constexpr std::uint32_t kOthersWrite = 02;
    const bool shared = (place.folderMode & kSticky) != 0 && (place.folderMode & kOthersWrite) != 0;
    return !shared || place.linkOwner == place.user || place.linkOwner == place.folderOwner;
}

namespace {

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Expects the part before the first dot. Trailing spaces are ignored, so the stem "nul " of "nul
// .txt" still matches NUL.
bool IsDeviceStem(std::string_view stem) {
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    std::string upper;
    for (const char c : stem) upper.push_back(Upper(c));
    static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
    for (const std::string_view name : kPlain) {
        if (upper == name) return true;
    }
    // COM1 to COM9 and LPT1 to LPT9 match; COM0 and COM10 don't.
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

// The ending is tested first, so "NUL." comes back as DroppedEnding with "NUL", not as Device.
WindowsNameCheck CheckWindowsName(std::string_view name) {
    if (!name.empty() && name != "." && name != ".." &&
        (name.back() == '.' || name.back() == ' ')) {
        // "a. ." keeps "a"; a name of three dots keeps nothing and gives an empty string.
        const auto kept = name.find_last_not_of(". ");
        return {WindowsName::DroppedEnding,
                std::string(name.substr(0, kept == std::string_view::npos ? 0 : kept + 1))};
    }
    if (IsDeviceStem(name.substr(0, name.find('.'))))
        return {WindowsName::Device, std::string(name)};
    return {};
}

std::string FolderOf(const std::string& path) {
    std::size_t cut = path.size();
    while (cut > 0 && !os::IsSeparator(path[cut - 1])) --cut;
    if (cut == 0) return ".";
    // The root keeps its separator: "/a" gives "/", while "/x/y" gives "/x".
    return cut == 1 ? path.substr(0, 1) : path.substr(0, cut - 1);
}

std::string NameOf(const std::string& path) {
    std::size_t cut = path.size();
    while (cut > 0 && !os::IsSeparator(path[cut - 1])) --cut;
    return path.substr(cut);
}

std::string TemporaryStem(std::string_view name) {
    std::string stem(1, '.');
    // The cut leaves room for the tail and suffix within common name limits. Names alike in their
    // first 200 bytes share a stem.
    stem.append(name.substr(0, 200));
    stem.push_back('.');
    return stem;
}

std::string TemporaryName(const std::string& target, std::string_view suffix) {
    static std::atomic<unsigned> counter{0};
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    char tail[64];
    // The counter separates calls within one process, the process id separates processes.
    // TemporaryOwner parses this layout, so the two must change together.
    std::snprintf(tail, sizeof tail, "%lu-%u-%llx", os::ProcessId(), counter.fetch_add(1),
                  static_cast<unsigned long long>(tick) & 0xFFFFFF);
    return FolderOf(target) + "/" + TemporaryStem(NameOf(target)) + tail + std::string(suffix);
}

unsigned long TemporaryOwner(std::string_view name, std::string_view stem,
                             std::string_view suffix) {
    // The 3 is the shortest middle part, such as "7-0".
    if (name.size() < stem.size() + suffix.size() + 3 || name.substr(0, stem.size()) != stem ||
        name.substr(name.size() - suffix.size()) != suffix) {
        return 0;
    }
    name = name.substr(stem.size(), name.size() - stem.size() - suffix.size());
    const auto dash = name.find('-');
    // At most ten digits keep the sum below from overflowing; 4294967296 still passes here and is
    // turned into 0 at the end.
    if (dash == 0 || dash == std::string_view::npos || dash > 10) return 0;
    unsigned long long pid = 0;
    for (const char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + static_cast<unsigned>(c - '0');
    }
    const auto rest = name.substr(dash + 1);
    if (rest.empty() || rest.find_first_not_of("0123456789abcdef-") != std::string_view::npos) {
        return 0;
    }
    return pid <= 0xFFFFFFFFull ? static_cast<unsigned long>(pid) : 0;
}

}  // namespace ballwise
