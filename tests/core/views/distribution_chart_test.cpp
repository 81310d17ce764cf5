/*
 * Tests the distribution chart at two levels. relation_ball_indexes turns a picture of drawn cells
 * into one ball index per cell for a chosen RelationChoice. fill_distribution_grid lays a history
 * into a t_s_grid with two heading rows, one row per shown draw and a pick row after the last,
 * making each drawn main number a ball whose index reflects its relations. The fixture keeps one
 * grid across fills, so scrolling, picks and their clearing carry between calls.
 */
#include "views/distribution_chart.h"

#include "combination/condition_tests.h"
#include "fixed_measure.h"
#include "indicators/indicator_test_support.h"
#include "workspace.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

using test::add_draw;
using test::k_qlc_shape;

using Rows = std::vector<std::vector<bool>>;
using Indexes = std::vector<std::vector<int8_t>>;

// Each string is one chart row: 'x' marks a drawn cell and any other character an empty one.
Rows rows_of(std::initializer_list<const char*> pictures) {
    Rows out;
    for (const char* p : pictures) {
        std::vector<bool> row;
        for (const char* c = p; *c; ++c)
            row.push_back(*c == 'x');
        out.push_back(row);
    }
    return out;
}

struct RelationCase {
    const char* what;
    RelationChoice choice;
    std::initializer_list<const char*> drawn; // 'x' drawn
    Indexes want;                             // -1 where not drawn
};

TEST(distribution_chart, RelationMarksGiveBallIndexes) {
    using R = RelationChoice;
    // From these cases, two_or_more gives 0 to chains of three and 1 to pairs, while three_or_more
    // drops a lone pair to 2. The single-relation choices give 0 to each match. Index 2 is a drawn
    // cell with no accepted relation, and none gives 2 everywhere.
    const RelationCase cases[] = {
        {"pair of two, two or more", R::two_or_more, {"xx.x"}, {{1, 1, -1, 2}}},
        {"pair of two, three or more", R::three_or_more, {"xx.x"}, {{2, 2, -1, 2}}},
        // The first pair is marked before the chain is seen; the walk back from the right lifts it.
        {"chain of three in a row", R::two_or_more, {"xxx."}, {{0, 0, 0, -1}}},
        {"chain of three in a row, three or more", R::three_or_more, {"xxx.x"}, {{0, 0, 0, -1, 2}}},
        {"vertical pair",
         R::two_or_more,
         {".x..", ".x..", "...x"},
         {{-1, 1, -1, -1}, {-1, 1, -1, -1}, {-1, -1, -1, 2}}},
        {"vertical chain of three", R::three_or_more, {"x..", "x..", "x.."}, {{0, -1, -1}, {0, -1, -1}, {0, -1, -1}}},
        {"left diagonal chain", R::two_or_more, {"..x", ".x.", "x.."}, {{-1, -1, 0}, {-1, 0, -1}, {0, -1, -1}}},
        {"right diagonal chain",
         R::two_or_more,
         {"x...", ".x..", "..x."},
         {{0, -1, -1, -1}, {-1, 0, -1, -1}, {-1, -1, 0, -1}}},
        // A vertical chain outranks a horizontal pair; a vertical pair leaves a horizontal chain.
        {"vertical chain over horizontal pair",
         R::three_or_more,
         {"xx.", "x..", "x.."},
         {{0, 2, -1}, {0, -1, -1}, {0, -1, -1}}},
        {"horizontal chain keeps its mark", R::two_or_more, {"xxx", "x.."}, {{0, 0, 0}, {1, -1, -1}}},
        {"consecutive only", R::consecutive, {"xx.x", "x..."}, {{0, 0, -1, 2}, {2, -1, -1, -1}}},
        {"repeat only", R::repeat, {"xx.", "x.x"}, {{0, 2, -1}, {0, -1, 2}}},
        {"left diagonal only", R::left_diagonal, {".x", "x."}, {{-1, 0}, {0, -1}}},
        {"right diagonal only", R::right_diagonal, {".x", "x."}, {{-1, 2}, {2, -1}}},
        {"either diagonal", R::diagonal, {"x.x", ".x."}, {{0, -1, 0}, {-1, 0, -1}}},
        {"upper left triangle", R::upper_left_triangle, {"xx", "x."}, {{0, 0}, {0, -1}}},
        {"upper left triangle needs all three", R::upper_left_triangle, {"xx", ".x"}, {{2, 2}, {-1, 2}}},
        {"upper right triangle", R::upper_right_triangle, {"xx", ".x"}, {{0, 0}, {-1, 0}}},
        {"lower left triangle", R::lower_left_triangle, {"x.", "xx"}, {{0, -1}, {0, 0}}},
        {"lower right triangle", R::lower_right_triangle, {".x", "xx"}, {{-1, 0}, {0, 0}}},
        {"three of a square", R::triangle, {"x.", "xx", "..", ".x"}, {{0, -1}, {0, 0}, {-1, -1}, {-1, 2}}},
        {"no marks", R::none, {"xx", "xx"}, {{2, 2}, {2, 2}}},
    };
    for (const RelationCase& c : cases)
        EXPECT_EQ(relation_ball_indexes(rows_of(c.drawn), c.choice), c.want) << c.what;
}

