// The text of a save in place.
#include "InPlaceText.h"

#include <algorithm>

namespace ballwise {

std::string PadOverOldText(std::string_view bytes, std::string_view old, std::size_t oldSize,
                           bool oldRead) {
    std::size_t oldText = std::min(oldSize, kOldTextLimit);
    // Without a carriage return find gives npos, the largest size, so the min falls back to the
    // bytes read, or to the limit.
    if (oldRead) oldText = std::min(old.find('\r'), std::min(old.size(), kOldTextLimit));
    std::string padded(bytes);
    if (padded.size() < oldText) padded.resize(oldText, ' ');
    // With old text "12\r99", new "7" is padded to "7 " and the old return right after it serves;
    // new "345" would run into '9', so it gets its own return.
    if (oldSize > padded.size() && !(padded.size() < old.size() && old[padded.size()] == '\r')) {
        padded.push_back('\r');
    }
    return padded;
}

}  // namespace ballwise
