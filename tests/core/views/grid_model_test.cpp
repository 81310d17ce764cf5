#include "views/grid_model.h"

#include "fixed_measure.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rz {
namespace {

using test::FixedMeasure;
using test::ops_of;

constexpr Colour k_green = rgb(0, 255, 128);

// A grid whose column 0 is 40 pixels wide and the others 20, with a heading row 24 pixels high and
// data rows of 20 pixels, five columns in use and bounds (10, 10) .. (410, 210): eight data rows fit.
class GridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.set_col_width(0, 40);
        for (int c = 1; c < 10; ++c)
            grid.set_col_width(c, 20);
        grid.cell(0, 0).height = 24;
        grid.used_columns = 5;
        grid.set_bounds(Rect{10, 10, 410, 210});
    }

    // The index of the first op for which pred holds, or -1.
    template <typename Pred> static int index_of(const DrawList& list, Pred pred) {
        const auto& ops = list.ops();
        const auto it = std::find_if(ops.begin(), ops.end(), pred);
        return it == ops.end() ? -1 : static_cast<int>(it - ops.begin());
    }

    t_s_grid grid{10, 12};
    FixedMeasure measure;
};

TEST_F(GridTest, SetBoundsFitsTheDataRowsUnderTheHeadings) {
    // (200 - 24) / 20 = 8.8
    EXPECT_EQ(grid.visible_rows, 8);
    EXPECT_EQ(grid.used_rows, 9);

    grid.fixed_rows = 2; // heading rows 24 + 20 high
    grid.set_bounds(Rect{0, 0, 100, 100});
    EXPECT_EQ(grid.visible_rows, 2); // (100 - 44) / 20
    EXPECT_EQ(grid.used_rows, 4);
}

TEST_F(GridTest, SetBoundsNeverPassesTheRowCapacity) {
    t_s_grid small(5, 8);
    small.fixed_rows = 2;
    small.set_bounds(Rect{0, 0, 300, 1000});
    EXPECT_EQ(small.visible_rows, 6);
    EXPECT_EQ(small.used_rows, 8);
}

TEST_F(GridTest, ZeroHeightDataRowFitsNoRowInsteadOfDividingByZero) {
    grid.cell(0, 1).height = 0;
    grid.set_bounds(Rect{0, 0, 300, 300});
    EXPECT_EQ(grid.visible_rows, 0);
    EXPECT_EQ(grid.used_rows, 1);
}

TEST_F(GridTest, BoundsLowerThanTheHeadingsShowNoDataRow) {
    // A window of no height, inset by 10 pixels on each side.
    grid.set_bounds(Rect{10, 10, 290, -10});
    EXPECT_EQ(grid.visible_rows, 0);
    EXPECT_EQ(grid.used_rows, 1);
}

TEST_F(GridTest, LayoutPlacesUsedCellsBySumsOfWidthsAndHeights) {
    grid.layout();
    EXPECT_EQ(grid.total_width, 120);
    EXPECT_EQ(grid.cell(0, 0).x, 0);
    EXPECT_EQ(grid.cell(2, 3).x, 60);
    EXPECT_EQ(grid.cell(2, 3).y, 64);
    EXPECT_EQ(grid.cell(4, 8).x, 100);
    EXPECT_EQ(grid.cell(4, 8).y, 164);
    // Outside the used part nothing moves.
    EXPECT_EQ(grid.cell(5, 1).x, 0);
    EXPECT_EQ(grid.cell(1, 9).y, 0);
}

TEST_F(GridTest, SetColWidthReachesEveryRowOfTheCapacity) {
    grid.set_col_width(3, 33);
    EXPECT_EQ(grid.col_width(3), 33);
    EXPECT_EQ(grid.cell(3, 11).width, 33);
    EXPECT_EQ(grid.row_height(0), 24);
    EXPECT_EQ(grid.row_height(5), 20);
}

TEST_F(GridTest, HighlightFollowsTheSelectedRecordInsideTheWindow) {
    struct Case {
        int32_t selected;
        int highlighted_row; // -1: none
    };
    const Case cases[] = {{100, 1}, {101, 2}, {107, 8}, {108, -1}, {99, -1}, {0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        for (int col = 0; col < 10; ++col)
            grid.set_col_color(col, k_white);
        grid.top_record = 100;
        grid.selected_record = c.selected;
        grid.layout();
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 10; ++col) {
                const bool lit = row == c.highlighted_row && col < 5;
                EXPECT_EQ(grid.cell(col, row).background, lit ? k_green : k_white) << col << "," << row;
            }
    }
}

