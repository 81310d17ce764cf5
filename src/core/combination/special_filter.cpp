/*
 * Runs the two special-number filters against the draw history. Each tested number is written into
 * a temporary last row of the history, so the indicator and formula engines read it as the coming
 * draw. The single filter tests every number 1..spec_max through choices, remainders, indicator
 * value sets, moving averages, custom formulas and a total tolerance. The pair filter enumerates
 * candidate pairs with bankers and tests the pair indicators and custom formulas. Tolerated misses
 * are counted per tested number in one failures counter, which the total tolerance range then
 * bounds.
 */
#include "combination/special_filter.h"

#include "combination/condition_tests.h"
#include "combination/enumeration.h"

#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "util/rounding.h"

namespace rz {
namespace {

// Removes the row appended for the run and puts the cursor back, whatever happens.
class EvaluationRow {
public:
    // Saves the cursor before appending, then sets field 0 to k_forecast_issue and main fields
    // 1..main_count to 1..main_count as placeholders; field main_count + 1 is left for the special
    // number.
    EvaluationRow(t_s_dm& hist, int main_count) : hist_(hist), rec_no_(hist.rec_no()) {
        hist_.append();
        (void)hist_.set_field(0, k_forecast_issue);
        for (int i = 1; i <= main_count; ++i)
            (void)hist_.set_field(i, i);
    }
    // Expects the appended row to still be last: it moves there, deletes it and restores the saved
    // cursor, so an early return from the run also restores the history.
    ~EvaluationRow() {
        hist_.last();
        (void)hist_.remove(false);
        hist_.go_to(rec_no_);
    }
    // Copying is disabled because a copy would remove the row a second time.
    EvaluationRow(const EvaluationRow&) = delete;
    EvaluationRow& operator=(const EvaluationRow&) = delete;

private:
    t_s_dm& hist_;
    int32_t rec_no_;
};

} // namespace

Status run_special_number_filter(FilterContext& ctx, const SpecialNumberSettings& st, std::vector<int32_t>& survivors) {
    t_s_dm& hist = ctx.hist;
    if (remove_forecast_row(hist))
        return Status::error(k_msg_special_forecast_row);
    const int k = ctx.shape.main_count;
    // k + 1 must be a valid field index, since the special number is written into field k + 1.
    if (k < 1 || k + 1 >= k_field_count)
        return Status::error("号码设置无法组号");
    const EvaluationRow row(hist, k);
    const int32_t rec = hist.record_count();
    const IndicatorEngine engine(hist, ctx.shape, ctx.zones, ctx.cold_hot);
    const FormulaEngine formulas(engine, ctx.matrix);
    // The dereference assumes both codes resolve; amplitude and omission are read for the first
    // special number at the evaluation row.
    const CodeRef amplitude = *resolve_code("f_num1zf");
    const CodeRef omission = *resolve_code("f_num1yl");
    constexpr std::array<int, 5> spans = {2, 3, 4, 5, 10};

    std::vector<int32_t> kept;
    for (int32_t s = 1; s <= ctx.shape.spec_max; ++s) {
        // Each number overwrites the special field of the same evaluation row rather than
        // appending a new row.
        hist.edit();
        hist.last();
        (void)hist.set_field(k + 1, s);
        int failures = 0;
        // A condition that does not hold is passed to tolerate with its tolerant flag and the
        // shared failures counter; the number fails only when that call returns false.
        auto check = [&](bool holds, bool tolerant) { return holds || tolerate(tolerant, failures); };
        const auto& c = st;
        bool pass = true;
        if (pass && c.odd_even.enabled)
            pass = check(c.odd_even.index == 0 ? is_odd(s) : !is_odd(s), c.odd_even.tolerant);
        if (pass && c.prime.enabled)
            pass = check(c.prime.index == 0 ? is_prime(s) : !is_prime(s), c.prime.tolerant);
        if (pass && c.size.enabled) {
            // "Small" means s <= spec_max / 2 with integer division: for spec_max 16, half is 8,
            // so 1..8 are small and 9..16 large; for 15, half is 7.
            const int32_t half = ctx.shape.spec_max / 2;
            pass = check(c.size.index == 0 ? s <= half : s > half, c.size.tolerant);
        }
        const std::pair<const IndicatorCondition*, int32_t> remainders[] = {
            {&c.mod3, s % 3}, {&c.mod4, s % 4}, {&c.mod5, s % 5}};
        // A checked condition with no values is skipped instead of failing every number.
        for (const auto& [cond, v] : remainders)
            if (pass && cond->enabled && !cond->values.empty())
                pass = check(contains(cond->values, v), cond->tolerant);
        if (pass && c.amplitude.enabled && !c.amplitude.values.empty())
            pass = check(contains(c.amplitude.values, engine.value_at(amplitude, rec)), c.amplitude.tolerant);
        if (pass && c.omission.enabled && !c.omission.values.empty())
            pass = check(contains(c.omission.values, engine.value_at(omission, rec)), c.omission.tolerant);
        for (size_t a = 0; pass && a < spans.size(); ++a) {
            const SpecialNumberSettings::Average& avg = c.averages[a];
            if (!avg.enabled)
                continue;
            // The divisor stays the span when the history is shorter.
            int64_t sum = 0;
            // Sums the special field over the last span rows, including the evaluation row: with
            // rec 100 and span 3, rows 100, 99 and 98 are summed.
            for (int32_t j = rec; j >= 1 && j > rec - spans[a]; --j)
                sum += hist.record(j)[static_cast<size_t>(k + 1)];
            // The mean rounded to one decimal, in tenths, against the bounds as typed.
            const int64_t tenths = round_ratio_half_even(10 * sum, spans[a]);
            pass = check(decimal_within(tenths, 1, avg.from, avg.to), avg.tolerant);
        }
        if (pass && c.custom_enabled)
            pass = custom_conditions_hold(
                c.custom, [&](size_t i) { return formulas.evaluate_at(c.custom[i].formula, rec); }, failures);
        // Applied after all conditions, so failures holds every tolerated miss for this number;
        // with bounds 0..3, a number with 4 tolerated misses is dropped.
        if (pass && c.total_tolerance)
            pass = c.tolerance_from <= failures && failures <= c.tolerance_to;
        if (pass)
            kept.push_back(s);
    }
    survivors = std::move(kept);
    return Status::ok();
}

Status run_special_pair_filter(FilterContext& ctx, const SpecialPairSettings& st, ResultTable& survivors) {
    t_s_dm& hist = ctx.hist;
    if (remove_forecast_row(hist))
        return Status::error(k_msg_forecast_row_present);
    const int k = ctx.shape.main_count;
    if (ctx.shape.spec_count != 2 || k < 1 || k + 2 >= k_field_count)
        return Status::error("本彩种没有两个副区号码");
    // Numbers above 49 are ignored because banker and candidate only have entries 0..49.
    const int32_t max = std::min(ctx.shape.spec_max, 49);
    std::vector<int32_t> bankers;
    std::vector<int32_t> candidates;
    for (int32_t n = 1; n <= max; ++n) {
        if (st.banker[static_cast<size_t>(n)])
            bankers.push_back(n);
        if (st.candidate[static_cast<size_t>(n)])
            candidates.push_back(n);
    }
    const int32_t rec_no = hist.rec_no();
    const IndicatorEngine engine(hist, ctx.shape, ctx.zones, ctx.cold_hot);
    const FormulaEngine formulas(engine, ctx.matrix);
    const std::pair<const IndicatorCondition*, CodeRef> tests[] = {
        {&st.f_num1, *resolve_code("f_num1")},     {&st.f_num2, *resolve_code("f_num2")},
        {&st.f_aver, *resolve_code("f_aver")},     {&st.f_hz, *resolve_code("f_hz")},
        {&st.f_cz, *resolve_code("f_cz")},         {&st.f_num1yl, *resolve_code("f_num1yl")},
        {&st.f_num2yl, *resolve_code("f_num2yl")},
    };
    ResultTable kept(2);
    // Each pair gets its own appended row, holding a in field k + 1 and b in field k + 2. The row
    // is tested at the last record index and removed before the total tolerance check.
    auto test_pair = [&](int32_t a, int32_t b) {
        hist.append();
        (void)hist.set_field(0, k_candidate_issue);
        (void)hist.set_field(k + 1, a);
        (void)hist.set_field(k + 2, b);
        const int32_t rec = hist.record_count();
        int failures = 0;
        bool pass = true;
        for (const auto& [cond, code] : tests)
            if (pass && cond->enabled && !cond->values.empty())
                pass = contains(cond->values, engine.value_at(code, rec)) || tolerate(cond->tolerant, failures);
        if (pass && st.custom_enabled)
            pass = custom_conditions_hold(
                st.custom, [&](size_t i) { return formulas.evaluate_at(st.custom[i].formula, rec); }, failures);
        hist.last();
        (void)hist.remove(false);
        if (pass && st.total_tolerance)
            pass = st.tolerance_from <= failures && failures <= st.tolerance_to;
        if (pass) {
            const uint8_t pair[2] = {static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
            kept.add(pair);
        }
    };
    // The Enumerator gets the candidates, the banker flags and a pair size of 2; each visited pair
    // is passed to test_pair as two numbers.
    Enumerator(candidates, &st.banker, 2).visit_all(bankers, [&](const int32_t* pair) { test_pair(pair[0], pair[1]); });
    // Only the cursor needs restoring here, because test_pair already removed each row it
    // appended.
    hist.go_to(rec_no);
    survivors = std::move(kept);
    return Status::ok();
}

} // namespace rz
