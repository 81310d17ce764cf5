#include "indicators/number_text.h"

#include "indicators/number_class.h"
#include "util/num_text.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rz {
namespace {

constexpr int32_t k_value_limit = 1000; // order_by_frequency counts the values 0..999

// The main numbers of record rec; empty when rec is not a record of the store.
std::span<const int32_t> main_numbers(const t_s_dm& store, int32_t rec, const LotteryShape& shape) {
    if (rec < 1 || rec > store.record_count())
        return {};
    const int32_t count = std::clamp(shape.main_count, 0, k_field_count - 1);
    return std::span<const int32_t>(store.record(rec)).subspan(1, static_cast<size_t>(count));
}

} // namespace

int32_t order_by_frequency(std::span<int32_t> values, int32_t choice) {
    std::array<int32_t, k_value_limit> seen{};
    for (int32_t v : values)
        if (v >= 0 && v < k_value_limit)
            ++seen[static_cast<size_t>(v)];
    // At most 1000 distinct values, well within the list's 2001 entries.
    tsortseqlist ranking;
    for (int32_t v = 0; v < k_value_limit; ++v)
        if (seen[static_cast<size_t>(v)] > 0)
            ranking.add_tagged(v, static_cast<float>(seen[static_cast<size_t>(v)]));
    if (choice == 1 || choice == 2)
        ranking.sort(choice == 2);
    for (int32_t i = 1; i <= ranking.count(); ++i)
        values[static_cast<size_t>(i - 1)] = ranking.get(i).tag;
    return ranking.count();
}

void order_by_frequency(tseqlist& list, int32_t choice) {
    std::array<int32_t, tseqlist::k_capacity> values{};
    std::copy(list.items().begin(), list.items().end(), values.begin());
    const int32_t distinct =
        order_by_frequency(std::span<int32_t>(values.data(), static_cast<size_t>(list.count())), choice);
    list.clear();
    for (int32_t i = 0; i < distinct; ++i)
        list.add(values[static_cast<size_t>(i)]);
}

MeanSd mean_and_sd(std::span<const int32_t> numbers) {
    if (numbers.empty())
        return {};
    const auto n = static_cast<float>(numbers.size());
    int64_t sum = 0;
    for (int32_t x : numbers)
        sum += x;
    MeanSd r;
    r.mean = static_cast<float>(sum) / n;
    float squares = 0.0f;
    for (int32_t x : numbers) {
        const float d = static_cast<float>(x) - r.mean;
        squares += d * d;
    }
    r.sd = std::sqrt(squares / n);
    return r;
}

void cn_numeral(int32_t n, std::string& target) {
    static constexpr const char* k_numerals[] = {"零", "一", "二", "三",   "四",   "五",   "六",   "七",
                                                 "八", "九", "十", "十一", "十二", "十三", "十四", "十五"};
    if (n >= 0 && n <= 15)
        target = k_numerals[n];
}

std::string pad_number(int32_t n, int32_t width, bool space) {
    if (width <= 0)
        return {};
    std::string text = std::to_string(n);
    const auto w = static_cast<size_t>(width);
    if (text.size() < w)
        text.insert(0, w - text.size(), space ? ' ' : '0');
    return text.substr(text.size() - w);
}

std::string runs_text(const t_s_dm& store, int32_t rec, const LotteryShape& shape) {
    const std::span<const int32_t> nums = main_numbers(store, rec, shape);
    std::string out;
    size_t start = 0;
    while (start < nums.size()) {
        size_t end = start + 1;
        while (end < nums.size() && int64_t(nums[end]) == int64_t(nums[end - 1]) + 1)
            ++end;
        if (end - start >= 2) {
            if (!out.empty())
                out += " | ";
            for (size_t i = start; i < end; ++i) {
                if (i > start)
                    out += ",";
                out += two_digit(nums[i]);
            }
        }
        start = end;
    }
    return out;
}

std::string neighbour_text(const t_s_dm& store, int32_t rec, const LotteryShape& shape) {
    const std::span<const int32_t> nums = main_numbers(store, rec, shape);
    const std::span<const int32_t> prev = main_numbers(store, rec == 1 ? rec : rec - 1, shape);
    std::string out;
    for (int32_t x : nums) {
        const bool neighbour = std::any_of(prev.begin(), prev.end(),
                                           [x](int32_t p) { return int64_t(x) - p == 1 || p - int64_t(x) == 1; });
        if (neighbour)
            out += two_digit(x) + ",";
    }
    return out;
}

std::string tail_groups_text(const t_s_dm& store, int32_t rec, const LotteryShape& shape) {
    const std::span<const int32_t> nums = main_numbers(store, rec, shape);
    std::string out;
    for (size_t i = 0; i < nums.size(); ++i) {
        const auto same_tail = [&](size_t j) { return tail(nums[j]) == tail(nums[i]); };
        // A group is written at its first field only.
        bool seen_before = false;
        for (size_t j = 0; j < i && !seen_before; ++j)
            seen_before = same_tail(j);
        if (seen_before)
            continue;
        std::string group = two_digit(nums[i]);
        int members = 1;
        for (size_t j = i + 1; j < nums.size(); ++j)
            if (same_tail(j)) {
                group += ',';
                group += two_digit(nums[j]);
                ++members;
            }
        if (members < 2)
            continue;
        if (!out.empty())
            out += " | ";
        out += group;
    }
    return out;
}

int32_t count_occurrences(std::string_view pattern, std::string_view text) {
    if (pattern.empty())
        return 0;
    int32_t count = 0;
    for (size_t at = text.find(pattern); at != std::string_view::npos; at = text.find(pattern, at + pattern.size()))
        ++count;
    return count;
}

int32_t period_choice(std::string_view text) {
    static constexpr std::pair<std::string_view, int32_t> k_choices[] = {
        {"显示36期", 36}, {"显示45期", 45}, {"显示54期", 54}, {"显示60期", 60}, {"显示66期", 66}};
    for (const auto& [label, draws] : k_choices)
        if (text == label)
            return draws;
    return 0;
}

} // namespace rz
