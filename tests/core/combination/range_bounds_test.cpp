#include "combination/filter_test_support.h"
#include "combination/shown_conditions.h"
#include "combination/special_filter.h"
#include "indicators/indicator_test_support.h"
#include "util/rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

using namespace rz;

namespace {

// A combination whose coefficient of variation round(sd / mean, 3) × 100 is a whole percent. With
// S the sum and Q the sum of squares of the seven numbers, sd / mean = √(7·Q − S²) / S.
struct WholeCv {
    std::array<int32_t, 7> numbers;
    int32_t percent;
};

const WholeCv k_whole_cv[] = {
    {{14, 15, 16, 17, 19, 20, 21}, 14}, // S 122, Q 2168: √292 / 122 = 0.14007
    {{5, 10, 11, 12, 13, 14, 16}, 28},  // S 81, Q 1011: √516 / 81 = 0.28044
    {{5, 6, 7, 8, 10, 11, 12}, 29},     // S 59, Q 539: √292 / 59 = 0.28963
    {{1, 2, 3, 4, 5, 6, 7}, 50},        // S 28, Q 140: √196 / 28 = 0.5 exactly
    {{1, 2, 8, 9, 10, 12, 13}, 55},     // S 55, Q 563: √916 / 55 = 0.55028
    {{1, 2, 9, 11, 12, 13, 15}, 56},    // S 63, Q 745: √1246 / 63 = 0.56030
    {{1, 2, 6, 7, 9, 11, 12}, 57},      // S 48, Q 436: √748 / 48 = 0.56978
    {{1, 2, 5, 7, 9, 10, 12}, 58},      // S 46, Q 404: √712 / 46 = 0.58007
    {{1, 2, 3, 4, 5, 7, 23}, 109},      // S 45, Q 633: √2406 / 45 = 1.09002
};

// round(sd / mean, 3) × 100 in tenths, the rounding done on the exact ratio.
TEST(coefficient_of_variation, ExactTenthsOfAPercent) {
    for (const WholeCv& c : k_whole_cv)
        EXPECT_EQ(combination_cv_tenths(c.numbers.data(), 7), c.percent * 10) << c.percent;
    struct Case {
        std::vector<int32_t> numbers;
        int32_t tenths;
    } cases[] = {
        // S 79, Q 1153: √1830 / 79 = 0.54149999 just below the half, so 54.1 (single precision
        // floats make it 54.2).
        {{1, 4, 11, 13, 14, 17, 19}, 541},
        // S 189, Q 5131: √196 / 189 = 14 / 189 = 0.074074.
        {{24, 25, 26, 27, 28, 29, 30}, 74},
        // Two numbers: the ratio is their difference over their sum. 2 / 800 = 0.0025 and
        // 14 / 4000 = 0.0035 are halves: 2.5 rounds to 2, 3.5 to 4.
        {{399, 401}, 2},
        {{1993, 2007}, 4},
        {{5, 5, 5}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combination_cv_tenths(c.numbers.data(), static_cast<int>(c.numbers.size())), c.tenths)
            << testing::PrintToString(c.numbers);
}

TEST(decimal_bounds, BoundsAreTheDecimalsTheyWereTypedAs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int64_t units;
        int decimals;
        double lo;
        double hi;
        bool within;
    } cases[] = {
        {43, 1, 4.3, 4.3, true},
        {43, 1, 4.31, 4.4, false},
        {43, 1, 4.2, 4.29, false},
        {43, 1, 4.29999, 4.3, true},
        {3, 1, 0.3, 0.3, true},
        {7, 1, 0.7, 0.7, true},
        {33, 1, 3.3, 3.3, true},
        {570, 1, 57, 57, true},
        {571, 1, 57, 57, false},
        {569, 1, 57, 58, false},
        {-43, 1, -4.3, -4.3, true},
        {-43, 1, -4.31, -4.3, true},
        {-43, 1, -4.29, 0, false},
        {0, 1, -0.0, 0.0, true},
        {1, 3, 0.001, 0.001, true},
        {2, 3, 0.001, 0.0019, false},
        {5, 0, -inf, inf, true},
        {5, 0, nan, 9, false},
        {5, 0, 0, nan, false},
        {5, 1, 0, 1e300, true},
        {5, 1, 1e-300, 1, true},
        {0, 1, 1e-300, 1, false},
        {123456789, 1, 12345678.9, 12345678.9, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decimal_within(c.units, c.decimals, c.lo, c.hi), c.within)
            << c.units << "e-" << c.decimals << " in " << c.lo << ".." << c.hi;
}

TEST(decimal_bounds, RatiosRoundHalvesToEven) {
    const struct {
        int64_t num;
        int64_t den;
        int64_t rounded;
    } cases[] = {
        {43, 10, 4},   {45, 10, 4},  {55, 10, 6},  {46, 10, 5}, {-45, 10, -4}, {-55, 10, -6}, {-44, 10, -4},
        {-46, 10, -5}, {100, 3, 33}, {200, 3, 67}, {0, 7, 0},   {15, 2, 8},    {25, 2, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(round_ratio_half_even(c.num, c.den), c.rounded) << c.num << " / " << c.den;
}

class range_bounds : public ::testing::Test, protected test::RealHistoryFilter {
protected:

    ConditionSet only(const std::array<int32_t, 7>& numbers, RangeCondition cv) const {
        ConditionSet set = ConditionSet::reset(shape);
        set.candidate.fill(false);
        for (int32_t n : numbers)
            set.candidate[static_cast<size_t>(n)] = true;
        set.cv = cv;
        return set;
    }

    int64_t kept(const ConditionSet& set, FilterPath path) {
        ResultTable out;
        EXPECT_TRUE(run_filter(ctx, set, FilterRequest{0, path, 1}, out));
        return out.count();
    }
};

// A combination exactly on a whole-percent bound is inside it, from either side.
TEST_F(range_bounds, CoefficientOfVariationOnItsBoundIsKept) {
    for (const WholeCv& c : k_whole_cv) {
        SCOPED_TRACE(c.percent);
        const int32_t p = c.percent;
        for (FilterPath path : {FilterPath::reference, FilterPath::production}) {
            EXPECT_EQ(kept(only(c.numbers, {true, p, p, false}), path), 1);
            EXPECT_EQ(kept(only(c.numbers, {true, p - 5, p, false}), path), 1);
            EXPECT_EQ(kept(only(c.numbers, {true, p, p + 5, false}), path), 1);
            EXPECT_EQ(kept(only(c.numbers, {true, p + 1, p + 5, false}), path), 0);
            EXPECT_EQ(kept(only(c.numbers, {true, p - 5, p - 1, false}), path), 0);
        }
    }
}

// "条件对错" judges a draw on the bound the way the run does.
TEST_F(range_bounds, ConditionCheckAgreesOnTheBound) {
    t_s_dm draws;
    for (const WholeCv& c : k_whole_cv) {
        draws.append();
        (void)draws.set_field(0, 2026001 + draws.record_count());
        for (int i = 0; i < 7; ++i)
            (void)draws.set_field(i + 1, c.numbers[static_cast<size_t>(i)]);
    }
    FilterContext draw_ctx{draws, held, shape, zones, cold_hot, matrix};
    for (int32_t rec = 1; rec <= draws.record_count(); ++rec) {
        const int32_t p = k_whole_cv[rec - 1].percent;
        SCOPED_TRACE(p);
        ConditionSet set = ConditionSet::reset(shape);
        set.cv = {true, p, p, false};
        const std::vector<std::string> lines = checked_conditions(set, draw_ctx, rec, 1);
        const std::string bound = std::to_string(p) + "<=取值范围<=" + std::to_string(p);
        EXPECT_NE(std::find(lines.begin(), lines.end(), "正确 离散系数：" + bound), lines.end());
        set.cv = {true, p + 1, p + 1, false};
        const std::vector<std::string> above = checked_conditions(set, draw_ctx, rec, 1);
        const std::string next = std::to_string(p + 1) + "<=取值范围<=" + std::to_string(p + 1);
        EXPECT_NE(std::find(above.begin(), above.end(), "错误 离散系数：" + next), above.end());
    }
}

// The special-number averages are rounded to one decimal and compared with bounds typed as
// decimals: a mean equal to a bound lies inside it.
TEST(special_average_bounds, ATypedBoundHoldsAMeanEqualToIt) {
    t_s_dm hist;
    // Nine draws before the coming one; read back from the last: 4, 3, 5, 4, 3, 2, 5, 4, 3 (sum 33).
    const int32_t specials[] = {3, 4, 5, 2, 3, 4, 5, 3, 4};
    for (int32_t i = 0; i < 9; ++i)
        test::add_draw(hist, {2026001 + i, 1, 2, 3, 4, 5, 6, specials[i]});
    t_s_dm held;
    const LotteryShape shape{6, 1, 33, 1, 1, 16, true};
    const ZoneTables zones = build_zone_tables(33);
    const ColdHotSettings cold_hot;
    const NumberMatrix matrix;
    FilterContext ctx{hist, held, shape, zones, cold_hot, matrix};
    struct Case {
        size_t average; // 0..4: over 2, 3, 4, 5 and 10 draws
        double from;
        double to;
        std::vector<int32_t> survivors;
    } cases[] = {
        {1, 3.3, 3.3, {3}},                 // (s + 4 + 3) / 3: 10 / 3 = 3.33 -> 3.3
        {1, 2.7, 3.3, {1, 2, 3}},           // 8 / 3 -> 2.7, 9 / 3 = 3.0, 10 / 3 -> 3.3
        {2, 3.8, 3.8, {3}},                 // (s + 12) / 4: 15 / 4 = 3.75 -> 3.8
        {3, 4.8, 4.8, {8}},                 // (s + 16) / 5: 24 / 5 = 4.8
        {4, 3.8, 3.8, {5}},                 // (s + 33) / 10: 38 / 10 = 3.8
        {4, 4.3, 4.3, {10}},                // 43 / 10 = 4.3
        {4, 3.8, 4.3, {5, 6, 7, 8, 9, 10}}, // 3.8 .. 4.3
        {4, 4.31, 4.39, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.average) + ": " + std::to_string(c.from) + ".." + std::to_string(c.to));
        SpecialNumberSettings st;
        st.averages[c.average] = {true, c.from, c.to, false};
        std::vector<int32_t> out;
        ASSERT_TRUE(run_special_number_filter(ctx, st, out));
        EXPECT_EQ(out, c.survivors);
    }
}

} // namespace
