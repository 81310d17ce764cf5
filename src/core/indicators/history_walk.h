#pragma once

#include "indicators/formula_core.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rz::formula {

// history_operator at rec, or nothing when its walk back would evaluate the formula more than
// limit times (the caller then reads a series instead).
std::optional<EvalOutcome> history_operator_within(Func f, std::string_view formula, int32_t rec,
                                                   const FormulaEvaluator& evaluator, int32_t limit);

} // namespace rz::formula
