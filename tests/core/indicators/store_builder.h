#pragma once

#include "history/t_s_dm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace rz {

// A store in memory holding one draw per entry; each entry lists fields 0 (the issue) onwards.
inline t_s_dm store_with(std::initializer_list<std::vector<int32_t>> draws) {
    t_s_dm dm;
    for (const std::vector<int32_t>& fields : draws) {
        dm.append();
        for (size_t f = 0; f < fields.size(); ++f)
            EXPECT_TRUE(dm.set_field(static_cast<int>(f), fields[f]));
    }
    return dm;
}

inline std::vector<int32_t> items_of(std::span<const int32_t> items) {
    return {items.begin(), items.end()};
}

} // namespace rz
