#include "indicators/formula_core.h"

#include "indicators/composite.h"
#include "indicators/history_walk.h"
#include "indicators/indicator_engine.h"
#include "indicators/series_ops.h"
#include "util/rounding.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace rz::formula {

bool apply_op(Op op, int32_t a, int32_t b, int32_t& result, std::string& error, bool& aborts) {
    // Unsigned arithmetic wraps like the 32-bit machine operations the formulas were written for.
    const uint32_t ua = static_cast<uint32_t>(a);
    const uint32_t ub = static_cast<uint32_t>(b);
    switch (static_cast<char>(op)) {
    case 0:
        result = b;
        return true;
    case '+':
        result = static_cast<int32_t>(ua + ub);
        return true;
    case '-':
        result = static_cast<int32_t>(ua - ub);
        return true;
    case '*':
        result = static_cast<int32_t>(ua * ub);
        return true;
    case '/':
    case '%':
        if (b == 0) {
            error = k_msg_division_by_zero;
            aborts = true;
            return false;
        }
        if (a == INT32_MIN && b == -1) {
            error = k_msg_number_range;
            aborts = true;
            return false;
        }
        result = static_cast<char>(op) == '/' ? a / b : a % b;
        return true;
    case '!':
        // Folds a into the range up to b: subtract b while b < a.
        if (b <= 0) {
            if (a <= b) {
                result = a;
                return true;
            }
            error = k_msg_fold_operand;
            aborts = false;
            return false;
        }
        result = a <= b ? a : static_cast<int32_t>((int64_t(a) - 1) % b + 1);
        return true;
    case '>':
        result = a > b ? 1 : 0;
        return true;
    case '<':
        result = a < b ? 1 : 0;
        return true;
    case '=':
        result = a == b ? 1 : 0;
        return true;
    case '&':
        result = ua * ub != 0 ? 1 : 0;
        return true;
    case '#':
        result = a != 0 || b != 0 ? 1 : 0;
        return true;
    default:
        result = b;
        return true;
    }
}

std::optional<Func> find_function(std::string_view name) {
    static constexpr std::pair<std::string_view, Func> k_functions[] = {
        {"max", Func::max},           {"min", Func::min},     {"mid", Func::mid},
        {"abs", Func::abs},           {"if", Func::if_},      {"getzb", Func::getzb},
        {"getylz", Func::getylz},     {"getzf", Func::getzf}, {"getylzzf", Func::getylzzf},
        {"getzfylz", Func::getzfylz},
    };
    for (const auto& [n, f] : k_functions)
        if (n == name)
            return f;
    return std::nullopt;
}

size_t matching_paren(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(')
            ++depth;
        else if (text[i] == ')' && --depth == 0)
            return i;
    }
    return std::string_view::npos;
}

std::vector<std::string_view> split_arguments(std::string_view args) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t i = 0; i <= args.size(); ++i)
        if (i == args.size() || args[i] == ',') {
            out.push_back(args.substr(start, i - start));
            start = i + 1;
        }
    return out;
}

int32_t combine_arguments(Func f, const std::vector<int32_t>& v) {
    switch (f) {
    case Func::max: {
        int32_t m = -1;
        for (int32_t x : v)
            m = std::max(m, x);
        return m;
    }
    case Func::min: {
        int32_t m = 999999;
        for (int32_t x : v)
            m = std::min(m, x);
        return m;
    }
    case Func::mid: {
        if (v.empty())
            return 0;
        double sum = 0;
        for (int32_t x : v)
            sum += x;
        const double mean = round_to_decimals(sum / static_cast<double>(v.size()), 1);
        int32_t best = v.front();
        for (int32_t x : v)
            if (std::fabs(x - mean) < std::fabs(best - mean))
                best = x;
        return best;
    }
    case Func::abs:
        return v.empty() ? 0 : static_cast<int32_t>(std::abs(int64_t(v.back())));
    case Func::if_:
        if (v.size() >= 3)
            return v[0] == 0 ? v[2] : v[1];
        if (v.size() == 2)
            return v[0] == 0 ? v[1] : 0;
        return 0;
    default:
        return 0;
    }
}

std::optional<int32_t> parse_number(std::string_view digits) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::optional<int32_t> parse_offset(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit))
        return std::nullopt;
    int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

int32_t shifted_record(int32_t rec, int32_t offset, int32_t record_count) {
    if (record_count < 1)
        return rec;
    const int64_t target = int64_t(rec) + offset;
    return static_cast<int32_t>(std::clamp<int64_t>(target, 1, record_count));
}

