/*
 * Exercises the derivation of a feature series from a charted value series, the statistics text
 * for the whole series or a set range, and indicator charts built from formula results per draw.
 * The helpers build an upper series with one point per value and consecutive issues from 2024001,
 * and read values back by 1-based point index. fill_feature_chart fills a lower chart from the
 * upper one. trend_statistics reads the upper chart and, when given, the lower one. On failure,
 * both fill functions are expected to return a false Status with a message and leave the target
 * chart as it was.
 */
#include "views/trend_feature.h"

#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "indicators/indicator_test_support.h"
#include "workspace.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

using test::add_draw;
using test::k_qlc_shape;

// Clears the series first and titles it 和值, so each feature title reads 和值的… as the cases expect.
t_s_zsd upper_of(std::initializer_list<int32_t> values) {
    t_s_zsd z;
    z.clear_points();
    int32_t issue = 2024001;
    for (int32_t v : values)
        z.add_point(issue++, v);
    z.title = "和值";
    return z;
}

// Points are indexed from 1 to count(), inclusive.
std::vector<int32_t> values_of(const t_s_zsd& z) {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= z.count(); ++i)
        out.push_back(z.value(i));
    return out;
}

TEST(trend_feature, FeatureSeriesOfTheIndicator) {
    // Worked traces over 3 4 4 9 2 17 1 0. Amplitude is the absolute step from the previous point:
    // |2-9| = 7 and |17-2| = 15. Road codes the remainder by 3 plus one: 3 gives 1, 4 gives 2 and
    // 2 gives 3. Remainder by 4: 17 gives 1.
    const t_s_zsd upper = upper_of({3, 4, 4, 9, 2, 17, 1, 0});
    struct Case {
        TrendFeatureChoice choice;
        std::vector<int32_t> want;
        const char* title;
        std::vector<std::string> labels; // from value 1; empty for plain numbers
    };
    using F = TrendFeature;
    // Gap amplitude is the absolute step between successive gaps (0 1 0 3 4 …), with the first
    // point taking its own gap: |0-1| = 1 and |3-0| = 3.
    const Case cases[] = {
        {{F::parity}, {2, 1, 1, 2, 1, 2, 2, 1}, "和值的奇偶", {"偶", "奇"}},
        // 1 counts as prime, 0 does not.
        {{F::prime}, {2, 1, 1, 1, 2, 2, 2, 1}, "和值的质合", {"合", "质"}},
        {{F::road}, {1, 2, 2, 1, 3, 3, 2, 1}, "和值的012路", {"0", "1", "2"}},
        {{F::tail}, {3, 4, 4, 9, 2, 7, 1, 0}, "和值的尾数", {}},
        // The first point's amplitude is its value.
        {{F::amplitude}, {3, 1, 0, 5, 7, 15, 16, 1}, "和值的振幅", {}},
        // Points since the same value was last seen; a new value counts every earlier point.
        {{F::gap}, {0, 1, 0, 3, 4, 5, 6, 7}, "和值的遗漏", {}},
        {{F::gap_amplitude}, {0, 1, 1, 3, 1, 1, 1, 1}, "和值的遗漏振幅", {}},
        // A value equal to the middle is big.
        {{F::big_small, 9}, {1, 1, 1, 2, 1, 2, 1, 1}, "和值的大小", {"小", "大"}},
        {{F::remainder, 17, 4}, {3, 0, 0, 1, 2, 1, 1, 0}, "和值的除4余数", {}},
    };
    for (const Case& c : cases) {
        t_s_zsd lower;
        // Each case fills a fresh lower chart from the same upper series.
        ASSERT_TRUE(fill_feature_chart(upper, c.choice, lower)) << c.title;
        EXPECT_EQ(values_of(lower), c.want) << c.title;
        EXPECT_EQ(lower.title, c.title);
        EXPECT_EQ(lower.labelled_values, !c.labels.empty()) << c.title;
        // Plain numeric features must report zero categories and no labels.
        EXPECT_EQ(lower.category_count, static_cast<int32_t>(c.labels.size())) << c.title;
        for (size_t v = 0; v < c.labels.size(); ++v)
            EXPECT_EQ(lower.value_labels[v + 1], c.labels[v]) << c.title;
        // Issues are carried over from the upper series point by point.
        EXPECT_EQ(lower.point(8).issue, 2024008);
    }
}

// A zero divisor must fail without touching the lower chart, which still holds its single 7.
TEST(trend_feature, RemainderByZeroIsRefusedAndTheChartKept) {
    const t_s_zsd upper = upper_of({3, 4});
    t_s_zsd lower = upper_of({7});
    const Status s = fill_feature_chart(upper, {TrendFeature::remainder, 17, 0}, lower);
    EXPECT_FALSE(s);
    EXPECT_EQ(s.message(), "除数应大于0");
    EXPECT_EQ(values_of(lower), std::vector<int32_t>{7});
}