// Draws of the chart tests: 01 and 02 run through the first three draws.
t_s_dm small_history() {
    // The eighth value of each record is the special number. So 30 in the first draw is not a main
    // ball, and the fixture test expects no figure for it.
    t_s_dm dm;
    add_draw(dm, {2024001, 1, 2, 10, 14, 18, 22, 26, 30});
    add_draw(dm, {2024002, 1, 2, 11, 15, 19, 23, 27, 3});
    add_draw(dm, {2024003, 1, 2, 12, 16, 20, 24, 28, 4});
    add_draw(dm, {2024004, 5, 7, 13, 17, 21, 25, 29, 6});
    return dm;
}

struct ChartFixture : ::testing::Test {
    t_s_grid grid{k_distribution_columns, k_distribution_rows};
    test::FixedMeasure measure;
    ColdHotSettings cold_hot;
    // 20-pixel rows: 2 heading rows and 10 data rows fit.
    const Rect bounds{10, 10, 900, 10 + 12 * 20};

    // Returns the pick row. The grid, measure and cold_hot members persist across calls within one
    // test, so later fills see earlier picks and scrolling.
    int32_t fill(const t_s_dm& dm, DistributionOptions options = {}) {
        return fill_distribution_grid(grid, bounds, dm, k_qlc_shape, cold_hot, options, measure);
    }
    // The column of number n under k_qlc_shape; the headings show 01 in column 2 and 30 in column
    // 31.
    int32_t col(int32_t n) const { return distribution_column(k_qlc_shape, n); }
};

TEST_F(ChartFixture, ShortHistoryStartsAtTheFirstDrawWithThePickRowAfterTheLast) {
    const t_s_dm dm = small_history();
    // Four draws fill data rows 2 to 5 below the two heading rows, so the pick row is 6. The 32
    // columns are the issue, the draw text and thirty number columns.
    EXPECT_EQ(fill(dm), 6);
    EXPECT_EQ(grid.top_record, 1);
    EXPECT_EQ(grid.fixed_rows, 2);
    EXPECT_EQ(grid.used_columns, 32);
    EXPECT_EQ(grid.get_text(1, 0), "开奖号");
    EXPECT_EQ(grid.get_text(2, 0), "开奖主号");
    EXPECT_EQ(grid.get_text(2, 1), "01");
    EXPECT_EQ(grid.get_text(31, 1), "30");
    EXPECT_EQ(grid.get_text(0, 2), "2024001");
    EXPECT_EQ(grid.get_text(1, 2), "01 02 10 14 18 22 26 - 30 ");
    EXPECT_EQ(grid.get_text(0, 5), "2024004");
    EXPECT_EQ(grid.get_text(0, 6), "选号区");
    EXPECT_EQ(grid.col_width(0), 60);
    EXPECT_EQ(grid.col_width(1), 6 * 30);
    EXPECT_EQ(grid.col_width(2), 20);
    EXPECT_EQ(grid.cell(2, 0).background, rgb(29, 108, 103));
    EXPECT_EQ(grid.cell(2, 1).background, rgb(2, 122, 185));
    EXPECT_EQ(grid.cell(1, 2).font.colour, k_red);

    // 01 and 02 form a square of repeats and neighbours: chains; 10, 11, 12 a right diagonal chain.
    const struct {
        int32_t row, number, index;
    } balls[] = {{2, 1, 0},   {2, 2, 0},  {4, 1, 0}, {2, 10, 0}, {3, 11, 0}, {4, 12, 0},
                 {2, 30, -1}, {2, 14, 0}, {5, 5, 2}, {5, 7, 2},  {5, 13, 0}};
    // An index of -1 means no figure is expected. Otherwise the cell must be a big ball tagged 1
    // showing its zero-padded number.
    for (const auto& b : balls) {
        const t_s_cell& c = grid.cell(col(b.number), b.row);
        if (b.index < 0) {
            EXPECT_EQ(c.figure_kind, 0) << b.number;
            continue;
        }
        EXPECT_EQ(c.figure_kind, 1) << b.row << ' ' << b.number;
        EXPECT_EQ(c.ball_index, b.index) << b.row << ' ' << b.number;
        EXPECT_TRUE(c.big_ball);
        EXPECT_EQ(c.tag, 1);
        EXPECT_EQ(c.text, std::string(b.number < 10 ? "0" : "") + std::to_string(b.number));
    }
}

