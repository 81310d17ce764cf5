#include "indicator_test_support.h"
#include "indicators/composite.h"
#include "indicators/indicator_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <set>
#include <string>
#include <vector>

using namespace rz;
using rz::test::add_draw;
using rz::test::k_qlc_shape;

namespace {

// Resolves a formula text the way the pattern codes need it in these tests: "fail" fails
// everywhere, "fail_at_N" fails at record N only (1 elsewhere), a decimal literal is its value,
// anything else is a code for getzb. Every record asked for is logged.
class FakeFormulas : public FormulaEvaluator {
public:
    explicit FakeFormulas(const IndicatorEngine& engine) : engine_(engine) {}

    EvalOutcome evaluate_at(std::string_view text, int32_t rec) const override {
        asked.push_back(rec);
        if (text == "fail")
            return {false, 7, "公式有误"};
        if (text.starts_with("fail_at_")) {
            const std::optional<int32_t> at = literal(text.substr(8));
            return at && *at == rec ? EvalOutcome{false, 7, "公式有误"} : EvalOutcome{true, 1, {}};
        }
        if (const std::optional<int32_t> v = literal(text))
            return {true, *v, {}};
        return {true, engine_.getzb(text, rec), {}};
    }

    mutable std::vector<int32_t> asked;

private:
    static std::optional<int32_t> literal(std::string_view text) {
        int32_t v = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return v;
    }

    const IndicatorEngine& engine_;
};

struct Case {
    const char* code;
    int32_t rec;
    int32_t value;
};

class composite : public ::testing::Test {
protected:
    LotteryShape shape = k_qlc_shape;
    ZoneTables zones = build_zone_tables(30);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
    t_s_dm dm;

    // Three hand-made draws: the second shares 2 with the first; the third shares 3 with the
    // first, 9 with the second and holds 6, which neither has nor neighbours.
    void add_three_draws() {
        add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
        add_draw(dm, {2026002, 2, 4, 9, 16, 21, 23, 29, 5});
        add_draw(dm, {2026003, 3, 6, 9, 10, 20, 25, 30, 7});
    }

    std::optional<EvalOutcome> raw(std::string_view text, int32_t rec, std::vector<int32_t>* asked = nullptr) const {
        const IndicatorEngine engine(dm, shape, zones, cold_hot);
        const FakeFormulas formulas(engine);
        std::optional<EvalOutcome> out = composite_value(text, rec, engine, formulas, matrix);
        if (asked)
            *asked = formulas.asked;
        return out;
    }

    int32_t at(std::string_view text, int32_t rec) const {
        const std::optional<EvalOutcome> out = raw(text, rec);
        EXPECT_TRUE(out.has_value()) << text;
        if (!out)
            return INT32_MIN;
        EXPECT_TRUE(out->ok) << text << ": " << out->error;
        return out->value;
    }

    void expect_all(std::span<const Case> cases) const {
        for (const Case& c : cases)
            EXPECT_EQ(at(c.code, c.rec), c.value) << c.code << " at record " << c.rec;
    }
};

TEST_F(composite, CountsAndSumsOfOneDraw) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    const Case cases[] = {
        {"c_cz_1", 1, 2},     {"c_cz_7", 1, 3},       {"c_cz_14", 1, 2},    {"c_cz_29", 1, 1},
        {"c_cz_0", 1, 0},     {"c_cz_4", 1, 0},       {"c_hz_23", 1, 2},    {"c_hz_3", 1, 1},
        {"c_hz_52", 1, 1},    {"c_hz_2", 1, 0},       {"c_ys_0_3_0", 1, 3}, {"c_ys_1_3_0", 1, 48},
        {"c_ys_0_3_2", 1, 2}, {"c_ys_1_10_2", 1, 24}, {"c_ys_0_5_0", 1, 2}, {"c_ys_0_3_3", 1, 0},
        {"c_fq_0_3_1", 1, 4}, {"c_fq_1_3_1", 1, 14},  {"c_fq_0_3_3", 1, 2}, {"c_fq_1_3_3", 1, 52},
        {"c_fq_0_1_1", 1, 7}, {"c_fq_1_1_1", 1, 81},  {"c_fq_0_2_2", 1, 2}, {"c_fq_0_4_1", 1, 3},
        {"c_fq_0_4_2", 1, 1}, {"c_fq_0_4_3", 1, 2},   {"c_fq_0_4_4", 1, 1}, {"c_fq_1_4_3", 1, 37},
    };
    expect_all(cases);
}

