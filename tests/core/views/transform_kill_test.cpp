/*
 * Tests the transform chain and the kill tables built on it. A transform column replaces each row
 * with the number of distinct values 0..40 met while walking back to the previous equal row.
 * build_transform_table stacks the indicator column and repeated transforms of it, and
 * corresponding_values inverts one step for a hypothetical next row. transform_kills uses those
 * inverses to name values to kill whenever a column's last value has run two or three rows. The
 * sheet builders lay the same results out as text cells under a heading row, and several tests
 * check the fast paths against a literal rebuild of the chain from prefixes.
 */
#include "views/transform_kill.h"

#include "../indicators/indicator_test_support.h"
#include "indicators/indicator_engine.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace rz {
namespace {

TEST(transform_column, CountsDistinctValuesSinceTheLastEqualOne) {
    struct Case {
        std::vector<int32_t> column;
        std::vector<int32_t> transform;
    };
    // Traced on the first case: the row holding 3 walks back over 1, 2, 1 to the start and counts
    // {1, 2}, giving 2; the following 2 walks over 3 and 1 before meeting the earlier 2, also
    // giving 2.
    const Case cases[] = {
        // first row 0; a new value counts everything before it; a repeat right away counts nothing
        {{1, 2, 1, 3, 2, 2}, {0, 1, 1, 2, 2, 0}},
        // values beyond 0..40 are not counted, but a repeat of one still ends the walk
        {{50, 1, 50, 2}, {0, 0, 1, 1}},
        {{40, 41, 40, -1, 40}, {0, 1, 0, 1, 0}},
        {{7}, {0}},
        {{}, {}},
    };
    // PrintToString of the input names the failing case, since the table entries carry no label of
    // their own.
    for (const Case& c : cases)
        EXPECT_EQ(transform_column(c.column), c.transform) << ::testing::PrintToString(c.column);
}

TEST(build_transform_table, ChainsTheTransforms) {
    const std::vector<int32_t> values = {1, 2, 1, 3, 2, 2};
    // Depth 3 holds columns 0 through 3: column 0 is the values themselves, and each later column
    // is the transform of the one before.
    const TransformTable t = build_transform_table(values, 3);
    ASSERT_EQ(t.depth(), 3);
    ASSERT_EQ(t.rows(), 6);
    EXPECT_EQ(t.columns[1], (std::vector<int32_t>{0, 1, 1, 2, 2, 0}));
    // the transform of 0 1 1 2 2 0
    EXPECT_EQ(t.columns[2], (std::vector<int32_t>{0, 1, 0, 2, 0, 2}));
    // Without a depth argument the chain goes 200 transforms deep, which the 200 transform columns
    // of the sheet test below rely on.
    EXPECT_EQ(build_transform_table(values).depth(), 200);
}

// Checkable on the real history: the first main number's column and its first transforms at the
// 100th draw (2007100) and at the last draw (2026115).
TEST(build_transform_table, RealHistoryFirstNumber) {
    const t_s_dm& dm = test::real_history();
    std::vector<int32_t> first;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        first.push_back(dm.record(r)[1]);
    // Only columns 0 to 5 of the default 200-deep chain are read, at row index 99 and at the last
    // row.
    const TransformTable t = build_transform_table(first);
    ASSERT_EQ(t.rows(), 2995);
    // Pins the issue at record 100, so the expected values at index 99 belong to that draw.
    ASSERT_EQ(dm.record(100)[0], 2007100);
    // Index k is the column: 0 is the drawn first number, and 1..5 are its successive transforms.
    const int32_t at_100[] = {9, 5, 2, 10, 11, 8};
    const int32_t at_last[] = {1, 5, 8, 12, 8, 8};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(t.columns[k][99], at_100[k]) << k;
        EXPECT_EQ(t.columns[k].back(), at_last[k]) << k;
    }
}

