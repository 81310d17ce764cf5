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
    EXPECT_EQ(run(st).size(), 16u);
    st.odd_even = {true, 1, false};      // even
    st.size = {true, 1, false};          // above 8
    EXPECT_EQ(run(st), (std::vector<int32_t>{10, 12, 14, 16}));
    st.mod3 = {true, {0}, false};
    EXPECT_EQ(run(st), (std::vector<int32_t>{12}));
    st.mod3.tolerant = true;
    st.total_tolerance = true;
    st.tolerance_from = 1;
    st.tolerance_to = 1;
    EXPECT_EQ(run(st), (std::vector<int32_t>{10, 14, 16})) << "only those the tolerance excused once";
}

TEST_F(special_filter, AmplitudeOmissionAndAverages) {
    SpecialNumberSettings st;
    st.amplitude = {true, {0, 1}, false}; // the last special number was 9
    EXPECT_EQ(run(st), (std::vector<int32_t>{8, 9, 10}));
    st.amplitude = {};
    st.omission = {true, {1}, false}; // 12 was drawn one draw before the last
    EXPECT_EQ(run(st), (std::vector<int32_t>{12}));
    st.omission = {};
    // Two-draw average (s + 9) / 2 within 10..11: s from 11 to 13.
    st.averages[0] = {true, 10.0, 11.0, false};
    EXPECT_EQ(run(st), (std::vector<int32_t>{11, 12, 13}));
    // Ten-draw average: only four numbers exist, the divisor stays 10: (s + 26) / 10 <= 3.0.
    st.averages[0] = {};
    st.averages[4] = {true, 0.0, 3.0, false};
    EXPECT_EQ(run(st), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(special_filter, CustomConditionsAndTheForecastRow) {
    SpecialNumberSettings st;
    st.custom_enabled = true;
    st.custom.push_back({"f_num1%5", false, {0}});
    EXPECT_EQ(run(st), (std::vector<int32_t>{5, 10, 15}));
    st.custom.insert(st.custom.begin(), CustomCondition{"1+", false, {0}}); // a failing formula stops the custom tests
    EXPECT_EQ(run(st).size(), 16u);

    test::add_draw(hist, {9999999, 1, 2, 3, 4, 5, 6, 7});
    std::vector<int32_t> out = {99};
    const Status s = run_special_number_filter(ctx, SpecialNumberSettings{}, out);
    EXPECT_EQ(s.message(), k_msg_special_forecast_row);
    EXPECT_EQ(hist.record_count(), 3) << "the forecast row is gone";
    EXPECT_EQ(out, std::vector<int32_t>{99});
}

} // namespace
} // namespace rz
