#pragma once

#include <cstdio>
#include <string>

namespace rz {

// Decimal text of n with a "0" in front when the text is one character: "07", "00", "12", "123".
inline std::string two_digit(int n) {
    std::string s = std::to_string(n);
    return s.size() == 1 ? "0" + s : s;
}

// The shortest plain text of x with up to 15 significant digits, as FloatToStr writes it: "12",
// "12.5", "0.25", "-3.1".
inline std::string float_text(double x) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    std::string s = buf;
    return s == "-0" ? "0" : s;
}

} // namespace rz
