#pragma once

#include "indicators/formula_program.h"
#include "indicators/formula_types.h"

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rz {

class IndicatorEngine;

// Evaluates formulas over one history through compiled programs, cached by text. Refers to the
// indicator engine and the number matrix, which must outlive it.
class FormulaEngine : public FormulaEvaluator {
public:
    FormulaEngine(const IndicatorEngine& engine, const NumberMatrix& matrix);

    // The formula at record rec: ok and the value, or the message and the value reached.
    EvalOutcome evaluate_at(std::string_view text, int32_t rec) const override;

    // The formula at every record in one pass: element i belongs to record i + 1. The history
    // operators inside it read the series of their argument instead of walking back per record.
    std::vector<EvalOutcome> series(std::string_view text) const;

    // The history operators at record rec (see history_operator).
    EvalOutcome getylz(std::string_view text, int32_t rec) const;
    EvalOutcome getzf(std::string_view text, int32_t rec) const;
    EvalOutcome getylzzf(std::string_view text, int32_t rec) const;
    EvalOutcome getzfylz(std::string_view text, int32_t rec) const;

    // The compiled program of a text, compiled on first use.
    std::shared_ptr<const FormulaProgram> program(std::string_view text) const;

    const IndicatorEngine& indicators() const { return engine_; }
    const NumberMatrix& matrix() const { return matrix_; }

private:
    const IndicatorEngine& engine_;
    const NumberMatrix& matrix_;
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::mutex cache_mutex_;
    mutable std::unordered_map<std::string, std::shared_ptr<const FormulaProgram>, TextHash, std::equal_to<>> cache_;
};

} // namespace rz