TEST_F(composite, MatrixRowsAndColumns) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    // Natural matrix, ten columns: every row is hit; columns 1, 2, 3, 5, 8 and 10 are hit.
    // Five columns: rows 1, 2, 3, 5, 6 and columns 1, 2, 3, 5 are hit.
    const Case cases[] = {
        {"c_hnszhxt_0_10_3", 1, 7}, {"c_hnszhxt_1_10_3", 1, 663}, {"c_hnszhxt_2_10_3", 1, 7 + 663 * 8},
        {"c_hnskhkn_0_10_3", 1, 0}, {"c_hnskhkn_1_10_3", 1, 4},   {"c_hnskhkn_2_10_3", 1, 4},
        {"c_hnszhxt_0_5_6", 1, 55}, {"c_hnszhxt_1_5_6", 1, 23},   {"c_hnskhkn_0_5_6", 1, 1},
        {"c_hnskhkn_1_5_6", 1, 1},  {"c_hnskhkn_2_5_6", 1, 2},
    };
    expect_all(cases);

    // The page's own matrix: rows two and three hold numbers that are never drawn, so only the
    // columns of 1, 2, 3 and 8 are hit.
    for (size_t i = 10; i < 30; ++i)
        matrix.entries[i] = static_cast<int32_t>(i) + 21;
    const Case own[] = {
        {"c_hnszhxt_0_10_3", 1, 1},
        {"c_hnskhkn_0_10_3", 1, 2},
        {"c_hnszhxt_1_10_3", 1, 135},
    };
    expect_all(own);
}

TEST_F(composite, CrossCountsAgainstThePreviousDraw) {
    add_three_draws();
    const Case cases[] = {
        // The first draw is paired with itself: all 49 ordered pairs.
        {"c_xw_cz_0", 1, 7},
        {"c_xw_cz_7", 1, 6},
        {"c_xw_hz_16", 1, 3},
        {"c_xw_hz_4", 1, 3},
        {"c_xw_cz_0", 2, 1},
        {"c_xw_cz_1", 2, 8},
        {"c_xw_cz_7", 2, 3},
        {"c_xw_hz_31", 2, 4},
        {"c_xw_cz_0", 3, 1},
        {"c_xw_cz_1", 3, 5},
        {"c_xw_hz_30", 3, 1},
        // Not taken for c_cz: the second draw has no two numbers one apart.
        {"c_cz_1", 2, 0},
    };
    expect_all(cases);
}

TEST_F(composite, OmissionRanges) {
    add_three_draws();
    // Position-free omissions at record 3: 9 -> 0; 3, 30 -> 1; 6, 10, 20, 25 -> 2 (never drawn).
    const Case cases[] = {
        {"c_ylz_0_0_0", 1, 7}, {"c_ylz_0_0_0", 2, 1},  {"c_ylz_0_1_1", 2, 6}, {"c_ylz_1_1_1", 2, 102},
        {"c_ylz_0_0_0", 3, 1}, {"c_ylz_1_0_0", 3, 9},  {"c_ylz_0_1_1", 3, 2}, {"c_ylz_1_1_1", 3, 33},
        {"c_ylz_0_2_2", 3, 4}, {"c_ylz_1_2_2", 3, 61}, {"c_ylz_0_0_1", 3, 3}, {"c_ylz_1_0_99", 3, 103},
        {"c_ylz_0_2_1", 3, 0}, {"c_ylz_0_3_9", 3, 0},
    };
    expect_all(cases);
}

