/*
 * Searches random linear formulas for a banker or kill plan. prepare copies the workspace's
 * history and settings into the search, resolves the indicator and fixes the rows between two
 * issues. Where the value range is small, it also tabulates which values hold on each row. step
 * draws a candidate, computes its value on each row and marks the misses. offer passes those
 * misses to accept, which checks the run, miss and accuracy limits against rows already owned by
 * kept formulas and undoes its bookkeeping on rejection.
 */
#include "banker/plan_search.h"

#include "indicators/formula_core.h"
#include "indicators/formula_engine.h"
#include "indicators/formula_program.h"
#include "indicators/indicator_engine.h"

#include <algorithm>

namespace rz {
namespace {

// Ranges up to this many values get a table of held values per row.
constexpr int32_t k_max_table_span = 4096;

// Values of a candidate's formula program: the indicator from its series computed once.
class CandidateSource : public FormulaSource {
public:
    // Holds references only: the engine, code and series must outlive the source, as they do
    // inside values().
    CandidateSource(const FormulaEngine& formulas, const CodeRef& code, const std::vector<int32_t>& series)
        : formulas_(formulas), code_(code), series_(series) {}

    int32_t record_count() const override { return static_cast<int32_t>(series_.size()); }

    EvalOutcome name(const FormulaStep& s, int32_t rec) const override {
        // The searched indicator on a record inside the series comes from the precomputed series.
        // Other indicators, and any out-of-range record, ask the indicator engine, and plain names
        // go to the formula name lookup.
        if (s.code && *s.code == code_ && rec >= 1 && rec <= record_count())
            return EvalOutcome{true, series_[static_cast<size_t>(rec - 1)], {}};
        if (s.code)
            return EvalOutcome{true, formulas_.indicators().value_at(*s.code, rec), {}};
        return formula::name_value(s.text, rec, formulas_.indicators(), formulas_, formulas_.matrix());
    }