TEST(corresponding_values, IndicatorColumnGivesTheValueItself) {
    const TransformTable t = build_transform_table(std::vector<int32_t>{1, 2, 1, 3, 2, 2}, 5);
    const std::vector<int32_t> asked = {0, 17, 40, 41, -1};
    // Column 0 inverts to the asked value itself. Asked values outside 0..40 (41 and -1) are
    // dropped rather than kept as gaps, so the result can be shorter than the request.
    EXPECT_EQ(corresponding_values(t, 0, asked), (std::vector<int32_t>{0, 17, 40}));
}

TEST(corresponding_values, SmallestValueReachingEachPrediction) {
    const TransformTable t = build_transform_table(std::vector<int32_t>{1, 2, 1, 3, 2, 2}, 5);
    // After 1 2 1 3 2 2 a further row holding 0 would count {1,2,3}, 1 would count {3,2}, 2 nothing,
    // 3 {2}; 4 is not reached.
    EXPECT_EQ(corresponding_values(t, 1, std::vector<int32_t>{3, 4, 0, 1, 2}), (std::vector<int32_t>{0, 2, 3, 1}));
    // Column 2 works one level further, through column 1's new row. For example, x 1 makes column
    // 1's new row 2, which walks back over 0 to the earlier 2, so column 2 gets 1.
    EXPECT_EQ(corresponding_values(t, 2, std::vector<int32_t>{0, 1, 2, 3}), (std::vector<int32_t>{2, 1, 3, 0}));
}

// Against the literal rule: append x, rebuild the whole chain, read the new row.
TEST(corresponding_values, AgreesWithRebuildingTheChain) {
    // A fixed seed keeps the random history, and so the expected lists, the same on every run.
    std::mt19937 rng(23);
    std::vector<int32_t> values(120);
    for (int32_t& v : values)
        v = static_cast<int32_t>(rng() % 12);
    const TransformTable t = build_transform_table(values, 8);
    for (int32_t column = 0; column <= 8; ++column) {
        std::vector<int32_t> expected;
        // Predictions 0..12 are tried and x is searched only over 0..40, the range the transform
        // counts. The first hit is the smallest x, the same rule corresponding_values keeps.
        for (int32_t y = 0; y <= 12; ++y) {
            for (int32_t x = 0; x <= 40; ++x) {
                std::vector<int32_t> longer = values;
                longer.push_back(x);
                // Building to depth `column` and reading that column's new last row; at column 0
                // this is x itself.
                if (build_transform_table(longer, column).columns[static_cast<size_t>(column)].back() == y) {
                    expected.push_back(x);
                    break;
                }
            }
        }
        std::vector<int32_t> asked;
        for (int32_t y = 0; y <= 12; ++y)
            asked.push_back(y);
        EXPECT_EQ(corresponding_values(t, column, asked), expected) << column;
    }
}

TEST(parse_predicted_values, BlankSeparatedIntegers) {
    // The 99 placeholder shows that a successful parse replaces the output rather than appending
    // to it.
    std::vector<int32_t> out = {99};
    EXPECT_TRUE(parse_predicted_values(" 3  0 12 ", out));
    EXPECT_EQ(out, (std::vector<int32_t>{3, 0, 12}));
    // An empty string still succeeds and clears the list.
    EXPECT_TRUE(parse_predicted_values("", out));
    EXPECT_TRUE(out.empty());
    out = {5};
    // A failed parse, whether on a word or on a decimal, leaves the output exactly as it was.
    EXPECT_FALSE(parse_predicted_values("3 x 4", out));
    EXPECT_FALSE(parse_predicted_values("3.5", out));
    EXPECT_EQ(out, (std::vector<int32_t>{5}));
}