TEST_F(composite, ByteSizedResultsAndRangesOfAWideLottery) {
    shape = LotteryShape{7, 1, 80, 1, 1, 80, true};
    add_draw(dm, {2026001, 30, 50, 60, 70, 75, 78, 80, 1});
    const Case cases[] = {
        // The sum 443 is taken modulo 256.
        {"c_ys_1_1_0", 1, 187},
        {"c_fq_1_1_1", 1, 187},
        {"c_ylz_1_0_0", 1, 187},
        // Zones follow the lottery's own range: zone 4 of 4 is 61..80.
        {"c_fq_0_4_4", 1, 4},
        {"c_cz_20", 1, 3},
        // A difference above 49 and a sum above 98 answer 0 even where such pairs exist.
        {"c_cz_50", 1, 0},
        {"c_hz_110", 1, 0},
        {"c_xw_cz_50", 1, 0},
        {"c_xw_hz_110", 1, 0},
    };
    expect_all(cases);
}

TEST_F(composite, LineBitsWrapAtThirtyTwoLines) {
    shape = LotteryShape{7, 1, 80, 1, 1, 80, true};
    add_draw(dm, {2026001, 1, 2, 3, 32, 40, 50, 80, 1});
    // One hundred rows of one entry: lines 1..3 and 32 are hit; lines past the 32nd add nothing.
    EXPECT_EQ(at("c_hnszhxt_0_1_100", 1), INT32_MIN + 7);
    EXPECT_EQ(at("c_hnszhxt_1_100_1", 1), INT32_MIN + 7);
    EXPECT_EQ(at("c_hnszhxt_0_100_1", 1), 1);
    EXPECT_EQ(at("c_hnskhkn_0_1_100", 1), 93);
}

TEST_F(composite, CrossCountsPairEveryMainNumber) {
    shape = LotteryShape{10, 1, 80, 1, 1, 80, true};
    add_draw(dm, {2026001, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1});
    EXPECT_EQ(at("c_xw_cz_0", 1), 10);
    EXPECT_EQ(at("c_xw_hz_11", 1), 10);
    EXPECT_EQ(at("c_cz_9", 1), 1);
}

TEST_F(composite, OutOfRangeParametersAnswerZero) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    const char* codes[] = {
        "c_cz_-1",           "c_hz_-3",          "c_xw_cz_-1",
        "c_fq_0_16_1",       "c_fq_0_0_1",       "c_fq_0_-3_1",
        "c_fq_0_3_4",        "c_fq_0_3_0",       "c_fq_2_3_1",
        "c_ys_0_0_0",        "c_ys_0_-3_0",      "c_ys_2_3_0",
        "c_ylz_2_0_9",       "c_ylz_-1_0_9",     "c_hnskhkn_0_11_10",
        "c_hnskhkn_0_0_3",   "c_hnskhkn_0_10_0", "c_hnskhkn_1_-10_-10",
        "c_hnskhkn_3_10_3",  "c_hnszhxt_3_10_3", "c_hnszhxt_0_-10_-10",
        "c_hnszhxt_-1_10_3", "c_2zbzh:1|2:14",   "c_2zbzh:1|2:-1",
        "c_3zbzh:1|2|3:31",  "c_3zbzh:1|2|3:-1", "c_zhfx:1|2:30",
        "c_zhfx:1|2:-1",
    };
    for (const char* code : codes)
        EXPECT_EQ(at(code, 1), 0) << code;
}

