/*
 * Selects the values of a range that pass the enabled choice helpers. Each bound text is parsed
 * once, before the scan, by read_bound into a Bound holding either the number or the message to
 * report. The scan then tries each value against the helpers in turn. At the first value whose
 * enabled amplitude, range or average helper has an unusable bound, it returns what it has
 * selected so far with that bound's message. A bound's message is therefore never reported when
 * its helper is off or when no value reaches that helper.
 */
#include "combination/choice_helpers.h"

#include "indicators/number_class.h"
#include "util/rounding.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace rz {
namespace {

// Strips blanks from the two ends only, so " 1 2 " becomes "1 2", which from_chars then refuses
// because it stops before the inner blank.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A bound read before the scan; the message is only reported once a value needs the bound.
template <typename T> struct Bound {
    std::optional<T> value;
    std::string message;
};

// Empty or all-blank text gives the missing message. Otherwise the whole trimmed text, less one
// leading '+', must parse as T: " +12 " gives 12, while "9x" parses only the 9, so end stops short
// and the message quotes "9x".
template <typename T> Bound<T> read_bound(const std::string& text, const char* missing) {
    std::string_view s = trimmed(text);
    if (s.empty())
        return {std::nullopt, missing};
    std::string_view digits = s;
    if (digits.front() == '+')
        digits.remove_prefix(1);
    T v{};
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    bool ok = ec == std::errc() && end == digits.data() + digits.size();
    // from_chars accepts "inf" and "nan" for floating types, so a non-finite result is refused
    // here as well.
    if constexpr (std::is_floating_point_v<T>)
        ok = ok && std::isfinite(v);
    if (!ok) {
        // Built piece by piece: GCC 12 misreads "lit" + std::string as an overlapping copy.
        std::string message = "“";
        message += s;
        message += std::is_floating_point_v<T> ? "”不是有效的数值" : "”不是有效的整数";
        return {std::nullopt, message};
    }
    return {v, {}};
}

} // namespace

ChoiceSelection select_by_helpers(int32_t start, int32_t end, std::optional<int32_t> last, const ChoiceHelpers& h) {
    ChoiceSelection out;
    const Bound<int64_t> amp_from = read_bound<int64_t>(h.amplitude_from, "变化量未输入数据");
    const Bound<int64_t> amp_to = read_bound<int64_t>(h.amplitude_to, "变化量未输入数据");
    const Bound<int64_t> range_from = read_bound<int64_t>(h.range_from, "取值范围未输入数据");
    const Bound<int64_t> range_to = read_bound<int64_t>(h.range_to, "取值范围未输入数据");
    const Bound<double> avg_from = read_bound<double>(h.average_from, "二期均值未输入数据");
    const Bound<double> avg_to = read_bound<double>(h.average_to, "二期均值未输入数据");

    // Both bounds of a helper are needed at once, so the lower one's complaint comes first.
    const auto failed = [](const auto& from, const auto& to) -> const std::string* {
        if (!from.value)
            return &from.message;
        if (!to.value)
            return &to.message;
        return nullptr;
    };

    // v is 64-bit so that ++v past an end of INT32_MAX cannot overflow. An empty range (start >
    // end) selects nothing and reports no message.
    for (int64_t v = start; v <= end; ++v) {
        const auto value = static_cast<int32_t>(v);
        if (h.parity_on && (value % 2 != 0) != h.odd)
            continue;
        if (h.prime_on && is_prime(value) != h.prime)
            continue;
        bool remainders_pass = true;
        for (int m = k_min_helper_modulus; m <= k_max_helper_modulus && remainders_pass; ++m) {
            const RemainderHelper& r = h.remainders[static_cast<size_t>(m)];
            if (!r.on)
                continue;
            // A negative value leaves a negative remainder, so it fails whenever any remainder
            // helper is on.
            const int32_t rest = value % m;
            remainders_pass = rest >= 0 && r.allowed[static_cast<size_t>(rest)];
        }
        if (!remainders_pass)
            continue;
        // The last digit's text is looked up as a substring: 23 gives "3", which the default text
        // contains.
        if (h.tail_on && h.tail_digits.find(std::to_string(value % 10)) == std::string::npos)
            continue;
        if (h.amplitude_on) {
            if (const std::string* m = failed(amp_from, amp_to)) {
                out.message = *m;
                return out;
            }
            if (!last)
                continue;
            // For example, v = 3 and last = 10 give amplitude 7. The difference is taken in 64
            // bits, so it cannot overflow.
            const int64_t amplitude = std::llabs(v - *last);
            if (amplitude < *amp_from.value || amplitude > *amp_to.value)
                continue;
        }
        if (h.range_on) {
            if (const std::string* m = failed(range_from, range_to)) {
                out.message = *m;
                return out;
            }
            if (v < *range_from.value || v > *range_to.value)
                continue;
        }
        if (h.average_on) {
            if (const std::string* m = failed(avg_from, avg_to)) {
                out.message = *m;
                return out;
            }
            if (!last)
                continue;
            // For example, v = 7 and last = 4 give 11 / 2 = 5.5, rounded to one decimal before the
            // bounds are compared.
            const double average = round_to_decimals(static_cast<double>(v + *last) / 2.0, 1);
            if (average < *avg_from.value || average > *avg_to.value)
                continue;
        }
        out.values.push_back(value);
    }
    return out;
}

} // namespace rz