// A column of one repeated value: every transform is 0, so its runs grow by one a draw.
TEST(transform_kills, RunsOfTwoAndThreeKill) {
    const std::vector<int32_t> values = {5, 5, 5, 5};
    // Only transform column 1 is checked. prediction has one slot per draw plus one: index n holds
    // the kills made after n draws, aimed at draw n + 1, so the last slot is the forecast.
    const KillTable one = transform_kills(values, 1, 1);
    ASSERT_EQ(one.prediction.size(), 5u);
    EXPECT_TRUE(one.prediction[1].absolute.empty()); // a run of one
    EXPECT_TRUE(one.prediction[1].ordinary.empty());
    // A run of two gives an ordinary kill. The killed value is the one whose transform repeats the
    // run's 0, here 5, with count 1 because one column produced it.
    EXPECT_EQ(one.prediction[2].ordinary, (std::vector<KilledValue>{{5, 1}}));
    // ordinary_positions lists the transform columns that made the ordinary kills.
    EXPECT_EQ(one.prediction[2].ordinary_positions, (std::vector<int32_t>{1}));
    EXPECT_TRUE(one.prediction[2].absolute.empty());
    // A run of three moves the kill to the absolute list instead.
    EXPECT_EQ(one.prediction[3].absolute, (std::vector<KilledValue>{{5, 1}}));
    EXPECT_TRUE(one.prediction[3].ordinary.empty());
    EXPECT_TRUE(one.prediction[4].absolute.empty()); // a run of four kills nothing
    EXPECT_TRUE(one.prediction[4].ordinary.empty());
    // One verdict per draw: -1 where no prediction exists, 1 where the drawn value was not killed
    // (draw 2, with empty lists), and 0 where it was (draws 3 and 4 drew the killed 5).
    EXPECT_EQ(one.verdict, (std::vector<int8_t>{-1, 1, 0, 0}));
    EXPECT_EQ(one.correct, 1);
    // Divided by all four draws, though the first has no prediction.
    EXPECT_EQ(one.rate_text(), "25%");
    // The kill text writes the absolute section first and the ordinary one second, each entry as
    // value(count) followed by a comma.
    EXPECT_EQ(one.prediction[2].kill_text(), "绝杀：普杀：5(1),");
    EXPECT_EQ(one.prediction[2].position_text(), "绝杀位置：普杀位置：1,");
    EXPECT_EQ(one.prediction[3].kill_text(), "绝杀：5(1),普杀：");

    // Columns 1 and 2 are both all zeros, so both kill 5: the count becomes 2 and both positions
    // are listed.
    const KillTable two = transform_kills(values, 1, 2);
    EXPECT_EQ(two.prediction[2].ordinary, (std::vector<KilledValue>{{5, 2}}));
    EXPECT_EQ(two.prediction[2].position_text(), "绝杀位置：普杀位置：1,2,");
}

TEST(transform_kills, KilledValuesAgreeWithTheRule) {
    std::mt19937 rng(7);
    std::vector<int32_t> values(200);
    for (int32_t& v : values)
        v = static_cast<int32_t>(rng() % 8);
    const int32_t first = 1, last = 6;
    const KillTable t = transform_kills(values, first, last);
    ASSERT_EQ(t.draws(), 200);
    int32_t kills = 0;
    int32_t correct = 0;
    // Each prefix of i + 1 values is rebuilt from scratch, and its kills must equal prediction[i +
    // 1].
    for (size_t i = 0; i + 1 <= values.size(); ++i) {
        const std::span<const int32_t> upto(values.data(), i + 1);
        const TransformTable table = build_transform_table(upto, last);
        std::vector<KilledValue> absolute, ordinary;
        for (int32_t k = first; k <= last; ++k) {
            const std::vector<int32_t>& c = table.columns[static_cast<size_t>(k)];
            // j counts the run of equal values that ends the column, the last row included; a
            // column of one row stops at 1.
            size_t j = 1;
            while (j < c.size() && c[c.size() - 1 - j] == c.back())
                ++j;
            // Only runs of exactly two or three kill; longer runs kill nothing, as in the test
            // above.
            if (j != 2 && j != 3)
                continue;
            // The killed value is the smallest x that would give the column's last value again,
            // extending the run. When no x in 0..40 does, the column kills nothing.
            const std::vector<int32_t> x = corresponding_values(table, k, std::vector<int32_t>{c.back()});
            if (x.empty())
                continue;
            // A value killed by several columns is merged into one entry with a count.
            std::vector<KilledValue>& list = j == 3 ? absolute : ordinary;
            auto it = std::find_if(list.begin(), list.end(), [&](const KilledValue& kv) { return kv.value == x[0]; });
            if (it == list.end())
                list.push_back(KilledValue{x[0], 1});
            else
                ++it->count;
            ++kills;
        }
        // Both lists are compared sorted by value.
        auto by_value = [](const KilledValue& a, const KilledValue& b) { return a.value < b.value; };
        std::sort(absolute.begin(), absolute.end(), by_value);
        std::sort(ordinary.begin(), ordinary.end(), by_value);
        EXPECT_EQ(t.prediction[i + 1].absolute, absolute) << i;
        EXPECT_EQ(t.prediction[i + 1].ordinary, ordinary) << i;
        // The last prefix has no following draw, so its forecast kills are not judged.
        if (i + 1 < values.size()) {
            const bool killed = std::any_of(absolute.begin(), absolute.end(),
                                            [&](const KilledValue& kv) { return kv.value == values[i + 1]; }) ||
                                std::any_of(ordinary.begin(), ordinary.end(),
                                            [&](const KilledValue& kv) { return kv.value == values[i + 1]; });
            // A draw counts as correct when its value is in neither list.
            correct += killed ? 0 : 1;
        }
    }
    EXPECT_GT(kills, 50); // enough runs to mean something
    EXPECT_EQ(t.correct, correct);
}

