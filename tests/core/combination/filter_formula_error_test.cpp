#include "combination/filter_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace rz;

namespace {

class filter_formula_error : public ::testing::Test, protected test::RealHistoryFilter {
protected:
    ResultTable run(const ConditionSet& set, FilterPath path, FilterStats* stats = nullptr) {
        ResultTable out;
        EXPECT_TRUE(run_filter(ctx, set, FilterRequest{0, path, 2, nullptr, stats}, out));
        return out;
    }

    // Candidates 1..9. The first formula divides by zero inside min() for the seven combinations
    // whose smallest number is 2; for the others it gives -100 (smallest 1) or 100. The second
    // formula rejects every combination it is tested on.
    ConditionSet dividing_set() const {
        ConditionSet set = ConditionSet::reset(shape);
        set.candidate.fill(false);
        for (int n = 1; n <= 9; ++n)
            set.candidate[static_cast<size_t>(n)] = true;
        set.custom_enabled = true;
        set.custom.push_back({"min(100/(z_num1-2),500)", false, {-100}});
        set.custom.push_back({"0", false, {1}});
        return set;
    }
};

// A formula that fails on a combination ends the custom tests for it, so the combinations on which
// min() divides by zero are kept and every other one is rejected; the run counts them.
TEST_F(filter_formula_error, AFormulaEndedByAnErrorStopsTheCustomTestsAndIsCounted) {
    for (FilterPath path : {FilterPath::reference, FilterPath::production}) {
        SCOPED_TRACE(path == FilterPath::reference ? "reference" : "production");
        FilterStats stats;
        const ResultTable out = run(dividing_set(), path, &stats);
        ASSERT_EQ(out.count(), 7);
        EXPECT_EQ(test::result_text(out, 0), "2 4 5 6 7 8 9");
        EXPECT_EQ(test::result_text(out, 6), "2 3 4 5 6 7 8");
        EXPECT_EQ(stats.formula_errors, (std::map<std::string, int64_t>{{"除数不能为零", 7}}));
        EXPECT_EQ(formula_error_note(stats), "指标输入有误:除数不能为零（7个组合）");

        // A continued run over all 36 combinations counts them again.
        ConditionSet plain = dividing_set();
        plain.custom_enabled = false;
        ResultTable again = run(plain, path);
        ASSERT_EQ(again.count(), 36);
        FilterStats continued;
        ASSERT_TRUE(continue_filter(ctx, dividing_set(), FilterRequest{0, path, 2, nullptr, &continued}, again));
        EXPECT_EQ(again.count(), 7);
        EXPECT_EQ(formula_error_note(continued), "指标输入有误:除数不能为零（7个组合）");
    }
}

TEST_F(filter_formula_error, RunsWithoutErrorsSayNothing) {
    ConditionSet set = dividing_set();
    set.custom[0].formula = "min(100/(z_num1+2),500)";
    FilterStats stats;
    EXPECT_EQ(run(set, FilterPath::production, &stats).count(), 0);
    EXPECT_TRUE(stats.formula_errors.empty());
    EXPECT_EQ(formula_error_note(stats), "");
}

// Several kinds of error are listed each with its own count, in the order of their messages.
TEST_F(filter_formula_error, EachMessageIsCountedApart) {
    ConditionSet set = dividing_set();
    // Smallest number 2: division by zero in min(); smallest 3: the smallest 32-bit number divided
    // by -1 in abs().
    set.custom[0].formula = "min(100/(z_num1-2),500)+abs((0-2147483647-1)/(z_num1-4))*0";
    FilterStats stats;
    // C(7,6) combinations start with 2, C(6,6) with 3.
    EXPECT_EQ(run(set, FilterPath::production, &stats).count(), 8);
    EXPECT_EQ(formula_error_note(stats),
              "指标输入有误:数值超出整数范围（1个组合）；指标输入有误:除数不能为零（7个组合）");
}

} // namespace
