#pragma once

#include <cstdint>
#include <vector>

namespace rz {

// The absolute change from previous to value, taken in 64 bits and wrapped to 32 like every value.
inline int32_t amplitude(int32_t value, int32_t previous) {
    const int64_t change = int64_t{value} - previous;
    return static_cast<int32_t>(change < 0 ? -change : change);
}

// Amplitudes of a series: the absolute change against the previous element, the first against 0.
std::vector<int32_t> series_amplitudes(const std::vector<int32_t>& values);

// Omissions of a series: how many elements back the same value was last seen, or every element
// before when it never was.
std::vector<int32_t> series_omissions(const std::vector<int32_t>& values);

} // namespace rz
