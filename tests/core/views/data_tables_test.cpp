/*
 * Checks the text tables built from draw history. draw_headings and draw_cells give the issue and
 * number columns, data_table_1 reads its figures through an IndicatorEngine, data_table_2 takes
 * the zone tables and data_table_3 the cold/hot settings. Each test builds a two-draw history or
 * loads the full one, then reads cells by heading so that column order is not restated.
 */
#include "views/data_tables.h"

#include "../indicators/indicator_test_support.h"
#include "indicators/indicator_engine.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rz {
namespace {

// Each record is the issue, seven main numbers and then the special number, matching the 7 + 1
// number columns of k_qlc_shape.
t_s_dm two_draws() {
    t_s_dm dm;
    test::add_draw(dm, {2020001, 1, 2, 3, 10, 11, 21, 30, 5});
    test::add_draw(dm, {2020002, 2, 4, 12, 13, 22, 23, 29, 6});
    return dm;
}

// The cell under a heading.
std::string cell(const TextTable& t, size_t row, const std::string& heading) {
    // Takes the first column whose heading matches. A missing heading or a short row comes back as
    // a marker string, so the failure message names the problem. A row index past the end throws
    // from at().
    for (size_t c = 0; c < t.headings.size(); ++c)
        if (t.headings[c] == heading)
            return c < t.rows.at(row).size() ? t.rows[row][c] : "<short row>";
    return "<no column " + heading + ">";
}

TEST(data_tables, DrawColumns) {
    const LotteryShape two_specials{7, 1, 30, 2, 1, 12, true};
    EXPECT_EQ(
        draw_headings(test::k_qlc_shape, "主号", "特别号"),
        (std::vector<std::string>{"期数", "主号1", "主号2", "主号3", "主号4", "主号5", "主号6", "主号7", "特别号"}));
    EXPECT_EQ(draw_headings(two_specials, "红", "蓝").back(), "蓝2");
    // The issue 9999999 is shown as 预测区, and single digits are zero-padded, so the special number
    // 8 reads 08.
    const DrawRecord forecast{9999999, 1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<std::string> cells = draw_cells(forecast, test::k_qlc_shape);
    EXPECT_EQ(cells.front(), "预测区");
    EXPECT_EQ(cells.back(), "08");
}

TEST(data_tables, TableOneFromTheRules) {
    const t_s_dm dm = two_draws();
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const IndicatorEngine engine(dm, test::k_qlc_shape, zones, cold_hot);
    const TextTable t = data_table_1(dm, test::k_qlc_shape, engine, "主号", "特别号");
    ASSERT_EQ(t.rows.size(), 2u);
    // The nine fixed columns are the issue, the seven main numbers and the special number; 22
    // indicator columns follow.
    EXPECT_EQ(t.fixed_columns, 9);
    EXPECT_EQ(t.headings.size(), 9u + 22u);
    // 01 02 03 10 11 21 30
    const std::pair<const char*, const char*> expected[] = {
        {"期数", "2020001"},
        {"跨度", "29"},
        {"主区奇偶比", "4:3"},
        {"主区奇数号", "01,03,11,21,"},
        {"主区偶数号", "02,10,30,"},
        {"主区质合比", "4:3"}, // 1 counts as prime
        {"主区质数号", "01,02,03,11,"},
        {"主区合数号", "10,21,30,"},
        {"主区连续号", "01,02,03 | 10,11"},
        {"主区同尾号", "01,11,21 | 10,30"},
        {"主区邻位间距", "01,01,07,01,10,09,"},
        {"最大邻位间距", "10"},
        {"最小邻位间距", "1"},
        {"和值", "78"},
        {"和值012路", "0"},
        {"尾和", "8"},
        {"尾和012路", "2"},
    };
    // Worked from 01 02 03 10 11 21 30. The span is 30 − 1 = 29 and the sum is 78, with 78 mod 3 =
    // 0. The last digits add to 8, with 8 mod 3 = 2. The gaps 1,1,7,1,10,9 give a largest of 10
    // and a smallest of 1.
    for (const auto& [heading, value] : expected)
        EXPECT_EQ(cell(t, 0, heading), value) << heading;
    // 02 04 12 13 22 23 29 after 01 02 03 10 11 21 30: 02 repeats
    EXPECT_EQ(cell(t, 1, "重复号数"), "1");
    // 02 + 04 + 12 + 13 + 22 + 23 + 29 = 105.
    EXPECT_EQ(cell(t, 1, "和值"), "105");
}

TEST(data_tables, TableTwoZonesAndRemainders) {
    const t_s_dm dm = two_draws();
    const TextTable t = data_table_2(dm, test::k_qlc_shape, build_zone_tables(30), "主号", "特别号");
    ASSERT_EQ(t.rows.size(), 2u);
    // 01 02 03 10 11 21 30 with zones of 30 numbers: halves at 15; thirds at 10, 20; fifths at
    // 6, 12, 18, 24; sevenths at 4, 8, 12, 16, 20, 25.
    const std::pair<const char*, const char*> expected[] = {
        {"小大比", "5:2"},       {"三区比", "4:1:2"},       {"五区比", "3:2:0:1:1"},     {"七区比", "3:0:2:0:0:1:1"},
        {"除三余数比", "3:2:2"}, {"除四余数比", "0:2:3:2"}, {"除五余数比", "2:3:1:1:0"},
    };
    // Mod 3 gives 0 for 03, 21 and 30, 1 for 01 and 10, and 2 for 02 and 11, hence 3:2:2. Mod 5
    // gives 0 for 10 and 30, 1 for 01, 11 and 21, and one each for 02 and 03, hence 2:3:1:1:0.
    for (const auto& [heading, value] : expected)
        EXPECT_EQ(cell(t, 0, heading), value) << heading;
}

TEST(data_tables, TableThreeClassesOfTheDrawBefore) {
    const t_s_dm dm = two_draws();
    ColdHotSettings s;
    s.qs = 2;
    s.coldcs = 0;
    s.hotcs = 2;
    s.f_qs = 2;
    s.f_coldcs = 0;
    s.f_hotcs = 2;
    const TextTable t = data_table_3(dm, test::k_qlc_shape, s, "主号", "特别号");
    // There is one issue column and ten class columns, with the main-number columns first and the
    // special ones last.
    ASSERT_EQ(t.headings.size(), 11u);
    EXPECT_EQ(t.headings[1], "主号冷温热比");
    EXPECT_EQ(t.headings[10], "特别号下期冷温热号");
    // The first draw is classed against itself: all its numbers were drawn once, warm.
    EXPECT_EQ(cell(t, 0, "主号冷温热比"), "0:7:0");
    EXPECT_EQ(cell(t, 0, "主号本期开奖温号"), "01,02,03,10,11,21,30,");
    EXPECT_EQ(cell(t, 0, "特别号冷温热比"), "0:1:0");
    // The second against the first: only 02 was drawn before.
    EXPECT_EQ(cell(t, 1, "主号冷温热比"), "6:1:0");
    EXPECT_EQ(cell(t, 1, "主号本期开奖冷号"), "04,12,13,22,23,29,");
    EXPECT_EQ(cell(t, 1, "主号本期开奖温号"), "02,");
    EXPECT_EQ(cell(t, 1, "主号本期开奖热号"), "");
    EXPECT_EQ(cell(t, 1, "特别号冷温热比"), "1:0:0");
    // As of the second draw, 02 was drawn twice in the window of two: hot.
    const std::string next = cell(t, 1, "主号下期冷温热号");
    // The next-draw cell packs labelled lists into one string, so only the hot tail and the start
    // of the cold list are checked.
    EXPECT_EQ(next.substr(next.find("热号：")), "热号：02,");
    EXPECT_EQ(next.substr(0, std::string("冷号：05,").size()), "冷号：05,");
}

// The real history: the last draw 2026115 (01 04 05 13 24 28 30) in the first two tables.
TEST(data_tables, RealHistoryLastDraw) {
    const t_s_dm& dm = test::real_history();
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const IndicatorEngine engine(dm, test::k_qlc_shape, zones, cold_hot);
    const TextTable one = data_table_1(dm, test::k_qlc_shape, engine, "主号", "特别号");
    // The full history has 2995 draws, so the last draw sits at row index 2994.
    ASSERT_EQ(one.rows.size(), 2995u);
    EXPECT_EQ(cell(one, 2994, "期数"), "2026115");
    EXPECT_EQ(cell(one, 2994, "跨度"), "29");
    EXPECT_EQ(cell(one, 2994, "和值"), "105");
    EXPECT_EQ(cell(one, 2994, "主区连续号"), "04,05");
    const TextTable two = data_table_2(dm, test::k_qlc_shape, zones, "主号", "特别号");
    // 01 04 05 fall in the first third, 13 in the second and 24 28 30 in the last, giving 3:1:3.
    EXPECT_EQ(cell(two, 2994, "三区比"), "3:1:3");
}

} // namespace
} // namespace rz
