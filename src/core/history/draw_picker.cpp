/*
 * A click marks a number in the picked set of the kind being filled (main until every main slot is
 * full), then refill rewrites that kind's slots from the set in ascending order: picking 7 then 3
 * gives slots 3, 7 and next slot 3.
 */
#include "history/draw_picker.h"

#include <algorithm>

namespace rz {

DrawPicker::DrawPicker(const LotteryShape& shape) : shape_(shape) {
    reset();
}

void DrawPicker::reset() {
    main_picked_.assign(static_cast<size_t>(std::max(shape_.main_max, 0)) + 1, false);
    spec_picked_.assign(static_cast<size_t>(std::max(shape_.spec_max, 0)) + 1, false);
    slots_.assign(static_cast<size_t>(std::max(slot_count(), 0)), 0);
    next_slot_ = 1;
}

void DrawPicker::refill(const std::vector<bool>& picked, int first_slot) {
    int slot = first_slot;
    for (size_t v = 1; v < picked.size(); ++v)
        if (picked[v] && slot <= slot_count())
            slots_[static_cast<size_t>(slot++ - 1)] = static_cast<int32_t>(v);
    next_slot_ = slot;
}

DrawPicker::Click DrawPicker::click(int32_t v) {
    if (full())
        return Click::ignored;
    const bool main = next_slot_ <= shape_.main_count;
    std::vector<bool>& picked = main ? main_picked_ : spec_picked_;
    if (v < 1 || v >= static_cast<int32_t>(picked.size()))
        return Click::refused;
    // A number picked twice stays one entry, so its slots and next slot do not move.
    picked[static_cast<size_t>(v)] = true;
    refill(picked, main ? 1 : shape_.main_count + 1);
    return Click::taken;
}

} // namespace rz
