#include "combination/condition_backtest.h"
#include "combination/filter_test_support.h"
#include "combination/shown_conditions.h"
#include "indicators/indicator_engine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rz;

namespace {

class backtest_fixture : public ::testing::Test, protected test::RealHistoryFilter {
protected:
    std::vector<int32_t> main_numbers(int32_t rec) const {
        const DrawRecord& r = hist.record(rec);
        std::vector<int32_t> n(r.begin() + 1, r.begin() + 1 + shape.main_count);
        std::sort(n.begin(), n.end());
        return n;
    }

    // Candidates: the numbers of the last three draws, so that a run as of any of them tests its
    // numbers among some tens of thousands of combinations.
    ConditionSet recent_candidates() const {
        ConditionSet set = ConditionSet::reset(shape);
        set.candidate.fill(false);
        for (int32_t rec = hist.record_count() - 2; rec <= hist.record_count(); ++rec)
            for (int32_t n : main_numbers(rec))
                set.candidate[static_cast<size_t>(n)] = true;
        return set;
    }

    // The value of a code on the draw at rec (looking back from there).
    int32_t value_at(const char* code, int32_t rec) const {
        const IndicatorEngine engine(hist, shape, zones, cold_hot);
        return engine.value_at(*resolve_code(code), rec);
    }

    // The sets under test; each lets some of the last three draws through and stops others.
    std::vector<ConditionSet> sets() const {
        const int32_t last = hist.record_count();
        std::vector<ConditionSet> out;

        // Sums and big-number counts of the last two draws only, the sum condition tolerant, and at
        // most one excused failure.
        ConditionSet a = recent_candidates();
        a.indicators[25] = {true, make_value_set({value_at("z_hz", last), value_at("z_hz", last - 1)}), true};
        a.indicators[1] = {true, make_value_set({value_at("z_dsgs", last), value_at("z_dsgs", last - 2)}), false};
        a.indicators[15] = {true, make_value_set({value_at("z_ac", last - 1), value_at("z_ac", last - 2)}), true};
        a.total_tolerance = true;
        a.tolerance_from = 0;
        a.tolerance_to = 1;
        out.push_back(a);

        // A banker taken from the middle draw whose candidate flag is off, one number of the last
        // draw no candidate, a custom formula and a self condition.
        ConditionSet b = recent_candidates();
        const int32_t banker = main_numbers(last - 1)[0];
        b.banker[static_cast<size_t>(banker)] = true;
        b.candidate[static_cast<size_t>(banker)] = false;
        for (int32_t n : main_numbers(last))
            if (n != banker) {
                b.candidate[static_cast<size_t>(n)] = false;
                break;
            }
        b.custom_enabled = true;
        b.custom.push_back({"z_hz%3", false, make_value_set({0, 1})});
        b.self_enabled = true;
        b.self.push_back({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, make_value_set({1, 2, 3}), true, false});
        out.push_back(b);

        // Tolerant conditions and no total tolerance: failures are all excused.
        ConditionSet c = recent_candidates();
        c.indicators[2] = {true, make_value_set({value_at("z_jsgs", last - 2)}), true};
        c.indicators[16] = {true, make_value_set({value_at("z_zdjj", last)}), true};
        c.sd = {true, 5, 8, false};
        out.push_back(c);
        return out;
    }

    // The run as of an issue, on a history of its own.
    ResultTable run_as_of(const ConditionSet& set, int32_t issue) const {
        t_s_dm own = hist;
        t_s_dm own_held;
        FilterContext own_ctx{own, own_held, shape, zones, cold_hot, matrix};
        ResultTable out;
        const Status s = run_filter(own_ctx, set, FilterRequest{issue, FilterPath::production, 2}, out);
        EXPECT_TRUE(s) << s.message();
        return out;
    }

