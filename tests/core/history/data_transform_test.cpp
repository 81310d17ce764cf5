#include "history/data_transform.h"

#include "combination/result_files.h"
#include "history/draw_text.h"
#include "history_rows.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace rz {
namespace {

using Numbers = std::vector<int32_t>;

TEST(data_transform, ShuffleFollowsItsExchanges) {
    struct Case {
        const char* what;
        Numbers in;
        int b;
        Numbers out;
    };
    const Case cases[] = {
        {"S(3) of a draw", {4, 14, 19, 22, 26, 29, 30}, 3, {19, 14, 22, 26, 29, 4, 30}},
        {"S(1) keeps 1..5", {1, 2, 3, 4, 5}, 1, {1, 2, 3, 4, 5}},
        {"S(2) of 1..5", {1, 2, 3, 4, 5}, 2, {2, 3, 4, 5, 1}},
        {"S(1) of an ordering", {3, 2, 1, 4, 5}, 1, {3, 2, 5, 4, 1}},
        {"S(3) of three numbers", {1, 2, 3}, 3, {3, 2, 1}},
        {"b beyond the sequence", {1, 2}, 3, {1, 2}},
        {"one number", {7}, 3, {7}},
        {"value 0 wraps", {0, 1, 2, 3}, 1, {0, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Numbers a = c.in;
        transform_shuffle(a, c.b);
        EXPECT_EQ(a, c.out);
    }
}

// A game of three numbers out of five keeps the orderings short enough to work out by hand.
constexpr LotteryShape k_small{3, 1, 5, 1, 1, 5, true};

Numbers ordering(const t_s_dm& dm3, int32_t row) {
    return Numbers(dm3.record(row).begin() + 1, dm3.record(row).begin() + 6);
}

class data_transform_store : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        hist.set_file_name(path("basedata0.rec"));
        const std::vector<Numbers> draws = {
            {2026001, 1, 2, 3, 4}, {2026002, 3, 4, 5, 1}, {2026003, 2, 5, 1, 3}, {2026004, 1, 4, 5, 2}};
        for (const Numbers& d : draws)
            hist.append_record(record_of(d));
        ASSERT_TRUE(hist.save());
        stored_bytes = read_bytes(hist.file_name());
    }

    Numbers main_of(int32_t rec) const { return Numbers(hist.record(rec).begin() + 1, hist.record(rec).begin() + 4); }
    Numbers draw_of(int32_t rec) const { return Numbers(hist.record(rec).begin(), hist.record(rec).begin() + 5); }

    Status apply(int n) { return apply_transform({hist, dm3, dm4, state}, k_small, n, selected); }

    t_s_dm hist;
    t_s_dm dm3;
    t_s_dm dm4;
    int state = 0;
    std::vector<bool> selected;
    std::string stored_bytes;
};

TEST_F(data_transform_store, OrderingsListEarlierDrawsLatestFirst) {
    rebuild_dm3(hist, k_small, dm3);

    ASSERT_EQ(dm3.record_count(), 4);
    EXPECT_EQ(ordering(dm3, 1), (Numbers{1, 2, 3, 4, 5}));
    EXPECT_EQ(ordering(dm3, 2), (Numbers{3, 2, 1, 4, 5}));
    EXPECT_EQ(ordering(dm3, 3), (Numbers{5, 4, 3, 2, 1}));
    EXPECT_EQ(ordering(dm3, 4), (Numbers{1, 5, 2, 4, 3}));
}

TEST_F(data_transform_store, TransformsRelabelInMemoryAndOriginalDataRestores) {
    ASSERT_TRUE(apply(1));
    EXPECT_EQ(state, 1);
    // The first draw is never changed; the second is relabelled by the identity.
    EXPECT_EQ(draw_of(1), (Numbers{2026001, 1, 2, 3, 4}));
    EXPECT_EQ(draw_of(2), (Numbers{2026002, 3, 4, 5, 1}));
    EXPECT_EQ(draw_of(3), (Numbers{2026003, 2, 3, 5, 3}));
    EXPECT_EQ(draw_of(4), (Numbers{2026004, 1, 2, 5, 2}));
    EXPECT_EQ(dm4.record_count(), 4);
    EXPECT_EQ(Numbers(dm4.record(4).begin() + 1, dm4.record(4).begin() + 4), (Numbers{1, 2, 5}));

    ASSERT_TRUE(apply(2));
    EXPECT_EQ(ordering(dm3, 3), (Numbers{5, 2, 1, 4, 3}));
    EXPECT_EQ(ordering(dm3, 4), (Numbers{1, 4, 5, 2, 3}));
    EXPECT_EQ(main_of(3), (Numbers{2, 3, 5}));
    EXPECT_EQ(main_of(4), (Numbers{1, 3, 4}));
    EXPECT_EQ(hist.save().message(), k_transform_save_refusal);
    EXPECT_EQ(read_bytes(hist.file_name()), stored_bytes);

    ASSERT_TRUE(apply(0));
    EXPECT_EQ(state, 0);
    t_s_dm reread;
    reread.set_file_name(hist.file_name());
    ASSERT_TRUE(reread.open().ok);
    for (int32_t r = 1; r <= 4; ++r)
        EXPECT_EQ(hist.record(r), reread.record(r)) << "record " << r;
    EXPECT_TRUE(hist.save());
    EXPECT_EQ(read_bytes(hist.file_name()), stored_bytes);
}

TEST_F(data_transform_store, SelectionKeepsItsNumbersUnderNewLabels) {
    ASSERT_TRUE(apply(1));
    selected = {false, true, true, false, false, false}; // labels 1 and 2 stand for 1 and 5

    ASSERT_TRUE(apply(2));
    EXPECT_EQ(selected, (std::vector<bool>{false, true, false, true, false, false}));

    ASSERT_TRUE(apply(0));
    EXPECT_EQ(selected, (std::vector<bool>{false, true, false, false, false, true}));
}

TEST_F(data_transform_store, ForecastRowIsKeptAndRelabelledConsistently) {
    hist.append_record(record_of({k_forecast_issue, 5, 2, 4, 1}));

    ASSERT_TRUE(apply(1));
    ASSERT_EQ(hist.record_count(), 5);
    EXPECT_EQ(draw_of(5), (Numbers{k_forecast_issue, 2, 3, 4, 1}));

    ASSERT_TRUE(apply(2));
    EXPECT_EQ(draw_of(5), (Numbers{k_forecast_issue, 2, 3, 4, 1}));
    EXPECT_EQ(ordering(dm3, 4), (Numbers{1, 4, 5, 2, 3}));

    ASSERT_TRUE(apply(0));
    ASSERT_EQ(hist.record_count(), 5);
    EXPECT_EQ(draw_of(5), (Numbers{k_forecast_issue, 2, 4, 5, 1}));
    EXPECT_EQ(read_bytes(hist.file_name()), stored_bytes);
}

TEST_F(data_transform_store, ForecastRowPutThereAfterTheTransformMapsBackThroughTheLastOrdering) {
    ASSERT_TRUE(apply(1));
    // Labels 1, 2, 3 of the coming draw stand for 1, 5, 2 (the last ordering is 1 5 2 4 3).
    hist.append_record(record_of({k_forecast_issue, 1, 2, 3, 1}));

    ASSERT_TRUE(apply(0));
    EXPECT_EQ(draw_of(5), (Numbers{k_forecast_issue, 1, 2, 5, 1}));
}

TEST_F(data_transform_store, TicketsMadeUnderATransformMapBackToRealNumbers) {
    ASSERT_TRUE(apply(1));
    ResultTable tickets(3);
    const uint8_t labels[] = {1, 2, 3};
    tickets.add(labels);

    // The ordering for the coming draw is 1 5 2 4 3.
    ASSERT_TRUE(restore_transformed(tickets, dm3.record(dm3.record_count())));

    EXPECT_EQ(std::vector<int>(tickets.numbers(0), tickets.numbers(0) + 3), (std::vector<int>{1, 2, 5}));
}

TEST_F(data_transform_store, ForecastRowLeftInTheFileIsNotBroughtBack) {
    hist.append_record(record_of({k_forecast_issue, 1}));
    ASSERT_TRUE(hist.save());
    hist.last();
    (void)hist.remove(false);

    ASSERT_TRUE(apply(1));

    EXPECT_EQ(hist.record_count(), 4);
    EXPECT_EQ(hist.find_issue(k_forecast_issue), 0);
}

TEST_F(data_transform_store, AHistoryReadOnlyForAnotherReasonStaysSo) {
    hist.set_read_only("历史数据文件无法读取");

    ASSERT_TRUE(apply(2));
    EXPECT_EQ(hist.save().message(), "历史数据文件无法读取");
    ASSERT_TRUE(apply(0));
    EXPECT_EQ(hist.save().message(), "历史数据文件无法读取");
    EXPECT_EQ(read_bytes(hist.file_name()), stored_bytes);
}

TEST_F(data_transform_store, CursorReturnsToItsDraw) {
    hist.go_to(2);

    ASSERT_TRUE(apply(3));

    EXPECT_EQ(hist.rec_no(), 2);
    EXPECT_EQ(hist.field(0), 2026002);
}

TEST_F(data_transform_store, RefusalsChangeNothing) {
    ASSERT_TRUE(apply(1));
    const t_s_dm hist_before = hist;
    const std::vector<bool> selected_before = selected;

    EXPECT_EQ(apply(5).message(), "没有这种数据变换");
    EXPECT_EQ(apply_transform({hist, dm3, dm4, state}, LotteryShape{6, 1, 50, 1, 1, 16, true}, 2, selected).message(),
              "号码范围超过49的彩种不能做数据变换");
    std::filesystem::remove(hist.file_name());
    Status missing = apply(2);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.message().find("basedata0.rec"), std::string::npos) << missing.message();
    EXPECT_FALSE(std::filesystem::exists(hist.file_name()));