TEST_F(ChartFixture, PicksJoinTheRelationsAndSurviveStyleAndRefill) {
    const t_s_dm dm = small_history();
    const int32_t pick_row = fill(dm);
    // 05 and 06 side by side under 05 and between the diagonals of 05 and 07; 30 ends the diagonal
    // chain 26 27 28 29.
    for (int32_t n : {5, 6, 30})
        EXPECT_TRUE(grid.toggle_pick(col(n), pick_row, "xx", 7));
    // Refilling lets the pick row take part in relations. 05 and 06 become a pair of index 1, 05
    // and 07 in the row above also reach index 1, and 30 extends the diagonal chain 26 27 28 29 to
    // index 0.
    fill(dm);
    const struct { int32_t row, number, index; } balls[] = {{6, 5, 1}, {6, 6, 1}, {5, 5, 1}, {5, 7, 1}, {6, 30, 0}};
    for (const auto& b : balls)
        EXPECT_EQ(grid.cell(col(b.number), b.row).ball_index, b.index) << b.row << ' ' << b.number;

    // Ball style 3 keeps the picked cell as a tagged figure but drops the big ball and its number
    // text.
    DistributionOptions squares;
    squares.ball_style = 3;
    fill(dm, squares);
    const t_s_cell& picked = grid.cell(col(30), pick_row);
    EXPECT_EQ(picked.tag, 1);
    EXPECT_EQ(picked.figure_kind, 1);
    EXPECT_FALSE(picked.big_ball);
    EXPECT_EQ(picked.text, "");

    // The result is indexed by number, so slot n answers for n; only the three toggled numbers are
    // set.
    const std::vector<bool> picks = distribution_picks(grid, k_qlc_shape);
    for (int32_t n = 1; n <= 30; ++n)
        EXPECT_EQ(picks[static_cast<size_t>(n)], n == 5 || n == 6 || n == 30) << n;
    // clear_spare removes the picks, so the following fill leaves the pick cell untagged.
    grid.clear_spare();
    fill(dm);
    EXPECT_EQ(grid.cell(col(30), pick_row).tag, 0);
}

TEST_F(ChartFixture, ForecastRowReadsForecastAndRelatesLikeADraw) {
    t_s_dm dm = small_history();
    // The forecast record takes the row after the last draw, labelled 预测区, which pushes the pick
    // row to 7.
    add_draw(dm, {k_forecast_issue, 5, 8, 9, 20, 21, 22, 23, 1});
    fill(dm);
    EXPECT_EQ(grid.get_text(0, 6), "预测区");
    EXPECT_EQ(grid.get_text(0, 7), "选号区");
    // 05 repeats 05 of 2024004; 21 too.
    EXPECT_EQ(grid.cell(col(5), 6).ball_index, 1);
    EXPECT_EQ(grid.cell(col(5), 5).ball_index, 1);
}