TEST(transform_kills, EmptyRange) {
    const KillTable t = transform_kills(std::vector<int32_t>{}, 1, 30);
    EXPECT_EQ(t.draws(), 0);
    // Even with no draws one prediction slot exists, and the rate shows 0%.
    EXPECT_EQ(t.prediction.size(), 1u);
    EXPECT_EQ(t.rate_text(), "0%");
}

TEST(transform_indicator_items, CodesAndNames) {
    const std::vector<std::string>& items = transform_indicator_items();
    // Each item string holds a code and a display name, split by item_code and item_name. The
    // first item is the one the sheet tests use.
    ASSERT_EQ(items.size(), 43u);
    EXPECT_EQ(item_code(items.front()), "z_num1");
    EXPECT_EQ(item_name(items.front()), "主号一");
    EXPECT_EQ(item_code(items[8]), "xc71");
    EXPECT_EQ(item_name(items[8]), "跨度(极差)");
    EXPECT_EQ(item_code(items[27]), "z_c3y0");
    EXPECT_EQ(item_name(items[27]), "除3余0的号码个数");
    EXPECT_EQ(item_code(items[38]), "z_c5y4");
    EXPECT_EQ(item_name(items.back()), "和尾");
}

TEST(table_draw_text, NumbersThenSpecials) {
    const DrawRecord d{2007001, 4, 14, 19, 22, 26, 29, 30, 11};
    // Each number prints as two digits and a space. With k_qlc_shape the special number follows,
    // marked with a leading minus.
    EXPECT_EQ(table_draw_text(d, test::k_qlc_shape), "04 14 19 22 26 29 30 -11 ");
    const LotteryShape no_special{7, 1, 30, 0, 1, 1, false};
    // With no_special only the main numbers print.
    EXPECT_EQ(table_draw_text(d, no_special), "04 14 19 22 26 29 30 ");
    // Issue 9999999 prints a fixed label instead of its digits.
    EXPECT_EQ(table_issue_text(9999999), "预测区");
    EXPECT_EQ(table_issue_text(2007001), "2007001");
}

