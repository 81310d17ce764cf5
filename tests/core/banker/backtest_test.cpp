/*
 * Tests run_backtest and the grid, accuracy and export helpers, against the small banker history
 * filled in SetUp. Each test builds a request through run(). It then checks each formula's value
 * per row, whether it held, the hit counts, and the grid text. Kill members hold when their value
 * is not drawn, and banker members when it is. Special-number members test only the special
 * number. The custom member compares each value with the row's indicator value.
 */
#include "banker/backtest.h"

#include "banker/banker_history.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rz {
namespace {

using Texts = std::vector<std::string>;

// Each test gets a fresh Workspace, so history changes in one test never reach another.
class backtest : public ::testing::Test {
protected:
    void SetUp() override { test::fill_banker_history(ws); }

    // Defaults are the first draw 2024003 as the start, plain list order and no indicator.
    BacktestResult run(BankerMember member, Texts formulas, int32_t start = 2024003, ListOrder order = ListOrder::plain,
                       std::string indicator = {}) {
        BacktestRequest r;
        r.member = member;
        r.formulas = std::move(formulas);
        r.start_issue = start;
        r.order = order;
        r.indicator = std::move(indicator);
        return run_backtest(ws, r);
    }

    // (value, held) of each formula on each row, real rows first, then the forecast row.
    static std::vector<std::vector<std::pair<int32_t, bool>>> cells(const BacktestResult& r) {
        std::vector<std::vector<std::pair<int32_t, bool>>> out;
        for (const BacktestRow& row : r.rows) {
            out.emplace_back();
            for (const BacktestCell& c : row.cells)
                out.back().emplace_back(c.value, c.held);
        }
        return out;
    }

