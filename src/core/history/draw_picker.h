#pragma once

#include "history/tcpstyle.h"

#include <cstdint>
#include <vector>

namespace rz {

// The numbers picked by clicking, one slot per number of a draw: the main slots fill first, then the
// special slots, each kind kept in ascending order.
class DrawPicker {
public:
    // The picker offers the numbers 1..40.
    static constexpr int k_offered = 40;

    enum class Click : uint8_t {
        taken,   // the number is picked (or was already): the label shows the picked colour
        refused, // the number lies beyond the range of the slots being filled: the label keeps its colour
        ignored, // every slot is full
    };

    explicit DrawPicker(const LotteryShape& shape);

    void reset();
    Click click(int32_t v);

    int slot_count() const { return shape_.number_count(); }
    // 1-based; slot_count() + 1 when every slot is full.
    int next_slot() const { return next_slot_; }
    bool full() const { return next_slot_ > slot_count(); }
    // The number in each slot, 0 for an empty one.
    const std::vector<int32_t>& slot_numbers() const { return slots_; }

private:
    void refill(const std::vector<bool>& picked, int first_slot);

    LotteryShape shape_;
    std::vector<bool> main_picked_;
    std::vector<bool> spec_picked_;
    std::vector<int32_t> slots_;
    int next_slot_ = 1;
};

} // namespace rz