    EvalOutcome history(const FormulaStep& s, int32_t rec) const override {
        return formula::history_operator(s.func, s.text, rec, formulas_);
    }

private:
    const FormulaEngine& formulas_;
    const CodeRef& code_;
    const std::vector<int32_t>& series_;
};

} // namespace

std::string candidate_text(const std::vector<int32_t>& weights, int32_t constant, std::string_view indicator,
                           int32_t lo, int32_t hi) {
    std::string text = "(";
    for (size_t k = 1; k <= weights.size(); ++k)
        text += "(" + std::to_string(weights[k - 1]) + "*[-" + std::to_string(k) + "]" + std::string(indicator) + ")+";
    return text + std::to_string(constant) + ")%" + std::to_string(int64_t{hi} - lo + 1) + "+" + std::to_string(lo);
}

Candidate make_candidate(RandomGenerator& random, std::string_view indicator, int32_t lookback, int32_t lo,
                         int32_t hi) {
    Candidate c;
    for (int32_t k = 1; k <= lookback; ++k)
        c.weights.push_back(static_cast<int32_t>(random.below(100)));
    c.constant = static_cast<int32_t>(random.below(100));
    c.text = candidate_text(c.weights, c.constant, indicator, lo, hi);
    return c;
}

PlanSearch::~PlanSearch() = default;

Status PlanSearch::prepare(const Workspace& ws, const PlanSearchSettings& settings, std::unique_ptr<PlanSearch>& out) {
    if (settings.hi < settings.lo)
        return Status::error("取值范围的下限不能大于上限");
    const std::optional<CodeRef> code = resolve_code(settings.indicator);
    if (!code)
        return Status::error("“" + settings.indicator + "”不是系统指标");

    std::unique_ptr<PlanSearch> s(new PlanSearch);
    s->settings_ = settings;
    s->shape_ = ws.shape;
    s->zones_ = ws.zones;
    s->cold_hot_ = ws.cold_hot;
    s->matrix_ = ws.number_matrix;
    s->code_ = *code;
    // The program's temporary rows (forecast, candidate) stay out of the copy.
    for (int32_t r = 1; r <= ws.hist_dm.record_count(); ++r)
        if (ws.hist_dm.record(r)[0] <= 9999989)
            s->history_.append_record(ws.hist_dm.record(r));
    s->engine_ = std::make_unique<IndicatorEngine>(s->history_, s->shape_, s->zones_, s->cold_hot_);
    s->formulas_ = std::make_unique<FormulaEngine>(*s->engine_, s->matrix_);

    // A 0 from find_issue is treated as a bad range.
    const int32_t first = s->history_.find_issue(settings.from_issue);
    const int32_t last = s->history_.find_issue(settings.to_issue);
    if (first == 0 || last == 0 || last < first)
        return Status::error("搜索范围的起始期不能晚于结束期");
    s->first_record_ = first;

    const std::optional<BankerMember> member = member_by_name(settings.kind);
    // A kind that names no member, or selfsh, is run as the custom kill's indicator formula on
    // each row. Its values become the ones the custom kill is compared with.
    s->custom_ = !member || *member == BankerMember::selfsh;
    s->member_ = s->custom_ ? BankerMember::selfsh : *member;
    const auto rows = static_cast<size_t>(last - first + 1);
    for (int32_t rec = first; rec <= last; ++rec) {
        s->draws_.push_back(s->history_.record(rec));
        if (s->custom_) {
            const EvalOutcome v = s->formulas_->evaluate_at(settings.kind, rec);
            if (!v.ok)
                return Status::error("公式有误:" + v.error);
            s->custom_values_.push_back(v.value);
        }
    }
    s->series_ = s->engine_->series(*code);

    // A value of the formula lies strictly between lo - m and lo + m (the remainder keeps the sign
    // of the sum), so that window is all a row's table needs.
    const int64_t span = int64_t{settings.hi} - settings.lo + 1;
    s->held_.resize(rows);
    // Wider ranges leave the row tables empty, so held() falls back to prediction_held for every
    // value.
    if (span * 2 - 1 <= k_max_table_span) {
        // With lo 1 and hi 33, span is 33 and the table covers -31..33 in 65 entries.
        s->table_low_ = static_cast<int32_t>(settings.lo - span + 1);
        for (size_t i = 0; i < rows; ++i) {
            s->held_[i].resize(static_cast<size_t>(span * 2 - 1));
            for (int64_t j = 0; j < span * 2 - 1; ++j) {
                const auto v = static_cast<int32_t>(s->table_low_ + j);
                s->held_[i][static_cast<size_t>(j)] =
                    prediction_held(s->member_, v, s->draws_[i], s->shape_, s->custom_ ? s->custom_values_[i] : 0);
            }
        }
    }
    s->owner_.assign(rows, k_no_owner);
    s->miss_count_.assign(rows, 0);
    out = std::move(s);
    return Status::ok();
}

bool PlanSearch::held(size_t row, int32_t value) const {
    const std::vector<uint8_t>& table = held_[row];
    const int64_t at = int64_t{value} - table_low_;
    if (at >= 0 && at < static_cast<int64_t>(table.size()))
        return table[static_cast<size_t>(at)] != 0;
    return prediction_held(member_, value, draws_[row], shape_, custom_ ? custom_values_[row] : 0);
}

std::optional<std::vector<int32_t>> PlanSearch::values(const Candidate& c) {
    std::vector<int32_t> out(held_.size());
    const int32_t m = settings_.hi - settings_.lo + 1;
    if (settings_.fast) {
        for (size_t i = 0; i < out.size(); ++i) {
            const auto rec = static_cast<int32_t>(first_record_ + static_cast<int32_t>(i));
            // The sum wraps as the formula's 32-bit arithmetic does.
            uint32_t sum = static_cast<uint32_t>(c.constant);
            const auto n = static_cast<int32_t>(c.weights.size());
            // Records before the first one contribute nothing, so early rows use fewer terms.
            for (int32_t k = 1; k <= n && rec - k >= 1; ++k)
                sum += static_cast<uint32_t>(c.weights[static_cast<size_t>(k - 1)]) *
                       static_cast<uint32_t>(series_[static_cast<size_t>(rec - k - 1)]);
            // The remainder keeps the sign of the sum, so a negative sum gives a value below lo,
            // which the table window allows for.
            const int32_t rest = static_cast<int32_t>(sum) % m;
            out[i] = static_cast<int32_t>(static_cast<uint32_t>(settings_.lo) + static_cast<uint32_t>(rest));
        }
        return out;
    }
    // Non-fast mode compiles the candidate text once and evaluates it per record through the
    // formula machinery. An error on any row records error_ and returns nothing.
    const auto program = FormulaProgram::compile(c.text);
    const CandidateSource source(*formulas_, code_, series_);
    for (size_t i = 0; i < out.size(); ++i) {
        const EvalOutcome v = run_nested_formula(*program, first_record_ + static_cast<int32_t>(i), source);
        if (!v.ok) {
            error_ = "公式有误:" + v.error;
            return std::nullopt;
        }
        out[i] = v.value;
    }
    return out;
}

int32_t PlanSearch::stretch(size_t row) const {
    // Counts the run of consecutive rows, row included, that some collected or current formula has
    // missed: owners at rows 3..6 give a stretch of 4 for row 5.
    int32_t length = 1;
    for (size_t r = row; r > 0 && owner_[r - 1] != k_no_owner; --r)
        ++length;
    for (size_t r = row + 1; r < owner_.size() && owner_[r] != k_no_owner; ++r)
        ++length;
    return length;
}

bool PlanSearch::accept(const std::vector<uint8_t>& miss) {
    const auto collected = static_cast<int32_t>(collected_.size());
    const bool plan_limits = settings_.plan_mode;
    // A limit applies while it is switched on and fewer formulas than its below value have been
    // collected.
    const auto applies = [collected](const SearchLimit& l) { return l.on && collected < l.below; };
    owned_.clear();
    incremented_.clear();
    int64_t hits = 0;
    int32_t run = 0;
    int32_t longest = 0;
    bool rejected = false;
    for (size_t r = 0; r < miss.size() && !rejected; ++r) {
        if (!miss[r]) {
            ++hits;
            run = 0;
            continue;
        }
        if (owner_[r] == k_no_owner) {
            // A row first missed by this candidate is owned by it (its 1-based place in
            // collected_) and recorded, so a rejection can free it.
            owner_[r] = collected + 1;
            owned_.push_back(r);
        }
        longest = std::max(longest, ++run);
        // The formula's own longest miss run, the plan-wide stretch of missed rows and the per-row
        // miss count are checked in that order. The count is raised only when the first two checks
        // pass.
        if (settings_.formula_run.on && longest > settings_.formula_run.value) {
            rejected = true;
        } else if (plan_limits && applies(settings_.plan_run) && stretch(r) > settings_.plan_run.value) {
            rejected = true;
        } else {
            ++miss_count_[r];
            incremented_.push_back(r);
            rejected = plan_limits && applies(settings_.row_misses) && miss_count_[r] > settings_.row_misses.value;
        }
    }
    if (!rejected && applies(settings_.last_run))
        rejected = miss.empty() || !miss.back() || run < settings_.last_run.value;
    const auto rows = static_cast<int64_t>(miss.size());
    if (!rejected)
        rejected =
            hits * 100 < int64_t{settings_.accuracy_from} * rows || hits * 100 > int64_t{settings_.accuracy_to} * rows;
    // Rolling back owned rows and raised counts leaves owner_ and miss_count_ as they were before
    // the call.
    if (rejected) {
        for (size_t r : owned_)
            owner_[r] = k_no_owner;
        for (size_t r : incremented_)
            --miss_count_[r];
    }
    return !rejected;
}

PlanSearch::Step PlanSearch::step(RandomGenerator& random) {
    if (finished() || failed())
        return failed() ? Step::failed : Step::rejected;
    ++tried_;
    Candidate c = make_candidate(random, settings_.indicator, settings_.lookback, settings_.lo, settings_.hi);
    // Random mode keeps every candidate without evaluating it.
    if (settings_.random_mode) {
        collected_.push_back(std::move(c.text));
        return Step::kept;
    }
    const std::optional<std::vector<int32_t>> v = values(c);
    if (!v)
        return Step::failed;
    std::vector<uint8_t> miss(v->size());
    for (size_t i = 0; i < miss.size(); ++i)
        miss[i] = !held(i, (*v)[i]);
    return offer(std::move(c.text), miss);
}

PlanSearch::Step PlanSearch::offer(std::string text, const std::vector<uint8_t>& misses) {
    // A miss list of the wrong length is rejected without touching any state.
    if (finished() || failed() || misses.size() != held_.size())
        return failed() ? Step::failed : Step::rejected;
    if (!accept(misses))
        return Step::rejected;
    collected_.push_back(std::move(text));
    return Step::kept;
}

} // namespace rz
