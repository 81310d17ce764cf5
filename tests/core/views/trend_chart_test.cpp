/*
 * Tests the trend chart t_s_zsd: a series of issue and value points, a window of visible_count
 * points starting at `first`, and a value range y_min..y_max. layout derives pixel scales, label
 * and grid steps and their counts from the plot rectangle, the window and the range. paint places
 * the window when `first` is zero, lays out, and returns a DrawList that the tests filter by kind,
 * pen and text. The series statistics (min and max, runs, gaps, amplitudes) are read from the
 * points by 1-based index.
 */
#include "views/trend_chart.h"

#include "fixed_measure.h"
#include "history/t_s_dm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rz {
namespace {

using test::FixedMeasure;
using test::ops_of;

// Issues are consecutive from first_issue, one per value, so point n carries first_issue + n - 1.
t_s_zsd chart_of(std::initializer_list<int32_t> values, int32_t first_issue = 2026001) {
    t_s_zsd z;
    int32_t issue = first_issue;
    for (int32_t v : values)
        z.add_point(issue++, v);
    return z;
}

// A chart on a 640 x 260 canvas with the plot at (30, 20) .. (630, 220).
t_s_zsd placed(t_s_zsd z) {
    // canvas is the whole drawing area, and plot is the inner rectangle that all point and grid
    // coordinates below are measured from.
    z.canvas = Rect{10, 10, 650, 270};
    z.plot = Rect{30, 20, 630, 220};
    return z;
}

// Selects line operations by pen colour and width, which is how grid, series and frame lines are
// told apart.
std::vector<DrawOp> lines_in(const DrawList& list, Colour colour, int32_t width) {
    std::vector<DrawOp> out;
    for (const DrawOp& op : ops_of(list, DrawKind::line))
        if (op.pen.colour == colour && op.pen.width == width)
            out.push_back(op);
    return out;
}

TEST(t_s_zsd, StepsFollowTheValueRangeAndTheWindow) {
    struct Case {
        int32_t range;
        int32_t label;
        int32_t minor;
    };
    // The label step grows with the range y_max - y_min at the bounds 20, 50, 100, 200, 500 and
    // 2000, and each bound still falls in the lower band. Each label step has its own minor step.
    const Case cases[] = {{1, 1, 1},      {20, 1, 1},      {21, 5, 1},       {50, 5, 1},       {51, 10, 2},
                          {100, 10, 2},   {101, 20, 4},    {200, 20, 4},     {201, 50, 10},    {500, 50, 10},
                          {501, 100, 50}, {2000, 100, 50}, {2001, 500, 250}, {90000, 500, 250}};
    t_s_zsd z = placed(chart_of({1}));
    for (const Case& c : cases) {
        z.y_min = 10;
        z.y_max = 10 + c.range;
        z.layout();
        EXPECT_EQ(z.y_label_step, c.label) << c.range;
        EXPECT_EQ(z.y_minor_step, c.minor) << c.range;
    }
    struct Window {
        int32_t visible;
        int32_t step;
    };
    // The x label step depends only on visible_count: 1 up to 20 points, 3 up to 150, and 5
    // beyond. The x grid stays on every point.
    for (const Window& w : {Window{2, 1}, Window{20, 1}, Window{21, 3}, Window{150, 3}, Window{151, 5}}) {
        z.visible_count = w.visible;
        z.layout();
        EXPECT_EQ(z.x_label_step, w.step) << w.visible;
        EXPECT_EQ(z.x_grid_step, 1);
    }
}

TEST(t_s_zsd, LayoutDerivesScalesAndCounts) {
    t_s_zsd z = placed(chart_of({1}));
    z.y_min = 0;
    z.y_max = 20;
    z.layout(); // 61 points over 600 pixels, 20 values over 200
    EXPECT_DOUBLE_EQ(z.y_scale, 10.0);
    // y_minor_px is y_scale times the minor step, 10 × 1 here.
    EXPECT_DOUBLE_EQ(z.y_minor_px, 10.0);
    // x_scale divides the 600-pixel width by visible_count - 1, so the default 61-point window
    // gives 10. x_cells follows the window, not the single point held.
    EXPECT_DOUBLE_EQ(z.x_scale, 10.0);
    EXPECT_EQ(z.x_cells, 61);
    EXPECT_EQ(z.x_label_count, 21); // ceil(61 / 3)
    EXPECT_EQ(z.y_minor_lines, 21);
    EXPECT_EQ(z.y_label_count, 21);

    z.y_max = 60; // label step 10, minor step 2
    z.layout();
    EXPECT_EQ(z.y_minor_lines, 31); // ceil(61 / 2)
    EXPECT_EQ(z.y_label_count, 7);  // ceil(61 / 10)
}

TEST(t_s_zsd, PointToPixelTruncates) {
    t_s_zsd z = placed(chart_of({1}));
    z.visible_count = 8; // 600 / 7 = 85.71 pixels per point
    z.first = 5;
    z.y_min = 0;
    z.y_max = 7; // 200 / 7 = 28.57 pixels per value
    z.layout();
    // Each x is the plot's left edge plus the truncated offset: point 6 is 30 + 85 = 115, and
    // point 8 is 30 + trunc(257.1) = 287.
    EXPECT_EQ(z.point_x(5), 30);
    EXPECT_EQ(z.point_x(6), 115);
    EXPECT_EQ(z.point_x(8), 287);
    // y subtracts the truncated offset from the bottom edge: value 1 is 220 - 28 = 192, not the
    // 191 that truncating 191.43 would give.
    EXPECT_EQ(z.point_y(0), 220);
    EXPECT_EQ(z.point_y(1), 192);
    EXPECT_EQ(z.point_y(3), 135);
}

TEST(t_s_zsd, WindowIsPlacedAtTheEndWhenFirstIsZero) {
    t_s_zsd z;
    for (int i = 0; i < 100; ++i)
        z.add_point(2026001 + i, i);
    z.place_window();
    // With 100 points and the default 61-point window, the window ends on the last point: 100 - 61
    // + 1 = 40.
    EXPECT_EQ(z.first, 40);
    z.place_window(); // placed once
    EXPECT_EQ(z.first, 40);

    t_s_zsd shorter = chart_of({1, 2, 3});
    shorter.place_window();
    // With fewer points than the window, the window starts at point 1.
    EXPECT_EQ(shorter.first, 1);
}

TEST(t_s_zsd, ShortHistoryStopsLinesAndPointsAtTheLastPoint) {
    t_s_zsd z = placed(chart_of({3, 5, 4, 6, 2}));
    z.line_colour = k_red;
    FixedMeasure m;
    const DrawList list = z.paint(m);
    EXPECT_EQ(z.first, 1);
    const std::vector<DrawOp> lines = lines_in(list, k_red, 1);
    // Five points make four segments, the first starting at point 1 and the last ending at point
    // 5.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rect.left, z.point_x(1));
    EXPECT_EQ(lines[3].rect.right, z.point_x(5));
    EXPECT_EQ(lines[3].rect.bottom, z.point_y(2));
    // Shape 3: white circles with a 2-pixel outline of the point colour.
    const std::vector<DrawOp> points = ops_of(list, DrawKind::ellipse);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0].brush, k_white);
    EXPECT_EQ(points[0].pen, (t_s_pen{k_blue, 2, 0}));
    // Each marker is an 8 by 8 box centred on its point.
    EXPECT_EQ(points[4].rect, (Rect{z.point_x(5) - 4, z.point_y(2) - 4, z.point_x(5) + 4, z.point_y(2) + 4}));
}