TEST(trend_feature, StatisticsOverAllVisibleAndSetRanges) {
    // 2 2 3 5 4 4 1: equal runs 1 and 1, rising 2 (2->3->5), falling (not larger) 3 (5 4 4 1).
    t_s_zsd upper = upper_of({2, 2, 3, 5, 4, 4, 1});
    upper.title = "和值";
    // With no lower chart the second line is empty. The range spans every point.
    std::vector<std::string> lines = trend_statistics(upper, nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "和值统计结果：（最小值：1；最大值：5；中间值：3）；（最小遗传：0；最大遗传：1；当前遗传：0）；"
                        "（最小升序：0；最大升序：2；当前升序：0）；（最小降序：0；最大降序：3；当前降序：3）；");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "（统计范围：从2024001至2024007）");

    // Range mode 2 takes range_from..range_to as point indices, here points 3 and 4, so the range
    // runs from 2024003 to 2024004.
    upper.range_mode = 2;
    upper.range_from = 3;
    upper.range_to = 4;
    t_s_zsd lower;
    ASSERT_TRUE(fill_feature_chart(upper, {TrendFeature::parity}, lower));
    lines = trend_statistics(upper, &lower);
    EXPECT_EQ(lines[0], "和值统计结果：（最小值：3；最大值：5；中间值：4）；（最小遗传：0；最大遗传：0；当前遗传：0）；"
                        "（最小升序：1；最大升序：1；当前升序：1）；（最小降序：0；最大降序：0；当前降序：0）；");
    // 3 and 5 are both odd: one equal step.
    EXPECT_EQ(lines[1].substr(0, lines[1].find("（最小升序")),
              "和值的奇偶统计结果：（最小值：2；最大值：2；中间值：2）；（最小遗传：1；最大遗传：1；当前遗传：1）；");
    EXPECT_EQ(lines[2], "（统计范围：从2024003至2024004）");

    // Mode 1 starts at first. A visible count past the end is clipped to the last point, 2024007.
    upper.range_mode = 1;
    upper.first = 5;
    upper.visible_count = 61;
    EXPECT_EQ(trend_statistics(upper, nullptr)[2], "（统计范围：从2024005至2024007）");
}

// Shared inputs for both engines: zone tables built for 30, default cold/hot settings and an empty
// matrix.
struct IndicatorChart : ::testing::Test {
    ZoneTables zones = build_zone_tables(30);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
};

// The sum covers the first seven numbers only: 1+…+7 = 28, and 1+9+…+14 = 70.
TEST_F(IndicatorChart, SumAndOwnFormulaPerDrawAndTheirFailure) {
    t_s_dm dm;
    add_draw(dm, {2024001, 1, 2, 3, 4, 5, 6, 7, 8});
    add_draw(dm, {2024002, 1, 9, 10, 11, 12, 13, 14, 15});
    const IndicatorEngine engine(dm, k_qlc_shape, zones, cold_hot);
    const FormulaEngine formulas(engine, matrix);
    t_s_zsd upper;
    ASSERT_TRUE(fill_indicator_chart(formulas, dm, "z_hz", "和值", upper));
    EXPECT_EQ(values_of(upper), (std::vector<int32_t>{28, 70}));
    EXPECT_EQ(upper.point(2).issue, 2024002);
    EXPECT_EQ(upper.title, "和值");
    // An own formula; negative values are charted as their absolute value.
    ASSERT_TRUE(fill_indicator_chart(formulas, dm, "z_num1-z_num2", "一减二", upper));
    EXPECT_EQ(values_of(upper), (std::vector<int32_t>{1, 8}));

    // A formula ending in an operator must fail. The title and values from the previous fill stay
    // in place.
    const Status bad = fill_indicator_chart(formulas, dm, "z_num1+", "坏", upper);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.message().rfind("公式有误:运算符号后只能接指标或数据或括号", 0), 0u);
    EXPECT_NE(bad.message().find("\n该指标或它的指标特征在本软件中暂不支持，请选择其他指标或其他指标特征进行分析。"),
              std::string::npos);
    EXPECT_EQ(upper.title, "一减二");
    EXPECT_EQ(values_of(upper), (std::vector<int32_t>{1, 8}));
}

// The last of 2995 real draws sums to 105. That is odd, giving parity 2, and with middle 105 it
// counts as big, also 2.
TEST_F(IndicatorChart, RealHistorySumOfTheLastDrawAndItsParity) {
    const t_s_dm& dm = test::real_history();
    const IndicatorEngine engine(dm, k_qlc_shape, zones, cold_hot);
    const FormulaEngine formulas(engine, matrix);
    t_s_zsd upper;
    ASSERT_TRUE(fill_indicator_chart(formulas, dm, "z_hz", "和值", upper));
    ASSERT_EQ(upper.count(), 2995);
    // 2026115: 01 04 05 13 24 28 30.
    EXPECT_EQ(upper.point(2995).issue, 2026115);
    EXPECT_EQ(upper.value(2995), 1 + 4 + 5 + 13 + 24 + 28 + 30);
    t_s_zsd lower;
    ASSERT_TRUE(fill_feature_chart(upper, {TrendFeature::parity}, lower));
    EXPECT_EQ(lower.value(2995), 2);
    ASSERT_TRUE(fill_feature_chart(upper, {TrendFeature::big_small, 105}, lower));
    EXPECT_EQ(lower.value(2995), 2);
}

} // namespace
} // namespace rz
