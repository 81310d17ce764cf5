#include "indicator_test_support.h"
#include "indicators/dissection.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace rz;
using rz::test::add_draw;
using rz::test::k_qlc_shape;

namespace {

class dissection : public ::testing::Test {
protected:
    // count draws whose first numbers run through 1..23 in a scrambled order.
    void fill(int32_t count) {
        for (int32_t i = 1; i <= count; ++i) {
            const int32_t b = (i * 7) % 23 + 1;
            add_draw(dm, {2026000 + i, b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, i % 30 + 1});
        }
    }

    // Four draws whose first numbers are 3, 7, 5, 9.
    void fill_small() {
        for (int32_t b : {3, 7, 5, 9})
            add_draw(dm, {2026000 + b, b, b + 1, b + 2, b + 3, b + 4, b + 5, b + 6, 1});
    }

    Dissection run(std::string_view text, std::string_view from = {}, std::string_view to = {},
                   int32_t main_count = 7) const {
        return dissect_indicator(formulas, text, from, to, main_count);
    }

    t_s_dm dm;
    ZoneTables zones = build_zone_tables(30);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
    IndicatorEngine engine{dm, k_qlc_shape, zones, cold_hot};
    FormulaEngine formulas{engine, matrix};
};

TEST_F(dissection, ValuesAreTheTextAtEveryDrawAndNothingIsWritten) {
    fill(40);
    dm.go_to(17);
    for (const char* text : {"z_hz", "z_hz-[-1]z_hz", "getylz(z_num1%3)", "max(z_num1,[-2]z_num7)"}) {
        SCOPED_TRACE(text);
        const Dissection d = run(text);
        ASSERT_TRUE(d.status.is_ok()) << d.status.message();
        ASSERT_EQ(d.values.size(), 40u);
        for (int32_t r = 1; r <= 40; ++r)
            EXPECT_EQ(d.values[static_cast<size_t>(r - 1)], formulas.evaluate_at(text, r).value) << r;
        const auto [lo, hi] = std::minmax_element(d.values.begin(), d.values.end());
        EXPECT_EQ(d.smallest, *lo);
        EXPECT_EQ(d.largest, *hi);
        EXPECT_LT(d.smallest, d.largest);
        EXPECT_EQ(d.low, d.smallest);
        EXPECT_EQ(d.high, d.largest);
    }
    // The page stores the values itself; the store and its cursor stay as they were.
    EXPECT_EQ(dm.rec_no(), 17);
    for (int32_t r = 1; r <= 40; ++r)
        EXPECT_EQ(dm.record(r)[10], 0);
}

TEST_F(dissection, RangeComesFromTheEditsOnlyWhenBothHoldANumber) {
    fill_small();
    const struct Case {
        const char* from;
        const char* to;
        int32_t low;
        int32_t high;
    } cases[] = {
        {"", "", 3, 9},        // no range: the history's
        {"2", "", 3, 9},       // only one edit filled counts as none
        {"", "12", 3, 9},      // the other one
        {"   ", "12", 3, 9},   // blanks only are empty
        {" 2 ", "12 ", 2, 12}, // blanks around the digits are trimmed
        {"4", "6", 4, 6},      // narrower than the history
        {"0", "0", 0, 0},      // zero is a bound, not "empty"
        {"1_", "5", 3, 9},     // not a number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "|" + c.to);
        const Dissection d = run("z_num1", c.from, c.to);
        ASSERT_TRUE(d.status.is_ok());
        EXPECT_EQ(d.smallest, 3);
        EXPECT_EQ(d.largest, 9);
        EXPECT_EQ(d.low, c.low);
        EXPECT_EQ(d.high, c.high);
    }
}

TEST_F(dissection, ConstantIndicatorSpansOneDrawsCountOfValues) {
    fill_small();
    const struct Case {
        const char* text;
        int32_t main_count;
        int32_t low;
        int32_t high;
    } cases[] = {
        {"5", 7, 5, 11},
        {"5", 6, 5, 10},
        {"z_num1-z_num1", 5, 0, 4},
        {"z_hzz", 7, -999, -993},   // an unknown name is -999 at every draw
        {"0-5000", 7, -5000, -999}, // the running maximum starts at -999
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Dissection d = run(c.text, {}, {}, c.main_count);
        ASSERT_TRUE(d.status.is_ok()) << d.status.message();
        EXPECT_EQ(d.low, c.low);
        EXPECT_EQ(d.high, c.high);
    }
    // A range the user gave wins over the widening.
    const Dissection given = run("5", "5", "5");
    EXPECT_EQ(given.low, 5);
    EXPECT_EQ(given.high, 5);
}

TEST_F(dissection, CursorGoesBack36DrawsButNotBeforeTheFirst) {
    const struct Case {
        int32_t draws;
        int32_t cursor;
    } cases[] = {{1, 1}, {20, 1}, {36, 1}, {37, 1}, {38, 2}, {40, 4}, {100, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draws);
        ASSERT_TRUE(dm.empty(false).is_ok());
        fill(c.draws);
        const Dissection d = run("z_hz");
        ASSERT_TRUE(d.status.is_ok());
        EXPECT_EQ(d.values.size(), static_cast<size_t>(c.draws));
        EXPECT_EQ(d.cursor, c.cursor);
    }
}

TEST_F(dissection, FailingTextReportsTheEvaluatorsMessage) {
    fill(40); // the first number is 1 at draw 23 only
    const struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"1+", "公式有误:运算符号后只能接指标或数据或括号"},
        {"", "公式有误:你还未输入公式"},
        {"foo(z_hz)", "公式有误:foo函数不存在"},
        {"100/(z_num1-1)", "公式有误:除数不能为零"}, // fails at one draw of forty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Dissection d = run(c.text, "1", "5");
        EXPECT_FALSE(d.status.is_ok());
        EXPECT_EQ(d.status.message(), c.message);
        EXPECT_TRUE(d.values.empty());
    }
    EXPECT_TRUE(run("100/(z_num1-24)").status.is_ok());
}

