#pragma once

#include "history/tcpstyle.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rz {

// One end of a nominal value range: a constant, or a shape value plus an offset.
struct RangeBound {
    enum class Kind : uint8_t { constant, main_count, main_max, spec_max, main_total, twice_main_max, main_max_less_count };
    Kind kind = Kind::constant;
    int32_t offset = 0;

    // main_total is main_max x main_count; twice_main_max 2 x main_max; main_max_less_count
    // main_max - main_count.
    int32_t value(const LotteryShape& shape) const;
};

// One row of the indicator catalogue: the code, the name shown to the user and the nominal range
// used as default bounds of value choices and charts. Rows without a range only name the code.
struct CatalogueRow {
    const char* code;
    const char* name; // nullptr: named by the special-number label (f_num1)
    bool has_range;
    RangeBound min;
    RangeBound max;
};

// The catalogue in its own order.
std::span<const CatalogueRow> catalogue();

// The row of a code (exact, case-sensitive), or nullptr.
const CatalogueRow* find_catalogue_row(std::string_view code);

// The name of a row as shown for a lottery type with the given special-number label.
std::string catalogue_name(const CatalogueRow& row, std::string_view spec_label);

// The descriptor of the indicator currently shown.
struct tsetaccostr {
    std::string code;
    std::string name;
    int32_t min = 0;
    int32_t max = 0;
};

// Stores code in cur; for a catalogue row also its name and (when the row has one) its range.
// Fields not written keep their values.
void lookup_indicator(std::string_view code, const LotteryShape& shape, std::string_view spec_label,
                      tsetaccostr& cur);

} // namespace rz
