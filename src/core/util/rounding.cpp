#include "util/rounding.h"

#include <charconv>
#include <cstdlib>
#include <limits>

namespace rz {
namespace {

// Beyond every value the callers compare; bounds further out are clamped to it.
constexpr int64_t k_far = int64_t{1} << 60;

// The floor (or the ceiling) of x · 10^decimals, x read as its shortest decimal text, clamped to
// ±k_far.
int64_t scaled(double x, int decimals, bool ceiling) {
    if (std::isnan(x))
        return ceiling ? k_far : -k_far;
    if (std::isinf(x))
        return x > 0 ? k_far : -k_far;
    // A whole number is exactly the integer it was typed as; this is also the filter's hot case.
    if (std::fabs(x) < 1e9 && x == std::trunc(x)) {
        auto whole = static_cast<int64_t>(x);
        for (int i = 0; i < decimals; ++i)
            whole *= 10;
        return whole;
    }
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, x);
    if (ec != std::errc())
        return ceiling ? k_far : -k_far;
    // mantissa · 10^exponent, from text like "-4.3", "5e-324" or "1.25e+21".
    const char* p = text;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    uint64_t mantissa = 0;
    int exponent = 0;
    bool fraction = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            fraction = true;
            continue;
        }
        mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0'); // at most 17 digits
        exponent -= fraction ? 1 : 0;
    }
    if (p < end)
        exponent += std::atoi(p + 1);
    exponent += decimals;

    uint64_t whole = mantissa;
    bool rest = false;
    if (exponent >= 0) {
        for (int i = 0; i < exponent; ++i) {
            if (whole > static_cast<uint64_t>(k_far) / 10)
                return negative ? -k_far : k_far;
            whole *= 10;
        }
    } else if (exponent < -19) {
        rest = whole != 0;
        whole = 0;
    } else {
        uint64_t divisor = 1;
        for (int i = 0; i < -exponent; ++i)
            divisor *= 10;
        rest = whole % divisor != 0;
        whole /= divisor;
    }
    if (whole > static_cast<uint64_t>(k_far))
        return negative ? -k_far : k_far;
    const auto magnitude = static_cast<int64_t>(whole);
    // x = ±(magnitude + a fraction when rest).
    if (!negative)
        return magnitude + (ceiling && rest ? 1 : 0);
    return -magnitude - (!ceiling && rest ? 1 : 0);
}

} // namespace

int64_t round_ratio_half_even(int64_t num, int64_t den) {
    int64_t q = num / den;
    int64_t r = num % den;
    if (r < 0) {
        --q;
        r += den;
    }
    // num / den = q + r / den with 0 <= r < den.
    if (2 * r > den || (2 * r == den && q % 2 != 0))
        ++q;
    return q;
}

bool decimal_within(int64_t units, int decimals, double lo, double hi) {
    return scaled(lo, decimals, true) <= units && units <= scaled(hi, decimals, false);
}

} // namespace rz