TEST_F(composite, TwoValuedAndTernaryPatterns) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    const Case cases[] = {
        {"c_2zbzh:z_num1|z_num2:0", 1, 2}, // 奇偶
        {"c_2zbzh:z_num1|z_num2:1", 1, 1}, // 一偶一奇
        {"c_2zbzh:z_num2|z_num1:0", 1, 1},
        {"c_2zbzh:z_num1|z_num2:2", 1, 3},
        {"c_2zbzh:z_num1|z_num2:3", 1, 2},
        // 15 and 8: odd/even, both composite, both big tails, tail classes 中/大, roads 0/2.
        {"c_2zbzh:z_num5|z_num4:0", 1, 2},
        {"c_2zbzh:z_num5|z_num4:1", 1, 1},
        {"c_2zbzh:z_num5|z_num4:2", 1, 0},
        {"c_2zbzh:z_num5|z_num4:3", 1, 0},
        {"c_2zbzh:z_num5|z_num4:4", 1, 3},
        {"c_2zbzh:z_num5|z_num4:5", 1, 2},
        {"c_2zbzh:z_num5|z_num4:6", 1, 5},
        {"c_2zbzh:z_num5|z_num4:7", 1, 4},
        {"c_2zbzh:z_num5|z_num4:8", 1, 2},
        {"c_2zbzh:z_num5|z_num4:9", 1, 2},
        // 15, 3 and 8.
        {"c_3zbzh:z_num5|z_num3|z_num4:0", 1, 6},
        {"c_3zbzh:z_num5|z_num3|z_num4:1", 1, 2},
        {"c_3zbzh:z_num5|z_num3|z_num4:2", 1, 2},
        {"c_3zbzh:z_num5|z_num3|z_num4:3", 1, 1},
        {"c_3zbzh:z_num5|z_num3|z_num4:4", 1, 5},
        {"c_3zbzh:z_num5|z_num3|z_num4:5", 1, 2},
        {"c_3zbzh:z_num5|z_num3|z_num4:6", 1, 14},
        {"c_3zbzh:z_num5|z_num3|z_num4:7", 1, 7},
        {"c_3zbzh:z_num5|z_num3|z_num4:8", 1, 2},
        {"c_3zbzh:z_num5|z_num3|z_num4:9", 1, 2},
        // Class boundaries: tails 2 | 3 and 5 | 6, big tails from 5.
        {"c_2zbzh:2|3:6", 1, 1},
        {"c_2zbzh:5|6:6", 1, 5},
        {"c_2zbzh:4|5:4", 1, 1},
        // Negative values: -3 is not odd; a negative road leaves the pair list.
        {"c_2zbzh:-3|1:1", 1, 1},
        {"c_2zbzh:-1|4:9", 1, 0},
    };
    expect_all(cases);
}

TEST_F(composite, UnorderedPairsAndTriplesFollowTheirLists) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    // 3, 4 and 5 have the roads 0, 1 and 2; the order of the formulas does not matter.
    const Case cases[] = {
        {"c_2zbzh:3|3:9", 1, 0},   {"c_2zbzh:4|3:9", 1, 1},    {"c_2zbzh:3|5:9", 1, 2},   {"c_2zbzh:4|4:9", 1, 3},
        {"c_2zbzh:5|4:9", 1, 4},   {"c_2zbzh:5|5:9", 1, 5},    {"c_3zbzh:3|3|3:9", 1, 0}, {"c_3zbzh:4|3|3:9", 1, 1},
        {"c_3zbzh:3|5|3:9", 1, 2}, {"c_3zbzh:4|3|4:9", 1, 3},  {"c_3zbzh:5|4|3:9", 1, 4}, {"c_3zbzh:5|3|5:9", 1, 5},
        {"c_3zbzh:4|4|4:9", 1, 6}, {"c_3zbzh:4|5|4:9", 1, 7},  {"c_3zbzh:5|5|4:9", 1, 8}, {"c_3zbzh:5|5|5:9", 1, 9},
        {"c_3zbzh:3|4|5:8", 1, 5}, {"c_3zbzh:5|4|3:8", 1, 21},
    };
    expect_all(cases);
}

