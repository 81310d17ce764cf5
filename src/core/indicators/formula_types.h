#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace rz {

// What evaluating a formula gives: ok and the value, or the failure message and the value reached
// before the failure.
struct EvalOutcome {
    bool ok = true;
    int32_t value = 0;
    std::string error;
    // The failure ends every formula this one is evaluated for (division or remainder by zero, a
    // number or offset beyond 32 bits, a malformed composite code), not just this one as a syntax
    // error in a function argument does.
    bool aborted = false;
};

// Evaluates formula texts at an explicit record of the history; implemented by the formula engine.
class FormulaEvaluator {
public:
    virtual ~FormulaEvaluator() = default;
    virtual EvalOutcome evaluate_at(std::string_view text, int32_t rec) const = 0;
};

// The number matrix (行列式): 100 numbers laid out row by row; entry i holds i + 1 until a page
// copies its own matrix in.
struct NumberMatrix {
    std::array<int32_t, 100> entries = [] {
        std::array<int32_t, 100> e{};
        for (int i = 0; i < 100; ++i)
            e[static_cast<size_t>(i)] = i + 1;
        return e;
    }();
};

} // namespace rz
