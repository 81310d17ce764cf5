#pragma once

#include <cstdint>
#include <vector>

namespace rz {

// Amplitudes of a series: the absolute change against the previous element, the first against 0.
std::vector<int32_t> series_amplitudes(const std::vector<int32_t>& values);

// Omissions of a series: how many elements back the same value was last seen, or every element
// before when it never was.
std::vector<int32_t> series_omissions(const std::vector<int32_t>& values);

} // namespace rz
