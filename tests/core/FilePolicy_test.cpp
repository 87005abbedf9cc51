// The file policy's decisions that need no disk, the same on every system.
#include "FilePolicy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace ballwise {
namespace {

// Three different ids, so a link owner equals the user or the folder owner only in the rows that
// intend it.
constexpr std::uint32_t kUser = 1000;
constexpr std::uint32_t kFolderOwner = 2000;
constexpr std::uint32_t kStranger = 3000;

TEST(FilePolicy, LinksInSharedFoldersAreFollowedOnlyForTheirOwners) {
    struct Row {
        const char* name;
        // Filled in the order link owner, folder owner, folder mode, user who follows the link.
        os::LinkPlace place;
        bool followed;
    };
    // A link is refused only if the folder has both the sticky bit and write permission for
    // others, and the link's owner is neither the user nor the folder's owner. 01733 still grants
    // others write and is refused; 01775 does not, and 0777 lacks the sticky bit, so both are
    // followed. User 0 gets no exemption.
    const Row rows[] = {
        {"a stranger's link in a sticky folder all may write",
         {kStranger, kFolderOwner, 01777, kUser},
         false},
        {"the superuser follows no stranger's link there",
         {kStranger, kFolderOwner, 01777, 0},
         false},
        {"a sticky folder that others may write but not read",
         {kStranger, kFolderOwner, 01733, kUser},
         false},
        {"the user's own link", {kUser, kFolderOwner, 01777, kUser}, true},
        {"the folder owner's link", {kFolderOwner, kFolderOwner, 01777, kUser}, true},
        {"a sticky folder only its group may write", {kStranger, kFolderOwner, 01775, kUser}, true},
        {"a folder all may write, not sticky", {kStranger, kFolderOwner, 0777, kUser}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(MayFollowLink(row.place), row.followed);
    }
}

TEST(FilePolicy, NamesWindowsWouldNotKeepAsWritten) {
    struct Row {
        const char* name;
        std::string file;
        WindowsName verdict;
        // What the name comes down to on Windows: shortened for DroppedEnding, unchanged for
        // Device, and empty for Kept.
        std::string systemName;
    };
    // All trailing dots and spaces go, so "w.sa. ." becomes "w.sa". For devices the part before
    // the first dot decides, without regard to case or to spaces at its end: "lpt9.tar.gz" is
    // judged by "lpt9" and "con .txt" by "con". That part must match as a whole, which is why
    // "auxiliary.sa" and "my-nul.sa" are kept.
    const Row rows[] = {
        {"a trailing dot", "w.sa.", WindowsName::DroppedEnding, "w.sa"},
        {"a trailing space", "w.sa ", WindowsName::DroppedEnding, "w.sa"},
        {"dots and spaces", "w.sa. .", WindowsName::DroppedEnding, "w.sa"},
        {"a device with an extension", "aux.sa", WindowsName::Device, "aux.sa"},
        {"a device in capitals", "NUL", WindowsName::Device, "NUL"},
        {"a numbered port", "COM1.sa", WindowsName::Device, "COM1.sa"},
        {"a printer port with two extensions", "lpt9.tar.gz", WindowsName::Device, "lpt9.tar.gz"},
        {"a device before spaces", "con .txt", WindowsName::Device, "con .txt"},
        {"the console", "CON", WindowsName::Device, "CON"},
        {"the printer", "prn.sa", WindowsName::Device, "prn.sa"},
        {"port zero is no device", "COM0.sa", WindowsName::Kept, ""},
        {"a longer name that starts like one", "auxiliary.sa", WindowsName::Kept, ""},
        {"a device name inside", "my-nul.sa", WindowsName::Kept, ""},
        {"a plain name", "w.sa", WindowsName::Kept, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WindowsNameCheck check = CheckWindowsName(row.file);
        EXPECT_EQ(check.verdict, row.verdict);
        EXPECT_EQ(check.systemName, row.systemName);
    }
}

}  // namespace
}  // namespace ballwise
