#pragma once

#include "history/t_s_dm.h"
#include "util/status.h"
#include "views/component_table.h"
#include "views/drawing.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// The property table ("特性图表") of the analysed indicator: per draw of a range its value and, for
// every component of the component table, the class the value falls into; and the three two-level
// series of the feature chart ("特征图"). Built once per change of range, range or components.

struct PropertyComponent {
    std::string name;
    int32_t first_column = 0;        // grid column of its first class
    std::vector<std::string> labels; // the class labels, one per column
};

struct PropertyRow {
    int32_t issue = 0;
    int32_t value = 0;
    std::vector<int32_t> classes; // per component the class index, -1 when the value has none
};

struct PropertyTable {
    int32_t low = 0;
    int32_t high = 0;
    std::vector<PropertyComponent> components;
    std::vector<PropertyRow> rows; // oldest first
    int32_t column_count = 2;      // 期号, 指标值, then every class column

    // The component and class of a grid column; false for columns 0 and 1 and beyond the last.
    bool class_at(int32_t column, size_t& component, int32_t& cls) const;
};

// The class labels of a component name: digits for 尾号 and the remainders, 奇/偶, 质/合, 小/大, the
// Chinese numerals 一.. of the zones. Empty for a name that is no component.
std::vector<std::string> component_labels(const std::string& name);

// The class (0-based) of value v in a component over the page range low..high, -1 when it has none:
// 尾号 v mod 10; 奇偶 0 for odd; 质合 0 for prime (1 counts); 小大 1 when v is above the first bound
// of two zones; k zones the first zone whose bound is at least v; remainders v mod m. Negative
// remainders and values above the last zone have no class.
int32_t property_class(const std::string& name, int32_t v, int32_t low, int32_t high);

// Builds the table for the draws from the record of from_issue to the record of to_issue. The
// store's cursor is not moved. Fails, leaving out unchanged, as the omission tables do for the range.
Status build_property_table(const t_s_dm& store, const ComponentTable& components, int32_t low, int32_t high,
                            int32_t from_issue, int32_t to_issue, PropertyTable& out);

// The pick flags of the "选号区" row, one per table column.
struct PickFlags {
    static constexpr int32_t k_count = 500;
    std::array<bool, k_count> flags{};
    bool at(int32_t column) const { return column >= 0 && column < k_count && flags[static_cast<size_t>(column)]; }
    void toggle(int32_t column) {
        if (column >= 0 && column < k_count)
            flags[static_cast<size_t>(column)] = !flags[static_cast<size_t>(column)];
    }
    void clear() { flags.fill(false); }
};

// Colours of the table.
inline constexpr Colour k_property_heading = rgb(255, 169, 128);
inline constexpr Colour k_property_labels = rgb(255, 203, 179);
inline constexpr Colour k_property_value_text = rgb(223, 95, 245);
inline constexpr Colour k_property_even_component = rgb(231, 239, 255);
inline constexpr Colour k_property_odd_component = rgb(255, 219, 247);
inline constexpr Colour k_property_ball_text = rgb(252, 254, 216);
inline constexpr Colour k_property_plain_text = rgb(53, 96, 142);

// The feature chart's levels of a value: 2 for odd (else 1), 2 for prime (else 1), 2 for big
// (v >= (low + high) / 2, taken exactly) else 1.
struct FeatureLevels {
    int32_t odd = 1;
    int32_t prime = 1;
    int32_t big = 1;
    bool operator==(const FeatureLevels&) const = default;
};
FeatureLevels feature_levels(int32_t v, int32_t low, int32_t high);

} // namespace rz
