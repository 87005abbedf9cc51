// The decisions of the file policy that need no disk, shared by every system: which save
// may go by a rename, which link may be followed, which names Windows would not keep as
// written, and how temporary files are named.
#pragma once

#include <string>
#include <string_view>

#include "FileSystem.h"

namespace ballwise {

// Only a file that a rename would hand back unchanged is replaced by one: the same owner
// and group, one name, nothing a new file would lose, and no link in its place.
bool RenameKeepsWhatTheFileIs(const os::Target& target);

// Failures of the rename route that writing into the existing file does not meet: no right
// to create in the folder or to give a new file the old one's owner, a pinned file, a full
// inode table or disk.
bool InPlaceAvoids(int error);

// A link in a folder that is sticky and that everyone may write is followed only when the
// user or the folder's owner owns it: anyone else may have put it there to have the user
// write where it points.
bool MayFollowLink(const os::LinkPlace& place);

enum class WindowsName {
    Kept,
    DroppedEnding,  // Windows drops a trailing dot or space, and writes another file
    Device,         // CON, PRN, AUX, NUL, COM1-9, LPT1-9, with any extension
};

struct WindowsNameCheck {
    WindowsName verdict = WindowsName::Kept;
    std::string systemName;  // the name Windows would use, or the device name as written
};

WindowsNameCheck CheckWindowsName(std::string_view name);

// Temporary and backup files are named ".NAME.<pid>-<count>-<tick><suffix>" beside their
// target, so a later save can tell whose they are. The name is cut to stay within the
// folder's limit.
std::string TemporaryStem(std::string_view name);
std::string TemporaryName(const std::string& target, std::string_view suffix);
// The process id in a temporary name (of this stem and suffix), or 0 when it is none of ours.
unsigned long TemporaryOwner(std::string_view name, std::string_view stem, std::string_view suffix);

std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

}  // namespace ballwise
