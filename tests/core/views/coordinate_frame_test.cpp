#include "views/coordinate_frame.h"

#include "fixed_measure.h"
#include "indicators/indicator_test_support.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

using test::FixedMeasure;
using test::ops_of;

// A plot 300 x 200 from (30, 240), x 0..30 with ticks every 1 and labels every 5, y 0..100 with
// ticks every 10 and labels every 20.
tcoordinate frame() {
    tcoordinate f;
    f.origin_x = 30;
    f.origin_y = 240;
    f.plot_width = 300;
    f.plot_height = 200;
    f.x_min = 0;
    f.x_max = 30;
    f.y_min = 0;
    f.y_max = 100;
    f.x_minor_step = 1;
    f.x_major_step = 5;
    f.y_minor_step = 10;
    f.y_major_step = 20;
    f.x_label_width = 12;
    f.y_label_width = 18;
    f.x_label_height = 13;
    f.y_label_height = 13;
    return f;
}

bool is_vertical(const DrawOp& op) {
    return op.kind == DrawKind::line && op.rect.left == op.rect.right;
}

TEST(tcoordinate, UpdateScalesGivesPixelsPerUnitAndTickCounts) {
    tcoordinate f = frame();
    update_scales(f);
    EXPECT_DOUBLE_EQ(f.x_scale, 10.0);
    EXPECT_DOUBLE_EQ(f.y_scale, 2.0);
    EXPECT_DOUBLE_EQ(f.x_minor_px, 10.0);
    EXPECT_DOUBLE_EQ(f.x_major_px, 50.0);
    EXPECT_DOUBLE_EQ(f.y_minor_px, 20.0);
    EXPECT_DOUBLE_EQ(f.y_major_px, 40.0);
    EXPECT_EQ(f.x_minor_count, 30);
    EXPECT_EQ(f.x_major_count, 6);
    EXPECT_EQ(f.y_minor_count, 10);
    EXPECT_EQ(f.y_major_count, 5);

    // A reversed range counts its width.
    f.x_min = 30;
    f.x_max = 0;
    update_scales(f);
    EXPECT_DOUBLE_EQ(f.x_scale, 10.0);
    EXPECT_EQ(f.x_major_count, 6);
}

TEST(tcoordinate, ZeroWidthRangeAndZeroStepDrawNoTicksInsteadOfDividingByZero) {
    tcoordinate f = frame();
    f.y_max = 0;
    f.x_major_step = 0;
    update_scales(f);
    EXPECT_DOUBLE_EQ(f.y_scale, 0.0);
    EXPECT_EQ(f.y_minor_count, 0);
    EXPECT_EQ(f.x_major_count, 0);
    DrawList out;
    FixedMeasure m;
    draw_axes(f, out, "", m, t_s_font());
    EXPECT_EQ(point_pixel(f, 5, 77), (Point{80, 240}));
}

TEST(tcoordinate, AxesPlaceTicksLabelsTitleAndLines) {
    tcoordinate f = frame();
    for (int k = 1; k <= 6; ++k)
        f.x_labels[static_cast<size_t>(k)] = std::to_string(k * 5);
    f.x_labels[6] = "9999999";
    f.x_label_count = 6;
    for (int k = 1; k <= 5; ++k)
        f.y_labels[static_cast<size_t>(k)] = std::to_string(k * 20);
    f.y_label_count = 5;
    DrawList out;
    FixedMeasure m;
    draw_axes(f, out, "走势", m, t_s_font());

    const std::vector<DrawOp> texts = ops_of(out, DrawKind::text);
    ASSERT_EQ(texts.size(), 1u + 6 + 5);
    // Title: 30 + 150 - 12 / 2, 240 - 200 - 20.
    EXPECT_EQ(texts[0].text, "走势");
    EXPECT_EQ(texts[0].rect.left, 174);
    EXPECT_EQ(texts[0].rect.top, 20);
    // x label k at (30 + 50k - 6, 245).
    EXPECT_EQ(texts[1].text, "5");
    EXPECT_EQ(texts[1].rect.left, 74);
    EXPECT_EQ(texts[1].rect.top, 245);
    EXPECT_EQ(texts[6].text, "预测区");
    EXPECT_EQ(texts[6].rect.left, 324);
    // y label k at (30 - 18 - 7, 240 - 40k - 6).
    EXPECT_EQ(texts[7].text, "20");
    EXPECT_EQ(texts[7].rect.left, 5);
    EXPECT_EQ(texts[7].rect.top, 194);

    const std::vector<DrawOp> lines = ops_of(out, DrawKind::line);
    // 30 + 10 small ticks, 6 + 5 labelled ticks, two axes.
    ASSERT_EQ(lines.size(), 30u + 10 + 6 + 5 + 2);
    EXPECT_EQ(lines[0].rect, (Rect{40, 240, 40, 235}));   // first small x tick, upward
    EXPECT_EQ(lines[30].rect, (Rect{30, 220, 35, 220}));  // first small y tick, rightward
    EXPECT_EQ(lines[40].rect, (Rect{80, 240, 80, 230}));  // first labelled x tick
    EXPECT_EQ(lines[46].rect, (Rect{30, 200, 40, 200}));  // first labelled y tick
    EXPECT_EQ(lines[51].rect, (Rect{30, 240, 30, 40}));   // y axis
    EXPECT_EQ(lines[52].rect, (Rect{30, 240, 330, 240})); // x axis
}