TEST(t_s_zsd, FirstVisiblePointNeverCarriesAnIssueLabel) {
    t_s_zsd z;
    for (int i = 0; i < 30; ++i)
        z.add_point(2026001 + i, i % 7);
    z = placed(z);
    z.visible_count = 10; // a label on every point
    z.first = 3;
    z.value_labels_on = false;
    FixedMeasure m;
    // The filter keeps texts of four or more digits, which picks the issue labels; value labels
    // are off, so no point values are drawn.
    const DrawList list = z.paint(m);
    std::vector<std::string> issues;
    for (const std::string& t : test::texts_of(list))
        if (t.size() >= 4 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
            issues.push_back(t);
    // Points 4 .. 12; 600 / 9 = 66 pixels leave room for whole issues.
    ASSERT_EQ(issues.size(), 9u);
    // Point 3, the first visible one, is left unlabelled, so the labels start at point 4.
    EXPECT_EQ(issues.front(), "2026004");
    EXPECT_EQ(issues.back(), "2026012");
}

TEST(t_s_zsd, NarrowTicksShowTheSerialPartOfTheIssue) {
    t_s_zsd z = placed(chart_of({1}));
    FixedMeasure m; // "2008001" is 42 pixels
    // At 47.9 pixels per tick the full issue does not fit and only its last four digits show; at
    // 48.0 it fits.
    EXPECT_EQ(z.issue_label(2008001, 47.9, m, t_s_font()), "8001");
    EXPECT_EQ(z.issue_label(2008001, 48.0, m, t_s_font()), "2008001");
    // The forecast issue prints a fixed label whatever the width.
    EXPECT_EQ(z.issue_label(k_forecast_issue, 10, m, t_s_font()), "预测区");
}

TEST(t_s_zsd, ForecastPointInsideTheWindowIsMarked) {
    t_s_zsd z = placed(chart_of({3, 5, 4}));
    // The forecast point is added after the history, as point 4.
    z.add_point(k_forecast_issue, 6);
    z.visible_count = 4;
    FixedMeasure m;
    DrawList list = z.paint(m);
    std::vector<DrawOp> marks;
    for (const DrawOp& op : ops_of(list, DrawKind::rectangle))
        if (op.pen == t_s_pen{k_red, 1, 2})
            marks.push_back(op);
    // The mark is the only rectangle with this red pen; it is not filled and spans the full plot
    // height.
    ASSERT_EQ(marks.size(), 1u);
    // 600 / 3 = 200 pixels per point: 100 either side of the last point at x 630.
    EXPECT_EQ(marks[0].rect, (Rect{530, 20, 730, 220}));
    EXPECT_FALSE(marks[0].filled);
    const std::vector<std::string> texts = test::texts_of(list);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "预测区"), texts.end());

    // A window that ends before the forecast point shows no mark.
    z.first = 1;
    // The window 1..3 stops at point 3, before the forecast point 4.
    z.visible_count = 3;
    list = z.paint(m);
    for (const DrawOp& op : ops_of(list, DrawKind::rectangle))
        EXPECT_NE(op.pen, (t_s_pen{k_red, 1, 2}));
}

