// What a save in place writes over the old file, the same on every system: the file units
// differ only in how they lock, read and write it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ballwise {

// The old text that a reader would see is everything before the first carriage return; a
// save reads no more of the old file than this limit and the new text need.
inline constexpr std::size_t kOldTextLimit = std::size_t{1} << 20;

inline std::size_t OldBytesToRead(std::size_t oldSize, std::size_t newSize) {
    return oldSize < kOldTextLimit + newSize + 1 ? oldSize : kOldTextLimit + newSize + 1;
}

// The new text, padded with spaces over the old text so that one write replaces all a reader
// sees, and ended by a carriage return where the old file goes on past it, which keeps the
// old rest out of the new line until the file is cut. old holds the file's first bytes when
// they could be read (oldRead), else nothing, and then all of the file up to the limit counts
// as old text.
std::string PadOverOldText(std::string_view bytes, std::string_view old, std::size_t oldSize,
                           bool oldRead);

}  // namespace ballwise