TEST_F(composite, RepeatAndNeighbourClasses) {
    add_three_draws();
    // Record 3 (3, 6, 9) against (2, 4, 9) and (1, 2, 3): 3 is 隔 and 邻, 6 中 and 孤, 9 复 and 传.
    // The earlier values are those of all formulas of the code, so 3 is 隔 through z_num3 alone.
    // Record 2 (2, 4, 9) against (1, 2, 3) twice: 2 is 复 and 传, 4 中 and 邻, 9 中 and 孤.
    const Case cases[] = {
        {"c_3zbzh:z_num1|z_num2|z_num3:10", 3, 15}, // 隔中复
        {"c_3zbzh:z_num1|z_num2|z_num3:11", 3, 4},  // 一复一隔一中
        {"c_3zbzh:z_num1|z_num2|z_num3:12", 3, 5},  // 邻孤传
        {"c_3zbzh:z_num1|z_num2|z_num3:13", 3, 4},  // 一邻一孤一传
        {"c_2zbzh:z_num1|z_num2:10", 3, 8},         // 中中: without z_num3, 3 is no earlier value
        {"c_2zbzh:z_num1|z_num2:11", 3, 5},         // 两中
        {"c_2zbzh:z_num1|z_num2:12", 3, 1},         // 邻孤
        {"c_2zbzh:z_num1|z_num2:13", 3, 1},         // 一邻一孤
        {"c_2zbzh:z_num2|z_num3:10", 3, 6},         // 中复
        {"c_2zbzh:z_num2|z_num3:11", 3, 2},         // 一复一中
        {"c_2zbzh:z_num2|z_num3:12", 3, 5},         // 孤传
        {"c_2zbzh:z_num2|z_num3:13", 3, 4},         // 一孤一传
        {"c_2zbzh:z_num3|z_num1:10", 3, 1},         // 复隔
        {"c_2zbzh:z_num3|z_num1:11", 3, 1},         // 一复一隔
        {"c_2zbzh:z_num3|z_num1:12", 3, 6},         // 传邻
        {"c_2zbzh:z_num3|z_num1:13", 3, 2},         // 一邻一传
        {"c_3zbzh:z_num1|z_num2|z_num3:10", 2, 8},  // 复中中
        {"c_3zbzh:z_num1|z_num2|z_num3:11", 2, 5},  // 一复两中
        {"c_3zbzh:z_num1|z_num2|z_num3:12", 2, 19}, // 传邻孤
        {"c_3zbzh:z_num1|z_num2|z_num3:13", 2, 4},  // 一邻一孤一传
        // The first draw stands in for its own previous draws: all 复 and all 传.
        {"c_3zbzh:z_num1|z_num2|z_num3:10", 1, 0},
        {"c_3zbzh:z_num1|z_num2|z_num3:11", 1, 0},
        {"c_3zbzh:z_num1|z_num2|z_num3:12", 1, 26},
        {"c_3zbzh:z_num1|z_num2|z_num3:13", 1, 9},
        {"c_2zbzh:z_num4|z_num7:10", 1, 0},
        {"c_2zbzh:z_num4|z_num7:12", 1, 8},
        {"c_2zbzh:z_num4|z_num7:13", 1, 5},
    };
    expect_all(cases);
}

TEST_F(composite, PreviousValuesAreReadAtClampedRecords) {
    add_three_draws();
    const struct {
        int32_t rec;
        std::set<int32_t> asked;
    } cases[] = {{1, {1}}, {2, {1, 2}}, {3, {1, 2, 3}}};
    for (const auto& c : cases) {
        std::vector<int32_t> asked;
        ASSERT_TRUE(raw("c_3zbzh:z_num1|z_num2|z_num3:10", c.rec, &asked).has_value());
        EXPECT_EQ(std::set<int32_t>(asked.begin(), asked.end()), c.asked) << "record " << c.rec;
    }
}