TEST_F(dissection, EmptyHistoryIsRefused) {
    const Dissection d = run("z_hz");
    EXPECT_FALSE(d.status.is_ok());
    EXPECT_EQ(d.status.message(), "没有开奖数据");
    EXPECT_TRUE(d.values.empty());
}

} // namespace

// Values worked out elsewhere (a group's hits per draw) keep their given range; storing writes
// field 10 of every draw and leaves the cursor 36 draws back.
TEST(dissection_of, GivenRangeAndStoredInTheWorkingField) {
    t_s_dm dm;
    for (int32_t i = 0; i < 40; ++i)
        add_draw(dm, {2020001 + i, 1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<int32_t> values(40);
    for (int32_t i = 0; i < 40; ++i)
        values[static_cast<size_t>(i)] = i % 4;
    const Dissection d = dissection_of(values, 0, 7);
    ASSERT_TRUE(d.status.is_ok());
    EXPECT_EQ(d.low, 0);
    EXPECT_EQ(d.high, 7);
    EXPECT_EQ(d.smallest, 0);
    EXPECT_EQ(d.largest, 3);
    EXPECT_EQ(d.cursor, 4);
    store_dissection(dm, d);
    EXPECT_EQ(dm.rec_no(), 4);
    for (int32_t r = 1; r <= 40; ++r)
        EXPECT_EQ(dm.record(r)[10], (r - 1) % 4) << r;
    EXPECT_EQ(dissection_of({}, 0, 7).status.message(), "没有开奖数据");

    dm.go_to(9);
    store_working_field(dm, 11, std::vector<int32_t>(40, 5));
    EXPECT_EQ(dm.rec_no(), 9);
    EXPECT_EQ(dm.record(1)[11], 5);
    EXPECT_EQ(dm.record(40)[11], 5);
    EXPECT_EQ(dm.record(40)[10], 3) << "field 10 untouched";
}
