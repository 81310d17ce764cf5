/*
 * Checks the ops that drawing code adds to a DrawList. draw_number_ball emits a ball, optionally a
 * red ring, and the number text centred using the measurer. DrawList stores each distinct font
 * once, and text ops refer to it.
 */
#include "views/drawing.h"

#include "fixed_measure.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

using test::FixedMeasure;

TEST(draw_number_ball, BallRingAndCentredTwoDigitNumber) {
    DrawList out;
    FixedMeasure m;
    draw_number_ball(out, m, false, true, 7, 3, k_white, 100, 50, 25);
    ASSERT_EQ(out.ops().size(), 3u);
    EXPECT_EQ(out.ops()[0].kind, DrawKind::ball);
    EXPECT_EQ(out.ops()[0].strip, 3);
    EXPECT_EQ(out.ops()[0].index, 3);
    EXPECT_EQ(out.ops()[0].rect, (Rect{100, 50, 125, 75}));
    EXPECT_EQ(out.ops()[1].kind, DrawKind::ellipse);
    // The ring is inset 2 pixels on every side of the 25-pixel ball.
    EXPECT_EQ(out.ops()[1].rect, (Rect{102, 52, 123, 73}));
    EXPECT_EQ(out.ops()[1].brush, k_red);
    const DrawOp& text = out.ops()[2];
    EXPECT_EQ(text.text, "07");
    // 100 + 12 - 6, 50 + 12 - 6
    EXPECT_EQ(text.rect.left, 106);
    EXPECT_EQ(text.rect.top, 56);
    EXPECT_EQ(out.font_of(text).size, 10);
    EXPECT_EQ(out.font_of(text).colour, k_white);
}

TEST(draw_number_ball, PlainDigitsAndBallsWithoutNumbers) {
    FixedMeasure m;
    DrawList out;
    // With these flags only two ops result, and the second is the unpadded text 7.
    draw_number_ball(out, m, true, false, 7, 0, k_black, 0, 0, 18);
    ASSERT_EQ(out.ops().size(), 2u);
    EXPECT_EQ(out.ops()[1].text, "7");
    // Numbers -1 and 99 leave only the ball, with no text op.
    for (int32_t none : {-1, 99}) {
        DrawList bare;
        draw_number_ball(bare, m, false, false, none, 0, k_black, 0, 0, 18);
        ASSERT_EQ(bare.ops().size(), 1u) << none;
        EXPECT_EQ(bare.ops()[0].kind, DrawKind::ball);
    }
}

TEST(DrawList, SharesOneEntryPerFont) {
    DrawList out;
    t_s_font red;
    red.colour = k_red;
    out.text({0, 0}, "a", t_s_font());
    out.text({0, 0}, "b", red);
    out.text({0, 0}, "c", t_s_font());
    // Three texts in two distinct fonts store two font entries, and font_of maps each op back to
    // its entry.
    ASSERT_EQ(out.fonts().size(), 2u);
    EXPECT_EQ(out.font_of(out.ops()[2]), t_s_font());
    EXPECT_EQ(out.font_of(out.ops()[1]).colour, k_red);
}

} // namespace
} // namespace rz