TEST_F(composite, FailingFormulas) {
    add_three_draws();
    const Case cases[] = {
        {"c_2zbzh:fail|z_num1:1", 3, 0},
        {"c_3zbzh:z_num1|z_num2|fail:24", 3, 0},
        {"c_zhfx:z_num1|fail|z_num3:7", 3, -1},
        {"c_zhfx:fail:30", 3, -1},
        // Failing only at record 1: fatal where a type looks two draws back, not elsewhere.
        {"c_2zbzh:z_num1|fail_at_1:10", 3, 0},
        {"c_2zbzh:z_num1|fail_at_1:12", 3, 2},
        {"c_2zbzh:z_num1|fail_at_1:0", 3, 3},
        {"c_2zbzh:z_num1|fail_at_1:12", 2, 0},
        {"c_zhfx:z_num1|fail_at_2:6", 3, -1},
        {"c_zhfx:z_num1|fail_at_2:27", 3, 4},
        {"c_3zbzh:z_num1|z_num2|fail_at_2:26", 3, 0},
        {"c_3zbzh:z_num1|z_num2|fail_at_2:24", 3, 10},
    };
    for (const Case& c : cases) {
        const std::optional<EvalOutcome> out = raw(c.code, c.rec);
        ASSERT_TRUE(out.has_value()) << c.code;
        EXPECT_TRUE(out->ok) << c.code;
        EXPECT_EQ(out->value, c.value) << c.code << " at record " << c.rec;
    }
}

TEST_F(composite, ThreeValueStatistics) {
    add_three_draws();
    const Case cases[] = {
        {"c_3zbzh:z_num1|z_num2|z_num3:24", 1, 6},
        {"c_3zbzh:z_num1|z_num2|z_num3:25", 1, 6},
        {"c_3zbzh:z_num1|z_num2|z_num3:15", 1, 14},
        {"c_3zbzh:9|2|4:14", 1, 5},
        {"c_3zbzh:9|2|4:15", 1, 25},
        {"c_3zbzh:9|2|4:16", 1, 3},
        {"c_3zbzh:5|5|5:16", 1, 1},
        {"c_3zbzh:1|3|5:16", 1, 2},
        {"c_3zbzh:9|2|4:18", 1, 14},
        {"c_3zbzh:1|5|9:18", 1, 4},
        {"c_3zbzh:9|2|4:19", 1, 7},
        {"c_3zbzh:9|2|4:20", 1, 5},
        {"c_3zbzh:-4|0|0:20", 1, -1},
        {"c_3zbzh:9|2|4:21", 1, 9},
        {"c_3zbzh:9|2|4:22", 1, 4},
        {"c_3zbzh:1|10|3:22", 1, 3},
        {"c_3zbzh:2|9|1:22", 1, 2},
        {"c_3zbzh:1|2|3:22", 1, 2},
        {"c_3zbzh:9|2|4:23", 1, 2},
        {"c_3zbzh:9|2|4:24", 1, 15},
        {"c_3zbzh:9|8|8:25", 1, 5},
        // Against the previous draw: record 2 (2, 4, 9) after (1, 2, 3), record 3 (3, 6, 9) after
        // (2, 4, 9).
        {"c_3zbzh:z_num1|z_num2|z_num3:17", 2, 1},
        {"c_3zbzh:z_num1|z_num2|z_num3:26", 2, 2},
        {"c_3zbzh:z_num1|z_num2|z_num3:27", 2, 1},
        {"c_3zbzh:z_num1|z_num2|z_num3:28", 2, 1},
        {"c_3zbzh:z_num1|z_num2|z_num3:29", 2, 2},
        {"c_3zbzh:z_num1|z_num2|z_num3:30", 2, 0},
        {"c_3zbzh:z_num1|z_num2|z_num3:17", 3, 1},
        {"c_3zbzh:z_num1|z_num2|z_num3:26", 3, 2},
        {"c_3zbzh:z_num1|z_num2|z_num3:27", 3, 3},
        {"c_3zbzh:z_num1|z_num2|z_num3:28", 3, 1},
        {"c_3zbzh:z_num1|z_num2|z_num3:29", 3, 2},
        {"c_3zbzh:z_num1|z_num2|z_num3:30", 3, 1},
        {"c_3zbzh:z_num1|z_num2|z_num3:17", 1, 3},
        {"c_3zbzh:z_num1|z_num2|z_num3:30", 1, 3},
    };
    expect_all(cases);
}

