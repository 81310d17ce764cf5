/*
 * Checks PlanSearch, which builds random weighted-sum formulas over past values of an indicator
 * and collects those whose hits and misses over a span of draws meet the settings. prepare checks
 * the settings against the workspace and makes the search. step makes and tests one candidate, and
 * offer tests a given miss row against the accuracy band and the run and per-row limits. Most
 * tests use the five-draw history; the last one checks a search on the real history by evaluating
 * each kept formula again.
 */
#include "banker/plan_search.h"

#include "banker/banker_history.h"
#include "banker/banker_members.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace rz {
namespace {

using Misses = std::vector<uint8_t>;
using Step = PlanSearch::Step;
// The value owners() shows for a draw that no kept formula misses.
constexpr int32_t k_none = 9999;

// A search over the five draws of the small history that takes every accuracy.
PlanSearchSettings five_rows() {
    PlanSearchSettings s;
    s.kind = "hmsh";
    s.wanted = 10;
    s.indicator = "z_num1";
    s.lookback = 2;
    s.lo = 1;
    s.hi = 30;
    s.from_issue = 2024001;
    s.to_issue = 2024005;
    s.accuracy_from = 0;
    s.accuracy_to = 100;
    return s;
}

class plan_search : public ::testing::Test {
protected:
    void SetUp() override { test::fill_banker_history(ws); }

    // Returns null when prepare fails; the EXPECT records the message without stopping the test.
    std::unique_ptr<PlanSearch> prepared(const PlanSearchSettings& settings) {
        std::unique_ptr<PlanSearch> s;
        const Status status = PlanSearch::prepare(ws, settings, s);
        EXPECT_TRUE(status) << status.message();
        return s;
    }

    Workspace ws;
};

// Weight i multiplies the indicator i+1 draws back. The constant is added, the sum is taken modulo
// the size of the range, and the low end is added: 1 to 10 gives %10+1, and 3 to 12 gives %10+3.
// With no weights only the constant is left.
TEST(plan_search_candidates, TextIsTheWeightedSumReducedIntoTheRange) {
    EXPECT_EQ(candidate_text({37, 5}, 61, "z_hw", 1, 10), "((37*[-1]z_hw)+(5*[-2]z_hw)+61)%10+1");
    EXPECT_EQ(candidate_text({}, 7, "z_hw", 1, 10), "(7)%10+1");
    EXPECT_EQ(candidate_text({0, 99, 1}, 0, "f_num1", 3, 12), "((0*[-1]f_num1)+(99*[-2]f_num1)+(1*[-3]f_num1)+0)%10+3");
}

// The same seed gives the same texts, and a different seed differs at least once in 200. Each
// candidate has one weight per lookback, each from 0 to 99, and its text is candidate_text of its
// own numbers.
TEST(plan_search_candidates, SeededGeneratorGivesTheSameCandidates) {
    RandomGenerator a(7);
    RandomGenerator b(7);
    RandomGenerator c(8);
    std::set<std::string> texts;
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        const Candidate x = make_candidate(a, "z_hz", 4, 1, 30);
        const Candidate y = make_candidate(b, "z_hz", 4, 1, 30);
        const Candidate z = make_candidate(c, "z_hz", 4, 1, 30);
        EXPECT_EQ(x.text, y.text);
        differs = differs || x.text != z.text;
        ASSERT_EQ(x.weights.size(), 4u);
        for (int32_t w : x.weights) {
            EXPECT_GE(w, 0);
            EXPECT_LE(w, 99);
        }
        EXPECT_EQ(x.text, candidate_text(x.weights, x.constant, "z_hz", 1, 30));
        texts.insert(x.text);
    }
    EXPECT_TRUE(differs);
    EXPECT_GT(texts.size(), 190u);
}

