#pragma once

#include <cstdint>

namespace rz {

// One omission of a number or value: the draw that ends it and how many draws before it went without.
struct OmissionSegment {
    int32_t issue = 0;
    int32_t omission = 0;
    bool operator==(const OmissionSegment&) const = default;
};

} // namespace rz