TEST(tcoordinate, LabelledTicksStopAfterTheLastLabel) {
    tcoordinate f = frame();
    f.x_label_count = 2;
    f.x_labels[1] = "a";
    f.x_labels[2] = "b";
    f.y_label_count = 0;
    DrawList out;
    FixedMeasure m;
    draw_axes(f, out, "", m, t_s_font());
    int labelled_x = 0;
    for (const DrawOp& op : ops_of(out, DrawKind::line))
        if (is_vertical(op) && op.rect.top - op.rect.bottom == 10)
            ++labelled_x;
    // Ticks 1 and 2 with labels, tick 3 drawn, then the loop stops.
    EXPECT_EQ(labelled_x, 3);
    EXPECT_EQ(test::texts_of(out), (std::vector<std::string>{"a", "b"}));
}

TEST(tcoordinate, CountBarFrameStepsTheYAxisByATenthOfTheLargestCount) {
    FixedMeasure m;
    // Largest 37: a step of 4 up to 40; the plot is 640 - 60 wide and 300 - 60 high from (30, 260).
    const std::vector<std::string> labels = {"7", "12", "3"};
    const tcoordinate f = count_bar_frame(640, 300, 1, 30, 37, labels, "33", m, t_s_font());
    EXPECT_EQ(f.origin_x, 30);
    EXPECT_EQ(f.origin_y, 260);
    EXPECT_EQ(f.x_min, 1);
    EXPECT_EQ(f.x_max, 30);
    EXPECT_EQ(f.y_min, 0);
    EXPECT_EQ(f.y_max, 40);
    EXPECT_EQ(f.y_major_step, 4);
    EXPECT_EQ(f.y_labels[1], "4");
    EXPECT_EQ(f.y_labels[10], "40");
    EXPECT_EQ(f.y_label_width, 12); // measured on "40"
    EXPECT_DOUBLE_EQ(f.x_scale, 580.0 / 29);
    EXPECT_DOUBLE_EQ(f.y_scale, 240.0 / 40);
    EXPECT_EQ(f.x_label_count, 3);
    EXPECT_EQ(f.x_labels[1], "7");
    EXPECT_EQ(f.x_labels[3], "3");
    EXPECT_EQ(f.x_label_width, 12);

    // A largest count under 10 still steps by 1; more than 100 labels keep the first 100.
    const std::vector<std::string> many(130, "9");
    const tcoordinate g = count_bar_frame(400, 200, 0, 130, 9, many, "35", m, t_s_font());
    EXPECT_EQ(g.y_max, 10);
    EXPECT_EQ(g.y_labels[10], "10");
    EXPECT_EQ(g.x_label_count, 100);
}

TEST(tcoordinate, PointPixelsRoundHalvesToEven) {
    tcoordinate f;
    f.origin_x = 30;
    f.origin_y = 240;
    f.plot_width = 100;
    f.plot_height = 5;
    f.x_min = 0;
    f.x_max = 3; // 33.33 pixels per unit
    f.y_min = 0;
    f.y_max = 2; // 2.5 pixels per unit
    update_scales(f);
    EXPECT_EQ(point_pixel(f, 1, 1), (Point{63, 238})); // 2.5 rounds to 2
    EXPECT_EQ(point_pixel(f, 2, 3), (Point{97, 232})); // 7.5 rounds to 8
    f.y_min = 4;                                       // distances count from the minimum either way
    EXPECT_EQ(point_pixel(f, 0, 3), (Point{30, 238}));
}

TEST(tcoordinate, PlotPointDrawsABlueDiscAndMarksTheForecastColumn) {
    tcoordinate f = frame();
    update_scales(f);
    DrawList out;
    EXPECT_EQ(plot_point(f, out, 3, 4, 50, false), (Point{60, 140}));
    ASSERT_EQ(out.ops().size(), 1u);
    const DrawOp& dot = out.ops()[0];
    EXPECT_EQ(dot.kind, DrawKind::ellipse);
    EXPECT_EQ(dot.rect, (Rect{56, 136, 64, 144}));
    EXPECT_EQ(dot.brush, k_blue);
    EXPECT_EQ(dot.pen.colour, k_black);

    out.clear();
    plot_point(f, out, 3, 4, 50, true);
    ASSERT_EQ(out.ops().size(), 2u);
    const DrawOp& mark = out.ops()[0];
    EXPECT_EQ(mark.kind, DrawKind::rectangle);
    EXPECT_EQ(mark.rect, (Rect{55, 40, 65, 240})); // half a small step either side, the plot's height
    EXPECT_EQ(mark.pen, (t_s_pen{k_red, 1, 2}));
    EXPECT_FALSE(mark.filled);
}

TEST(tcoordinate, ForecastColumnNeedsTheCursorOnTheForecastRow) {
    t_s_dm dm;
    EXPECT_FALSE(cursor_on_forecast_row(dm));
    test::add_draw(dm, {2026001, 1, 2, 3, 4, 5, 6, 7, 8});
    test::add_draw(dm, {k_forecast_issue, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_TRUE(cursor_on_forecast_row(dm));
    dm.first();
    EXPECT_FALSE(cursor_on_forecast_row(dm));
    dm.go_to(1);
    ASSERT_TRUE(dm.remove(false));
    dm.last();
    EXPECT_TRUE(cursor_on_forecast_row(dm)); // only row, and it is the forecast
    dm.edit();
    ASSERT_TRUE(dm.set_field(0, 2026002));
    EXPECT_FALSE(cursor_on_forecast_row(dm));
}

} // namespace
} // namespace rz
