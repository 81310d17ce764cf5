#include "combination/candidate_context.h"

#include "indicators/formula_core.h"

#include <algorithm>
#include <cstdlib>

namespace rz {

using namespace formula;

namespace {

constexpr int32_t k_numbers = 256;

void fill_last_seen(CandidateHistory::SeriesTable& t) {
    t.last_seen.clear();
    for (size_t i = 0; i < t.values.size(); ++i)
        t.last_seen[t.values[i]] = static_cast<int32_t>(i) + 1;
}

std::vector<int32_t> amplitudes_of(const std::vector<int32_t>& v) {
    std::vector<int32_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out[i] = static_cast<int32_t>(std::llabs(int64_t(v[i]) - (i > 0 ? v[i - 1] : 0)));
    return out;
}

std::vector<int32_t> omissions_of(const std::vector<int32_t>& v) {
    std::vector<int32_t> out(v.size());
    std::unordered_map<int32_t, int32_t> last;
    for (size_t i = 0; i < v.size(); ++i) {
        auto it = last.find(v[i]);
        out[i] = it == last.end() ? static_cast<int32_t>(i) : static_cast<int32_t>(i) - it->second - 1;
        last[v[i]] = static_cast<int32_t>(i);
    }
    return out;
}

bool has_positive_offset(const FormulaProgram& p) {
    for (const FormulaStep& s : p.steps()) {
        if (s.shifted && s.offset > 0)
            return true;
        for (const auto& arg : s.args)
            if (has_positive_offset(*arg))
                return true;
    }
    return false;
}

// Formula values seen from the candidate's record: the candidate itself from the prepared tables,
// earlier records from the series of the history.
class CandidateSource : public FormulaSource {
public:
    CandidateSource(const CandidateHistory& h, const DrawRecord& cand, const t_s_dm& scratch)
        : h_(h), cand_(cand), scratch_(scratch), scratch_engine_(scratch, h.shape(), h.zones(), h.cold_hot()),
          scratch_formulas_(scratch_engine_, h.matrix()) {}

    int32_t record_count() const override { return h_.history_count() + 1; }

    EvalOutcome name(const FormulaStep& s, int32_t rec) const override {
        const int32_t n = h_.history_count();
        if (s.code && rec == n + 1)
            return EvalOutcome{true, h_.value(*s.code, cand_), {}};
        if (s.code && rec >= 1 && rec <= n)
            return EvalOutcome{true, h_.base_table(*s.code).values[static_cast<size_t>(rec - 1)], {}};
        // Composite codes and unknown names: evaluated on the history with the candidate appended.
        return name_value(s.text, rec, scratch_engine_, scratch_formulas_, h_.matrix());
    }

    int32_t history(const FormulaStep& s, int32_t rec) const override {
        const int32_t n = h_.history_count();
        const FormulaProgram* inner = s.args.front().get();
        const CandidateHistory::SeriesTable& values = *h_.formula_table(inner, 0);
        const CandidateHistory::SeriesTable& amps = *h_.formula_table(inner, 1);
        const std::vector<int32_t>& omissions = h_.formula_table(inner, 2)->values;
        if (rec >= 1 && rec <= n) {
            const size_t i = static_cast<size_t>(rec - 1);
            switch (s.func) {
            case Func::getylz:
                return omissions[i];
            case Func::getzf:
                return amps.values[i];
            case Func::getylzzf:
                return static_cast<int32_t>(std::llabs(int64_t(omissions[i]) - (i > 0 ? omissions[i - 1] : 0)));
            default:
                return h_.formula_table(inner, 3)->values[i];
            }
        }
        const int32_t v = argument(*inner, rec).value;
        switch (s.func) {
        case Func::getylz:
            return values.omission(v);
        case Func::getzf:
            return static_cast<int32_t>(std::llabs(int64_t(v) - values.last()));
        case Func::getylzzf:
            return static_cast<int32_t>(std::llabs(int64_t(values.omission(v)) - (omissions.empty() ? 0 : omissions.back())));
        default:
            return amps.omission(static_cast<int32_t>(std::llabs(int64_t(v) - values.last())));
        }
    }