// Fast values count a draw before the history as 0. Row 0 is (0+0+1)%30+1 = 2, row 2 is
// (2*5+3*1+1)%30+1 = 15, and row 4 is (2*11+3*2+1)%30+1 = 30.
TEST_F(plan_search, FastValuesStopAtTheStartOfTheHistory) {
    // z_num1 over the five draws: 1, 5, 2, 11, 3.
    Candidate c;
    c.weights = {2, 3};
    c.constant = 1;
    c.text = candidate_text(c.weights, c.constant, "z_num1", 1, 30);
    PlanSearchSettings s = five_rows();
    EXPECT_EQ(prepared(s)->values(c), (std::vector<int32_t>{2, 4, 15, 21, 30}));
    // The formula text itself looks back from the first draw at the first draw.
    s.fast = false;
    // Evaluated as text, row 0 uses draw 1 for both lookbacks: (2*1+3*1+1)%30+1 = 7. Row 1 uses
    // draw 1 for [-2] as well, again giving 7.
    EXPECT_EQ(prepared(s)->values(c), (std::vector<int32_t>{7, 7, 15, 21, 30}));
}

// plan_run {on, 1, 5} allows no two neighbouring draws missed by kept formulas. a misses draw 1,
// and b would add draw 2 next to it. c adds draw 3, one apart, and owners records it as formula 2
// while draw 1 stays with formula 1. d, e and f would each touch a missed draw.
TEST_F(plan_search, PlanWideRunLimitRejectsNeighbouringMisses) {
    PlanSearchSettings s = five_rows();
    s.plan_run = {true, 1, 5};
    auto search = prepared(s);
    EXPECT_EQ(search->offer("a", Misses{0, 1, 0, 0, 0}), Step::kept);
    EXPECT_EQ(search->owners(), (std::vector<int32_t>{k_none, 1, k_none, k_none, k_none}));
    EXPECT_EQ(search->offer("b", Misses{0, 0, 1, 0, 0}), Step::rejected);
    EXPECT_EQ(search->owners(), (std::vector<int32_t>{k_none, 1, k_none, k_none, k_none}));
    EXPECT_EQ(search->offer("c", Misses{0, 1, 0, 1, 0}), Step::kept);
    EXPECT_EQ(search->owners(), (std::vector<int32_t>{k_none, 1, k_none, 2, k_none}));
    EXPECT_EQ(search->offer("d", Misses{0, 0, 1, 0, 0}), Step::rejected);
    EXPECT_EQ(search->offer("e", Misses{1, 0, 0, 0, 0}), Step::rejected);
    EXPECT_EQ(search->offer("f", Misses{0, 0, 0, 0, 1}), Step::rejected);
    EXPECT_EQ(search->collected(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(search->owners(), (std::vector<int32_t>{k_none, 1, k_none, 2, k_none}));

    // From the `below`-th formula on the limit no longer applies.
    s.plan_run = {true, 1, 1};
    // With the third value 1, the limit is checked only while fewer than one formula is kept, so b
    // passes beside a.
    auto late = prepared(s);
    EXPECT_EQ(late->offer("a", Misses{0, 1, 0, 0, 0}), Step::kept);
    EXPECT_EQ(late->offer("b", Misses{0, 0, 1, 0, 0}), Step::kept);
}

// Each formula may miss at most two draws running. a's runs are 2 and 2, b's run of 3 and c's run
// of 4 fail, and d never misses twice running.
TEST_F(plan_search, FormulaRunLimit) {
    PlanSearchSettings s = five_rows();
    s.formula_run = {true, 2, 5};
    auto search = prepared(s);
    EXPECT_EQ(search->offer("a", Misses{1, 1, 0, 1, 1}), Step::kept);
    EXPECT_EQ(search->offer("b", Misses{1, 1, 1, 0, 0}), Step::rejected);
    EXPECT_EQ(search->offer("c", Misses{0, 1, 1, 1, 1}), Step::rejected);
    EXPECT_EQ(search->offer("d", Misses{1, 0, 1, 0, 1}), Step::kept);
    // Applies to every formula, however many are collected.
    EXPECT_EQ(search->offer("e", Misses{1, 1, 1, 1, 1}), Step::rejected);
    EXPECT_EQ(search->collected(), (std::vector<std::string>{"a", "d"}));
}

// While fewer than three formulas are kept, at most one of them may miss each draw. a and b split
// the draws, c would make draw 4 missed twice, and d misses nothing and is the third. After that e
// passes and every count becomes 2.
TEST_F(plan_search, RowMissLimitCountsFormulasMissingOneDraw) {
    PlanSearchSettings s = five_rows();
    s.row_misses = {true, 1, 3};
    auto search = prepared(s);
    EXPECT_EQ(search->offer("a", Misses{1, 1, 0, 0, 0}), Step::kept);
    EXPECT_EQ(search->offer("b", Misses{0, 0, 1, 1, 1}), Step::kept);
    EXPECT_EQ(search->row_miss_counts(), (std::vector<int32_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(search->offer("c", Misses{0, 0, 0, 0, 1}), Step::rejected);
    EXPECT_EQ(search->row_miss_counts(), (std::vector<int32_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(search->offer("d", Misses{0, 0, 0, 0, 0}), Step::kept);
    // Three collected: the limit is over.
    EXPECT_EQ(search->offer("e", Misses{1, 1, 1, 1, 1}), Step::kept);
    EXPECT_EQ(search->row_miss_counts(), (std::vector<int32_t>{2, 2, 2, 2, 2}));

    s.row_misses = {true, 0, 5};
    auto none = prepared(s);
    EXPECT_EQ(none->offer("a", Misses{0, 0, 0, 1, 0}), Step::rejected);
    EXPECT_EQ(none->row_miss_counts(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
}

// While no formula is kept, the formula must end in a run of misses: c ends with two and passes, a
// ends with one and b with none. d comes after c is kept, when the limit no longer applies.
TEST_F(plan_search, LastRunLimitWantsMissesAtTheEnd) {
    PlanSearchSettings s = five_rows();
    s.last_run = {true, 2, 1};
    auto search = prepared(s);
    EXPECT_EQ(search->offer("a", Misses{0, 0, 0, 0, 1}), Step::rejected);
    EXPECT_EQ(search->offer("b", Misses{1, 1, 1, 0, 0}), Step::rejected);
    EXPECT_EQ(search->offer("c", Misses{1, 0, 0, 1, 1}), Step::kept);
    EXPECT_EQ(search->offer("d", Misses{0, 0, 0, 0, 0}), Step::kept);
}

TEST_F(plan_search, AccuracyBandIsInclusive) {
    PlanSearchSettings s = five_rows();
    s.accuracy_from = 60;
    s.accuracy_to = 80;
    auto search = prepared(s);
    EXPECT_EQ(search->offer("miss 2", Misses{1, 1, 0, 0, 0}), Step::kept);     // 60
    EXPECT_EQ(search->offer("miss 1", Misses{0, 0, 0, 1, 0}), Step::kept);     // 80
    EXPECT_EQ(search->offer("miss 0", Misses{0, 0, 0, 0, 0}), Step::rejected); // 100
    EXPECT_EQ(search->offer("miss 3", Misses{1, 0, 1, 0, 1}), Step::rejected); // 40
}

// Both limits at 0 would refuse a, which misses draws 1 and 2, but with plan_mode off they are not
// checked. Once wanted = 1 is reached, even a formula with no misses is rejected.
TEST_F(plan_search, SingleModeIgnoresThePlanWideLimits) {
    PlanSearchSettings s = five_rows();
    s.plan_mode = false;
    s.wanted = 1;
    s.plan_run = {true, 0, 5};
    s.row_misses = {true, 0, 5};
    auto search = prepared(s);
    EXPECT_EQ(search->offer("a", Misses{0, 1, 1, 0, 0}), Step::kept);
    EXPECT_TRUE(search->finished());
    EXPECT_EQ(search->offer("b", Misses{0, 0, 0, 0, 0}), Step::rejected);
    EXPECT_EQ(search->collected(), std::vector<std::string>{"a"});
}

// Each step keeps its candidate. After the fourth the search is finished, and a further step is
// rejected without counting as tried.
TEST_F(plan_search, RandomModeKeepsEveryCandidate) {
    PlanSearchSettings s = five_rows();
    s.random_mode = true;
    s.wanted = 4;
    s.accuracy_from = 100; // no test is made, so no band applies
    auto search = prepared(s);
    RandomGenerator random(3);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(search->step(random), Step::kept);
    EXPECT_TRUE(search->finished());
    EXPECT_EQ(search->tried(), 4);
    EXPECT_EQ(search->step(random), Step::rejected);
    EXPECT_EQ(search->tried(), 4);
}

// With one draw a formula's accuracy is 0 or 100, and the band 0 to 0 keeps only formulas that
// fail on that draw. The check below reads that as the value being one of the seven drawn numbers
// at record 4, issue 2024004. The 100000 cap stops a search that never finishes.
TEST_F(plan_search, OneDrawGivesAllOrNothing) {
    PlanSearchSettings s = five_rows();
    s.from_issue = s.to_issue = 2024004; // 11 13 17 19 23 29 30
    s.accuracy_from = s.accuracy_to = 0;
    s.lookback = 3;
    s.wanted = 5;
    auto search = prepared(s);
    ASSERT_EQ(search->rows(), 1);
    RandomGenerator random(11);
    while (!search->finished() && search->tried() < 100000)
        search->step(random);
    ASSERT_TRUE(search->finished());
    EXPECT_GT(search->tried(), 5);
    const IndicatorEngine engine(ws.hist_dm, ws.shape, ws.zones, ws.cold_hot);
    const FormulaEngine formulas(engine, ws.number_matrix);
    for (const std::string& f : search->collected()) {
        const int32_t v = formulas.evaluate_at(f, 4).value;
        EXPECT_TRUE(v == 11 || v == 13 || v == 17 || v == 19 || v == 23 || v == 29 || v == 30) << f << " = " << v;
    }
}

// hi = 0 puts the range below lo = 1. An issue missing from the history gets the same message as a
// reversed span. kind may be a formula, and one that divides by zero is refused. In every case
// search stays null.
TEST_F(plan_search, SettingsThatCannotRunAreRefused) {
    const struct {
        void (*change)(PlanSearchSettings&);
        const char* message;
    } cases[] = {
        {[](PlanSearchSettings& s) { s.hi = 0; }, "取值范围的下限不能大于上限"},
        {[](PlanSearchSettings& s) { std::swap(s.from_issue, s.to_issue); }, "搜索范围的起始期不能晚于结束期"},
        {[](PlanSearchSettings& s) { s.from_issue = 2023001; }, "搜索范围的起始期不能晚于结束期"},
        {[](PlanSearchSettings& s) { s.indicator = "z_nothing"; }, "“z_nothing”不是系统指标"},
        {[](PlanSearchSettings& s) { s.kind = "z_num1/0"; }, "公式有误:除数不能为零"},
    };
    for (const auto& c : cases) {
        PlanSearchSettings s = five_rows();
        c.change(s);
        std::unique_ptr<PlanSearch> search;
        const Status status = PlanSearch::prepare(ws, s, search);
        EXPECT_FALSE(status) << c.message;
        EXPECT_EQ(status.message(), c.message);
        EXPECT_EQ(search, nullptr);
    }
}

// With lo = -5 the candidate text ends in %11+-5, which the formula engine refuses. The failure
// sticks, so a second step tries nothing new and tried stays 1.
TEST_F(plan_search, FormulaTextThatDoesNotEvaluateStopsTheRun) {
    PlanSearchSettings s = five_rows();
    s.fast = false;
    s.lo = -5;
    s.hi = 5;
    auto search = prepared(s);
    RandomGenerator random(1);
    EXPECT_EQ(search->step(random), Step::failed);
    EXPECT_EQ(search->error(), "公式有误:运算符号后只能接指标或数据或括号");
    EXPECT_EQ(search->step(random), Step::failed);
    EXPECT_EQ(search->tried(), 1);
}

// With a formula as kind, held(row, value) is true when value differs from the formula's value on
// that row, with rows counting from 0. Row 0 has 1, so 2 holds and 1 fails.
TEST_F(plan_search, CustomKindKillsTheValueOfItsFormula) {
    PlanSearchSettings s = five_rows();
    s.kind = "z_num1";
    auto search = prepared(s);
    // z_num1 on the draws: 1, 5, 2, 11, 3.
    EXPECT_TRUE(search->held(0, 2));
    EXPECT_FALSE(search->held(0, 1));
    EXPECT_FALSE(search->held(3, 11));
    EXPECT_TRUE(search->held(3, 12));
    EXPECT_TRUE(search->held(3, 5000)); // past the table, the rule itself
}

// A search on the real history with every limit of a plan: each kept formula, evaluated by the
// formula engine, keeps the limits.
TEST(plan_search_real_history, KeptPlanKeepsItsLimits) {
    Workspace ws;
    test::fill_real_history(ws);
    const t_s_dm& dm = ws.hist_dm;
    // Records count from 1, so first = last - 49 spans the last 50 draws.
    const int32_t last = dm.record_count();
    const int32_t first = last - 49;

    PlanSearchSettings s;
    s.kind = "hmsh";
    s.wanted = 6;
    s.indicator = "z_hz";
    s.lookback = 4;
    s.lo = 1;
    s.hi = 30;
    s.from_issue = dm.record(first)[0];
    s.to_issue = dm.record(last)[0];
    s.accuracy_from = 76;
    s.accuracy_to = 96;
    // The checks below follow these limits. No formula misses more than two draws running, and no
    // draw is missed by more than two of the six. The first two formulas together leave at most
    // three missed draws in a row, and each of them ends on a miss.
    s.formula_run = {true, 2, 0};
    s.plan_run = {true, 3, 2};
    s.row_misses = {true, 2, 6};
    s.last_run = {true, 1, 2};

    for (uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        std::unique_ptr<PlanSearch> search;
        ASSERT_TRUE(PlanSearch::prepare(ws, s, search));
        RandomGenerator random(seed);
        while (!search->finished() && search->tried() < 2000000)
            search->step(random);
        ASSERT_TRUE(search->finished());
        EXPECT_GT(search->tried(), 60); // plenty were rejected

        const IndicatorEngine engine(dm, ws.shape, ws.zones, ws.cold_hot);
        const FormulaEngine formulas(engine, ws.number_matrix);
        std::vector<int32_t> per_row(50, 0);
        std::vector<bool> any(50, false);
        for (size_t f = 0; f < search->collected().size(); ++f) {
            const std::string& text = search->collected()[f];
            int32_t hits = 0;
            int32_t run = 0;
            int32_t longest = 0;
            for (int32_t r = 0; r < 50; ++r) {
                const EvalOutcome v = formulas.evaluate_at(text, first + r);
                ASSERT_TRUE(v.ok) << text;
                const bool held = prediction_held(BankerMember::hmsh, v.value, dm.record(first + r), ws.shape);
                hits += held;
                // run counts the misses since the last hit, so after the loop it is the trailing
                // run.
                run = held ? 0 : run + 1;
                longest = std::max(longest, run);
                per_row[static_cast<size_t>(r)] += !held;
                if (f < 2) // the plan-wide run limit holds for the first two formulas
                    any[static_cast<size_t>(r)] = any[static_cast<size_t>(r)] || !held;
            }
            // Compares hits * 100 with the band times 50 to stay in whole numbers: 38 to 48 hits.
            EXPECT_GE(hits * 100, 76 * 50) << text;
            EXPECT_LE(hits * 100, 96 * 50) << text;
            EXPECT_LE(longest, 2) << text;
            if (f < 2) {
                EXPECT_GE(run, 1) << text << " must miss the last draw";
            }
        }
        for (int32_t r = 0; r < 50; ++r)
            EXPECT_LE(per_row[static_cast<size_t>(r)], 2) << r;
        int32_t stretch = 0;
        for (int32_t r = 0; r < 50; ++r) {
            stretch = any[static_cast<size_t>(r)] ? stretch + 1 : 0;
            EXPECT_LE(stretch, 3) << r;
        }
    }
}

} // namespace
} // namespace rz