    static bool holds(const ResultTable& t, const std::vector<int32_t>& numbers) {
        for (int64_t i = 0; i < t.count(); ++i)
            if (std::equal(numbers.begin(), numbers.end(), t.numbers(i)))
                return true;
        return false;
    }
};

// The caption a 条件对错 line marked 错误 names: the check-box caption of the indicator condition
// whose label opens it, else the text before its first "：" or "（" (自定义指标1, 胆码, ...).
std::string caption_of_wrong_line(const std::string& line) {
    const std::string text = line.substr(std::string("错误 ").size());
    for (const ConditionSlot& s : condition_slots())
        if (text.rfind(std::string(s.label) + "：", 0) == 0)
            return s.caption;
    return text.substr(0, std::min(text.find("："), text.find("（")));
}

TEST_F(backtest_fixture, EachDrawAsTheRunAndTheConditionCheckSeeIt) {
    const int32_t count = hist.record_count();
    hist.go_to(100);
    int kept = 0;
    int dropped = 0;
    int failures = 0;
    for (const ConditionSet& set : sets()) {
        SetBacktestResult result;
        const Status s = run_set_backtest(ctx, set, SetBacktestRequest{3, true, 2, {}, nullptr}, result);
        ASSERT_TRUE(s) << s.message();
        EXPECT_EQ(hist.record_count(), count) << "the history ends as it started";
        EXPECT_EQ(hist.rec_no(), 100);
        ASSERT_EQ(result.draws.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const int32_t rec = count - 2 + i;
            const SetBacktestDraw& d = result.draws[static_cast<size_t>(i)];
            SCOPED_TRACE(d.issue);
            EXPECT_EQ(d.issue, hist.record(rec)[0]);
            EXPECT_EQ(d.numbers, main_numbers(rec));

            const ResultTable run = run_as_of(set, d.issue);
            EXPECT_EQ(d.kept, holds(run, d.numbers));
            ASSERT_TRUE(d.kept_count.has_value());
            EXPECT_EQ(*d.kept_count, run.count());

            std::vector<std::string> wrong;
            for (const std::string& line : checked_conditions(set, ctx, rec, 3))
                if (line.rfind("错误 ", 0) == 0)
                    wrong.push_back(caption_of_wrong_line(line));
            EXPECT_EQ(d.failed, wrong);
            (d.kept ? kept : dropped) += 1;
            failures += static_cast<int>(d.failed.size());
        }
    }
    // The sets are meant to keep some draws and stop others.
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
    EXPECT_GT(failures, 0);
}

TEST_F(backtest_fixture, VerdictsAloneMatchTheCountedBackTest) {
    for (const ConditionSet& set : sets()) {
        SetBacktestResult counted;
        SetBacktestResult alone;
        ASSERT_TRUE(run_set_backtest(ctx, set, SetBacktestRequest{3, true, 2, {}, nullptr}, counted));
        ASSERT_TRUE(run_set_backtest(ctx, set, SetBacktestRequest{3, false, 2, {}, nullptr}, alone));
        ASSERT_EQ(alone.draws.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(alone.draws[i].kept, counted.draws[i].kept);
            EXPECT_EQ(alone.draws[i].failed, counted.draws[i].failed);
            EXPECT_FALSE(alone.draws[i].kept_count.has_value());
        }
        EXPECT_FALSE(alone.summary.counted);
    }
}

// Three draws by hand: the summary counts survivors, averages the kept counts and ranks the
// settings by how often the winning numbers failed them.
TEST(backtest_summary, CountsAveragesAndWeakestFirst) {
    t_s_dm dm;
    test::add_draw(dm, {2020001, 1, 2, 3, 4, 5, 6, 7, 8});
    test::add_draw(dm, {2020002, 1, 2, 3, 4, 5, 6, 8, 9});
    test::add_draw(dm, {2020003, 10, 12, 14, 16, 18, 20, 30, 1});
    test::add_draw(dm, {2020004, 1, 2, 3, 4, 5, 6, 9, 10});
    t_s_dm held;
    const LotteryShape shape = test::k_qlc_shape;
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const NumberMatrix matrix;
    FilterContext ctx{dm, held, shape, zones, cold_hot, matrix};

    // Candidates 1..10; no big number (16..30); numbers 1..6 all drawn; no earlier draw again.
    ConditionSet set = ConditionSet::reset(shape);
    set.candidate.fill(false);
    for (int32_t n = 1; n <= 10; ++n)
        set.candidate[static_cast<size_t>(n)] = true;
    set.indicators[1] = {true, {0}, false};
    set.self_enabled = true;
    set.self.push_back({{1, 2, 3, 4, 5, 6}, make_value_set({6}), false, false});
    set.not_history = true;

    SetBacktestResult r;
    int calls = 0;
    SetBacktestRequest request{3, true, 1,
                               [&](int done, int total) {
                                   ++calls;
                                   EXPECT_EQ(done, calls);
                                   EXPECT_EQ(total, 3);
                               },
                               nullptr};
    ASSERT_TRUE(run_set_backtest(ctx, set, request, r));
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(r.draws.size(), 3u);
    // 2020002: within the candidates, 1..6 all there, no big number: kept.
    EXPECT_EQ(set_backtest_line(r.draws[0]), "2020002 1 3");
    EXPECT_TRUE(r.draws[0].failed.empty());
    // 2020003: 12..30 are no candidates, four big numbers, none of 1..6.
    EXPECT_FALSE(r.draws[1].kept);
    EXPECT_EQ(r.draws[1].failed, (std::vector<std::string>{"可选红号", "大数个数", "自设条件1"}));
    EXPECT_TRUE(r.draws[2].kept);

    // Seven of 1..10 holding 1..6 are 1..6 and one of 7..10; the draws before take away 7 as of
    // 2020002, 7 and 8 as of the later ones.
    EXPECT_EQ(*r.draws[0].kept_count, 3);
    EXPECT_EQ(set_backtest_line(r.draws[1]), "2020003 0 2 可选红号,大数个数,自设条件1");
    EXPECT_EQ(*r.draws[2].kept_count, 2);
    EXPECT_EQ(r.summary.draws, 3);
    EXPECT_EQ(r.summary.kept, 2);
    EXPECT_TRUE(r.summary.counted);
    EXPECT_DOUBLE_EQ(r.summary.average_count, 7.0 / 3.0);
    EXPECT_EQ(r.summary.min_count, 2);
    EXPECT_EQ(r.summary.max_count, 3);
    ASSERT_EQ(r.summary.weakest.size(), 4u);
    EXPECT_EQ(r.summary.weakest[0].caption, "可选红号");
    EXPECT_EQ(r.summary.weakest[0].failed, 1);
    EXPECT_EQ(r.summary.weakest[3].caption, "胆码");
    EXPECT_EQ(r.summary.weakest[3].failed, 0);
    EXPECT_EQ(set_backtest_summary_line(r.summary),
              "survived=2/3 average=2.3 min=2 max=3 weakest=可选红号:1,大数个数:1,自设条件1:1");

    const std::string summary = "共回测3期，开奖号通过2期；保留注数平均2.3，最少2，最多3\n"
                                "最常错的条件：可选红号错1期，大数个数错1期，自设条件1错1期";
    EXPECT_EQ(set_backtest_summary_text(r.summary), summary);
    EXPECT_EQ(set_backtest_row(r.draws[1]), (std::vector<std::string>{"2020003", "10 12 14 16 18 20 30", "否",
                                                                      "可选红号，大数个数，自设条件1", "2"}));
    EXPECT_EQ(set_backtest_report(r), summary + "\n\n期号\t开奖号\t是否保留\t失败的条件\t保留注数\n"
                                                "2020002\t01 02 03 04 05 06 08\t是\t\t3\n"
                                                "2020003\t10 12 14 16 18 20 30\t否\t可选红号，大数个数，自设条件1\t2\n"
                                                "2020004\t01 02 03 04 05 06 09\t是\t\t2\n");
}

TEST_F(backtest_fixture, MoreDrawsThanTheHistoryTakesAllFromTheFirst) {
    t_s_dm small;
    for (int32_t rec = 1; rec <= 12; ++rec)
        small.append_record(hist.record(rec));
    t_s_dm small_held;
    FilterContext small_ctx{small, small_held, shape, zones, cold_hot, matrix};
    ConditionSet set = ConditionSet::reset(shape);
    set.indicators[131] = {true, make_value_set({0, 1, 2, 3, 4, 5}), false};
    set.not_history = true;
    SetBacktestResult r;
    ASSERT_TRUE(run_set_backtest(small_ctx, set, SetBacktestRequest{100, false, 1, {}, nullptr}, r));
    ASSERT_EQ(r.draws.size(), 12u);
    EXPECT_EQ(r.draws.front().issue, hist.record(1)[0]);
    EXPECT_EQ(r.summary.draws, 12);
    EXPECT_EQ(small.record_count(), 12);
}

TEST_F(backtest_fixture, StopKeepsTheDrawsDone) {
    std::atomic<bool> stop{false};
    SetBacktestResult r;
    SetBacktestRequest request{10, false, 1, [&](int done, int) { stop = done == 2; }, &stop};
    ASSERT_TRUE(run_set_backtest(ctx, recent_candidates(), request, r));
    EXPECT_TRUE(r.stopped);
    ASSERT_EQ(r.draws.size(), 2u);
    EXPECT_EQ(r.summary.draws, 2);
    EXPECT_EQ(r.draws[1].issue, hist.record(hist.record_count() - 8)[0]);
}

TEST_F(backtest_fixture, RefusesWhatCannotRunAndLeavesTheHistory) {
    const ConditionSet set = recent_candidates();
    SetBacktestResult r;
    r.draws.resize(1);
    Status s = run_set_backtest(ctx, set, SetBacktestRequest{0, false, 1, {}, nullptr}, r);
    EXPECT_EQ(s.message(), "回测期数必须大于0");
    EXPECT_TRUE(r.draws.empty());

    test::add_draw(hist, {k_forecast_issue, 1, 2, 3, 4, 5, 6, 7, 8});
    const int32_t count = hist.record_count();
    s = run_set_backtest(ctx, set, SetBacktestRequest{2, true, 1, {}, nullptr}, r);
    EXPECT_EQ(s.message(), "预测区存在，请先清除预测区再回测。");
    EXPECT_TRUE(r.draws.empty());
    EXPECT_EQ(hist.record_count(), count);
}

} // namespace