TEST_F(composite, FormulaGroupStatistics) {
    add_three_draws();
    constexpr const char* all = "c_zhfx:z_num1|z_num2|z_num3|z_num4|z_num5|z_num6|z_num7:";
    // Record 1: 1 2 3 8 15 22 30, tails 1 2 3 8 5 2 0, gaps 1 1 5 7 7 8.
    const int32_t expected[30] = {3, 3, 12, 6, 7, 7, 7, 29, 8, 1, 4, 2, 1,  2, 4,
                                  3, 2, 2,  1, 1, 3, 2, 2,  1, 2, 2, 0, 81, 1, 21};
    for (int32_t type = 0; type < 30; ++type)
        EXPECT_EQ(at(all + std::to_string(type), 1), expected[type]) << "type " << type;

    const Case cases[] = {
        {"c_zhfx:z_num1|z_num2|z_num3:7", 1, 2},
        {"c_zhfx:z_num4:8", 1, -1},
        {"c_zhfx:z_num4:9", 1, 999999},
        {"c_zhfx:z_num4:10", 1, 0},
        {"c_zhfx:z_num4:2", 1, 8},
        // Gaps are taken in formula order, not sorted.
        {"c_zhfx:1|9|4:8", 1, 8},
        {"c_zhfx:1|9|4:9", 1, 5},
        {"c_zhfx:1|4|9|1:10", 1, 3},
        // Halves round up.
        {"c_zhfx:1|2:2", 1, 2},
        {"c_zhfx:2|3:2", 1, 3},
        {"c_zhfx:1|1|2:2", 1, 1},
        {"c_zhfx:1|2|2:2", 1, 2},
        {"c_zhfx:5|5|7:4", 1, 2},
        {"c_zhfx:15|5|7:3", 1, 2},
        {"c_zhfx:2500|2500|3000:4", 1, 2},
        // A negative value, also -999 of an unknown name, gives -1.
        {"c_zhfx:z_num1|-1:27", 1, -1},
        {"c_zhfx:zzz:27", 1, -1},
        // Inheritance against the previous draw, by any value and by position.
        {"c_zhfx:z_num1|z_num2|z_num3:5", 2, 1},
        {"c_zhfx:z_num1|z_num2|z_num3:6", 2, 0},
        {"c_zhfx:z_num2|z_num1:5", 2, 1},
        {"c_zhfx:z_num1|z_num2|z_num3:5", 3, 1},
        {"c_zhfx:z_num1|z_num2|z_num3:6", 3, 1},
        {"c_zhfx:z_num1|z_num1:6", 3, 0},
    };
    expect_all(cases);
}

TEST_F(composite, KeywordsAreFoundAnywhereInTheirOrder) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    const Case cases[] = {
        {"xc_cz_7", 1, 3},
        {"abc_hz_23", 1, 2},
        // c_cz is looked for before c_ys, wherever they stand.
        {"c_ys_0_3_0 c_cz_1", 1, 2},
        {"c_3zbzh:z_num1|z_num2|z_num3:24", 1, 6},
        // Only c_2zbzh's own text follows its keyword.
        {"c_3zbzh:c_2zbzh:z_num1|z_num2:0", 1, 2},
    };
    expect_all(cases);

    // c_hz is looked for before c_zhfx, so a c_zhfx code naming c_hz in a formula is a c_hz code
    // with a broken parameter.
    const std::optional<EvalOutcome> out = raw("c_zhfx:getzb(c_hz_23)|z_num1:27", 1);
    ASSERT_TRUE(out.has_value());
    EXPECT_FALSE(out->ok);
}