// The sheet of the first main number over the real history, its cells and the export of a column.
TEST(build_transform_sheet, RealHistoryFirstNumber) {
    const t_s_dm& dm = test::real_history();
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const IndicatorEngine engine(dm, test::k_qlc_shape, zones, cold_hot);
    const TransformSheet sheet =
        build_transform_sheet(dm, test::k_qlc_shape, engine, transform_indicator_items().front(), 1, 99999);
    ASSERT_EQ(sheet.rows(), 2995);
    // The columns are issue, draw, the indicator and 200 transforms. Row 0 is the heading and data
    // rows start at 1, so cell(2995, ...) is the last draw.
    ASSERT_EQ(sheet.columns(), 203);
    EXPECT_EQ(sheet.cell(0, 0), "期数");
    EXPECT_EQ(sheet.cell(0, 1), "开奖号");
    EXPECT_EQ(sheet.cell(0, 2), "主号一");
    EXPECT_EQ(sheet.cell(0, 202), "转换200");
    EXPECT_EQ(sheet.cell(1, 0), "2007001");
    EXPECT_EQ(sheet.cell(1, 1), "04 14 19 22 26 29 30 -11 ");
    // These agree with the chain test above: at the last draw the indicator is 1 and the first
    // transform 5, and cell(100, 4) is the second transform at the 100th draw, 2.
    EXPECT_EQ(sheet.cell(2995, 2), "1");
    EXPECT_EQ(sheet.cell(2995, 3), "5");
    EXPECT_EQ(sheet.cell(100, 4), "2");
    EXPECT_EQ(sheet.special_texts.back(), "02 ");
    const std::string text = export_column_text(sheet, 1);
    // The export writes a heading line, then one issue and value per line separated by four
    // spaces. Every line ends in a newline, giving 2996 lines for 2995 draws.
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1), "期数    转换1\n2007001    0\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2996);

    const TransformSheet part =
        build_transform_sheet(dm, test::k_qlc_shape, engine, transform_indicator_items().front(), 2991, 2995);
    EXPECT_EQ(part.rows(), 5);
    // The first transform restarts at 0 on the range's first row, so earlier draws do not feed the
    // chain.
    EXPECT_EQ(part.cell(1, 3), "0"); // the first row of the range starts the chain afresh
}

// A history where the first main number is 5 in every draw: each transform stays 0, so the runs
// grow by one a draw and kill 5 once they are two and three long.
TEST(build_kill_sheet, CellsOfTheKillGrid) {
    t_s_dm dm;
    for (int32_t i = 1; i <= 4; ++i)
        test::add_draw(dm, {2020000 + i, 5, 6, 7, 8, 9, 10, 11, 20 + i});
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const IndicatorEngine engine(dm, test::k_qlc_shape, zones, cold_hot);
    const std::string item = transform_indicator_items().front();
    // Unlike the transform sheet, this range is given as issues. Only column 1 is checked, and the
    // last argument is the heading of the special column.
    const KillSheet sheet = build_kill_sheet(dm, test::k_qlc_shape, engine, item, 2020001, 2020004, 1, 1, "特别号");
    // Four draws, plus the forecast row and the rate row.
    ASSERT_EQ(sheet.rows(), 6);
    const std::vector<std::string> heading = {"期数", "开奖号", "特别号", "主号一", "杀号", "是否正确", "杀号位置"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(sheet.cell(0, c), heading[static_cast<size_t>(c)]) << c;
    // Each draw's row shows the kills made before it, prediction[n - 1] for the nth draw, so the
    // first row is blank. The verdict cell holds a word only for a correct draw.
    const std::vector<std::vector<std::string>> rows = {
        {"2020001", "05 06 07 08 09 10 11 ", "21 ", "5", "", "", ""},
        {"2020002", "05 06 07 08 09 10 11 ", "22 ", "5", "绝杀：普杀：", "正确", "绝杀位置：普杀位置："},
        {"2020003", "05 06 07 08 09 10 11 ", "23 ", "5", "绝杀：普杀：5(1),", "", "绝杀位置：普杀位置：1,"},
        {"2020004", "05 06 07 08 09 10 11 ", "24 ", "5", "绝杀：5(1),普杀：", "", "绝杀位置：1,普杀位置："},
        {"预测期", "", "", "", "绝杀：普杀：", "", "绝杀位置：普杀位置："},
        {"正确率", "", "", "", "", "25%", ""},
    };
    for (int r = 1; r <= 6; ++r)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(sheet.cell(r, c), rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]) << r << "," << c;
    // correct takes a sheet row and mirrors the verdict: row 2 had nothing killed, while row 3
    // drew the killed 5.
    EXPECT_TRUE(sheet.correct(2));
    EXPECT_FALSE(sheet.correct(3));

    // A from issue the history does not hold computes nothing.
    EXPECT_EQ(build_kill_sheet(dm, test::k_qlc_shape, engine, item, 2019001, 2020004, 1, 30, "特别号").rows(), 0);
}

} // namespace
} // namespace rz
