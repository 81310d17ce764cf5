#include "indicators/formula_engine.h"

#include "indicators/history_walk.h"
#include "indicators/indicator_engine.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>

namespace rz {

using namespace formula;

namespace {

class SeriesSource;

// Whether running the program reads a history operator, whose walk back would nest in another.
bool reads_history(const FormulaProgram& p) {
    for (const FormulaStep& s : p.steps()) {
        if (s.kind == FormulaStep::Kind::call && takes_whole_text(s.func) && s.func != Func::getzb)
            return true;
        for (const auto& arg : s.args)
            if (reads_history(*arg))
                return true;
    }
    return false;
}

// A walk back this long costs about what the series of a plain formula over a short history does;
// beyond it the series is cheaper, and it bounds the cost of a value never seen before.
constexpr int32_t k_walk_limit = 64;

// Values at one record at a time. A history operator walks back while that is short; otherwise,
// and always when its formula holds history operators of its own, it reads the series of its
// formula, computed once for this evaluation, so that nested operators cost one pass per level.
class PointSource : public FormulaSource {
public:
    explicit PointSource(const FormulaEngine& f);
    ~PointSource() override;

    int32_t record_count() const override { return f_.indicators().store().record_count(); }

    EvalOutcome name(const FormulaStep& s, int32_t rec) const override {
        if (s.code)
            return EvalOutcome{true, f_.indicators().value_at(*s.code, rec), {}};
        return name_value(s.text, rec, f_.indicators(), f_, f_.matrix());
    }

    EvalOutcome history(const FormulaStep& s, int32_t rec) const override;

private:
    const FormulaEngine& f_;
    mutable std::unique_ptr<SeriesSource> series_;
};

// Values of every record: catalogue codes and history operators come from series computed once.
class SeriesSource : public FormulaSource {
public:
    explicit SeriesSource(const FormulaEngine& f) : f_(f), point_(f) {}

    int32_t record_count() const override { return f_.indicators().store().record_count(); }

    EvalOutcome name(const FormulaStep& s, int32_t rec) const override {
        if (!s.code || rec < 1 || rec > record_count())
            return point_.name(s, rec);
        auto it = codes_.find(&s);
        if (it == codes_.end())
            it = codes_.emplace(&s, f_.indicators().series(*s.code)).first;
        return EvalOutcome{true, it->second[static_cast<size_t>(rec - 1)], {}};
    }

    EvalOutcome history(const FormulaStep& s, int32_t rec) const override {
        if (rec < 1 || rec > record_count())
            return point_.history(s, rec);
        auto it = history_.find(&s);
        if (it == history_.end()) {
            std::vector<EvalOutcome> inner;
            inner.reserve(static_cast<size_t>(record_count()));
            for (int32_t r = 1; r <= record_count(); ++r)
                inner.push_back(argument(*s.args.front(), r));
            it = history_.emplace(&s, history_operator_series(s.func, inner)).first;
        }
        return it->second[static_cast<size_t>(rec - 1)];
    }

private:
    const FormulaEngine& f_;
    PointSource point_;
    mutable std::unordered_map<const FormulaStep*, std::vector<int32_t>> codes_;
    mutable std::unordered_map<const FormulaStep*, std::vector<EvalOutcome>> history_;
};

PointSource::PointSource(const FormulaEngine& f) : f_(f) {}
PointSource::~PointSource() = default;

EvalOutcome PointSource::history(const FormulaStep& s, int32_t rec) const {
    if (rec < 1 || rec > record_count())
        return history_operator(s.func, s.text, rec, f_);
    if (!reads_history(*s.args.front()))
        if (auto v = history_operator_within(s.func, s.text, rec, f_, k_walk_limit))
            return *v;
    if (!series_)
        series_ = std::make_unique<SeriesSource>(f_);
    return series_->history(s, rec);
}

} // namespace

FormulaEngine::FormulaEngine(const IndicatorEngine& engine, const NumberMatrix& matrix)
    : engine_(engine), matrix_(matrix) {}

std::shared_ptr<const FormulaProgram> FormulaEngine::program(std::string_view text) const {
    const std::lock_guard lock(cache_mutex_);
    auto it = cache_.find(text);
    if (it != cache_.end())
        return it->second;
    auto compiled = FormulaProgram::compile(text);
    cache_.emplace(std::string(text), compiled);
    return compiled;
}

EvalOutcome FormulaEngine::evaluate_at(std::string_view text, int32_t rec) const {
    return run_nested_formula(*program(text), rec, PointSource(*this));
}

std::vector<EvalOutcome> FormulaEngine::series(std::string_view text) const {
    const auto p = program(text);
    const SeriesSource source(*this);
    const int32_t n = engine_.store().record_count();
    std::vector<EvalOutcome> out;
    out.reserve(static_cast<size_t>(n));
    for (int32_t r = 1; r <= n; ++r)
        out.push_back(source.argument(*p, r));
    return out;
}

EvalOutcome FormulaEngine::getylz(std::string_view text, int32_t rec) const {
    return history_operator(Func::getylz, text, rec, *this);
}

EvalOutcome FormulaEngine::getzf(std::string_view text, int32_t rec) const {
    return history_operator(Func::getzf, text, rec, *this);
}

EvalOutcome FormulaEngine::getylzzf(std::string_view text, int32_t rec) const {
    return history_operator(Func::getylzzf, text, rec, *this);
}

EvalOutcome FormulaEngine::getzfylz(std::string_view text, int32_t rec) const {
    return history_operator(Func::getzfylz, text, rec, *this);
}

} // namespace rz