TEST_F(composite, TextsWithoutAKeywordAreNotComposite) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    const char* texts[] = {"", "z_hz", "c_", "c_xx_1", "C_CZ_1", "c_c z_1", "cz_1", "c_zbzh:1|2:0", "c_xw_1"};
    for (const char* text : texts)
        EXPECT_FALSE(raw(text, 1).has_value()) << text;
}

TEST_F(composite, MalformedParametersFail) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    const char* texts[] = {
        "c_cz_x",
        "c_cz_",
        "c_cz",
        "c_cz:1",
        "c_cz_1_2",
        "c_cz_1x",
        "c_cz_ 1",
        "c_cz_+1",
        "c_cz_99999999999",
        "c_xw_hz_",
        "c_ylz_0_1",
        "c_ylz_0_1_x",
        "c_ylz_0_1_2_3",
        "c_fq_0__1",
        "c_ys_0_3",
        "c_hnskhkn_0_10",
        "c_hnszhxt_0_10_3_",
        "c_2zbzh:z_num1|z_num2",
        "c_2zbzh:z_num1|z_num2:",
        "c_2zbzh:z_num1|z_num2:x",
        "c_2zbzh_z_num1|z_num2:0",
        "c_2zbzh:z_num1:0",
        "c_2zbzh:z_num1|z_num2|z_num3:0",
        "c_3zbzh:z_num1|z_num2:24",
        "c_3zbzh",
        "c_zhfx:z_num1:",
        "c_zhfx:z_num1",
        "c_zhfx:1|2|3|4|5|6|7|8|9|10|11:27",
    };
    for (const char* text : texts) {
        const std::optional<EvalOutcome> out = raw(text, 1);
        ASSERT_TRUE(out.has_value()) << text;
        EXPECT_FALSE(out->ok) << text;
        EXPECT_EQ(out->value, 0) << text;
        EXPECT_NE(out->error.find(std::string("“") + text + "”"), std::string::npos) << text << ": " << out->error;
    }
    const struct {
        const char* text;
        const char* message;
    } messages[] = {
        {"c_cz_x", "“c_cz_x”的参数不是整数"},
        {"c_fq_0__1", "“c_fq_0__1”缺少参数"},
        {"c_cz:1", "“c_cz:1”的参数应以“_”分隔"},
        {"c_zhfx_1:0", "“c_zhfx_1:0”的参数应以“:”分隔"},
        {"c_3zbzh:1|2:24", "“c_3zbzh:1|2:24”应有三个公式"},
    };
    for (const auto& m : messages)
        EXPECT_EQ(raw(m.text, 1)->error, m.message);
    // Ten formulas are the most c_zhfx takes.
    EXPECT_EQ(at("c_zhfx:1|2|3|4|5|6|7|8|9|10:27", 1), 55);
}

TEST_F(composite, RecordsOutsideTheStore) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    const char* codes[] = {"c_cz_1", "c_ylz_0_0_9", "c_hnszhxt_0_10_3", "c_2zbzh:z_num1|z_num2:0",
                           "c_zhfx:z_num1|z_num2:27"};
    for (const char* code : codes)
        for (int32_t rec : {0, -1, 2}) {
            const std::optional<EvalOutcome> out = raw(code, rec);
            ASSERT_TRUE(out.has_value()) << code;
            EXPECT_TRUE(out->ok) << code;
            EXPECT_EQ(out->value, 0) << code << " at record " << rec;
        }
    EXPECT_FALSE(raw("c_cz_x", 0)->ok);
}

} // namespace