TEST_F(ChartFixture, LongHistoryPutsTheLastDrawInTheSecondToLastRowAndRelatesToEarlierDraws) {
    t_s_dm dm;
    // 20 draws; 03 is drawn in draws 9, 10 and 11, the first shown row being draw 11.
    for (int32_t i = 1; i <= 20; ++i) {
        // 03 appears only in draws 9 to 11, with 29 in its place elsewhere. The first number is 11
        // for odd i and 01 for even i.
        const int32_t three = (i >= 9 && i <= 11) ? 3 : 29;
        add_draw(dm, {2024000 + i, 1 + (i % 2) * 10, three, 5, 7, 9, 15, 25, 1});
    }
    fill(dm);
    // 240 pixels hold two heading rows and ten data rows. Starting at draw 12 = 20 − 10 + 2, the
    // draws 12 to 20 take rows 2 to 10.
    EXPECT_EQ(grid.visible_rows, 10);
    EXPECT_EQ(grid.top_record, 20 - 10 + 2);
    // A new last row keeps the window at the end, the pick row in sight.
    add_draw(dm, {k_forecast_issue, 2, 4, 6, 8, 10, 12, 14, 1});
    EXPECT_EQ(fill(dm), 11);
    EXPECT_EQ(grid.top_record, 21 - 10 + 2);
    EXPECT_EQ(grid.get_text(0, 10), "预测区");
    EXPECT_TRUE(remove_forecast_row(dm));
    fill(dm);
    EXPECT_EQ(grid.top_record, 20 - 10 + 2);
    // A top_record set by hand is kept by the fill, so draws 11 to 20 fill rows 2 to 11.
    grid.top_record = 11;
    fill(dm);
    EXPECT_EQ(grid.get_text(0, 2), "2024011");
    // The chain of 03 starts above the window.
    EXPECT_EQ(grid.cell(col(3), 2).ball_index, 0);
    EXPECT_EQ(grid.get_text(0, 11), "2024020");
}

TEST_F(ChartFixture, ColdHotModeColoursByClassAsOfTheDrawBefore) {
    const t_s_dm dm = small_history();
    // Over the last two draws: in neither is cold, in one warm, in both hot.
    cold_hot.qs = 2;
    cold_hot.coldcs = 0;
    cold_hot.hotcs = 2;
    DistributionOptions options;
    options.cold_hot = true;
    fill(dm, options);
    // In cold/hot mode the draw-text cell of row 2 is grey, where the plain mode made it red.
    EXPECT_EQ(grid.cell(1, 2).font.colour, rgb(65, 65, 65));
    // Row of 2024004, classes as of 2024003: 01 hot (02, 03), 11 warm (02 only), 10 cold.
    const int32_t row = 5;
    // The class shows in the font colour: red for hot, blue for warm and green for cold. The
    // number text stays in the cell.
    EXPECT_EQ(grid.cell(col(1), row).font.colour, k_red);
    EXPECT_EQ(grid.cell(col(1), row).text, "01");
    EXPECT_EQ(grid.cell(col(11), row).font.colour, k_blue);
    EXPECT_EQ(grid.cell(col(10), row).font.colour, rgb(0, 128, 0));
    // 13, drawn then, was cold: a ball of index 2 with white text.
    EXPECT_EQ(grid.cell(col(13), row).figure_kind, 1);
    EXPECT_EQ(grid.cell(col(13), row).ball_index, 2);
    EXPECT_EQ(grid.cell(col(13), row).font.colour, k_white);
    // Row of 2024003, as of 2024002: 12 and 11 were drawn once (11) or never (12).
    EXPECT_EQ(grid.cell(col(12), 4).ball_index, 2);
    EXPECT_EQ(grid.cell(col(1), 4).ball_index, 0);
}

TEST(distribution_chart, RealHistoryShowsTheLastDrawsSevenBallsEach) {
    const t_s_dm& dm = test::real_history();
    t_s_grid grid(k_distribution_columns, k_distribution_rows);
    test::FixedMeasure measure;
    // 32 rows of 20 pixels give two heading rows and thirty data rows.
    const int32_t pick_row = fill_distribution_grid(grid, Rect{10, 10, 900, 10 + 32 * 20}, dm, k_qlc_shape,
                                                    ColdHotSettings{}, DistributionOptions{}, measure);
    ASSERT_GT(pick_row, 0);
    // The last draw is 2026115: 01 04 05 13 24 28 30.
    EXPECT_EQ(grid.get_text(0, pick_row - 1), "2026115");
    // Seven two-digit numbers, each followed by a space, make up the first 21 characters.
    EXPECT_EQ(grid.get_text(1, pick_row - 1).substr(0, 21), "01 04 05 13 24 28 30 ");
    // Every draw row from the first data row up to the one before the pick row must show exactly
    // seven balls among the thirty number columns, one per main number.
    for (int32_t row = 2; row < pick_row; ++row) {
        int32_t balls = 0;
        for (int32_t n = 1; n <= 30; ++n)
            balls += grid.cell(distribution_column(k_qlc_shape, n), row).figure_kind == 1 ? 1 : 0;
        EXPECT_EQ(balls, 7) << grid.get_text(0, row);
    }
}

} // namespace
} // namespace rz