TEST(t_s_zsd, GridLinesStandOnEveryPointButTheFirstAndOnEveryMinorStep) {
    t_s_zsd z = placed(chart_of({0, 10, 5, 2, 7}));
    z.visible_count = 5;
    // Here the fitted range is 0..10, as the positions of the grid rows show.
    z.fit_value_range(7);
    z.grid_colour = rgb(1, 2, 3);
    FixedMeasure m;
    const DrawList list = z.paint(m);
    const std::vector<DrawOp> grid = lines_in(list, rgb(1, 2, 3), 1);
    // 4 vertical lines, then values 1..10.
    ASSERT_EQ(grid.size(), 4u + 10);
    // Vertical lines skip point 1 at the left edge: at 150 pixels per point the first stands at 30
    // + 150 = 180.
    EXPECT_EQ(grid[0].rect, (Rect{180, 20, 180, 220}));
    // Horizontal lines run upward from value 1, one per minor step: value 1 is at 220 - 20 = 200,
    // and value 10 is the top edge, 20.
    EXPECT_EQ(grid[4].rect, (Rect{30, 200, 630, 200}));
    EXPECT_EQ(grid[13].rect, (Rect{30, 20, 630, 20}));

    // With grid_on false, no grid lines are drawn at all.
    z.grid_on = false;
    EXPECT_TRUE(lines_in(z.paint(m), rgb(1, 2, 3), 1).empty());
}

TEST(t_s_zsd, AxesOffStillDrawTheFrame) {
    t_s_zsd z = placed(chart_of({1, 4}));
    z.axis_colour = rgb(9, 9, 9);
    z.axes_on = false;
    FixedMeasure m;
    // The frame is still drawn as four width-2 lines in the axis colour even with axes_on false.
    const std::vector<DrawOp> frame = lines_in(z.paint(m), rgb(9, 9, 9), 2);
    EXPECT_EQ(frame.size(), 4u);
}

TEST(t_s_zsd, LabelledValuesShowTheirTexts) {
    t_s_zsd z = placed(chart_of({1, 2, 2, 1}));
    z.labelled_values = true;
    z.category_count = 2;
    z.value_labels[1] = "偶";
    z.value_labels[2] = "奇";
    // With labelled values the range is the category count padded by one on each side: 0..3 for
    // two categories.
    z.fit_value_range(7);
    EXPECT_EQ(z.y_min, 0);
    EXPECT_EQ(z.y_max, 3);
    FixedMeasure m;
    const std::vector<std::string> texts = test::texts_of(z.paint(m));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "奇"), 1 + 2); // y label and two points
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "偶"), 1 + 2);
}

TEST(t_s_zsd, ValueRangeFollowsTheYMode) {
    t_s_zsd z = chart_of({9, 2, 14, 5, 5, 5});
    z.visible_count = 3;
    z.first = 4;
    // The default mode fits every point, not just the window 4..6.
    z.fit_value_range(7);
    EXPECT_EQ(z.y_min, 2);
    EXPECT_EQ(z.y_max, 14);
    z.y_mode = t_s_zsd::k_compact; // the visible points are all 5
    // k_compact fits only the visible points; here they are all 5, and the range is widened to
    // 5..11.
    z.fit_value_range(7);
    EXPECT_EQ(z.y_min, 5);
    EXPECT_EQ(z.y_max, 11);
    z.first = 2;
    // The window 2..4 includes 2 and 14, so the compact fit matches the full fit again.
    z.fit_value_range(7);
    EXPECT_EQ(z.y_min, 2);
    EXPECT_EQ(z.y_max, 14);
    z.y_mode = t_s_zsd::k_limited;
    z.y_limit = 10;
    // k_limited keeps the fitted minimum but caps the maximum at y_limit.
    z.fit_value_range(7);
    EXPECT_EQ(z.y_min, 2);
    EXPECT_EQ(z.y_max, 10);
}

