#pragma once

#include <cmath>
#include <cstdint>

namespace rz {

// Nearest integer, halves to the even neighbour.
inline int32_t round_half_even(double x) {
    double r = std::nearbyint(x); // the default rounding mode is to nearest, ties to even
    return static_cast<int32_t>(r);
}

// As round_half_even, for pixel positions: values beyond +-1e9 (a point far outside a tiny range)
// are held there instead of overflowing the integer.
inline int32_t round_pixel(double x) {
    if (!(x > -1e9))
        return -1000000000;
    if (x > 1e9)
        return 1000000000;
    return round_half_even(x);
}

// x rounded to the given number of decimals the way the decimal RoundTo does: scale, round halves
// to even, scale back.
inline double round_to_decimals(double x, int decimals) {
    const double factor = std::pow(10.0, -decimals);
    return std::nearbyint(x / factor) * factor;
}

// num / den rounded to the nearest integer, halves to the even neighbour; den > 0.
int64_t round_ratio_half_even(int64_t num, int64_t den);

// Whether lo <= units / 10^decimals <= hi (decimals 0..9), each bound taken as the decimal number it
// was typed as, that is the shortest decimal text that reads back as the same double: a bound typed
// as 4.3 holds a value of exactly 4.3 although the double 4.3 lies a little below it. A NaN bound
// holds nothing; infinite bounds hold everything on their side.
bool decimal_within(int64_t units, int decimals, double lo, double hi);

} // namespace rz
