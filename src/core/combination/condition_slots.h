#pragma once

#include "indicators/catalogue.h"

#include <cstdint>
#include <span>
#include <string>

namespace rz {

// How the allowed values of a condition are chosen: the label grid, the label grid with the
// selection helpers, the check list with the helpers, or two range edits.
enum class ChoiceDialog : uint8_t { grid, grid_plus, list_plus, range };

// One of the 132 indicator conditions of the ticket filter, identified by its slot (1..133, 36
// unused). Slots 14, 34 and 35 are computed by the filter itself (distinct gaps, standard
// deviation, coefficient of variation); the others compare an indicator code's value.
struct ConditionSlot {
    int slot;
    const char* label;   // shown label
    const char* caption; // check-box caption
    const char* stem;    // control names: cb_ + stem, e_ + stem, b_ + stem, cb_ + stem + rc
    const char* code;    // indicator code; "" for 34 and 35
    ChoiceDialog dialog;
    RangeBound from;
    RangeBound to;
};

inline constexpr int k_slot_distinct_gaps = 14;
inline constexpr int k_slot_sd = 34;
inline constexpr int k_slot_cv = 35;
inline constexpr int k_max_slot = 133;

// The 132 conditions in slot order.
std::span<const ConditionSlot> condition_slots();

// The condition of a slot, or nullptr (36, or outside 1..133).
const ConditionSlot* find_condition_slot(int slot);

} // namespace rz
