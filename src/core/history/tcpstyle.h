#pragma once

#include <cstdint>
#include <string>

namespace rz {

// One lottery type: the shape of its draws and the words for its two kinds of numbers.
struct tcpstyle {
    std::string name;
    uint8_t main_count = 6;
    uint8_t main_min = 1;
    uint8_t main_max = 33;
    uint8_t spec_count = 1;
    uint8_t spec_min = 1;
    uint8_t spec_max = 16;
    uint8_t has_spec = 1;
    uint8_t is_lotto = 1;
    std::string main_label;
    std::string spec_label;

    bool operator==(const tcpstyle&) const = default;
};

// The shape of the active type, from which pages size their grids, loops and pickers.
struct LotteryShape {
    int32_t main_count = 6;
    int32_t main_min = 1;
    int32_t main_max = 33;
    int32_t spec_count = 1;
    int32_t spec_min = 1;
    int32_t spec_max = 16;
    bool has_spec = true;

    int32_t number_count() const { return main_count + spec_count; }
};

inline LotteryShape shape_of(const tcpstyle& t) {
    return LotteryShape{t.main_count, t.main_min, t.main_max, t.spec_count, t.spec_min, t.spec_max, t.has_spec == 1};
}

} // namespace rz
