#pragma once

#include "indicators/formula_core.h"
#include "indicators/indicator_code.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

class FormulaProgram;

// One step of a compiled formula. The scanner's path through a text depends on the text alone, so
// a formula compiles to the straight sequence of operands, parentheses and the failure (if any)
// the scanner meets; running it only computes values.
struct FormulaStep {
    enum class Kind : uint8_t { number, name, call, open, close, fail };
    Kind kind = Kind::fail;
    // number, name, call: the operator that combines the operand with the value so far (0: the
    // operand becomes the value); close: the operator saved by the matching "(".
    char op = 0;
    int32_t number = 0;
    bool shifted = false; // an offset moves the record for this name or call
    bool aborts = false;  // fail: the failure ends every formula this one is part of
    int32_t offset = 0;
    std::optional<CodeRef> code;                           // name: a catalogue code or "test"
    std::string text;                                      // name text, call argument text, fail message
    formula::Func func = formula::Func::max;               // call
    std::vector<std::shared_ptr<const FormulaProgram>> args; // call: the argument programs
};

// A formula compiled once and run at any record with the same values, messages and partial values
// as scanning the text.
class FormulaProgram {
public:
    // Compiles a text; never fails (a faulty text compiles to the steps before its fault and a
    // fail step).
    static std::shared_ptr<const FormulaProgram> compile(std::string_view text);

    const std::string& text() const { return text_; }
    const std::vector<FormulaStep>& steps() const { return steps_; }
    // Whether the text itself is faulty (a fail step ends the program).
    bool has_fault() const { return !steps_.empty() && steps_.back().kind == FormulaStep::Kind::fail; }

private:
    friend class FormulaCompiler;
    std::string text_;
    std::vector<FormulaStep> steps_;
};

// Where a running program gets its values.
class FormulaSource {
public:
    virtual ~FormulaSource() = default;
    virtual int32_t record_count() const = 0;
    // The value of a name step at rec; fails only for a composite code (see name_value).
    virtual EvalOutcome name(const FormulaStep& step, int32_t rec) const = 0;
    // getylz, getzf, getylzzf or getzfylz of the call step's argument at rec (see history_operator).
    virtual EvalOutcome history(const FormulaStep& step, int32_t rec) const = 0;
    // A function argument, evaluated as a formula of its own at rec.
    EvalOutcome argument(const FormulaProgram& program, int32_t rec) const;
};

// The message of the fault the scanner meets in text, or nothing when the text is sound. Faults
// that only values meet (a division by zero) are not faults of the text; neither are faults inside
// a function's arguments, which evaluation passes over.
std::optional<std::string> formula_fault(std::string_view text);

// Runs a program at record rec.
EvalOutcome run_formula(const FormulaProgram& program, int32_t rec, const FormulaSource& source);

// Runs a program as a formula evaluated inside another (an argument, a history operator's
// formula); nesting too deep fails instead of exhausting the stack.
EvalOutcome run_nested_formula(const FormulaProgram& program, int32_t rec, const FormulaSource& source);

} // namespace rz
