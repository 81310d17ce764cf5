#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rz {

// C(n, r) for n up to 63 and r up to 7, built at compile time: the sizes and colex ranks of the
// subsets the wheels count.
struct Binomials {
    static constexpr int max_n = 63;
    static constexpr int max_r = 7;
    std::array<std::array<uint64_t, max_r + 1>, max_n + 1> c{};
    constexpr Binomials() {
        for (size_t n = 0; n <= max_n; ++n) {
            c[n][0] = 1;
            for (size_t r = 1; r <= max_r; ++r)
                c[n][r] = n == 0 ? 0 : c[n - 1][r - 1] + c[n - 1][r];
        }
    }
    uint64_t operator()(int n, int r) const { return c[static_cast<size_t>(n)][static_cast<size_t>(r)]; }
};
inline constexpr Binomials binomial;

} // namespace rz
