#pragma once

#include "history/t_s_dm.h"
#include "util/status.h"
#include "views/trend_chart.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

class FormulaEngine;

// The "指标走势" tab: the upper chart plots an indicator or formula per draw, the lower chart a
// feature derived from it.

// The items of the "特征" list, in order.
inline constexpr std::array<const char*, 7> k_trend_feature_items = {"奇偶", "质合", "012路",   "尾数",
                                                                     "振幅", "遗漏", "遗漏振幅"};

enum class TrendFeature : int32_t {
    parity = 0,    // "奇偶"
    prime,         // "质合"
    road,          // "012路"
    tail,          // "尾数"
    amplitude,     // "振幅"
    gap,           // "遗漏"
    gap_amplitude, // "遗漏振幅"
    big_small,     // the "大小" radio
    remainder,     // the "除" radio
};

struct TrendFeatureChoice {
    TrendFeature feature = TrendFeature::parity;
    int32_t middle = 17; // cb_zbzs_zjz: values at or above it are big
    int32_t divisor = 4; // cb_zbzs_ys
};

// The feature's name in the lower chart's title: the list item, "大小" or "除" + N + "余数".
std::string trend_feature_name(const TrendFeatureChoice& choice);

// Refills the upper chart with one point per record of the store: the absolute value of text (an
// indicator code or a formula) evaluated there; its title becomes name. Fails, leaving the chart
// unchanged, with "公式有误:" + the evaluator's message + "\n" + "该指标或它的指标特征在本软件中暂不
// 支持，请选择其他指标或其他指标特征进行分析。", or with "没有开奖数据" for an empty store.
Status fill_indicator_chart(const FormulaEngine& formulas, const t_s_dm& store, std::string_view text,
                            const std::string& name, t_s_zsd& upper);

// Refills the lower chart from the upper one's points: the feature value per point, the labelled
// categories of the two-way and three-way features, and the title "<upper title>的<feature name>".
// A remainder by a divisor of 0 or less fails with "除数应大于0" and leaves the chart unchanged.
Status fill_feature_chart(const t_s_zsd& upper, const TrendFeatureChoice& choice, t_s_zsd& lower);

// The three lines of the statistics memo m_zbzs_tj over the upper chart's statistics range (all
// points, the visible window, or the set range): per chart its extremes and middle, and its runs of
// equal, rising and falling values; then the range's first and last issue. lower may be null when
// only the indicator is shown.
std::vector<std::string> trend_statistics(const t_s_zsd& upper, const t_s_zsd* lower);

} // namespace rz
