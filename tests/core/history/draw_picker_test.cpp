/*
 * Drives DrawPicker one click at a time, checking after each the click's result, the slot contents
 * and the next slot to fill. Main slots fill first and stay in ascending order; once they are
 * full, clicks go to the special slots, checked against the special range and also kept in order.
 */
#include "history/draw_picker.h"

#include <gtest/gtest.h>

#include <vector>

namespace rz {
namespace {

using Slots = std::vector<int32_t>;
using Click = DrawPicker::Click;

TEST(draw_picker, MainSlotsFillInOrderThenSpecialSlots) {
    DrawPicker p(LotteryShape{7, 1, 30, 1, 1, 30, true});
    struct Step {
        int32_t v;
        Click result;
        Slots slots;
        int next;
    };
    // Each step is the clicked value, then the expected result, slots and 1-based next slot;
    // clicking 3 a second time reports taken yet changes nothing.
    const Step steps[] = {
        {17, Click::taken, {17, 0, 0, 0, 0, 0, 0, 0}, 2},
        {3, Click::taken, {3, 17, 0, 0, 0, 0, 0, 0}, 3},
        {3, Click::taken, {3, 17, 0, 0, 0, 0, 0, 0}, 3},
        {31, Click::refused, {3, 17, 0, 0, 0, 0, 0, 0}, 3},
        {30, Click::taken, {3, 17, 30, 0, 0, 0, 0, 0}, 4},
        {1, Click::taken, {1, 3, 17, 30, 0, 0, 0, 0}, 5},
        {9, Click::taken, {1, 3, 9, 17, 30, 0, 0, 0}, 6},
        {10, Click::taken, {1, 3, 9, 10, 17, 30, 0, 0}, 7},
        {2, Click::taken, {1, 2, 3, 9, 10, 17, 30, 0}, 8},
        // Main slots full: the special slot takes the next, even a number picked as main.
        {40, Click::refused, {1, 2, 3, 9, 10, 17, 30, 0}, 8},
        {17, Click::taken, {1, 2, 3, 9, 10, 17, 30, 17}, 9},
        {5, Click::ignored, {1, 2, 3, 9, 10, 17, 30, 17}, 9},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.v);
        EXPECT_EQ(p.click(s.v), s.result);
        EXPECT_EQ(p.slot_numbers(), s.slots);
        EXPECT_EQ(p.next_slot(), s.next);
    }
    EXPECT_TRUE(p.full());

    p.reset();
    EXPECT_EQ(p.slot_numbers(), (Slots{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.next_slot(), 1);
    // After reset the main range applies again.
    EXPECT_EQ(p.click(31), Click::refused);
}

TEST(draw_picker, SpecialNumbersAboveTheirRangeAreRefused) {
    // Two main numbers from 1 to 33, then two special numbers from 1 to 12; once the main slots
    // are full, 13 is checked against the special range and refused, and the special slots come
    // out sorted as 2, 12.
    DrawPicker p(LotteryShape{2, 1, 33, 2, 1, 12, true});
    EXPECT_EQ(p.click(33), Click::taken);
    EXPECT_EQ(p.click(20), Click::taken);
    EXPECT_EQ(p.click(13), Click::refused);
    EXPECT_EQ(p.click(12), Click::taken);
    EXPECT_EQ(p.click(2), Click::taken);
    EXPECT_EQ(p.slot_numbers(), (Slots{20, 33, 2, 12}));
    EXPECT_TRUE(p.full());
}

} // namespace
} // namespace rz
