#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// One number partition ("组件") of the shape view: its name, its number of classes and the first
// column it takes.
struct tzj_list_items {
    std::string name;
    uint8_t width = 0;
    uint8_t first_column = 0;
    bool operator==(const tzj_list_items&) const = default;
};

// The partitions in use, at most 50.
class ComponentTable {
public:
    static constexpr int k_max_items = 50;

    // The eight partitions in use at start-up: 尾号, 奇偶, 质合, 小大, 三区, 四区, 除三余数, 除四余数.
    static ComponentTable initial();
    // Names offered but not in use at start-up: 五区..十五区, 除五余数..除十五余数.
    static std::vector<std::string> initial_usable();

    // Number of classes a name stands for: 尾号 10; 奇偶, 质合, 小大 2; "N区" N; "除N余数" N;
    // 0 for any other name.
    static int width_of(const std::string& name);

    // Rebuilds the table from names in order; first columns run from 1, each the previous one plus
    // the previous width. Names past the fiftieth are dropped.
    static ComponentTable from_names(const std::vector<std::string>& names);

    std::vector<std::string> names() const;

    std::vector<tzj_list_items> items;
};

} // namespace rz