    EvalOutcome argument(const FormulaProgram& p, int32_t rec) const override {
        const NestingGuard guard;
        if (guard.too_deep())
            return EvalOutcome{false, 0, k_msg_too_deep};
        return run_formula(p, rec, *this);
    }

private:
    const CandidateHistory& h_;
    const DrawRecord& cand_;
    const t_s_dm& scratch_;
    IndicatorEngine scratch_engine_;
    FormulaEngine scratch_formulas_;
};

} // namespace

int32_t CandidateHistory::SeriesTable::omission(int32_t v) const {
    const int32_t n = static_cast<int32_t>(values.size());
    auto it = last_seen.find(v);
    return it == last_seen.end() ? n : n - it->second;
}

CandidateHistory::CandidateHistory(const t_s_dm& history, const LotteryShape& shape, const ZoneTables& zones,
                                   const ColdHotSettings& cold_hot, const NumberMatrix& matrix)
    : history_(history), shape_(shape), zones_(zones), cold_hot_(cold_hot), matrix_(matrix),
      engine_(history, shape, zones, cold_hot), formulas_(engine_, matrix), n_(history.record_count()),
      number_last_seen_(k_numbers, 0), window_counts_(k_numbers, 0) {
    const int k = std::clamp(shape.main_count, 0, k_field_count - 1);
    for (int32_t r = 1; r <= n_; ++r) {
        const DrawRecord& rec = history.record(r);
        for (int i = 1; i <= k; ++i)
            if (rec[i] >= 0 && rec[i] < k_numbers)
                number_last_seen_[static_cast<size_t>(rec[i])] = r;
    }
    // The cold/warm/hot window of the candidate: the qs draws before it.
    for (int32_t r = std::max(1, n_ + 1 - std::max(cold_hot.qs, 0)); r <= n_; ++r) {
        const DrawRecord& rec = history.record(r);
        for (int i = 1; i <= k; ++i)
            if (rec[i] >= 1 && rec[i] <= shape.main_max && rec[i] < k_numbers)
                ++window_counts_[static_cast<size_t>(rec[i])];
    }
}

uint32_t CandidateHistory::key(const CodeRef& ref) {
    return uint32_t(ref.base) << 24 | uint32_t(ref.family) << 16 | uint32_t(uint8_t(ref.a)) << 8 |
           uint32_t(uint8_t(ref.b));
}

void CandidateHistory::prepare(const CodeRef& ref) {
    const uint32_t k = key(ref);
    if (codes_.contains(k))
        return;
    CodeTables t;
    // "base" holds the code's own series (what an offset into the history reads); the omission
    // families also need the series of their base.
    t.base.values = engine_.series(ref);
    fill_last_seen(t.base);
    codes_.emplace(k, std::move(t));
    if (ref.family != Family::value) {
        CodeRef base = ref;
        base.family = Family::value;
        prepare(base);
        if (ref.family == Family::ylzf) {
            CodeRef yl = ref;
            yl.family = Family::yl;
            prepare(yl);
        }
    }
}

const CandidateHistory::SeriesTable& CandidateHistory::base_table(const CodeRef& ref) const {
    return codes_.at(key(ref)).base;
}

int32_t CandidateHistory::number_omission(int32_t number) const {
    const int32_t last = number >= 0 && number < k_numbers ? number_last_seen_[static_cast<size_t>(number)] : 0;
    return last == 0 ? n_ : n_ - last;
}

int32_t CandidateHistory::base_value(const CodeRef& ref, const DrawRecord& cand) const {
    const int k = std::clamp(shape_.main_count, 0, k_field_count - 1);
    switch (ref.base) {
    case BaseKind::z_lwr_lmgs:
    case BaseKind::z_lwr_wmgs:
    case BaseKind::z_lwr_rmgs: {
        std::array<int32_t, 3> c{};
        for (int i = 1; i <= k; ++i) {
            const int32_t n = cand[i];
            const int32_t seen = n >= 1 && n <= shape_.main_max && n < k_numbers ? window_counts_[static_cast<size_t>(n)] : 0;
            ++c[seen <= cold_hot_.coldcs ? 0 : seen < cold_hot_.hotcs ? 1 : 2];
        }
        return c[ref.base == BaseKind::z_lwr_lmgs ? 0 : ref.base == BaseKind::z_lwr_wmgs ? 1 : 2];
    }
    case BaseKind::z_ylhz: {
        int32_t sum = 0;
        for (int i = 1; i <= k; ++i)
            sum += number_omission(cand[i]);
        return sum;
    }
    default:
        return draw_value(ref, DrawView{cand.data(), n_ > 0 ? history_.record(n_).data() : nullptr, &shape_, &zones_});
    }
}

int32_t CandidateHistory::value(const CodeRef& ref, const DrawRecord& cand) const {
    CodeRef base = ref;
    base.family = Family::value;
    switch (ref.family) {
    case Family::value:
        return base_value(ref, cand);
    case Family::zf:
        return static_cast<int32_t>(std::llabs(int64_t(base_value(base, cand)) - base_table(base).last()));
    case Family::yl:
        return base_table(base).omission(base_value(base, cand));
    case Family::ylzf: {
        CodeRef yl = ref;
        yl.family = Family::yl;
        const int32_t om = base_table(base).omission(base_value(base, cand));
        return static_cast<int32_t>(std::llabs(int64_t(om) - base_table(yl).last()));
    }
    case Family::yl_toall:
        return number_omission(cand[ref.a]);
    }
    return 0;
}

void CandidateHistory::prepare_program(const FormulaProgram& p) {
    for (const FormulaStep& s : p.steps()) {
        if (s.code)
            prepare(*s.code);
        for (const auto& arg : s.args)
            prepare_program(*arg);
        if (s.kind == FormulaStep::Kind::call && takes_whole_text(s.func) && s.func != Func::getzb) {
            const FormulaProgram* inner = s.args.front().get();
            if (formula_series_.contains(inner))
                continue;
            std::array<SeriesTable, 4> tables;
            for (const EvalOutcome& v : formulas_.series(inner->text()))
                tables[0].values.push_back(v.value);
            tables[1].values = amplitudes_of(tables[0].values);
            tables[2].values = omissions_of(tables[0].values);
            tables[3].values = omissions_of(tables[1].values);
            fill_last_seen(tables[0]);
            fill_last_seen(tables[1]);
            formula_series_.emplace(inner, std::move(tables));
        }
    }
}

const CandidateHistory::SeriesTable* CandidateHistory::formula_table(const FormulaProgram* program, int kind) const {
    return &formula_series_.at(program)[static_cast<size_t>(kind)];
}

void CandidateHistory::prepare_formula(const std::string& text) {
    if (programs_.contains(text))
        return;
    auto program = FormulaProgram::compile(text);
    prepare_program(*program);
    looks_ahead_[text] = has_positive_offset(*program);
    programs_.emplace(text, std::move(program));
}

EvalOutcome CandidateHistory::formula(const std::string& text, const DrawRecord& cand, const t_s_dm& scratch) const {
    const FormulaProgram& program = *programs_.at(text);
    // A formula that looks at later draws can see the candidate from inside the history; the
    // history series do not know it, so such a formula is evaluated on the scratch store.
    if (looks_ahead_.at(text)) {
        const IndicatorEngine engine(scratch, shape_, zones_, cold_hot_);
        const FormulaEngine formulas(engine, matrix_);
        return formulas.evaluate_at(text, n_ + 1);
    }
    const NestingGuard guard;
    if (guard.too_deep())
        return EvalOutcome{false, 0, k_msg_too_deep};
    return run_formula(program, n_ + 1, CandidateSource(*this, cand, scratch));
}

} // namespace rz
