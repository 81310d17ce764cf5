#pragma once

#include <string>

namespace rz {

// Decimal text of n with a "0" in front when the text is one character: "07", "00", "12", "123".
inline std::string two_digit(int n) {
    std::string s = std::to_string(n);
    return s.size() == 1 ? "0" + s : s;
}

} // namespace rz
