#pragma once

#include "indicators/formula_types.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rz {

class IndicatorEngine;

// The pieces of the formula language that the scanner and the compiled programs share: character
// classes, operators, functions and messages.
namespace formula {

// Messages of failed formulas.
inline constexpr const char* k_msg_empty = "你还未输入公式";
inline constexpr const char* k_msg_first_char = "公式只能以数据、指标、括号或＂[＂开头";
inline constexpr const char* k_msg_number_char = "数值型数据不能是字符，或者指标名开头不能是数字";
inline constexpr const char* k_msg_after_paren = "\"(\"后应接数据或指标";
inline constexpr const char* k_msg_after_operator = "运算符号后只能接指标或数据或括号";
inline constexpr const char* k_msg_paren_mismatch = "括号不匹配或位置不当";
inline constexpr const char* k_msg_offset_bracket = "＂[＂没有＂]＂匹配";
inline constexpr const char* k_msg_no_function = "函数不存在"; // after the name
inline constexpr const char* k_msg_function_paren = "函数体不正确,括号不匹配";
inline constexpr const char* k_msg_after_function = "函数体后只能接运算符或括号";
inline constexpr const char* k_msg_nesting = "括号嵌套不能超过五层";
inline constexpr const char* k_msg_number_range = "数值超出整数范围";
inline constexpr const char* k_msg_bad_offset = "＂[＂与＂]＂之间应是一个整数";
inline constexpr const char* k_msg_offset_target = "＂[ ]＂后只能接指标或函数";
inline constexpr const char* k_msg_division_by_zero = "除数不能为零";
inline constexpr const char* k_msg_fold_operand = "截缩运算(!)右边的数必须大于0";
inline constexpr const char* k_msg_too_deep = "函数嵌套层数过多";

// Formulas evaluated inside formulas (function arguments, history operators, pattern codes) are
// counted on the way down so that a pathological text cannot exhaust the stack.
class NestingGuard {
public:
    static constexpr int k_max_depth = 64;
    NestingGuard() { ++depth(); }
    ~NestingGuard() { --depth(); }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool too_deep() const { return depth() > k_max_depth; }

private:
    static int& depth() {
        thread_local int d = 0;
        return d;
    }
};

// Each open parenthesis takes two entries of the eleven-entry stack: five levels at most.
inline constexpr int k_max_nesting = 5;

inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool is_operator_char(char c) {
    switch (c) {
    case '+': case '-': case '*': case '/': case '%': case '!': case '&': case '#': case '>': case '<': case '=':
        return true;
    default:
        return false;
    }
}
// Characters an operand can start with.
inline bool starts_operand(char c) { return is_digit(c) || is_letter(c) || c == '(' || c == '['; }
// Characters that end a name.
inline bool ends_name(char c) { return is_operator_char(c) || c == ')' || c == ' ' || c == '('; }

// The operator waiting for its right operand; none before the first operand.
enum class Op : char { none = 0 };
inline Op op_of(char c) { return static_cast<Op>(c); }

// a op b. Fails with a message on division or remainder by zero and on a result beyond 32 bits from
// a division, which end the whole evaluation (aborts set), and on a fold (!) by 0 or less, a
// failure of this formula alone; other results wrap around like 32-bit machine arithmetic.
bool apply_op(Op op, int32_t a, int32_t b, int32_t& result, std::string& error, bool& aborts);

enum class Func : uint8_t { max, min, mid, abs, if_, getzb, getylz, getzf, getylzzf, getzfylz };

std::optional<Func> find_function(std::string_view name);

// Whether the whole argument text is one value (getzb and the history operators).
inline bool takes_whole_text(Func f) { return f >= Func::getzb; }

// Position of the ")" matching the "(" at open, counting nested parentheses; npos when missing.
size_t matching_paren(std::string_view text, size_t open);

// Argument texts split at every ",", regardless of parentheses.
std::vector<std::string_view> split_arguments(std::string_view args);

// max, min, mid, abs or if of the argument values.
int32_t combine_arguments(Func f, const std::vector<int32_t>& values);

// A decimal number of digits only; nothing when it does not fit 32 bits.
std::optional<int32_t> parse_number(std::string_view digits);
// An offset between brackets: an optional sign and digits; nothing otherwise.
std::optional<int32_t> parse_offset(std::string_view text);

// The record an offset leads to from rec: moved by offset, kept within 1..record_count.
int32_t shifted_record(int32_t rec, int32_t offset, int32_t record_count);

// getylz, getzf, getylzzf or getzfylz of a formula at rec, each formula value taken by evaluator.
// A failing formula counts with the value it reached, unless its failure ends the whole
// evaluation: then the operator fails with it. The records are visited from rec back, the current
// one first, so the failure reported is the one at the latest record visited.
EvalOutcome history_operator(Func f, std::string_view formula, int32_t rec, const FormulaEvaluator& evaluator);

// The first record the history operators at rec read their formula at. An omission o found at rec
// walked back to record rec - 1 - o (to record 1 when nothing matched); the omission of the
// amplitude also read the draw before that one.
inline int32_t omission_reach(int32_t rec, int32_t o) {
    return std::max(1, rec - 1 - o);
}
inline int32_t amplitude_omission_reach(int32_t rec, int32_t o) {
    return std::max(1, rec - 2 - o);
}

// The failures that end the whole evaluation among a formula's outcomes at records 1..n.
class AbortTrail {
public:
    explicit AbortTrail(const std::vector<EvalOutcome>& outcomes);
    // The message of the latest such failure at a record in from..to, or nullptr.
    const std::string* latest(int32_t from, int32_t to) const;

private:
    std::vector<int32_t> latest_; // record r at r - 1: the latest failing record up to r, 0 none
    std::unordered_map<int32_t, std::string> messages_;
};

// getylz, getzf, getylzzf or getzfylz at every record of a formula whose outcomes at records 1..n
// are given: element i belongs to record i + 1. Equal to history_operator at each record, failures
// included, without walking back from every record.
std::vector<EvalOutcome> history_operator_series(Func f, const std::vector<EvalOutcome>& formula);

// The value of a name at rec: a catalogue code or "test" through the indicator engine, a composite
// code, or -999. Fails only for a composite code, malformed or with a formula whose failure ends the
// whole evaluation, and then aborted is set.
EvalOutcome name_value(std::string_view name, int32_t rec, const IndicatorEngine& engine,
                       const FormulaEvaluator& evaluator, const NumberMatrix& matrix);

} // namespace formula
} // namespace rz
