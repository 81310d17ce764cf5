#pragma once

#include <string_view>

namespace rz {

// s without the blanks and control characters (every byte up to 0x20) at either end, as the edits'
// texts are trimmed before they are read.
inline std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace rz
