#include "indicators/formula_core.h"

#include "indicators/composite.h"
#include "indicators/indicator_engine.h"
#include "util/rounding.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace rz::formula {

bool apply_op(Op op, int32_t a, int32_t b, int32_t& result, std::string& error) {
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
            return false;
        }
        if (a == INT32_MIN && b == -1) {
            error = k_msg_number_range;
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
        {"max", Func::max},       {"min", Func::min},       {"mid", Func::mid},
        {"abs", Func::abs},       {"if", Func::if_},        {"getzb", Func::getzb},
        {"getylz", Func::getylz}, {"getzf", Func::getzf},   {"getylzzf", Func::getylzzf},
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

int32_t omission(std::string_view formula, int32_t rec, const FormulaEvaluator& ev) {
    const int32_t v = ev.evaluate_at(formula, rec).value;
    for (int32_t j = rec - 1; j >= 1; --j)
        if (ev.evaluate_at(formula, j).value == v)
            return rec - 1 - j;
    return std::max(rec - 1, 0);
}

} // namespace

int32_t history_operator(Func f, std::string_view formula, int32_t rec, const FormulaEvaluator& ev) {
    switch (f) {
    case Func::getylz:
        return omission(formula, rec, ev);
    case Func::getzf: {
        const int64_t prev = rec > 1 ? ev.evaluate_at(formula, rec - 1).value : 0;
        return static_cast<int32_t>(std::llabs(ev.evaluate_at(formula, rec).value - prev));
    }
    case Func::getylzzf: {
        const int64_t prev = rec > 1 ? omission(formula, rec - 1, ev) : 0;
        return static_cast<int32_t>(std::llabs(omission(formula, rec, ev) - prev));
    }
    case Func::getzfylz: {
        const std::string amplitude = "getzf(" + std::string(formula) + ")";
        return omission(amplitude, rec, ev);
    }
    default:
        return 0;
    }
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