TEST_F(GridTest, PaintDrawsBackgroundsThenLinksThenFiguresAndTexts) {
    grid.cell(1, 2).has_link = true;
    grid.cell(1, 2).link_target = CellRef{2, 1};
    grid.cell(1, 2).link_colour = k_red;
    grid.cell(1, 2).link_width = 2;
    grid.cell(2, 2).figure_kind = 1;
    grid.set_text(1, 1, "07");
    const GridPicture picture = grid.paint(measure);
    const DrawList& list = picture.drawing;

    const int link =
        index_of(list, [](const DrawOp& op) { return op.kind == DrawKind::line && op.pen.colour == k_red; });
    ASSERT_GE(link, 0);
    EXPECT_EQ(list.ops()[static_cast<size_t>(link)].rect, (Rect{50, 54, 70, 34})); // centre to centre
    EXPECT_EQ(list.ops()[static_cast<size_t>(link)].pen, (t_s_pen{k_red, 2, 0}));
    for (size_t i = 0; i < list.ops().size(); ++i) {
        const DrawKind k = list.ops()[i].kind;
        if (k == DrawKind::fill) {
            EXPECT_LT(static_cast<int>(i), link);
        }
        if (k == DrawKind::ball || k == DrawKind::text) {
            EXPECT_GT(static_cast<int>(i), link);
        }
    }
    // 5 columns x 9 rows of backgrounds, each with four border lines.
    EXPECT_EQ(ops_of(list, DrawKind::fill).size(), 45u);
    EXPECT_EQ(ops_of(list, DrawKind::line).size(), 45u * 4 + 1);
}

TEST_F(GridTest, CellDrawsBackgroundBordersFigureAndCentredText) {
    t_s_cell& c = grid.cell(1, 1); // x 40, y 24, 20 x 20
    c.background = k_blue;
    c.left_border = t_s_pen{k_red, 2, 0};
    c.bottom_border = t_s_pen{k_blue, 1, 2};
    c.figure_kind = 2;
    c.figure_width = 10;
    c.figure_height = 8;
    c.figure_fill = k_red;
    c.figure_pen = t_s_pen{k_black, 1, 0};
    c.text = "07";
    grid.used_columns = 2;
    grid.used_rows = 2;
    const DrawList list = grid.paint(measure).drawing;

    const std::vector<DrawOp> fills = ops_of(list, DrawKind::fill);
    ASSERT_EQ(fills.size(), 4u);
    // Column-major: (0,0), (0,1), (1,0), (1,1); the fill reaches one pixel past width and height.
    EXPECT_EQ(fills[3].rect, (Rect{40, 24, 61, 45}));
    EXPECT_EQ(fills[3].brush, k_blue);
    const std::vector<DrawOp> lines = ops_of(list, DrawKind::line);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[12].rect, (Rect{40, 24, 40, 44})); // left
    EXPECT_EQ(lines[12].pen, (t_s_pen{k_red, 2, 0}));
    EXPECT_EQ(lines[13].rect, (Rect{60, 24, 60, 44})); // right
    EXPECT_EQ(lines[14].rect, (Rect{40, 24, 60, 24})); // top
    EXPECT_EQ(lines[15].rect, (Rect{40, 44, 60, 44})); // bottom
    EXPECT_EQ(lines[15].pen, (t_s_pen{k_blue, 1, 2}));

    const std::vector<DrawOp> ellipses = ops_of(list, DrawKind::ellipse);
    ASSERT_EQ(ellipses.size(), 1u);
    EXPECT_EQ(ellipses[0].rect, (Rect{45, 30, 55, 38})); // centred on (50, 34)
    EXPECT_EQ(ellipses[0].brush, k_red);
    EXPECT_TRUE(ellipses[0].filled);

    const std::vector<DrawOp> texts = ops_of(list, DrawKind::text);
    ASSERT_EQ(texts.size(), 1u);
    // "07" is 12 wide and 13 high: 40 + 10 - 6, 24 + 10 - 6.
    EXPECT_EQ(texts[0].rect.left, 44);
    EXPECT_EQ(texts[0].rect.top, 28);
}

