#pragma once

#include "combination/condition_set.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace rz {

// One remainder helper ("除3余数" .. "除9余数"): when on, v mod m must be one of the allowed
// remainders (none allowed selects nothing).
struct RemainderHelper {
    bool on = false;
    std::array<bool, 9> allowed{}; // remainders 0..8; only 0..m-1 matter
};

inline constexpr int k_min_helper_modulus = 3;
inline constexpr int k_max_helper_modulus = 9;

// The settings of "按条件选择" as the dialog holds them. Bounds are the texts as typed: an empty
// text is a missing bound.
struct ChoiceHelpers {
    bool parity_on = false;                                             // "奇偶"
    bool odd = true;                                                    // "奇数", else "偶数"
    bool prime_on = false;                                              // "质合"
    bool prime = true;                                                  // "质数", else "合数"
    std::array<RemainderHelper, k_max_helper_modulus + 1> remainders{}; // by modulus, 3..9 used
    bool tail_on = false; // "尾数": the tail's decimal text must occur in tail_digits
    std::string tail_digits = "0 1 2 3 4 5 6 7 8 9";
    bool amplitude_on = false; // "振幅": from <= |v - last| <= to
    std::string amplitude_from, amplitude_to;
    bool range_on = false; // "取值范围": from <= v <= to
    std::string range_from, range_to;
    bool average_on = false; // "二期均值": from <= (v + last) / 2 <= to, decimal bounds
    std::string average_from, average_to;
};

// What "按条件选择" selected. A non-empty message means the scan stopped there; values holds what
// was selected before the stop.
struct ChoiceSelection {
    ValueSet values;
    std::string message;
    bool complete() const { return message.empty(); }
};

// Scans start..end upward and selects each value that passes every helper that is on, the helpers
// tried in the dialog's order (parity, prime, remainders 3..9, tail, amplitude, range, average) and
// a value's later helpers skipped once one fails. The first value that reaches a helper with a
// missing bound stops the scan with "变化量未输入数据", "取值范围未输入数据" or
// "二期均值未输入数据"; a bound that is not a number stops it with "“9x”不是有效的整数" ("不是有效的
// 数值" for the average bounds). Without a last value, "振幅" and "二期均值" pass nothing. Never throws.
ChoiceSelection select_by_helpers(int32_t start, int32_t end, std::optional<int32_t> last,
                                  const ChoiceHelpers& helpers);

} // namespace rz