namespace {

EvalOutcome ended_by(const EvalOutcome& failure) {
    return EvalOutcome{false, 0, failure.error, true};
}

// The omission of the formula at rec, walking back from it; nothing when that would take more
// than budget evaluations (what the walk used is taken from budget).
std::optional<EvalOutcome> omission(std::string_view formula, int32_t rec, const FormulaEvaluator& ev,
                                    int32_t& budget) {
    if (--budget < 0)
        return std::nullopt;
    const EvalOutcome current = ev.evaluate_at(formula, rec);
    if (current.aborted)
        return ended_by(current);
    for (int32_t j = rec - 1; j >= 1; --j) {
        if (--budget < 0)
            return std::nullopt;
        const EvalOutcome earlier = ev.evaluate_at(formula, j);
        if (earlier.aborted)
            return ended_by(earlier);
        if (earlier.value == current.value)
            return EvalOutcome{true, rec - 1 - j, {}};
    }
    return EvalOutcome{true, std::max(rec - 1, 0), {}};
}

int32_t distance(int64_t a, int64_t b) {
    return static_cast<int32_t>(std::llabs(a - b));
}

} // namespace

EvalOutcome history_operator(Func f, std::string_view formula, int32_t rec, const FormulaEvaluator& ev) {
    return *history_operator_within(f, formula, rec, ev, INT32_MAX);
}

std::optional<EvalOutcome> history_operator_within(Func f, std::string_view formula, int32_t rec,
                                                   const FormulaEvaluator& ev, int32_t limit) {
    int32_t budget = limit;
    switch (f) {
    case Func::getylz:
        return omission(formula, rec, ev, budget);
    case Func::getzf: {
        const EvalOutcome current = ev.evaluate_at(formula, rec);
        if (current.aborted)
            return ended_by(current);
        if (rec <= 1)
            return EvalOutcome{true, distance(current.value, 0), {}};
        const EvalOutcome previous = ev.evaluate_at(formula, rec - 1);
        if (previous.aborted)
            return ended_by(previous);
        return EvalOutcome{true, distance(current.value, previous.value), {}};
    }
    case Func::getylzzf: {
        const std::optional<EvalOutcome> current = omission(formula, rec, ev, budget);
        if (!current || !current->ok || rec <= 1)
            return current;
        const std::optional<EvalOutcome> previous = omission(formula, rec - 1, ev, budget);
        if (!previous || !previous->ok)
            return previous;
        return EvalOutcome{true, distance(current->value, previous->value), {}};
    }
    case Func::getzfylz:
        return omission("getzf(" + std::string(formula) + ")", rec, ev, budget);
    default:
        return EvalOutcome{true, 0, {}};
    }
}

AbortTrail::AbortTrail(const std::vector<EvalOutcome>& outcomes) : latest_(outcomes.size(), 0) {
    int32_t latest = 0;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i].aborted) {
            latest = static_cast<int32_t>(i) + 1;
            messages_.emplace(latest, outcomes[i].error);
        }
        latest_[i] = latest;
    }
}

const std::string* AbortTrail::latest(int32_t from, int32_t to) const {
    if (to < 1 || to > static_cast<int32_t>(latest_.size()))
        return nullptr;
    const int32_t r = latest_[static_cast<size_t>(to - 1)];
    return r >= 1 && r >= from ? &messages_.at(r) : nullptr;
}

std::vector<EvalOutcome> history_operator_series(Func f, const std::vector<EvalOutcome>& formula) {
    std::vector<int32_t> values(formula.size());
    for (size_t i = 0; i < formula.size(); ++i)
        values[i] = formula[i].value;
    const AbortTrail trail(formula);
    const std::vector<int32_t> amplitudes = series_amplitudes(values);
    const std::vector<int32_t> omissions = series_omissions(values);
    const std::vector<int32_t> amplitude_omissions =
        f == Func::getzfylz ? series_omissions(amplitudes) : std::vector<int32_t>();
    std::vector<EvalOutcome> out(formula.size());
    for (size_t i = 0; i < formula.size(); ++i) {
        const auto rec = static_cast<int32_t>(i) + 1;
        int32_t value = 0;
        int32_t reach = rec;
        switch (f) {
        case Func::getylz:
            value = omissions[i];
            reach = omission_reach(rec, value);
            break;
        case Func::getzf:
            value = amplitudes[i];
            reach = std::max(1, rec - 1);
            break;
        case Func::getylzzf:
            value = distance(omissions[i], i > 0 ? omissions[i - 1] : 0);
            reach = omission_reach(rec, omissions[i]);
            if (i > 0)
                reach = std::min(reach, omission_reach(rec - 1, omissions[i - 1]));
            break;
        case Func::getzfylz:
            value = amplitude_omissions[i];
            reach = amplitude_omission_reach(rec, value);
            break;
        default:
            break;
        }
        if (const std::string* message = trail.latest(reach, rec))
            out[i] = EvalOutcome{false, 0, *message, true};
        else
            out[i] = EvalOutcome{true, value, {}};
    }
    return out;
}

EvalOutcome name_value(std::string_view name, int32_t rec, const IndicatorEngine& engine,
                       const FormulaEvaluator& evaluator, const NumberMatrix& matrix) {
    if (auto ref = resolve_code(name))
        return EvalOutcome{true, engine.value_at(*ref, rec), {}};
    if (auto composite = composite_value(name, rec, engine, evaluator, matrix))
        return *composite;
    return EvalOutcome{true, k_not_an_indicator, {}};
}

} // namespace rz::formula