TEST_F(GridTest, FigureKindsPickTheirShapeAndStrip) {
    grid.used_columns = 2;
    grid.used_rows = 2;
    t_s_cell& c = grid.cell(1, 1);
    c.figure_width = c.figure_height = 6;

    c.figure_kind = 3;
    EXPECT_EQ(ops_of(grid.paint(measure).drawing, DrawKind::rectangle).at(0).rect, (Rect{47, 31, 53, 37}));

    c.figure_kind = 1;
    c.ball_index = 5;
    std::vector<DrawOp> balls = ops_of(grid.paint(measure).drawing, DrawKind::ball);
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0].strip, 1);
    EXPECT_EQ(balls[0].index, 5);
    EXPECT_EQ(balls[0].rect, (Rect{40, 24, 60, 44}));

    c.big_ball = true;
    EXPECT_EQ(ops_of(grid.paint(measure).drawing, DrawKind::ball).at(0).strip, 4);

    c.figure_kind = 0;
    EXPECT_TRUE(ops_of(grid.paint(measure).drawing, DrawKind::ball).empty());
}

TEST_F(GridTest, BordersOffLeaveOnlyTheBackground) {
    grid.used_columns = 1;
    grid.used_rows = 1;
    grid.set_col_borders_on(0, false);
    const DrawList list = grid.paint(measure).drawing;
    EXPECT_EQ(ops_of(list, DrawKind::fill).size(), 1u);
    EXPECT_TRUE(ops_of(list, DrawKind::line).empty());
}

TEST_F(GridTest, MergedCellCoversItsRangeAndHiddenCellsKeepOnlyTheirLinks) {
    grid.merge_row_cells(1, 1, 3, CellRef{3, 1});
    EXPECT_TRUE(grid.cell(1, 1).visible);
    EXPECT_FALSE(grid.cell(2, 1).visible);
    EXPECT_FALSE(grid.cell(3, 1).visible);
    EXPECT_TRUE(grid.cell(4, 1).visible);
    grid.cell(1, 1).text = "开奖";
    grid.cell(1, 1).background = k_blue;
    grid.cell(2, 1).text = "hidden";
    grid.cell(3, 1).has_link = true;
    grid.cell(3, 1).link_target = CellRef{1, 3};
    grid.cell(3, 1).link_colour = k_red;

    const DrawList list = grid.paint(measure).drawing;
    const std::vector<DrawOp> fills = ops_of(list, DrawKind::fill);
    EXPECT_EQ(fills.size(), 45u - 2);
    const auto merged = std::find_if(fills.begin(), fills.end(), [](const DrawOp& op) { return op.brush == k_blue; });
    ASSERT_NE(merged, fills.end());
    EXPECT_EQ(merged->rect, (Rect{40, 24, 101, 45}));
    // The hidden cell's link runs from its own centre (90, 34) to the centre of (1, 3) at (50, 74).
    const std::vector<DrawOp> lines = ops_of(list, DrawKind::line);
    const auto link = std::find_if(lines.begin(), lines.end(), [](const DrawOp& op) { return op.pen.colour == k_red; });
    ASSERT_NE(link, lines.end());
    EXPECT_EQ(link->rect, (Rect{90, 34, 50, 74}));
    const std::vector<std::string> texts = test::texts_of(list);
    EXPECT_EQ(texts, std::vector<std::string>{"开奖"});
    // Centred over the three columns: 40 + 30 - 6.
    EXPECT_EQ(ops_of(list, DrawKind::text).at(0).rect.left, 64);
    EXPECT_EQ(grid.extent(1, 1), (Rect{40, 24, 100, 44}));
}

