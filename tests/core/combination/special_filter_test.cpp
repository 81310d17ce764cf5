/*
 * Tests the special-number filter and the special-pair filter against small hand-built draw
 * histories. Each fixture fills a history in SetUp and wraps it with the shape and tables in a
 * FilterContext. Its run helper calls the filter, fails the test on an error status, and checks
 * that the history's row count is unchanged. Most tests change one settings object step by step,
 * so each run also carries the conditions set before it.
 */
#include "combination/special_filter.h"
#include "indicators/indicator_test_support.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

// Three draws whose special numbers are 5, 12, 9 (of 1..16, six main numbers).
class special_filter : public ::testing::Test {
protected:
    void SetUp() override {
        test::add_draw(hist, {2026001, 1, 2, 3, 4, 5, 6, 5});
        test::add_draw(hist, {2026002, 1, 2, 3, 4, 5, 6, 12});
        test::add_draw(hist, {2026003, 1, 2, 3, 4, 5, 6, 9});
        // Position 2 is the third and last draw. run checks that the filter leaves the history on
        // it, with the same three rows.
        hist.go_to(2);
    }
    std::vector<int32_t> run(const SpecialNumberSettings& st) {
        std::vector<int32_t> out;
        const Status s = run_special_number_filter(ctx, st, out);
        EXPECT_TRUE(s) << s.message();
        EXPECT_EQ(hist.record_count(), 3);
        EXPECT_EQ(hist.rec_no(), 2);
        return out;
    }

    t_s_dm hist;
    t_s_dm held;
    LotteryShape shape{6, 1, 33, 1, 1, 16, true};
    ZoneTables zones = build_zone_tables(33);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
    FilterContext ctx{hist, held, shape, zones, cold_hot, matrix};
};

TEST_F(special_filter, ChoicesAndRemainders) {
    SpecialNumberSettings st;
    // Default settings reject nothing, so all of 1..16 come back.
    EXPECT_EQ(run(st).size(), 16u);
    st.odd_even = {true, 1, false};      // even
    st.size = {true, 1, false};          // above 8
    // Even and above 8 leaves 10, 12, 14 and 16 of 1..16.
    EXPECT_EQ(run(st), (std::vector<int32_t>{10, 12, 14, 16}));
    st.mod3 = {true, {0}, false};
    // Of those, only 12 leaves remainder 0 mod 3: 10 and 16 leave 1, and 14 leaves 2.
    EXPECT_EQ(run(st), (std::vector<int32_t>{12}));
    st.mod3.tolerant = true;
    st.total_tolerance = true;
    st.tolerance_from = 1;
    st.tolerance_to = 1;
    // With the total held to 1..1, a number must fail exactly one tolerant condition. 12 fails
    // none, so it drops out, while 10, 14 and 16 each fail only mod3.
    EXPECT_EQ(run(st), (std::vector<int32_t>{10, 14, 16})) << "only those the tolerance excused once";
}

TEST_F(special_filter, AmplitudeOmissionAndAverages) {
    SpecialNumberSettings st;
    st.amplitude = {true, {0, 1}, false}; // the last special number was 9
    // |s - 9| of 0 or 1 gives 8, 9 and 10.
    EXPECT_EQ(run(st), (std::vector<int32_t>{8, 9, 10}));
    st.amplitude = {};
    st.omission = {true, {1}, false}; // 12 was drawn one draw before the last
    EXPECT_EQ(run(st), (std::vector<int32_t>{12}));
    st.omission = {};
    // Two-draw average (s + 9) / 2 within 10..11: s from 11 to 13.
    st.averages[0] = {true, 10.0, 11.0, false};
    // s = 14 would give 11.5, which is outside 10..11.
    EXPECT_EQ(run(st), (std::vector<int32_t>{11, 12, 13}));
    // Ten-draw average: only four numbers exist, the divisor stays 10: (s + 26) / 10 <= 3.0.
    st.averages[0] = {};
    st.averages[4] = {true, 0.0, 3.0, false};
    // s = 4 gives (4 + 26) / 10 = 3.0 and is kept; s = 5 gives 3.1 and is dropped.
    EXPECT_EQ(run(st), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(special_filter, CustomConditionsAndTheForecastRow) {
    SpecialNumberSettings st;
    st.custom_enabled = true;
    st.custom.push_back({"f_num1%5", false, {0}});
    // Keeps the candidates for which the formula gives 0; only 5, 10 and 15 are multiples of 5.
    EXPECT_EQ(run(st), (std::vector<int32_t>{5, 10, 15}));
    st.custom.insert(st.custom.begin(), CustomCondition{"1+", false, {0}}); // a failing formula stops the custom tests
    // The run still reports success, and no custom condition rejects anything, so all 16 remain.
    EXPECT_EQ(run(st).size(), 16u);

    // A row numbered 9999999 after the real draws is taken as a forecast row. The filter refuses,
    // deletes that row and leaves out untouched.
    test::add_draw(hist, {9999999, 1, 2, 3, 4, 5, 6, 7});
    std::vector<int32_t> out = {99};
    const Status s = run_special_number_filter(ctx, SpecialNumberSettings{}, out);
    EXPECT_EQ(s.message(),
              "由于你未清除预测区，可能导至条件设置不对，现已将预测区清除，请重新设置条件，然后开始筛选。");
    EXPECT_EQ(hist.record_count(), 3) << "the forecast row is gone";
    EXPECT_EQ(out, std::vector<int32_t>{99});
}

} // namespace
} // namespace rz

