#include "views/main_number_charts.h"

#include "../indicators/indicator_test_support.h"
#include "../indicators/store_builder.h"
#include "fixed_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rz {
namespace {

using test::FixedMeasure;
using test::ops_of;
using test::texts_of;

const LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};
const LotteryShape k_five{5, 1, 30, 0, 1, 1, false};
const ChartSize k_size{800, 600};

// Seven draws; number 5 is drawn in draws 2, 3 and 6.
t_s_dm seven_draws() {
    return store_with({{2020001, 1, 2, 3, 4, 6, 7, 8, 9},
                       {2020002, 5, 10, 11, 12, 13, 14, 15, 9},
                       {2020003, 1, 5, 11, 16, 20, 25, 30, 9},
                       {2020004, 2, 4, 6, 8, 10, 12, 14, 9},
                       {2020005, 3, 6, 9, 12, 15, 18, 21, 9},
                       {2020006, 5, 7, 9, 11, 13, 15, 17, 9},
                       {2020007, 1, 2, 3, 4, 6, 7, 8, 9}});
}

bool has_text(const DrawList& list, const std::string& text) {
    const std::vector<std::string> texts = texts_of(list);
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(omission_trend, SegmentsOfASmallHistory) {
    const t_s_dm dm = seven_draws();
    struct Case {
        int32_t number;
        std::vector<OmissionSegment> segments;
        int32_t largest;
    };
    const Case cases[] = {
        // drawn in 2 and 3 (back to back: 0), then 6; the last draw does not hold it
        {5, {{2020002, 1}, {2020003, 0}, {2020006, 2}, {2020007, 1}}, 2},
        // drawn in the last draw: no trailing segment
        {1, {{2020001, 0}, {2020003, 1}, {2020007, 3}}, 3},
        // never drawn: one segment over the whole history
        {29, {{2020007, 7}}, 7},
        // above the largest main number: the same single segment
        {40, {{2020007, 7}}, 7},
    };
    for (const Case& c : cases) {
        const OmissionTrend t = omission_trend(dm, k_qlc, c.number);
        EXPECT_EQ(t.segments, c.segments) << c.number;
        EXPECT_EQ(t.largest, c.largest) << c.number;
        EXPECT_EQ(t.first, 1) << c.number;
    }
}

TEST(omission_trend, SpecialNumberDoesNotCount) {
    const OmissionTrend t = omission_trend(seven_draws(), k_qlc, 9);
    EXPECT_EQ(t.segments, (std::vector<OmissionSegment>{{2020005, 4}, {2020006, 0}, {2020007, 1}}));
}

TEST(omission_trend, FirstShowsTheLastThirtySix) {
    t_s_dm dm;
    for (int32_t i = 1; i <= 40; ++i)
        test::add_draw(dm, {2020000 + i, 1, 2, 3, 4, 5, 6, 7, 8});
    const OmissionTrend t = omission_trend(dm, k_qlc, 1);
    ASSERT_EQ(t.segments.size(), 40u);
    EXPECT_EQ(t.first, 5);
}

TEST(omission_trend, RealHistory) {
    const t_s_dm& dm = test::real_history();
    // Number 1: last drawn in 2026115, the draw before that was 2026107, seven draws earlier.
    const OmissionTrend one = omission_trend(dm, k_qlc, 1);
    ASSERT_EQ(one.segments.size(), 709u);
    EXPECT_EQ(one.segments.front(), (OmissionSegment{2007002, 1}));
    EXPECT_EQ(one.segments.back(), (OmissionSegment{2026115, 7}));
    EXPECT_EQ(one.largest, 31);
    EXPECT_EQ(one.first, 674);
    // Number 17: last drawn in 2026111, so the trailing segment counts 2026112..2026115.
    const OmissionTrend seventeen = omission_trend(dm, k_qlc, 17);
    EXPECT_EQ(seventeen.segments.back(), (OmissionSegment{2026115, 4}));
    EXPECT_EQ(seventeen.segments[seventeen.segments.size() - 2], (OmissionSegment{2026111, 1}));
}

TEST(omission_trend_chart, PointsAmplitudesAndIssueLabels) {
    const OmissionTrend t = omission_trend(seven_draws(), k_qlc, 5);
    const DrawList list = omission_trend_chart(t, 1, k_size, FixedMeasure());
    EXPECT_TRUE(has_text(list, "5的遗漏走势"));
    EXPECT_TRUE(has_text(list, "5的遗漏振幅走势"));
    // Four points in each half.
    const std::vector<DrawOp> discs = ops_of(list, DrawKind::ellipse);
    ASSERT_EQ(discs.size(), 8u);
    // Upper half: largest 2 gives steps of 1, the plot spans 0..10 over 600 / 2 - 60 = 240 pixels.
    const int32_t upper_origin = 600 / 2 - 35;
    const int32_t omissions[] = {1, 0, 2, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((discs[static_cast<size_t>(i)].rect.top + discs[static_cast<size_t>(i)].rect.bottom) / 2,
                  upper_origin - omissions[i] * 24)
            << i;
    // Lower half: |1 - 0|, |0 - 1|, |2 - 0|, |1 - 2|.
    const int32_t lower_origin = 600 - 35;
    const int32_t amplitudes[] = {1, 1, 2, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((discs[static_cast<size_t>(4 + i)].rect.top + discs[static_cast<size_t>(4 + i)].rect.bottom) / 2,
                  lower_origin - amplitudes[i] * 24)
            << i;
    // The issue split into year and serial under the axis.
    EXPECT_TRUE(has_text(list, "2020"));
    EXPECT_TRUE(has_text(list, "006"));
    // A purple dashed line at 5 steps in each half.
    int dashed = 0;
    for (const DrawOp& op : ops_of(list, DrawKind::line))
        if (op.pen.colour == rgb(128, 0, 128) && op.pen.style == static_cast<uint8_t>(PenStyle::dash)) {
            ++dashed;
            EXPECT_TRUE(op.rect.top == upper_origin - 5 * 24 || op.rect.top == lower_origin - 5 * 24) << op.rect.top;
        }
    EXPECT_EQ(dashed, 2);
}

TEST(draw_window_frame, LabelsEveryThirdDrawAfterTheCursor) {
    t_s_dm dm;
    for (int32_t i = 1; i <= 10; ++i)
        test::add_draw(dm, {2020000 + i, 1, 2, 3, 4, 5, 6, 7, 8});
    const tcoordinate f = draw_window_frame(dm, 2, 36, 800, FixedMeasure(), t_s_font());
    EXPECT_EQ(f.x_min, 2);
    EXPECT_EQ(f.x_max, 38);
    EXPECT_EQ(f.origin_x, 30);
    EXPECT_EQ(f.plot_width, 740);
    ASSERT_EQ(f.x_label_count, 2);
    EXPECT_EQ(f.x_labels[1], "2020005");
    EXPECT_EQ(f.x_labels[2], "2020008");
    EXPECT_EQ(f.x_label_width, 42); // "2006001"
}

// The strips' titles, and the y of the issue labels under them.
TEST(remainder_chart, StripsAndIssueLabels) {
    const t_s_dm dm = seven_draws();
    const DrawList seven = remainder_chart(dm, k_qlc, 1, 36, 3, k_size, FixedMeasure());
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(has_text(seven, "主号" + std::to_string(i))) << i;
    // Issue labels (draws 4 and 7) only under the sixth strip: origin (600 - 20) / 7 * 6 = 492.
    int labels = 0;
    for (const DrawOp& op : ops_of(seven, DrawKind::text))
        if (op.text == "2020004" || op.text == "2020007") {
            ++labels;
            EXPECT_EQ(op.rect.top, 492 + 5);
        }
    EXPECT_EQ(labels, 2);

    const DrawList five = remainder_chart(dm, k_five, 1, 36, 3, k_size, FixedMeasure());
    EXPECT_TRUE(has_text(five, "主号5"));
    EXPECT_FALSE(has_text(five, "主号6"));
    EXPECT_FALSE(has_text(five, "2020004"));
    EXPECT_FALSE(has_text(five, "2020007"));
}

TEST(remainder_chart, PointsAreTheRemainders) {
    const t_s_dm dm = seven_draws();
    struct Case {
        int32_t modulus;
        std::vector<int32_t> first_position; // field 1 of draws 1..7 mod m
    };
    const Case cases[] = {{3, {1, 2, 1, 2, 0, 2, 1}}, {4, {1, 1, 1, 2, 3, 1, 1}}, {5, {1, 0, 1, 2, 3, 0, 1}}};
    for (const Case& c : cases) {
        const DrawList list = remainder_chart(dm, k_qlc, 1, 36, c.modulus, k_size, FixedMeasure());
        const std::vector<DrawOp> discs = ops_of(list, DrawKind::ellipse);
        ASSERT_EQ(discs.size(), 7u * 7u) << c.modulus;
        // Strip 1: origin (600 - 20) / 7 = 82, height 600 / 7 - 50 = 35 over 0 .. m - 1.
        const double y_scale = 35.0 / (c.modulus - 1);
        for (size_t d = 0; d < 7; ++d) {
            const int32_t centre = (discs[d].rect.top + discs[d].rect.bottom) / 2;
            EXPECT_EQ(centre, 82 - static_cast<int32_t>(std::nearbyint(c.first_position[d] * y_scale)))
                << c.modulus << " draw " << d + 1;
        }
    }
}

TEST(spacing_selection, ReadsThePairFromTheItem) {
    EXPECT_EQ(spacing_selection_items().size(), 16u);
    EXPECT_EQ(spacing_selection_items().front(), "全部显示");
    EXPECT_EQ(spacing_selection_items().back(), "6_1显示");
    const SpacingOptions all = spacing_selection("全部显示", false);
    EXPECT_EQ(all.pair_high, 0);
    const SpacingOptions three_one = spacing_selection("3_1显示", true);
    EXPECT_EQ(three_one.pair_high, 3);
    EXPECT_EQ(three_one.pair_low, 1);
    EXPECT_TRUE(three_one.number_marks);
}

// The pixel y of a value on the spacing chart of k_size: origin 560, 540 pixels over 1..30.
int32_t spacing_y(int32_t v) {
    return 560 - static_cast<int32_t>(std::nearbyint((v - 1) * 540.0 / 29));
}

TEST(spacing_chart, AllPairsStackBarsInPositionColours) {
    const t_s_dm dm = seven_draws();
    // Cursor on draw 5: only draws 6 and 7 follow.
    const DrawList list = spacing_chart(dm, k_qlc, 5, 36, SpacingOptions{}, k_size, FixedMeasure());
    std::vector<DrawOp> bars;
    for (const DrawOp& op : ops_of(list, DrawKind::rectangle))
        if (op.filled)
            bars.push_back(op);
    ASSERT_EQ(bars.size(), 14u);
    // Draw 6 (5 7 9 11 13 15 17): the highest position first, reaching down to the axis.
    const Colour colours[] = {rgb(255, 255, 255), rgb(255, 0, 0), rgb(51, 138, 140), rgb(128, 0, 128),
                              rgb(0, 128, 0),     rgb(0, 0, 255), rgb(89, 91, 4)};
    const int32_t fields[] = {5, 7, 9, 11, 13, 15, 17};
    for (int p = 7; p >= 1; --p) {
        const DrawOp& bar = bars[static_cast<size_t>(7 - p)];
        EXPECT_EQ(bar.brush, colours[p - 1]) << p;
        EXPECT_EQ(bar.rect.top, spacing_y(fields[p - 1])) << p;
        EXPECT_EQ(bar.rect.bottom, 560) << p;
        EXPECT_EQ(bar.pen.colour, rgb(255, 255, 255));
    }
    // Six gaps of 2 for draw 6, in white.
    int gaps = 0;
    for (const DrawOp& op : ops_of(list, DrawKind::text))
        if (list.font_of(op).colour == rgb(255, 255, 255)) {
            ++gaps;
        }
    EXPECT_EQ(gaps, 12);
}

TEST(spacing_chart, OnePairMarksOnlyItsSpan) {
    const t_s_dm dm = seven_draws();
    const DrawList bars = spacing_chart(dm, k_qlc, 5, 36, spacing_selection("3_1显示", false), k_size, FixedMeasure());
    std::vector<DrawOp> filled;
    for (const DrawOp& op : ops_of(bars, DrawKind::rectangle))
        if (op.filled)
            filled.push_back(op);
    ASSERT_EQ(filled.size(), 2u);
    // Draw 6: from 9 (third) down to 5 (first), red, gap 4; draw 7: from 3 down to 1, gap 2.
    EXPECT_EQ(filled[0].brush, rgb(255, 0, 0));
    EXPECT_EQ(filled[0].rect.top, spacing_y(9));
    EXPECT_EQ(filled[0].rect.bottom, spacing_y(5));
    EXPECT_EQ(filled[1].rect.top, spacing_y(3));
    EXPECT_EQ(filled[1].rect.bottom, spacing_y(1));
    EXPECT_TRUE(has_text(bars, "4"));

    const DrawList joints = spacing_chart(dm, k_qlc, 5, 36, spacing_selection("3_1显示", true), k_size, FixedMeasure());
    std::vector<DrawOp> red;
    for (const DrawOp& op : ops_of(joints, DrawKind::line))
        if (op.pen.colour == rgb(255, 0, 0))
            red.push_back(op);
    ASSERT_EQ(red.size(), 2u);
    EXPECT_EQ(red[0].pen.width, 2);
    EXPECT_EQ(red[0].rect.top, spacing_y(9));
    EXPECT_EQ(red[0].rect.bottom, spacing_y(5));
    EXPECT_EQ(ops_of(joints, DrawKind::ellipse).size(), 4u);
    EXPECT_TRUE(has_text(joints, "09"));
    EXPECT_TRUE(has_text(joints, "05"));
    EXPECT_FALSE(has_text(joints, "07"));
}

TEST(deviation_point, ValuesAndLabelsByMode) {
    struct Case {
        DrawRecord draw;
        DeviationMode mode;
        int32_t plotted;
        std::string label;
    };
    const DrawRecord low{2020001, 1, 2, 3, 4, 5, 6, 7};         // mean 4, deviation 2
    const DrawRecord first{2007001, 4, 14, 19, 22, 26, 29, 30}; // mean 20.571, deviation 8.550
    const DrawRecord empty{2020002};
    const Case cases[] = {
        {low, DeviationMode::mean, 4, "4"},
        {low, DeviationMode::deviation, 20, "2"},
        {low, DeviationMode::variation, 50, "50%"},
        {first, DeviationMode::mean, 21, "20.6"},
        {first, DeviationMode::deviation, 85, "8.5"},
        {first, DeviationMode::variation, 42, "41.6%"},
        // no numbers: no division by a zero mean
        {empty, DeviationMode::variation, 0, "0%"},
    };
    for (const Case& c : cases) {
        const DeviationPoint p = deviation_point(c.draw, k_qlc, c.mode);
        EXPECT_EQ(p.plotted, c.plotted) << c.draw[0] << " " << static_cast<int>(c.mode);
        EXPECT_EQ(p.label, c.label) << c.draw[0] << " " << static_cast<int>(c.mode);
    }
}

TEST(deviation_chart, AxesAndDashedLineByMode) {
    const t_s_dm dm = seven_draws();
    const DrawList mean = deviation_chart(dm, k_qlc, 1, 36, DeviationMode::mean, k_size, FixedMeasure());
    EXPECT_TRUE(has_text(mean, "8"));
    EXPECT_TRUE(has_text(mean, "32"));
    const DrawList sd = deviation_chart(dm, k_qlc, 1, 36, DeviationMode::deviation, k_size, FixedMeasure());
    EXPECT_TRUE(has_text(sd, "3"));
    EXPECT_TRUE(has_text(sd, "21"));
    const DrawList cv = deviation_chart(dm, k_qlc, 1, 36, DeviationMode::variation, k_size, FixedMeasure());
    EXPECT_TRUE(has_text(cv, "100"));
    auto red_dashed = [](const DrawList& list) {
        std::vector<int32_t> ys;
        for (const DrawOp& op : ops_of(list, DrawKind::line))
            if (op.pen.colour == rgb(255, 0, 0) && op.pen.style == static_cast<uint8_t>(PenStyle::dash))
                ys.push_back(op.rect.top);
        return ys;
    };
    // 540 pixels over 4..32: 17.5 lies 13.5 units up; over 0..100, 50 lies halfway.
    EXPECT_EQ(red_dashed(mean), std::vector<int32_t>{560 - 260});
    EXPECT_TRUE(red_dashed(sd).empty());
    EXPECT_EQ(red_dashed(cv), std::vector<int32_t>{560 - 270});
}

// With the cursor on the last draw there is one point and nothing joins it.
TEST(deviation_chart, CursorOnLastDrawShowsNoLine) {
    const t_s_dm dm = seven_draws();
    for (int32_t r0 : {7, 6}) {
        const DrawList list = deviation_chart(dm, k_qlc, r0, 36, DeviationMode::mean, k_size, FixedMeasure());
        const std::vector<DrawOp> discs = ops_of(list, DrawKind::ellipse);
        ASSERT_EQ(discs.size(), static_cast<size_t>(8 - r0));
        const Point last{(discs.back().rect.left + discs.back().rect.right) / 2,
                         (discs.back().rect.top + discs.back().rect.bottom) / 2};
        bool joined = false;
        for (const DrawOp& op : ops_of(list, DrawKind::line))
            joined = joined || (op.rect.right == last.x && op.rect.bottom == last.y);
        EXPECT_EQ(joined, r0 == 6) << r0;
    }
    const DrawList spacing = spacing_chart(dm, k_qlc, 7, 36, SpacingOptions{}, k_size, FixedMeasure());
    for (const DrawOp& op : ops_of(spacing, DrawKind::rectangle))
        EXPECT_FALSE(op.filled);
}

TEST(deviation_chart, MarksTheForecastRow) {
    t_s_dm dm = seven_draws();
    test::add_draw(dm, {k_forecast_issue, 1, 2, 3, 4, 5, 6, 7});
    const DrawList list = deviation_chart(dm, k_qlc, 6, 36, DeviationMode::mean, k_size, FixedMeasure());
    int dotted = 0;
    for (const DrawOp& op : ops_of(list, DrawKind::rectangle))
        dotted += op.pen.style == static_cast<uint8_t>(PenStyle::dot) && op.pen.colour == rgb(255, 0, 0);
    EXPECT_EQ(dotted, 1);
}

} // namespace
} // namespace rz