    EXPECT_EQ(state, 1);
    EXPECT_EQ(selected, selected_before);
    ASSERT_EQ(hist.record_count(), hist_before.record_count());
    for (int32_t r = 1; r <= hist.record_count(); ++r)
        EXPECT_EQ(hist.record(r), hist_before.record(r));
    EXPECT_EQ(hist.save().message(), k_transform_save_refusal);
}

class data_transform_real : public TempDirTest {};

TEST_F(data_transform_real, RealHistoryKeepsIssuesSpecialNumbersAndDrawShape) {
    constexpr LotteryShape qlc{7, 1, 30, 1, 1, 30, true};
    t_s_dm hist;
    hist.set_file_name(path("basedata0.rec"));
    ASSERT_TRUE(read_draw_file(std::string(RORIREZ_SOURCE_DATA) + "/qlc_draws.txt", 8, hist));
    ASSERT_TRUE(hist.save());
    const t_s_dm stored = hist;
    t_s_dm dm3;
    t_s_dm dm4;
    int state = 0;
    std::vector<bool> selected;

    for (int n : {1, 4}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(apply_transform({hist, dm3, dm4, state}, qlc, n, selected));
        ASSERT_EQ(hist.record_count(), 2995);
        EXPECT_EQ(hist.record(1), stored.record(1));
        int changed = 0;
        for (int32_t r = 1; r <= 2995; ++r) {
            const DrawRecord& a = hist.record(r);
            const DrawRecord& b = stored.record(r);
            ASSERT_EQ(a[0], b[0]);
            ASSERT_EQ(a[8], b[8]);
            const std::set<int32_t> numbers(a.begin() + 1, a.begin() + 8);
            ASSERT_EQ(numbers.size(), 7u) << "draw " << a[0];
            ASSERT_GE(*numbers.begin(), 1);
            ASSERT_LE(*numbers.rbegin(), 30);
            ASSERT_TRUE(std::is_sorted(a.begin() + 1, a.begin() + 8));
            changed += !std::equal(a.begin() + 1, a.begin() + 8, b.begin() + 1);
        }
        EXPECT_GT(changed, 2900);
        // Each ordering is a permutation of 1..30.
        const DrawRecord& last = dm3.record(dm3.record_count());
        EXPECT_EQ(std::set<int32_t>(last.begin() + 1, last.begin() + 31).size(), 30u);
    }
}

} // namespace
} // namespace rz
