#include "combination/filter_session.h"
#include "indicators/indicator_test_support.h"
#include "temp_dir.h"

#include <chrono>
#include <gtest/gtest.h>

namespace rz {
namespace {

class filter_session : public TempDirTest {
protected:
    t_s_dm hist = test::real_history();
    t_s_dm held;
    LotteryShape shape = test::k_qlc_shape;
    ZoneTables zones = build_zone_tables(30);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
    FilterContext ctx{hist, held, shape, zones, cold_hot, matrix};

    ConditionSet candidates(int from, int to) const {
        ConditionSet set = ConditionSet::reset(shape);
        set.candidate.fill(false);
        for (int n = from; n <= to; ++n)
            set.candidate[static_cast<size_t>(n)] = true;
        return set;
    }
};

TEST_F(filter_session, RunsPushTheRingAndWriteTheSet) {
    FilterSession session(dir_with_slash(), 7);
    const ConditionSet first = candidates(1, 9);
    ASSERT_TRUE(session.run(ctx, first, FilterRequest{}));
    EXPECT_EQ(session.results().count(), 36);
    EXPECT_TRUE(session.run_done());
    EXPECT_TRUE(file_exists(path("hfset0.zh")));
    EXPECT_EQ(session.ring().restorable(), 0);

    ConditionSet second = first;
    second.banker[9] = true;
    int64_t ms = -1;
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(session.continue_run(ctx, second, FilterRequest{}, &ms));
    const auto around =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
    EXPECT_EQ(session.results().count(), 28);
    // The time reported lies within the time the call took.
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, around.count());
    EXPECT_EQ(session.ring().restorable(), 1);

    // Stepping back restores the set of the first run.
    ConditionSet restored;
    ASSERT_TRUE(session.ring().step_back(session.image(), dir_with_slash(), shape, restored));
    EXPECT_TRUE(restored == first);
}

// The time a run reports is the time its filtering took: within the time the call took, and not
// nothing for C(20, 7) = 77,520 combinations each appended to the history and tested there.
TEST_F(filter_session, ReportsTheTimeTheFilteringTook) {
    FilterSession session(dir_with_slash(), 7);
    int64_t ms = -1;
    const auto before = std::chrono::steady_clock::now();
    ASSERT_TRUE(session.run(ctx, candidates(1, 20), FilterRequest{0, FilterPath::reference, 1}, &ms));
    const auto around =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - before);
    EXPECT_EQ(session.results().count(), 77520);
    EXPECT_GE(ms, 1);
    EXPECT_LE(ms, around.count());
}

TEST_F(filter_session, GroupFilterRunsTheFirstAndContinuesWithTheRest) {
    FilterSession session(dir_with_slash(), 7);
    ConditionFileImage image;
    ConditionSet a = candidates(1, 10);
    ConditionSet c = candidates(1, 10);
    c.banker[10] = true;
    ASSERT_TRUE(image.write(path("a.zh"), a, shape));
    ASSERT_TRUE(image.write(path("c.zh"), c, shape));
    ConditionSet in_force;
    ASSERT_TRUE(session.group_filter(ctx, {path("a.zh"), path("missing.zh"), path("c.zh")}, FilterRequest{}, in_force));
    EXPECT_EQ(session.results().count(), 84); // C(9,6): every ticket of 1..10 holding 10
    EXPECT_TRUE(in_force == c);
    for (int64_t i = 0; i < session.results().count(); ++i)
        EXPECT_EQ(session.results().numbers(i)[6], 10);
}

TEST_F(filter_session, AFailedRunKeepsTheResults) {
    FilterSession session(dir_with_slash(), 7);
    ASSERT_TRUE(session.run(ctx, candidates(1, 8), FilterRequest{}));
    const ResultTable before = session.results();
    hist.append();
    ASSERT_TRUE(hist.set_field(0, k_forecast_issue));
    EXPECT_FALSE(session.run(ctx, candidates(1, 12), FilterRequest{}));
    EXPECT_TRUE(session.results() == before);
}

} // namespace
} // namespace rz
