#include "indicators/tgs.h"

#include "indicators/formula_core.h"
#include "indicators/indicator_engine.h"

namespace rz {

using namespace formula;

tgs::tgs(const IndicatorEngine& engine, const NumberMatrix& matrix) : engine_(engine), matrix_(matrix) {}

bool tgs::fail(const std::string& message) {
    ok_ = false;
    aborted_ = false;
    error_ = message;
    return false;
}

bool tgs::abort_evaluation(const std::string& message) {
    fail(message);
    aborted_ = true;
    return false;
}

bool tgs::fail_as(const EvalOutcome& failure) {
    return failure.aborted ? abort_evaluation(failure.error) : fail(failure.error);
}

bool tgs::evaluate(std::string_view text, int32_t rec, int32_t& value) {
    stack_.clear();
    text_ = std::string(text);
    acc_ = 0;
    if (text_.empty()) {
        value = 0;
        return fail(k_msg_empty);
    }
    pos_ = 0;
    operand_ = 0;
    pending_ = 0;
    token_.clear();
    shifted_ = false;
    ok_ = true;
    aborted_ = false;
    anchor_ = rec;
    if (!starts_operand(text_[0])) {
        value = acc_;
        return fail(k_msg_first_char);
    }
    for (bool more = true; more;) {
        if (!read_operand() || !combine())
            break;
        more = false;
        while (true) {
            const char c = at(pos_);
            if (at_end(pos_) || c == ' ')
                break;
            if (is_operator_char(c)) {
                pending_ = c;
                ++pos_;
                if (!starts_operand(at(pos_)))
                    fail(k_msg_after_operator);
                else
                    more = true;
                break;
            }
            if (c == ')') {
                int32_t saved_op = 0;
                int32_t saved_acc = 0;
                if (!stack_.try_pop(saved_op) || !stack_.try_pop(saved_acc)) {
                    fail(k_msg_paren_mismatch);
                    break;
                }
                operand_ = acc_;
                acc_ = saved_acc;
                pending_ = static_cast<char>(saved_op);
                if (!combine())
                    break;
                ++pos_;
                // After ")" an operator or another ")" goes on; anything else ends the formula.
                if (is_operator_char(at(pos_)) || at(pos_) == ')')
                    continue;
                break;
            }
            break; // numbers and calls check what follows them; names stop only at the cases above
        }
    }
    value = acc_;
    return ok_;
}

bool tgs::read_operand() {
    while (true) {
        const char c = at(pos_);
        if (is_digit(c))
            return read_number();
        if (is_letter(c))
            return read_name_or_call(anchor_);
        if (c == '[')
            return read_offset();
        if (c == '(') {
            if (!open_paren())
                return false;
            continue;
        }
        return fail(k_msg_after_operator);
    }
}

bool tgs::open_paren() {
    if (stack_.count() + 2 > tmystack::k_capacity)
        return fail(k_msg_nesting);
    stack_.push(acc_);
    stack_.push(pending_);
    acc_ = 0;
    pending_ = 0;
    ++pos_;
    if (!starts_operand(at(pos_)))
        return fail(k_msg_after_paren);
    return true;
}

bool tgs::read_number() {
    const size_t start = pos_;
    while (is_digit(at(pos_)))
        ++pos_;
    token_ = text_.substr(start, pos_ - start);
    const char c = at(pos_);
    if (!at_end(pos_) && !is_operator_char(c) && c != ')' && c != ' ')
        return fail(k_msg_number_char);
    const std::optional<int32_t> v = parse_number(token_);
    if (!v)
        return abort_evaluation(k_msg_number_range);
    operand_ = *v;
    return true;
}

bool tgs::read_offset() {
    const size_t start = ++pos_;
    while (true) {
        if (at_end(pos_))
            return fail(k_msg_offset_bracket);
        const char c = at(pos_);
        if (c == ']')
            break;
        if (!is_digit(c) && c != '+' && c != '-')
            return fail(k_msg_offset_bracket);
        ++pos_;
    }
    const std::optional<int32_t> offset = parse_offset(std::string_view(text_).substr(start, pos_ - start));
    if (!offset)
        return abort_evaluation(k_msg_bad_offset);
    ++pos_;
    if (!is_letter(at(pos_)))
        return fail(k_msg_offset_target);
    shifted_ = true;
    shifted_rec_ = shifted_record(anchor_, *offset, engine_.store().record_count());
    const bool read = read_name_or_call(shifted_rec_);
    shifted_ = false;
    return read;
}

bool tgs::read_name_or_call(int32_t rec) {
    const size_t start = pos_;
    while (!at_end(pos_) && !ends_name(at(pos_)))
        ++pos_;
    token_ = text_.substr(start, pos_ - start);
    const LiteralFormulaEvaluator fresh(engine_, matrix_);
    if (at(pos_) != '(') {
        const EvalOutcome v = name_value(token_, rec, engine_, fresh, matrix_);
        if (!v.ok)
            return fail_as(v);
        operand_ = v.value;
        return true;
    }
    const std::optional<Func> f = find_function(token_);
    if (!f)
        return fail(token_ + k_msg_no_function);
    const size_t close = matching_paren(text_, pos_);
    if (close == std::string::npos)
        return fail(k_msg_function_paren);
    const std::string args = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    const char c = at(pos_);
    if (!at_end(pos_) && c != ' ' && !is_operator_char(c) && c != ')')
        return fail(k_msg_after_function);
    if (*f == Func::getzb || takes_whole_text(*f)) {
        const EvalOutcome v =
            *f == Func::getzb ? name_value(args, rec, engine_, fresh, matrix_) : history_operator(*f, args, rec, fresh);
        if (!v.ok)
            return fail_as(v);
        operand_ = v.value;
        return true;
    }
    // An argument's own failure is ignored and the value it reached counts; one that ends the whole
    // evaluation ends this formula too.
    std::vector<int32_t> values;
    for (std::string_view arg : split_arguments(args)) {
        const EvalOutcome v = fresh.evaluate_at(arg, rec);
        if (v.aborted)
            return abort_evaluation(v.error);
        values.push_back(v.value);
    }
    operand_ = combine_arguments(*f, values);
    return true;
}

bool tgs::combine() {
    int32_t result = 0;
    std::string error;
    bool aborts = false;
    if (!apply_op(op_of(pending_), acc_, operand_, result, error, aborts))
        return aborts ? abort_evaluation(error) : fail(error);
    acc_ = result;
    pending_ = 0;
    return true;
}

EvalOutcome LiteralFormulaEvaluator::evaluate_at(std::string_view text, int32_t rec) const {
    const NestingGuard guard;
    if (guard.too_deep())
        return EvalOutcome{false, 0, k_msg_too_deep};
    tgs t(engine_, matrix_);
    int32_t value = 0;
    const bool ok = t.evaluate(text, rec, value);
    return EvalOutcome{ok, value, ok ? std::string() : t.error(), !ok && t.aborted()};
}

} // namespace rz
