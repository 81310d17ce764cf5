#pragma once

#include "views/drawing.h"
#include "views/field_layout.h"
#include "views/value_omission_stats.h"
#include "views/value_series.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// The pictures of the chart tabs of the indicator analysis page, laid out from their models (and
// the values of a window of draws, value_window) for a picture of width x height pixels; records
// past the history are left out.

// "遗漏次数统计图": green bars of the current omissions of the entries first .. first + 28 (not past
// high), with the five rows of figures under the plot in their overdue colours.
DrawList omission_stats_chart(const ValueOmissionStats& stats, int32_t first, bool percent, int32_t width,
                              int32_t height, const TextMeasure& measure, const t_s_font& font = t_s_font());

// "均值走势图": the switched-on lines (value, 2, 3, 4, 5, 10-draw averages) in tenths over the page
// range, with the purple dashed middle line.
DrawList average_chart(const std::vector<AverageRow>& rows, const std::array<bool, 6>& lines, int32_t low, int32_t high,
                       int32_t width, int32_t height, const TextMeasure& measure, const t_s_font& font = t_s_font());

// "田野走势图": the values of the window on the rows of one field style.
DrawList field_chart(const ValueWindow& window, const std::vector<std::string>& rows, int32_t width, int32_t height,
                     const TextMeasure& measure, const t_s_font& font = t_s_font());

// "数据分布图": the values of the window on the positions of the distribution order.
DrawList distribution_chart(const ValueWindow& window, const DistributionOrder& order, int32_t width, int32_t height,
                            const TextMeasure& measure, const t_s_font& font = t_s_font());

// "遗漏值走势": omissions (upper half, red) and their changes (lower half, blue). y_max 0 means
// "动态坐标".
DrawList omission_value_chart(const ValueWindow& window, const OmissionSeries& series, int32_t y_max, int32_t width,
                              int32_t height, const TextMeasure& measure, const t_s_font& font = t_s_font());

// "单个取值遗漏走势": 36 segments from the first shown one, omissions above and their changes below.
DrawList segment_trend_chart(const SegmentTrend& trend, int32_t value, int32_t width, int32_t height,
                             const TextMeasure& measure, const t_s_font& font = t_s_font());

// "余数走势图": the remainders of the option's moduli in thirds (three moduli) or halves (two).
DrawList remainder_chart(const ValueWindow& window, int32_t option, int32_t width, int32_t height,
                         const TextMeasure& measure, const t_s_font& font = t_s_font());

// "变化量及尾数图": value, absolute change and last digit in the three thirds.
DrawList change_chart(const std::vector<ChangeRow>& rows, int32_t low, int32_t high, int32_t width, int32_t height,
                      const TextMeasure& measure, const t_s_font& font = t_s_font());

// "按期数分段走势": the statistics of the shown segments with their issues and draw counts.
DrawList period_chart(const std::vector<PeriodSegment>& segments, int32_t position, int32_t width, int32_t height,
                      const TextMeasure& measure, const t_s_font& font = t_s_font());

// "特征图": odd/even, prime/composite and big/small levels of the window in the three thirds.
DrawList feature_chart(const ValueWindow& window, int32_t low, int32_t high, int32_t width, int32_t height,
                       const TextMeasure& measure, const t_s_font& font = t_s_font());

inline constexpr Colour k_overdue_bar = rgb(0, 128, 0);
inline constexpr Colour k_purple = rgb(128, 0, 128);

} // namespace rz