TEST_F(GridTest, PaintCopiesFixedColumnsUnchangedAndScrollingOnesShifted) {
    GridPicture p = grid.paint(measure);
    EXPECT_EQ(p.fixed, (GridCopy{Rect{0, 0, 40, 200}, Rect{10, 10, 50, 210}}));
    // With offset 0 the scrolling part starts one pixel left of the boundary.
    EXPECT_EQ(p.scrolling, (GridCopy{Rect{39, 0, 399, 200}, Rect{50, 10, 410, 210}}));

    grid.h_offset = 25;
    p = grid.paint(measure);
    EXPECT_EQ(p.scrolling, (GridCopy{Rect{64, 0, 424, 200}, Rect{50, 10, 410, 210}}));
    // The picture stops one pixel past the used cells: 120 wide, 9 rows 24 + 8 x 20 high.
    EXPECT_EQ(p.picture_width, 121);
    EXPECT_EQ(p.picture_height, 185);

    // Never more than 3000 x 1000.
    t_s_grid big(100, 150);
    for (int c = 0; c < 100; ++c)
        big.set_col_width(c, 40);
    big.used_columns = 100;
    big.set_bounds(Rect{0, 0, 5000, 3500});
    p = big.paint(measure);
    EXPECT_EQ(p.picture_width, 3000);
    EXPECT_EQ(p.picture_height, 1000);
}

TEST_F(GridTest, HitTestMapsPointsTheWayPaintPlacesThem) {
    grid.h_offset = 25;
    struct Case {
        Point p;
        int32_t column;
        int32_t row;
    };
    const Case cases[] = {
        {{15, 12}, 0, 0},   // fixed column, heading row
        {{49, 40}, 0, 1},   // last pixel of the fixed column
        {{55, 40}, 2, 1},   // 45 + 25 = 70 lies in column 2 (60 .. 80)
        {{150, 40}, -1, 1}, // past the used columns
        {{5, 5}, -1, -1},   // left of and above the bounds
        {{15, 193}, 0, 8},  // last pixel row of the last data row
        {{15, 194}, 0, -1}, // below the used rows
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.hit_test(c.p), std::make_pair(c.column, c.row)) << c.p.x << "," << c.p.y;

    grid.h_offset = 0;
    EXPECT_EQ(grid.hit_test(Point{50, 40}), std::make_pair(1, 1));
}

TEST_F(GridTest, SavedRowSurvivesClearCellsAndReturnsOnRestore) {
    t_s_cell& c = grid.cell(3, 5);
    c.text = "12";
    c.tag = 1;
    c.figure_kind = 1;
    c.big_ball = true;
    c.ball_index = 4;
    c.figure_fill = k_red;
    c.figure_width = 7;
    c.background = k_blue;
    grid.save_row(5);
    grid.clear_cells();
    EXPECT_EQ(grid.get_text(3, 5), "");
    EXPECT_EQ(grid.cell(3, 5).figure_kind, 0);
    EXPECT_EQ(grid.cell(3, 5).background, k_blue); // clear keeps the look
    EXPECT_EQ(grid.spare(3).text, "12");

    grid.restore_row(7);
    const t_s_cell& r = grid.cell(3, 7);
    EXPECT_EQ(r.text, "12");
    EXPECT_EQ(r.tag, 1);
    EXPECT_EQ(r.figure_kind, 1);
    EXPECT_TRUE(r.big_ball);
    EXPECT_EQ(r.ball_index, 4);
    EXPECT_EQ(r.figure_fill, k_red);
    EXPECT_EQ(r.figure_width, 7);
    EXPECT_EQ(r.background, k_white); // not part of the kept row

    grid.reset();
    EXPECT_EQ(grid.spare(3).text, "");
    EXPECT_EQ(grid.spare(3).tag, 0);
    EXPECT_EQ(grid.cell(3, 5).background, k_white);
    EXPECT_EQ(grid.cell(3, 5).width, 0);
}

TEST_F(GridTest, ResetRestoresDefaultsAndDropsZones) {
    grid.fixed_rows = 3;
    grid.fixed_columns = 2;
    grid.h_offset = 9;
    grid.top_record = 50;
    grid.selected_record = 51;
    grid.add_zone(2, 31);
    grid.set_col_visible(2, false);
    grid.reset();
    EXPECT_EQ(grid.fixed_rows, 1);
    EXPECT_EQ(grid.fixed_columns, 1);
    EXPECT_EQ(grid.h_offset, 0);
    EXPECT_EQ(grid.top_record, 0);
    EXPECT_EQ(grid.selected_record, 0);
    EXPECT_EQ(grid.zone_count(), 0);
    EXPECT_TRUE(grid.cell(2, 4).visible);
    EXPECT_EQ(grid.cell(2, 4).font, t_s_font{});
    EXPECT_EQ(grid.cell(2, 4).height, 20);
}

