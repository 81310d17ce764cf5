#pragma once

#include "combination/condition_set.h"
#include "combination/filter_engine.h"

#include <array>
#include <cstdint>
#include <vector>

namespace rz {

// The settings of the single special number filter.
struct SpecialNumberSettings {
    struct Choice {
        bool enabled = false;
        int index = 0; // 奇偶: 0 奇数, 1 偶数; 质数合数: 0 质数, 1 合数; 大小区: 0 小数区, 1 大数区
        bool tolerant = false;
    };
    struct Average {
        bool enabled = false;
        double from = 0;
        double to = 0;
        bool tolerant = false;
    };
    Choice odd_even;
    Choice prime;
    Choice size;
    IndicatorCondition mod3, mod4, mod5;
    IndicatorCondition amplitude; // of f_num1
    IndicatorCondition omission;  // of f_num1
    std::array<Average, 5> averages; // over 2, 3, 4, 5 and 10 draws
    bool total_tolerance = false;
    int32_t tolerance_from = 0;
    int32_t tolerance_to = 3;
    bool custom_enabled = false;
    std::vector<CustomCondition> custom; // at most 50
};

// The settings of the special-number pair filter (two special numbers).
struct SpecialPairSettings {
    std::array<bool, 50> candidate{}; // 1..spec_max
    std::array<bool, 50> banker{};
    // Tested in this order: 副号一, 副号二, 副区平均值, 副区和值, 副区差值, 副号一遗漏, 副号二遗漏.
    IndicatorCondition f_num1, f_num2, f_aver, f_hz, f_cz, f_num1yl, f_num2yl;
    bool total_tolerance = false;
    int32_t tolerance_from = 0;
    int32_t tolerance_to = 3;
    bool custom_enabled = false;
    std::vector<CustomCondition> custom; // at most 50
};

inline constexpr const char* k_msg_special_forecast_row =
    "由于你未清除预测区，可能导至条件设置不对，现已将预测区清除，请重新设置条件，然后开始筛选。";

// Tests every special number 1..spec_max as the coming draw's and returns the survivors ascending.
// A forecast row in the history is removed (in memory) and the run stops with the message above.
// The evaluation row it appends is removed again; the history ends as it started.
Status run_special_number_filter(FilterContext& ctx, const SpecialNumberSettings& settings,
                                 std::vector<int32_t>& survivors);

// Enumerates the pairs of special candidates (bankers in every pair) from the largest candidate
// down, tests each as the coming draw's special numbers and returns the survivors, smaller number
// first, in visiting order. A forecast row stops the run with the ticket filter's message.
Status run_special_pair_filter(FilterContext& ctx, const SpecialPairSettings& settings, ResultTable& survivors);

} // namespace rz