TEST(t_s_zsd, FlatSeriesAndSinglePointWindowStillLayOut) {
    t_s_zsd z = placed(chart_of({4, 4, 4}));
    z.fit_value_range(7);
    z.visible_count = 1;
    FixedMeasure m;
    const DrawList list = z.paint(m);
    // A flat series of 4s is padded to 3..5, so the range is not zero.
    EXPECT_EQ(z.y_min, 3);
    EXPECT_EQ(z.y_max, 5);
    // One visible point makes the whole width its x_scale, instead of dividing by visible_count -
    // 1 = 0.
    EXPECT_DOUBLE_EQ(z.x_scale, 600.0);
    EXPECT_EQ(z.point_y(4), 120); // the middle of the plot
    EXPECT_FALSE(list.ops().empty());
}

TEST(t_s_zsd, HiddenChartPaintsNothing) {
    t_s_zsd z = placed(chart_of({1, 2}));
    z.shown = false;
    FixedMeasure m;
    EXPECT_TRUE(z.paint(m).ops().empty());
}

TEST(t_s_zsd, RangeMinMaxStartsFromTheSentinels) {
    const t_s_zsd z = chart_of({1, 2, 1, 3, 2, 1});
    // The pair is (max, min); points 2..4 hold 2, 1, 3.
    EXPECT_EQ(z.range_min_max(2, 4), std::make_pair(3, 1));
    EXPECT_EQ(z.range_min_max(5, 5), std::make_pair(2, 2));
    // A reversed range scans nothing, so the start values come back unchanged: -9999999 as max and
    // 9999999 as min.
    EXPECT_EQ(z.range_min_max(4, 2), std::make_pair(-9999999, 9999999));
    // Bounds beyond the series are limited to its points.
    EXPECT_EQ(z.range_min_max(0, 99), std::make_pair(3, 1));
}

TEST(t_s_zsd, RunStatisticsCountStepsAndCloseRunsOfZero) {
    // Steps: =, >, =, =, <, =, >
    const t_s_zsd z = chart_of({3, 3, 4, 4, 4, 2, 2, 5});
    // In these cases the middle figure is the longest run of the step kind, and the first is the
    // run still open at the last step. That is 0 for run_same here because the last step goes up.
    EXPECT_EQ(z.run_same(1, 8), (RunStats{0, 2, 0}));
    EXPECT_EQ(z.run_up(1, 8), (RunStats{1, 1, 0}));
    EXPECT_EQ(z.run_down(1, 8), (RunStats{0, 4, 0}));
    // Over 3..5 (4, 4, 4) only equal steps.
    EXPECT_EQ(z.run_same(3, 5), (RunStats{2, 2, 2}));
    EXPECT_EQ(z.run_up(3, 5), (RunStats{0, 0, 0}));
    EXPECT_EQ(z.run_down(3, 5), (RunStats{2, 2, 2})); // equal steps count as going down
    // A single point has no step: its one run is empty.
    EXPECT_EQ(z.run_up(4, 4), (RunStats{0, 0, 0}));
}

TEST(t_s_zsd, ValueGapsCountThePointsSinceTheSameValue) {
    const t_s_zsd z = chart_of({1, 2, 1, 3, 2, 1});
    // A gap is the number of points since the previous equal value, or all earlier points when
    // there is none. Point 4 (value 3) has no earlier 3 and gets 3; point 6 (value 1) last saw 1
    // at point 3 and gets 2.
    const int32_t gaps[] = {0, 1, 1, 3, 2, 2};
    // The gap amplitude is the absolute change in gap from the previous point: |3 - 1| = 2 at
    // point 4.
    const int32_t gap_amplitudes[] = {0, 1, 0, 2, 1, 0};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(z.value_gap(i), gaps[i - 1]) << i;
        EXPECT_EQ(z.gap_amplitude(i), gap_amplitudes[i - 1]) << i;
    }
    EXPECT_EQ(z.amplitude(1), 1);
    // amplitude is the absolute change in value from the previous point: |3 - 1| = 2 at point 4.
    EXPECT_EQ(z.amplitude(4), 2);
    EXPECT_EQ(z.amplitude(6), 1);
}

} // namespace
} // namespace rz
