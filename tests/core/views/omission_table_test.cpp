#include "views/omission_table.h"

#include "combination/condition_tests.h"
#include "history/draw_text.h"
#include "indicators/indicator_test_support.h"
#include "temp_dir.h"
#include "value_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace rz {
namespace {

using test::add_draw;
using test::k_qlc_shape;

// Four draws picked so that number 1 repeats, number 2 skips one draw, number 4 appears only in the
// first draw, number 30 never appears, and number 1 is the special number of the third draw.
t_s_dm small_history() {
    t_s_dm dm;
    add_draw(dm, {2024001, 1, 2, 3, 4, 5, 6, 7, 8});
    add_draw(dm, {2024002, 1, 9, 10, 11, 12, 13, 14, 15});
    add_draw(dm, {2024003, 2, 9, 16, 17, 18, 19, 20, 1});
    add_draw(dm, {2024004, 3, 9, 21, 22, 23, 24, 25, 26});
    return dm;
}

OmissionTable build(const t_s_dm& dm, OmissionTableOptions options, int32_t from = 2024001, int32_t to = 2024004) {
    OmissionTable t;
    EXPECT_TRUE(build_omission_table(dm, k_qlc_shape, options, from, to, t));
    return t;
}

// The cells of one column top to bottom: the omission, or 0 for a ball.
std::vector<int32_t> column(const OmissionTable& t, int32_t number) {
    const int32_t c = t.column_of(number);
    EXPECT_GE(c, 0) << number;
    std::vector<int32_t> out;
    for (const OmissionRow& r : t.rows)
        out.push_back(r.cells[static_cast<size_t>(c)].drawn ? 0 : r.cells[static_cast<size_t>(c)].omission);
    return out;
}

const OmissionSummary& summary(const OmissionTable& t, int32_t number) {
    return t.summary[static_cast<size_t>(t.column_of(number))];
}

TEST(omission_table, MainNumbersCellsAndSummaryRows) {
    const t_s_dm dm = small_history();
    const OmissionTable t = build(dm, OmissionTableOptions{});
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_EQ(t.rows[0].issue, 2024001);
    EXPECT_EQ(t.rows[3].issue, 2024004);
    EXPECT_EQ(t.rows[0].text, "01 02 03 04 05 06 07 ");

    struct Case {
        int32_t number;
        std::vector<int32_t> cells;
        OmissionSummary summary; // appearances, longest, shortest, average, previous, current
    };
    const Case cases[] = {
        // Drawn twice running: the omission that ends is 0.
        {1, {0, 0, 1, 2}, {2, 0, 0, 0, 0, 2}},
        // One draw skipped: sum 1 over 2 appearances is 0.5, rounded to the even 0.
        {2, {0, 1, 0, 1}, {2, 1, 1, 0, 1, 1}},
        {3, {0, 1, 2, 0}, {2, 2, 2, 1, 2, 0}},
        {9, {1, 0, 0, 0}, {3, 1, 0, 0, 0, 0}},
        // Drawn only in the first row: its omissions never close.
        {4, {0, 1, 2, 3}, {1, 9999, 9999, 9999, 9999, 3}},
        // Never drawn: counts down the column.
        {30, {1, 2, 3, 4}, {0, 9999, 9999, 9999, 9999, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(column(t, c.number), c.cells) << c.number;
        EXPECT_EQ(summary(t, c.number), c.summary) << c.number;
    }
    for (const OmissionRow& r : t.rows)
        for (const OmissionCell& cell : r.cells)
            EXPECT_FALSE(cell.special);

    const OmissionSummary& s = summary(t, 3);
    std::vector<int32_t> figures;
    for (int i = 0; i < 5; ++i)
        figures.push_back(summary_figure(s, i));
    EXPECT_EQ(figures, (std::vector<int32_t>{2, 2, 1, 2, 0}));
}

TEST(omission_table, SpecialAndBothKinds) {
    const t_s_dm dm = small_history();
    const OmissionTable both = build(dm, OmissionTableOptions{false, OmissionKind::both, 0, 3});
    EXPECT_EQ(both.rows[0].text, "01 02 03 04 05 06 07 | 08,");
    // Number 1 is the third draw's special number: three balls, the third of the second colour.
    EXPECT_EQ(column(both, 1), (std::vector<int32_t>{0, 0, 0, 1}));
    const size_t c1 = static_cast<size_t>(both.column_of(1));
    EXPECT_FALSE(both.rows[1].cells[c1].special);
    EXPECT_TRUE(both.rows[2].cells[c1].special);
    EXPECT_EQ(summary(both, 1), (OmissionSummary{3, 0, 0, 0, 0, 1}));
    EXPECT_EQ(column(both, 8), (std::vector<int32_t>{0, 1, 2, 3}));

    const OmissionTable spec = build(dm, OmissionTableOptions{false, OmissionKind::special, 0, 3});
    EXPECT_EQ(spec.rows[1].text, "15 ");
    EXPECT_EQ(column(spec, 1), (std::vector<int32_t>{1, 2, 0, 1}));
    EXPECT_EQ(column(spec, 2), (std::vector<int32_t>{1, 2, 3, 4}));
    for (const OmissionRow& r : spec.rows)
        for (const OmissionCell& cell : r.cells)
            EXPECT_EQ(cell.special, cell.drawn);
}

TEST(omission_table, TailTableCountsADigitOncePerDraw) {
    const t_s_dm dm = small_history();
    const OmissionTable t = build(dm, OmissionTableOptions{true, OmissionKind::main, 0, 2});
    EXPECT_EQ(t.columns, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(t.block, (std::vector<int32_t>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(t.rows[1].text, "1 9 0 1 2 3 4 ");
    // Digit 1 occurs twice in the second draw (01, 11) and once in the fourth (21).
    EXPECT_EQ(column(t, 1), (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(summary(t, 1), (OmissionSummary{3, 1, 0, 0, 1, 0}));
    EXPECT_EQ(column(t, 0), (std::vector<int32_t>{1, 0, 0, 1}));
    EXPECT_EQ(summary(t, 0), (OmissionSummary{2, 1, 0, 0, 0, 1}));

    const OmissionTable both = build(dm, OmissionTableOptions{true, OmissionKind::both, 0, 2});
    EXPECT_EQ(both.rows[0].text, "1 2 3 4 5 6 7 | 8,");
    EXPECT_EQ(column(both, 8), (std::vector<int32_t>{0, 1, 0, 1}));
    for (const OmissionRow& r : both.rows)
        for (const OmissionCell& cell : r.cells)
            EXPECT_FALSE(cell.special);
}

TEST(omission_table, ColumnOrderAndBlocks) {
    const t_s_dm dm = small_history();
    struct Case {
        int32_t order_mode;
        int32_t blocks;
        std::vector<int32_t> first_columns;
        std::map<int32_t, int32_t> block_of; // number -> block
    };
    const Case cases[] = {
        {0, 3, {1, 2, 3}, {{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {30, 2}}},
        // 30 numbers in 4 blocks: 7, 7, 8, 8.
        {0, 4, {1, 2, 3}, {{7, 0}, {8, 1}, {14, 1}, {15, 2}, {22, 2}, {23, 3}}},
        // Even numbers first, then odd ones; the groups are the blocks whatever the block count.
        {2, 3, {2, 4, 6}, {{2, 0}, {30, 0}, {1, 1}, {29, 1}}},
        // Remainder of 3: 3, 6 ... then 1, 4 ... then 2, 5 ...
        {3, 5, {3, 6, 9}, {{30, 0}, {1, 1}, {28, 1}, {2, 2}, {29, 2}}},
    };
    for (const Case& c : cases) {
        const OmissionTable t = build(dm, OmissionTableOptions{false, OmissionKind::main, c.order_mode, c.blocks});
        ASSERT_EQ(t.columns.size(), 30u);
        EXPECT_EQ(std::vector<int32_t>(t.columns.begin(), t.columns.begin() + 3), c.first_columns) << c.order_mode;
        for (const auto& [number, block] : c.block_of)
            EXPECT_EQ(t.block[static_cast<size_t>(t.column_of(number))], block) << c.order_mode << ' ' << number;
        // The order changes where a column is, not what it holds.
        EXPECT_EQ(column(t, 2), (std::vector<int32_t>{0, 1, 0, 1}));
    }
}

TEST(omission_table, RangeWithinTheHistoryStartsCountingAtItsFirstDraw) {
    const t_s_dm dm = small_history();
    const OmissionTable t = build(dm, OmissionTableOptions{}, 2024002, 2024003);
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(column(t, 1), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(summary(t, 1), (OmissionSummary{1, 9999, 9999, 9999, 9999, 1}));
    EXPECT_EQ(column(t, 3), (std::vector<int32_t>{1, 2}));
}

TEST(omission_table, BadRangesAreRefusedAndLeaveTheTable) {
    t_s_dm dm = small_history();
    dm.go_to(2);
    OmissionTable t = build(dm, OmissionTableOptions{});
    EXPECT_EQ(dm.rec_no(), 2);
    struct Case {
        int32_t from, to;
        std::string message;
    };
    const Case cases[] = {
        {2023001, 2024004, "没有第 2023001 期的开奖数据"},
        {2024001, 2024009, "没有第 2024009 期的开奖数据"},
        {2024003, 2024002, "起始期号不能在结束期号之后"},
    };
    for (const Case& c : cases) {
        const Status s = build_omission_table(dm, k_qlc_shape, OmissionTableOptions{}, c.from, c.to, t);
        EXPECT_FALSE(s);
        EXPECT_EQ(s.message(), c.message);
        EXPECT_EQ(t.rows.size(), 4u);
    }
    const t_s_dm empty;
    const Status s = build_omission_table(empty, k_qlc_shape, OmissionTableOptions{}, 2024001, 2024001, t);
    EXPECT_EQ(s.message(), "没有开奖数据");
}

TEST(omission_table, DisplayFilter) {
    struct Case {
        int32_t filter;
        std::set<int32_t> passing; // among 1..12
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {1, {1, 3, 5, 7, 9, 11}},
        {2, {2, 4, 6, 8, 10, 12}},
        {3, {1, 2, 3, 5, 7, 11}},
        {4, {4, 6, 8, 9, 10, 12}},
        {5, {3, 6, 9, 12}},
        {6, {1, 4, 7, 10}},
        {7, {2, 5, 8, 11}},
    };
    for (const Case& c : cases) {
        std::set<int32_t> got;
        for (int32_t n = 1; n <= 12; ++n)
            if (passes_display_filter(c.filter, n))
                got.insert(n);
        EXPECT_EQ(got, c.passing) << c.filter;
    }
}

std::vector<bool> picks(std::initializer_list<int32_t> numbers) {
    std::vector<bool> out(50, false);
    for (int32_t n : numbers)
        out[static_cast<size_t>(n)] = true;
    return out;
}

TEST(omission_table, PicksBecomeTheForecastRowInNumberOrder) {
    t_s_dm dm = small_history();
    dm.go_to(2);

    Status s = picks_to_forecast_row(dm, k_qlc_shape, picks({30, 2, 5, 11, 17, 23}));
    EXPECT_EQ(s.message(), "选号区红号个数应为7个");
    EXPECT_EQ(dm.record_count(), 4);
    s = picks_to_forecast_row(dm, k_qlc_shape, picks({30, 2, 5, 11, 17, 23, 29, 1}));
    EXPECT_EQ(s.message(), "选号区红号个数应为7个");
    EXPECT_EQ(dm.record_count(), 4);

    ASSERT_TRUE(picks_to_forecast_row(dm, k_qlc_shape, picks({30, 2, 5, 11, 17, 23, 29})));
    ASSERT_EQ(dm.record_count(), 5);
    const DrawRecord& row = dm.record(5);
    EXPECT_EQ(row[0], 9999999);
    EXPECT_EQ(std::vector<int32_t>(row.begin() + 1, row.begin() + 8), (std::vector<int32_t>{2, 5, 11, 17, 23, 29, 30}));
    EXPECT_EQ(dm.field(0), 2024002);

    // A second import replaces the row instead of adding one.
    ASSERT_TRUE(picks_to_forecast_row(dm, k_qlc_shape, picks({1, 3, 5, 7, 9, 11, 13})));
    ASSERT_EQ(dm.record_count(), 5);
    EXPECT_EQ(dm.record(5)[1], 1);
    EXPECT_EQ(dm.record(5)[7], 13);

    // The table can run to the forecast row.
    const OmissionTable t = build(dm, OmissionTableOptions{}, 2024003, 9999999);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows.back().issue, 9999999);
    EXPECT_EQ(t.rows.back().text, "01 03 05 07 09 11 13 ");
    EXPECT_EQ(column(t, 9), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(summary(t, 2).current, 2);
}

TEST(omission_table, ClearingTheForecastRowTakesItOutOfMemoryOnly) {
    t_s_dm dm = small_history();
    EXPECT_FALSE(remove_forecast_row(dm));
    ASSERT_TRUE(picks_to_forecast_row(dm, k_qlc_shape, picks({30, 2, 5, 11, 17, 23, 29})));
    dm.go_to(3);
    ASSERT_TRUE(remove_forecast_row(dm));
    EXPECT_EQ(dm.record_count(), 4);
    EXPECT_EQ(dm.find_issue(9999999), 0);
    EXPECT_EQ(dm.field(0), 2024003);
    // Standing on the forecast row, the cursor goes to the last draw.
    ASSERT_TRUE(picks_to_forecast_row(dm, k_qlc_shape, picks({30, 2, 5, 11, 17, 23, 29})));
    dm.go_to(5);
    ASSERT_TRUE(remove_forecast_row(dm));
    EXPECT_EQ(dm.field(0), 2024004);
}

// Appearances and omissions of every number over a range, counted straight from the draw file.
struct FileCounts {
    std::map<int32_t, int32_t> appearances, longest, previous, current;
};

FileCounts count_in_file(const std::vector<DrawLine>& draws, size_t from, size_t to) {
    FileCounts out;
    std::map<int32_t, std::vector<size_t>> seen;
    for (size_t i = from; i <= to; ++i)
        for (size_t f = 0; f < 7; ++f)
            seen[draws[i].numbers[f]].push_back(i);
    for (int32_t n = 1; n <= 30; ++n) {
        const std::vector<size_t>& at = seen[n];
        out.appearances[n] = static_cast<int32_t>(at.size());
        out.current[n] = at.empty() ? static_cast<int32_t>(to - from + 1) : static_cast<int32_t>(to - at.back());
        // Each appearance after the range's first draw closes the gap before it, counted from the
        // range's start for the first one.
        int32_t longest = -1, previous = 9999;
        for (size_t k = 0; k < at.size(); ++k) {
            if (at[k] == from)
                continue;
            const auto gap = static_cast<int32_t>(k == 0 ? at[k] - from : at[k] - at[k - 1] - 1);
            longest = std::max(longest, gap);
            previous = gap;
        }
        if (longest == -1)
            longest = 9999;
        out.longest[n] = longest;
        out.previous[n] = previous;
    }
    return out;
}

TEST(omission_table, RealHistoryAgreesWithTheDrawFileAtTwoRanges) {
    const t_s_dm& dm = test::real_history();
    std::vector<DrawLine> draws;
    ASSERT_TRUE(parse_draw_text(read_bytes(std::string(RORIREZ_SOURCE_DATA) + "/qlc_draws.txt"), 8, draws));
    ASSERT_EQ(draws.size(), 2995u);
    // The last 100 draws (the tab's default range), and the whole history.
    for (const size_t from : {size_t{2895}, size_t{0}}) {
        const size_t to = 2994;
        const OmissionTable t = build(dm, OmissionTableOptions{}, draws[from].issue, draws[to].issue);
        ASSERT_EQ(t.rows.size(), to - from + 1);
        const FileCounts want = count_in_file(draws, from, to);
        for (int32_t n = 1; n <= 30; ++n) {
            const OmissionSummary& s = summary(t, n);
            EXPECT_EQ(s.appearances, want.appearances.at(n)) << from << ' ' << n;
            EXPECT_EQ(s.longest, want.longest.at(n)) << from << ' ' << n;
            EXPECT_EQ(s.previous, want.previous.at(n)) << from << ' ' << n;
            EXPECT_EQ(s.current, want.current.at(n)) << from << ' ' << n;
        }
        for (const OmissionRow& r : t.rows) {
            int32_t balls = 0;
            for (const OmissionCell& c : r.cells)
                balls += c.drawn ? 1 : 0;
            EXPECT_EQ(balls, 7) << r.issue;
        }
    }
    // The last draw is 01 04 05 13 24 28 30.
    const OmissionTable t = build(dm, OmissionTableOptions{}, 2026016, 2026115);
    for (int32_t n : {1, 4, 5, 13, 24, 28, 30})
        EXPECT_EQ(summary(t, n).current, 0) << n;
    EXPECT_EQ(t.rows.back().text, "01 04 05 13 24 28 30 ");
}

// The indicator-value table: records 1..6 carry 5 7 5 5 9 7, the range is records 2..6.
TEST(value_omission_table, CellsFollowTheValuesAndTheSummaryTheValueStatistics) {
    const t_s_dm dm = test::history_of_values({5, 7, 5, 5, 9, 7});
    OmissionTable t;
    ASSERT_TRUE(build_value_omission_table(dm, k_qlc_shape, OmissionTableOptions{}, 5, 10, 2024002, 2024006, t));
    EXPECT_EQ(t.columns, (std::vector<int32_t>{5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].text, "01 02 03 04 05 06 07 | 08");
    EXPECT_EQ(t.rows[0].value, 7);
    EXPECT_EQ(column(t, 5), (std::vector<int32_t>{1, 0, 0, 1, 2}));
    EXPECT_EQ(column(t, 7), (std::vector<int32_t>{0, 1, 2, 3, 0}));
    // A value never taken counts down its column.
    EXPECT_EQ(column(t, 6), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    for (const OmissionRow& r : t.rows) {
        int32_t marks = 0;
        for (const OmissionCell& c : r.cells)
            marks += c.drawn ? 1 : 0;
        EXPECT_EQ(marks, 1) << r.issue;
    }
    // appearances, longest, shortest, average, previous, current; the first gap of 7 (at the range's
    // first draw) is 0 and counts.
    EXPECT_EQ(summary(t, 7), (OmissionSummary{2, 3, 0, 2, 3, 0}));
    EXPECT_EQ(summary(t, 5), (OmissionSummary{2, 1, 0, 0, 0, 2}));
    EXPECT_EQ(summary(t, 10), (OmissionSummary{0, 9999, 9999, 9999, 9999, 5}));
}

TEST(value_omission_table, OrderAndWidthOfTheRange) {
    const t_s_dm dm = test::history_of_values({1, 2, 3});
    OmissionTable t;
    OmissionTableOptions by_parity;
    by_parity.order_mode = 2; // by parity: remainder 0 first
    ASSERT_TRUE(build_value_omission_table(dm, k_qlc_shape, by_parity, 1, 6, 2024001, 2024003, t));
    EXPECT_EQ(t.columns, (std::vector<int32_t>{2, 4, 6, 1, 3, 5}));

    // 200 values are shown; 201 are refused and the table stays as it was.
    ASSERT_TRUE(build_value_omission_table(dm, k_qlc_shape, OmissionTableOptions{}, 0, 199, 2024001, 2024003, t));
    EXPECT_EQ(t.columns.size(), 200u);
    const Status st = build_value_omission_table(dm, k_qlc_shape, OmissionTableOptions{}, 0, 200, 2024001, 2024003, t);
    EXPECT_FALSE(st);
    EXPECT_EQ(st.message(), "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标");
    EXPECT_EQ(t.columns.size(), 200u);
}

} // namespace
} // namespace rz