namespace rz {
namespace {

// Only the first two numbers of each result row are read, which is the pair.
std::vector<std::pair<int, int>> pairs_of(const ResultTable& t) {
    std::vector<std::pair<int, int>> out;
    for (int64_t i = 0; i < t.count(); ++i)
        out.emplace_back(t.numbers(i)[0], t.numbers(i)[1]);
    return out;
}

// Five main numbers of 1..35 and two special numbers of 1..12; the last draw's are 03 09.
class special_pairs : public ::testing::Test {
protected:
    void SetUp() override {
        test::add_draw(hist, {2026001, 1, 2, 3, 4, 5, 2, 7});
        test::add_draw(hist, {2026002, 1, 2, 3, 4, 5, 3, 9});
    }
    ResultTable run(const SpecialPairSettings& st) {
        ResultTable out;
        const Status s = run_special_pair_filter(ctx, st, out);
        EXPECT_TRUE(s) << s.message();
        EXPECT_EQ(hist.record_count(), 2);
        return out;
    }
    // candidate is indexed by the number itself, so slot 0 is never set.
    SpecialPairSettings candidates(int from, int to) const {
        SpecialPairSettings st;
        for (int n = from; n <= to; ++n)
            st.candidate[static_cast<size_t>(n)] = true;
        return st;
    }

    t_s_dm hist;
    t_s_dm held;
    LotteryShape shape{5, 1, 35, 2, 1, 12, true};
    ZoneTables zones = build_zone_tables(35);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
    FilterContext ctx{hist, held, shape, zones, cold_hot, matrix};
};

TEST_F(special_pairs, VisitsPairsFromTheLargestDown) {
    const ResultTable all = run(candidates(1, 5));
    // Five candidates give C(5,2) = 10 pairs.
    ASSERT_EQ(all.count(), 10);
    EXPECT_EQ(pairs_of(all).front(), std::make_pair(4, 5));
    EXPECT_EQ(pairs_of(all)[1], std::make_pair(3, 5));
    EXPECT_EQ(pairs_of(all).back(), std::make_pair(1, 2));
    SpecialPairSettings st = candidates(1, 5);
    st.banker[3] = true;
    // banker 3 keeps only the pairs that contain 3, still from the largest down.
    EXPECT_EQ(pairs_of(run(st)), (std::vector<std::pair<int, int>>{{3, 5}, {3, 4}, {2, 3}, {1, 3}}));
}

TEST_F(special_pairs, ConditionsOnTheCandidateRow) {
    SpecialPairSettings st = candidates(1, 8);
    st.f_hz = {true, {7}, false};
    // Pairs of 1..8 summing to 7.
    EXPECT_EQ(pairs_of(run(st)), (std::vector<std::pair<int, int>>{{1, 6}, {2, 5}, {3, 4}}));
    // 副号二 9 one draw back, 7 two draws back: omission 1 for 7.
    st.f_hz = {};
    st.f_num2yl = {true, {1}, false};
    EXPECT_EQ(pairs_of(run(st)), (std::vector<std::pair<int, int>>{{6, 7}, {5, 7}, {4, 7}, {3, 7}, {2, 7}, {1, 7}}));
    st.f_num2yl.tolerant = true;
    st.total_tolerance = true;
    st.tolerance_from = 0;
    st.tolerance_to = 0;
    // Each of the six pairs passes with nothing excused, and every other pair fails once, so a
    // total of 0..0 leaves the count at 6.
    EXPECT_EQ(run(st).count(), 6) << "tolerance with a total of 0..0 keeps only the pairs that pass";
}

TEST_F(special_pairs, RefusedWithoutTwoSpecialNumbers) {
    // The test expects a failing status once the shape has a single special number.
    shape.spec_count = 1;
    ResultTable out;
    EXPECT_FALSE(run_special_pair_filter(ctx, candidates(1, 5), out));
}

} // namespace
} // namespace rz
