/*
 * Compiles formula text into a flat list of steps and runs those steps at a record against a
 * FormulaSource. FormulaCompiler walks the text once, emitting number, name, call, open and close
 * steps, each carrying the operator read before it, and stops with a fail step at the first fault
 * it meets. Function arguments become separately compiled child programs held by the call step.
 * run_formula replays the steps with an accumulator and a stack of values saved at each open,
 * asking the source for names, history operators and arguments. Nested runs go through
 * run_nested_formula, whose guard bounds how deep arguments and history formulas may recurse.
 */
#include "indicators/formula_program.h"

#include <array>

namespace rz {

using namespace formula;

// Scans a text the way the formula object does and records what it would compute.
class FormulaCompiler {
public:
    // Holds only a view of the text, so the text must stay alive until compile returns; compile
    // copies it into the program.
    explicit FormulaCompiler(std::string_view text) : text_(text) {}

    std::shared_ptr<const FormulaProgram> compile() {
        auto program = std::make_shared<FormulaProgram>();
        program->text_ = std::string(text_);
        // Steps are appended straight into the program being built through this pointer, so fail
        // and emit need no other handle to it.
        steps_ = &program->steps_;
        scan();
        return program;
    }

private:
    // Reading past the end yields '\0', so lookahead after the last character needs no separate
    // bounds check; at_end tells the real end apart from a '\0' inside the text.
    char at(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
    bool at_end(size_t i) const { return i >= text_.size(); }

    // Appends the failure as the program's final step and returns false so callers can return
    // fail(...) directly; aborts marks faults that end every enclosing formula, not just this one.
    bool fail(std::string message, bool aborts = false) {
        FormulaStep s;
        s.kind = FormulaStep::Kind::fail;
        s.aborts = aborts;
        s.text = std::move(message);
        steps_->push_back(std::move(s));
        return false;
    }

    // Attaches the operator read before this operand and clears it, so the next operand gets op 0
    // unless another operator is read first.
    void emit(FormulaStep s) {
        s.op = pending_;
        pending_ = 0;
        steps_->push_back(std::move(s));
    }

    // Scanning stops without a fault at the end, at a space, or when an operand is followed by
    // anything other than an operator or ')'; text past that point is ignored.
    void scan() {
        if (text_.empty()) {
            fail(k_msg_empty);
            return;
        }
        if (!starts_operand(text_[0])) {
            fail(k_msg_first_char);
            return;
        }
        // Each pass reads one operand, possibly behind '(' characters, then consumes the operators
        // and ')' after it; more is set only when an operator is followed by a character that can
        // start an operand.
        for (bool more = true; more;) {
            if (!read_operand())
                return;
            more = false;
            while (true) {
                const char c = at(pos_);
                if (at_end(pos_) || c == ' ')
                    return;
                if (is_operator_char(c)) {
                    pending_ = c;
                    ++pos_;
                    // A dangling operator records the fault; more stays false, so the loop exits
                    // after the break.
                    if (!starts_operand(at(pos_)))
                        fail(k_msg_after_operator);
                    else
                        more = true;
                    break;
                }
                if (c == ')') {
                    if (depth_ == 0) {
                        fail(k_msg_paren_mismatch);
                        return;
                    }
                    // The close step takes the operator saved at its '(', so the parenthesised
                    // value is combined with the value before the '('. For 2*(3+4) the steps are
                    // 2, open, 3, +4, close with '*', and running gives 2*7 = 14.
                    FormulaStep s;
                    s.kind = FormulaStep::Kind::close;
                    pending_ = saved_ops_[static_cast<size_t>(--depth_)];
                    emit(std::move(s));
                    ++pos_;
                    // Another operator or ')' may follow a ')' directly, so the inner loop carries
                    // on without reading an operand.
                    if (is_operator_char(at(pos_)) || at(pos_) == ')')
                        continue;
                    return;
                }
                return;
            }
        }
    }

    bool read_operand() {
        while (true) {
            const char c = at(pos_);
            if (is_digit(c))
                return read_number();
            if (is_letter(c))
                return read_name_or_call(false, 0);
            if (c == '[')
                return read_offset();
            if (c == '(') {
                // saved_ops_ has k_max_nesting slots, so this check keeps depth_ a valid index for
                // it.
                if (depth_ + 1 > k_max_nesting)
                    return fail(k_msg_nesting);
                FormulaStep s;
                s.kind = FormulaStep::Kind::open;
                // The operator before '(' is saved here and then consumed by emit, so the first
                // operand inside the parentheses starts a fresh value.
                saved_ops_[static_cast<size_t>(depth_++)] = pending_;
                emit(std::move(s));
                ++pos_;
                if (!starts_operand(at(pos_)))
                    return fail(k_msg_after_paren);
                continue;
            }
            return fail(k_msg_after_operator);
        }
    }

    bool read_number() {
        const size_t start = pos_;
        while (is_digit(at(pos_)))
            ++pos_;
        const char c = at(pos_);
        // A number must be followed by the end, an operator, ')' or a space; anything else, such
        // as a letter, is a fault.
        if (!at_end(pos_) && !is_operator_char(c) && c != ')' && c != ' ')
            return fail(k_msg_number_char);
        const std::optional<int32_t> v = parse_number(text_.substr(start, pos_ - start));
        // Only a value the parser rejects aborts; the syntax faults around it stay local to this
        // formula.
        if (!v)
            return fail(k_msg_number_range, true);
        FormulaStep s;
        s.kind = FormulaStep::Kind::number;
        s.number = *v;
        emit(std::move(s));
        return true;
    }

    bool read_offset() {
        // start skips the '['; the loop accepts only digits and signs up to ']', and a missing ']'
        // fails the same way as a stray character.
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
        const std::optional<int32_t> offset = parse_offset(text_.substr(start, pos_ - start));
        if (!offset)
            return fail(k_msg_bad_offset, true);
        ++pos_;
        // An offset applies only to a name or call that follows the ']' immediately.
        if (!is_letter(at(pos_)))
            return fail(k_msg_offset_target);
        return read_name_or_call(true, *offset);
    }

    bool read_name_or_call(bool shifted, int32_t offset) {
        const size_t start = pos_;
        // The token runs to the first character ends_name accepts or to the end; a following '('
        // makes it a call, anything else a plain name.
        while (!at_end(pos_) && !ends_name(at(pos_)))
            ++pos_;
        const std::string_view token = text_.substr(start, pos_ - start);
        FormulaStep s;
        s.shifted = shifted;
        s.offset = offset;
        if (at(pos_) != '(') {
            s.kind = FormulaStep::Kind::name;
            s.text = std::string(token);
            // code stays empty for a name that is neither a catalogue code nor "test", leaving the
            // source to value the raw text.
            s.code = resolve_code(token);
            emit(std::move(s));
            return true;
        }
        const std::optional<Func> f = find_function(token);
        if (!f)
            return fail(std::string(token) + k_msg_no_function);
        // The argument text is everything between '(' and its matching ')', so calls and
        // parentheses nested inside it are left to the compile of that argument.
        const size_t close = matching_paren(text_, pos_);
        if (close == std::string_view::npos)
            return fail(k_msg_function_paren);
        const std::string_view args = text_.substr(pos_ + 1, close - pos_ - 1);
        pos_ = close + 1;
        const char c = at(pos_);
        if (!at_end(pos_) && c != ' ' && !is_operator_char(c) && c != ')')
            return fail(k_msg_after_function);
        s.kind = FormulaStep::Kind::call;
        s.func = *f;
        s.text = std::string(args);
        // getzb takes its whole argument as a code, resolved once here; other whole-text functions
        // compile their argument as one formula, getzfylz also gets a second program for getzf of
        // that formula, and all remaining functions compile each piece from split_arguments on its
        // own.
        if (*f == Func::getzb) {
            s.code = resolve_code(args);
        } else if (takes_whole_text(*f)) {
            s.args.push_back(FormulaProgram::compile(args));
            if (*f == Func::getzfylz)
                s.args.push_back(FormulaProgram::compile("getzf(" + std::string(args) + ")"));
        } else {
            for (std::string_view arg : split_arguments(args))
                s.args.push_back(FormulaProgram::compile(arg));
        }
        emit(std::move(s));
        return true;
    }

    std::string_view text_;
    size_t pos_ = 0;
    char pending_ = 0;
    int depth_ = 0;
    std::array<char, k_max_nesting> saved_ops_{};
    std::vector<FormulaStep>* steps_ = nullptr;
};

std::shared_ptr<const FormulaProgram> FormulaProgram::compile(std::string_view text) {
    return FormulaCompiler(text).compile();
}

std::optional<std::string> formula_fault(std::string_view text) {
    const std::shared_ptr<const FormulaProgram> program = FormulaProgram::compile(text);
    // Faults inside argument programs stay in their child programs, so only a fail step ending the
    // outer program counts here.
    if (!program->has_fault())
        return std::nullopt;
    return program->steps().back().text;
}

EvalOutcome run_formula(const FormulaProgram& program, int32_t rec, const FormulaSource& source) {
    // acc holds the value so far; saved keeps the value before each open so the matching close can
    // combine the inner value with it.
    int32_t acc = 0;
    std::array<int32_t, k_max_nesting> saved{};
    int depth = 0;
    std::string error;
    bool aborts = false;
    // apply_op writes its result back into acc and, on failure, fills error and aborts.
    auto combine = [&](char op, int32_t operand) { return apply_op(op_of(op), acc, operand, acc, error, aborts); };
    // The outer formula fails with the value it had reached.
    auto failed = [&](const std::string& message, bool ends_all) { return EvalOutcome{false, acc, message, ends_all}; };
    for (const FormulaStep& s : program.steps()) {
        // A shifted step reads the record its offset moves to, worked out with the source's record
        // count; every other step reads rec itself.
        const int32_t at = s.shifted ? shifted_record(rec, s.offset, source.record_count()) : rec;
        switch (s.kind) {
        case FormulaStep::Kind::number:
            if (!combine(s.op, s.number))
                return failed(error, aborts);
            break;
        case FormulaStep::Kind::name: {
            const EvalOutcome v = source.name(s, at);
            if (!v.ok)
                return failed(v.error, v.aborted);
            if (!combine(s.op, v.value))
                return failed(error, aborts);
            break;
        }
        case FormulaStep::Kind::call: {
            int32_t value = 0;
            if (takes_whole_text(s.func)) {
                // getzb has its code stored in the step, so it is valued like a name; the history
                // operators go to the source.
                const EvalOutcome v = s.func == Func::getzb ? source.name(s, at) : source.history(s, at);
                if (!v.ok)
                    return failed(v.error, v.aborted);
                value = v.value;
            } else {
                std::vector<int32_t> values;
                values.reserve(s.args.size());
                for (const auto& arg : s.args) {
                    // Arguments run as formulas of their own; a failure that does not abort is
                    // passed over and its partial value is used, so only aborting failures end
                    // this formula.
                    const EvalOutcome v = source.argument(*arg, at);
                    if (v.aborted)
                        return failed(v.error, true);
                    values.push_back(v.value);
                }
                value = combine_arguments(s.func, values);
            }
            if (!combine(s.op, value))
                return failed(error, aborts);
            break;
        }
        case FormulaStep::Kind::open:
            // The parenthesised expression starts from 0, and its first operand has op 0, so it
            // becomes that value.
            saved[static_cast<size_t>(depth++)] = acc;
            acc = 0;
            break;
        case FormulaStep::Kind::close: {
            const int32_t inner = acc;
            acc = saved[static_cast<size_t>(--depth)];
            if (!combine(s.op, inner))
                return failed(error, aborts);
            break;
        }
        // Reaching the compiled fault fails with the value the steps before it produced, as a scan
        // stopping at the same point would.
        case FormulaStep::Kind::fail:
            return failed(s.text, s.aborts);
        }
    }
    return EvalOutcome{true, acc, {}};
}

EvalOutcome run_nested_formula(const FormulaProgram& program, int32_t rec, const FormulaSource& source) {
    const NestingGuard guard;
    // Too deep a nesting fails with value 0 and without aborting, so an argument failing this way
    // is passed over by its caller.
    if (guard.too_deep())
        return EvalOutcome{false, 0, k_msg_too_deep};
    return run_formula(program, rec, source);
}

// Arguments run against the same source as their caller, so any values it caches serve the
// argument programs too.
EvalOutcome FormulaSource::argument(const FormulaProgram& program, int32_t rec) const {
    return run_nested_formula(program, rec, *this);
}

} // namespace rz
