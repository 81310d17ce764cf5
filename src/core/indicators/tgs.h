#pragma once

#include "indicators/containers.h"
#include "indicators/formula_types.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rz {

class IndicatorEngine;

// The formula object: scans a formula text once, left to right, evaluating as it goes. This is the
// plain reading of the language; FormulaProgram compiles the same language for speed, and tests
// hold the two against each other.
class tgs {
public:
    tgs(const IndicatorEngine& engine, const NumberMatrix& matrix);

    // Evaluates text at record rec (the anchor). Returns ok; value receives the value, or on
    // failure the value reached before it. error() then holds the message; it is only ever
    // written, never cleared.
    bool evaluate(std::string_view text, int32_t rec, int32_t& value);

    const std::string& error() const { return error_; }
    // Whether the last failure ends every formula this one is part of (EvalOutcome::aborted).
    bool aborted() const { return aborted_; }

private:
    bool fail(const std::string& message);
    bool abort_evaluation(const std::string& message);
    bool fail_as(const EvalOutcome& failure);
    bool read_operand();
    bool read_number();
    bool read_name_or_call(int32_t rec);
    bool read_offset();
    bool open_paren();
    bool combine();
    char at(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
    bool at_end(size_t i) const { return i >= text_.size(); }

    const IndicatorEngine& engine_;
    const NumberMatrix& matrix_;

    std::string text_;
    size_t pos_ = 0;
    int32_t anchor_ = 0;
    std::string token_;
    char pending_ = 0;
    int32_t acc_ = 0;
    int32_t operand_ = 0;
    bool shifted_ = false;
    int32_t shifted_rec_ = 0;
    bool ok_ = true;
    bool aborted_ = false;
    tmystack stack_;
    std::string error_;
};

// Evaluates formulas with a fresh formula object for each call, as function arguments and the
// history operators do.
class LiteralFormulaEvaluator : public FormulaEvaluator {
public:
    LiteralFormulaEvaluator(const IndicatorEngine& engine, const NumberMatrix& matrix)
        : engine_(engine), matrix_(matrix) {}
    EvalOutcome evaluate_at(std::string_view text, int32_t rec) const override;

private:
    const IndicatorEngine& engine_;
    const NumberMatrix& matrix_;
};

} // namespace rz