    Workspace ws;
};

using Cells = std::vector<std::vector<std::pair<int32_t, bool>>>;

// "[-1]z_num1" on 2024004 is the first number of 2024003, which is 2. Since 2 is not among 11 13
// 17 19 23 29 30, the kill holds. "z_num1" is always drawn, so it never holds.
TEST_F(backtest, KillHoldsWhenTheNumberIsNotDrawn) {
    // 2024003: 02 04 06 08 10 12 14, 2024004: 11 13 17 19 23 29 30, 2024005: 03 09 12 18 21 24 27.
    const BacktestResult r = run(BankerMember::hmsh, {"5", "[-1]z_num1", "z_num1", "[-2]z_num7", "45", "0"});
    ASSERT_TRUE(r.status) << r.status.message();
    EXPECT_EQ(r.real_rows(), 3);
    EXPECT_EQ(cells(r), (Cells{
                            {{5, true}, {5, true}, {2, false}, {7, true}, {45, true}, {0, true}},
                            {{5, true}, {2, true}, {11, false}, {30, false}, {45, true}, {0, true}},
                            {{5, true}, {11, true}, {3, false}, {14, true}, {45, true}, {0, true}},
                            // The forecast row: every number 0, nothing tested.
                            {{5, false}, {3, false}, {0, false}, {30, false}, {45, false}, {0, false}},
                        }));
    // hits counts the held real rows of each formula. "[-2]z_num7" held on 2024003 and 2024005
    // only, hence 2.
    EXPECT_EQ(r.hits, (std::vector<int32_t>{3, 3, 0, 2, 3, 3}));
    EXPECT_EQ(r.rows[0].issue, 2024003);
    // The numbers text is each two-digit number followed by one space.
    EXPECT_EQ(r.rows[0].numbers, "02 04 06 08 10 12 14 ");
    EXPECT_TRUE(r.rows[3].forecast);
    EXPECT_EQ(r.rows[3].issue, 0);
    EXPECT_EQ(r.error_report(), "");
}

// The rule is reversed here. "z_num1" holds on every real row, and "[-2]z_num7" gives 30 on
// 2024004, which holds because 30 is drawn that issue.
TEST_F(backtest, BankerHoldsWhenTheNumberIsDrawn) {
    const BacktestResult r = run(BankerMember::hmtd, {"5", "z_num1", "[-2]z_num7"});
    EXPECT_EQ(cells(r), (Cells{
                            {{5, false}, {2, true}, {7, false}},
                            {{5, false}, {11, true}, {30, true}},
                            {{5, false}, {3, true}, {14, false}},
                            {{5, false}, {0, false}, {30, false}},
                        }));
    EXPECT_EQ(r.hits, (std::vector<int32_t>{0, 3, 1}));
}

TEST_F(backtest, SpecialNumberMembersTestTheSpecialNumber) {
    // Special numbers: 2024003 16, 2024004 01, 2024005 30.
    const BacktestResult kill = run(BankerMember::lmsh, {"16", "[-1]f_num1", "1"});
    EXPECT_EQ(cells(kill), (Cells{
                               {{16, false}, {3, true}, {1, true}},
                               {{16, true}, {16, true}, {1, false}},
                               {{16, true}, {1, true}, {1, true}},
                               {{16, false}, {30, false}, {1, false}},
                           }));
    EXPECT_EQ(kill.rows[1].numbers, "01 ");

    // 1 holds on 2024004 (special 01) and 30 on 2024005, one hit each.
    const BacktestResult banker = run(BankerMember::fqtd, {"1", "30"});
    EXPECT_EQ(banker.hits, (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(banker.rows[1].cells[0].held);
    EXPECT_TRUE(banker.rows[2].cells[1].held);
}

TEST_F(backtest, TailKillLooksForTheValueInTheRunOfLastDigits) {
    // Last digits: 2024003 "2468024", 2024004 "1379390", 2024005 "3928147".
    const BacktestResult r = run(BankerMember::hmsw, {"5", "0", "37", "8"});
    EXPECT_EQ(cells(r), (Cells{
                            {{5, true}, {0, false}, {37, true}, {8, false}},
                            {{5, true}, {0, false}, {37, false}, {8, true}},
                            {{5, true}, {0, true}, {37, true}, {8, false}},
                            {{5, false}, {0, false}, {37, false}, {8, false}},
                        }));
}

// On 2024004 the indicator z_num1 is 11, so the constant 11 fails and "[-1]z_num1" = 2 holds.
// Custom rows print every number with two spaces and the special number after a colon.
TEST_F(backtest, CustomKillHoldsWhenTheIndicatorDiffers) {
    const BacktestResult r =
        run(BankerMember::selfsh, {"[-1]z_num1", "z_num1", "11"}, 2024003, ListOrder::plain, "z_num1");
    EXPECT_EQ(cells(r), (Cells{
                            {{5, true}, {2, false}, {11, true}},
                            {{2, true}, {11, false}, {11, false}},
                            {{11, true}, {3, false}, {11, true}},
                            {{3, false}, {0, false}, {11, false}},
                        }));
    EXPECT_EQ(r.rows[1].indicator_value, 11);
    EXPECT_EQ(r.rows[0].numbers, "02  04  06  08  10  12  14  :16  ");
}

// A failing formula shows -1, ok false and held false on every row. This applies even for a kill
// member, where -1 could never be drawn, so it scores no hits.
TEST_F(backtest, FailingFormulaShowsMinusOneNeverHoldsAndIsReported) {
    const BacktestResult kill = run(BankerMember::hmsh, {"5", "1/0", "z_hz+"});
    for (const BacktestRow& row : kill.rows) {
        EXPECT_EQ(row.cells[1].value, -1);
        EXPECT_FALSE(row.cells[1].held);
        EXPECT_FALSE(row.cells[1].ok);
        EXPECT_FALSE(row.cells[2].held);
    }
    EXPECT_EQ(kill.hits, (std::vector<int32_t>{3, 0, 0}));
    // Only the last failure is reported.
    EXPECT_EQ(kill.error_report(), "第3条公式有误：运算符号后只能接指标或数据或括号");
    EXPECT_EQ(run(BankerMember::hmtd, {"1/0"}).error_report(), "第1条公式有误:除数不能为零");
}

// In these cases a half at the third decimal goes to the even digit. 1/16 = 0.0625 gives "6.2",
// while 3/16 = 0.1875 gives "18.8". 1/2000 gives "0", and 3/2000 gives "0.2". Trailing zeros are
// dropped, so 23/50 shows "46".
TEST_F(backtest, AccuracyIsRoundedToThreeDecimalsThenScaled) {
    const struct {
        int32_t hits;
        int32_t draws;
        const char* text;
    } cases[] = {
        {23, 50, "46"},   {1, 3, "33.3"}, {2, 3, "66.7"}, {0, 5, "0"},     {5, 5, "100"},
        {1, 7, "14.3"},   {1, 8, "12.5"}, {1, 16, "6.2"}, {3, 16, "18.8"}, {1, 2000, "0"},
        {3, 2000, "0.2"}, {49, 50, "98"}, {1, 1, "100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accuracy_text(c.hits, c.draws), c.text) << c.hits << "/" << c.draws;

    // accuracy is 1-based over the three real rows: "5" held 3 of 3, "z_num1" 0, and "[-2]z_num7"
    // 2 of 3.
    const BacktestResult r = run(BankerMember::hmsh, {"5", "z_num1", "[-2]z_num7"});
    EXPECT_EQ(r.accuracy(1), "100");
    EXPECT_EQ(r.accuracy(2), "0");
    EXPECT_EQ(r.accuracy(3), "66.7");
}

// The list keeps each value once and leaves out 52, 0 and -3. The counts are 1 once, 3 twice, 9
// twice and 7 three times. So rare_first gives 1 3 9 7 and common_first gives 7 3 9 1, with ties
// in ascending order. Plain text puts the space before each number, the sorted orders after it.
TEST_F(backtest, ListColumnOrders) {
    const Texts formulas = {"9", "3", "3", "9", "1", "7", "7", "7", "52", "0", "-3"};
    const struct {
        ListOrder order;
        std::vector<int32_t> list;
        const char* text;
    } cases[] = {
        {ListOrder::plain, {1, 3, 7, 9}, " 01 03 07 09"},
        {ListOrder::rare_first, {1, 3, 9, 7}, "01 03 09 07 "},
        {ListOrder::common_first, {7, 3, 9, 1}, "07 03 09 01 "},
    };
    for (const auto& c : cases) {
        const BacktestResult r = run(BankerMember::hmsh, formulas, 2024005, c.order);
        ASSERT_EQ(r.rows.size(), 2u);
        EXPECT_EQ(r.rows[0].list, c.list);
        EXPECT_EQ(r.rows[1].list, c.list); // the forecast row has its list too
        const BacktestGrid g = backtest_grid(r);
        EXPECT_EQ(g.cell(1, g.list_column), c.text);
        EXPECT_EQ(g.cell(2, g.list_column), c.text);
    }
    // One value everywhere: one value in every order.
    for (ListOrder order : {ListOrder::plain, ListOrder::rare_first, ListOrder::common_first})
        EXPECT_EQ(run(BankerMember::hmsh, {"12", "12", "12"}, 2024005, order).rows[0].list, std::vector<int32_t>{12});
    // Tails are listed one digit a value.
    const BacktestGrid tails = backtest_grid(run(BankerMember::hmsw, {"5", "3"}, 2024005));
    EXPECT_EQ(tails.cell(1, tails.list_column), " 3 5");
}

// The grid holds a header, one row per real draw, the forecast, a repeated header, then accuracy,
// so three draws give 7 rows. Held cells add a marker after the value. The summary columns give
// the count and 1-based numbers of failed formulas and the drawn numbers they hit, for example
// formulas 3 and 5 and number 02 on 2024003. The failing formula counts as failed.
TEST_F(backtest, KillGridRowsAndSummaries) {
    const BacktestResult r = run(BankerMember::hmsh, {"5", "[-1]z_num1", "z_num1", "[-2]z_num7", "1/0"});
    const BacktestGrid g = backtest_grid(r);
    const Texts header = {"序号",           "期号",           "主区号码",  "公式1",    "公式2",
                          "公式3",          "公式4",          "公式5",     "杀号列表", "杀错的公式个数",
                          "杀错的公式序号", "杀错的号码个数", "杀错的号码"};
    ASSERT_EQ(g.row_count(), 7);
    EXPECT_EQ(g.cells[0], header);
    EXPECT_EQ(g.cells[5], header);
    EXPECT_EQ(g.cells[1], (Texts{"1", "2024003", "02 04 06 08 10 12 14 ", "05    正确", "05    正确", "02",
                                 "07    正确", "-1", " 02 05 07", "2", "03 05 ", "1", "02 "}));
    EXPECT_EQ(g.cells[2], (Texts{"2", "2024004", "11 13 17 19 23 29 30 ", "05    正确", "02    正确", "11", "30", "-1",
                                 " 02 05 11 30", "3", "03 04 05 ", "2", "11 30 "}));
    EXPECT_EQ(g.cells[4], (Texts{"", "预测期", "", "05", "03", "00", "30", "-1", " 03 05 30", "", "", "", ""}));
    EXPECT_EQ(g.cells[6], (Texts{"", "正确率", "", "100", "100", "0", "66.7", "0", "", "", "", "", ""}));
    EXPECT_EQ(g.row_kind(0), BacktestGrid::RowKind::header);
    EXPECT_EQ(g.row_kind(3), BacktestGrid::RowKind::draw);
    EXPECT_EQ(g.row_kind(4), BacktestGrid::RowKind::forecast);
    EXPECT_EQ(g.row_kind(5), BacktestGrid::RowKind::header);
    EXPECT_EQ(g.row_kind(6), BacktestGrid::RowKind::accuracy);
    // Column 9 comes after three leading columns, five formulas and the list.
    EXPECT_EQ(g.all_held_column(), 9);

    // Every formula held: zeros and empty texts.
    const BacktestGrid held = backtest_grid(run(BankerMember::hmsh, {"5", "45"}));
    // With every formula held, the counts read "0" and the lists are empty.
    EXPECT_EQ(held.cells[1],
              (Texts{"1", "2024003", "02 04 06 08 10 12 14 ", "05    正确", "45    正确", " 05 45", "0", "", "0", ""}));
    EXPECT_EQ(backtest_grid(run(BankerMember::lmsh, {"5"})).all_held_column(), 7);
}

TEST_F(backtest, BankerAndCustomGridHeadersAndSummaries) {
    // Banker summaries count the formulas that held: on 2024003 only formula 3 (16) is drawn.
    // Banker grids report no all-held column (-1).
    const BacktestGrid g = backtest_grid(run(BankerMember::fqtd, {"1", "30", "16"}));
    EXPECT_EQ(g.cells[0], (Texts{"序号", "期号", "副区号码", "公式1", "公式2", "公式3", "提胆列表", "胆对的公式个数",
                                 "胆对的公式序号", "胆对的号码个数", "胆对的号码"}));
    EXPECT_EQ(g.cells[1],
              (Texts{"1", "2024003", "16 ", "01", "30", "16    正确", " 01 16 30", "1", "03 ", "1", "16 "}));
    EXPECT_EQ(g.cells[2],
              (Texts{"2", "2024004", "01 ", "01    正确", "30", "16", " 01 16 30", "1", "01 ", "1", "01 "}));
    EXPECT_EQ(g.all_held_column(), -1);
    EXPECT_EQ(backtest_headers(BankerMember::hmtd, 1)[2], "主区号码");

    // The custom grid places the indicator column before the formulas and has no drawn-number
    // columns.
    const BacktestGrid custom =
        backtest_grid(run(BankerMember::selfsh, {"[-1]z_num1", "z_num1"}, 2024004, ListOrder::plain, "z_num1"));
    EXPECT_EQ(custom.cells[0], (Texts{"序号", "期号", "开奖号码", "指标z_num1", "公式1", "公式2", "杀z_num1列表",
                                      "杀错的公式个数", "杀错的公式序号"}));
    EXPECT_EQ(custom.cells[1], (Texts{"1", "2024004", "11  13  17  19  23  29  30  :01  ", "11", "02    正确", "11",
                                      " 02 11", "1", "02 "}));
    EXPECT_EQ(custom.cells[3], (Texts{"", "预测期", "", "", "03", "00", " 03", "", ""}));
    EXPECT_EQ(custom.all_held_column(), 7);
}

TEST_F(backtest, RowValuesAndCounts) {
    // row_values collects the distinct values of a grid row between a low and a high bound, in
    // ascending order. Row 2 holds 5, 5, 45, 11, 0 and 2, so 1..30 gives 2 5 11, and 0..50 adds 0
    // and 45. The counts are indexed from the low bound, so index 4 counts value 5 twice.
    const BacktestGrid g = backtest_grid(run(BankerMember::hmsh, {"5", "5", "45", "z_num1", "0", "[-1]z_num1"}));
    // Row 2 (2024004): 05 正确, 05 正确, 45 正确, 11, 00 正确, 02 正确.
    EXPECT_EQ(row_values(g, 2, 1, 30), (std::vector<int32_t>{2, 5, 11}));
    const std::vector<int32_t> counts = row_value_counts(g, 2, 1, 12);
    EXPECT_EQ(counts, (std::vector<int32_t>{0, 1, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(row_values(g, 2, 0, 50), (std::vector<int32_t>{0, 2, 5, 11, 45}));

    const struct {
        const char* cell;
        std::optional<int32_t> value;
    } cases[] = {{"05    正确", 5},        {"30", 30}, {"-1", -1},          {" 7 ", 7}, {"", std::nullopt},
                 {"预测期", std::nullopt}, {"+4", 4},  {"1x", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(formula_cell_value(c.cell), c.value) << c.cell;
}

// Each cell's first two characters are written, so formula "123" exports as 12. The columns are
// padded to a fixed width.
TEST_F(backtest, ExportWritesIssuesAndTheFirstTwoCharacters) {
    const BacktestGrid g = backtest_grid(run(BankerMember::hmsh, {"5", "z_num1", "123"}, 2024004));
    EXPECT_EQ(backtest_export_text(g), " 期 数 公式01 公式02 公式03 \n"
                                       "2024004  05     11     12     \n"
                                       "2024005  05     03     12     \n"
                                       "预测期   05     00     12     \n");
}

// The forecast row is computed from 2024005, so "[-1]z_num1" gives 3. The existing forecast record
// 6 keeps its 9s, and the cursor stays at record 2.
TEST_F(backtest, HistoryIsLeftAsItWas) {
    // A forecast row another page put there stays, and the cursor does not move.
    test::add_draw(ws.hist_dm, {k_forecast_issue, 9, 9, 9, 9, 9, 9, 9, 9});
    ws.hist_dm.go_to(2);
    const BacktestResult r = run(BankerMember::hmsh, {"[-1]z_num1"});
    EXPECT_EQ(r.real_rows(), 3);
    EXPECT_EQ(r.rows.back().cells[0].value, 3); // the forecast row follows 2024005, not the old one
    EXPECT_EQ(ws.hist_dm.record_count(), 6);
    EXPECT_EQ(ws.hist_dm.rec_no(), 2);
    EXPECT_EQ(ws.hist_dm.record(6)[1], 9);
}

// An issue that is not in the history gives a failed status and no rows.
TEST_F(backtest, StartIssueMustBeADraw) {
    const BacktestResult r = run(BankerMember::hmsh, {"5"}, 2024099);
    EXPECT_FALSE(r.status);
    EXPECT_EQ(r.status.message(), "没有第2024099期的开奖数据");
    EXPECT_TRUE(r.rows.empty());
    // The last draw alone gives one row and the forecast row.
    EXPECT_EQ(run(BankerMember::hmsh, {"5"}, 2024005).rows.size(), 2u);
}

// Starting 49 records before the last gives 50 real rows. The final progress value is 51, one more
// than the real rows. The grid adds two headers, the forecast and the accuracy row, for 54 rows.
TEST(backtest_real_history, DefaultStartGivesFiftyRows) {
    Workspace ws;
    test::fill_real_history(ws);
    const int32_t start = ws.hist_dm.record(ws.hist_dm.record_count() - 49)[0];
    BacktestRequest request;
    request.formulas = {"[-1]z_hw", "(z_hz+[-1]z_num3)%30+1"};
    request.start_issue = start;
    int32_t progress = 0;
    const BacktestResult r = run_backtest(ws, request, [&](int32_t done) { progress = done; });
    EXPECT_EQ(r.real_rows(), 50);
    EXPECT_EQ(progress, 51);
    EXPECT_EQ(backtest_grid(r).row_count(), 54);
    EXPECT_EQ(r.error_report(), "");
}

} // namespace
} // namespace rz