TEST_F(GridTest, PickZoneTakesAtMostItsLimitAndKeepsTheRow) {
    grid.add_zone(2, 6);
    EXPECT_TRUE(grid.toggle_pick(2, 5, "02", 3));
    EXPECT_TRUE(grid.toggle_pick(3, 5, "03", 3));
    EXPECT_TRUE(grid.toggle_pick(4, 5, "04", 3));
    EXPECT_FALSE(grid.toggle_pick(5, 5, "05", 3)); // the zone is full
    EXPECT_EQ(grid.cell(5, 5).tag, 0);
    EXPECT_EQ(grid.pick_count(0, 5), 3);
    EXPECT_FALSE(grid.toggle_pick(1, 5, "01", 3)); // not in a zone

    const t_s_cell& picked = grid.cell(3, 5);
    EXPECT_EQ(picked.tag, 1);
    EXPECT_EQ(picked.text, "03");
    EXPECT_EQ(picked.figure_kind, 1);
    EXPECT_TRUE(picked.big_ball);
    EXPECT_EQ(grid.spare(3).tag, 1);

    EXPECT_TRUE(grid.toggle_pick(3, 5, "03", 3)); // unpick
    EXPECT_EQ(picked.tag, 0);
    EXPECT_EQ(picked.text, "");
    EXPECT_EQ(picked.figure_kind, 0);
    EXPECT_EQ(grid.spare(3).tag, 0);
    EXPECT_TRUE(grid.toggle_pick(5, 5, "05", 3));
    EXPECT_EQ(grid.zone_of_column(6), 0);
    EXPECT_EQ(grid.zone_of_column(7), -1);
}

TEST_F(GridTest, TopRecordIsPlacedOnceFromTheHistoryLength) {
    grid.place_top_record(5); // fewer records than the 8 rows
    EXPECT_EQ(grid.top_record, 1);
    grid.top_record = 0;
    grid.place_top_record(2995); // the last draw in the second-to-last row
    EXPECT_EQ(grid.top_record, 2989);
    grid.place_top_record(10);
    EXPECT_EQ(grid.top_record, 2989);

    grid.top_record = 100;
    EXPECT_EQ(grid.record_at_row(0), 0);
    EXPECT_EQ(grid.record_at_row(1), 100);
    EXPECT_EQ(grid.record_at_row(8), 107);
    EXPECT_EQ(grid.record_at_row(9), 0);
}

TEST_F(GridTest, HorizontalScrollRangeCoversTheHiddenWidth) {
    grid.layout(); // total width 120
    EXPECT_EQ(grid.horizontal_scroll_max(100), 50);
    EXPECT_EQ(grid.horizontal_scroll_max(120), 1);
    EXPECT_EQ(grid.horizontal_scroll_max(400), 1);
}

TEST(t_s_grid, IndexesOutsideTheCapacityAreRefused) {
    t_s_grid g(200, 300);
    EXPECT_EQ(g.column_capacity(), 100);
    EXPECT_EQ(g.row_capacity(), 150);
    g.set_text(100, 0, "x");
    g.set_text(0, 150, "x");
    g.set_text(-1, 0, "x");
    EXPECT_EQ(g.get_text(100, 0), "");
    EXPECT_EQ(g.get_text(-1, 0), "");
    g.set_col_width(100, 50);
    EXPECT_EQ(g.col_width(100), 0);
    g.merge_row_cells(0, 99, 120, CellRef{120, 0});
    EXPECT_TRUE(g.cell(99, 0).merged);
    g.cell(99, 0).has_link = true;
    g.cell(99, 0).link_target = CellRef{500, 500};
    g.used_columns = 500;
    g.used_rows = 500;
    FixedMeasure m;
    const GridPicture p = g.paint(m); // neither the far merge end nor the far link is followed
    EXPECT_EQ(ops_of(p.drawing, DrawKind::fill).size(), 100u * 150u);
    EXPECT_FALSE(g.toggle_pick(100, 0, "x", 7));
    for (int i = 0; i < 45; ++i)
        g.add_zone(i, i);
    EXPECT_EQ(g.zone_count(), 40);
}

} // namespace
} // namespace rz
