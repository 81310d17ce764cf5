#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "views/coordinate_frame.h"
#include "views/drawing.h"
#include "views/omission_segment.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

// The four image charts of the main numbers on the 综合分析 page: remainders, spacing, the
// omission trend of one number and the deviation of each draw. Each builder reads the history by
// record number (the store's cursor is not moved) and returns the whole picture of a canvas of the
// given size; painting and scrolling read only the returned list.

// The canvas a chart fills, in pixels.
struct ChartSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The frame shared by the draw-based charts: origin x 30, the plot 60 pixels narrower than the
// canvas, x from r0 to r0 + n with a labelled tick every third draw carrying the issue of the draw
// three, six, ... records after r0 (as far as the history goes). The y part is left to the chart.
tcoordinate draw_window_frame(const t_s_dm& store, int32_t r0, int32_t n, int32_t canvas_width,
                              const TextMeasure& measure, const t_s_font& font);

// "主号余数图": one strip per main position (at most seven) of field mod modulus (3, 4 or 5), for the
// draws r0 .. r0 + n - 1 that exist; issue labels under the sixth strip only.
DrawList remainder_chart(const t_s_dm& store, const LotteryShape& shape, int32_t r0, int32_t n, int32_t modulus,
                         ChartSize size, const TextMeasure& measure, const t_s_font& font = t_s_font());

// The items of the spacing chart's selection list, in order: "全部显示" then the pairs "2_1显示" ..
// "6_1显示".
const std::vector<std::string>& spacing_selection_items();

// What the spacing chart marks: every neighbouring pair (pair_high 0) or the span between two
// positions, each bar labelled with its gap (spacing marks) or each end with its number.
struct SpacingOptions {
    bool number_marks = false; // "主号标识" instead of "间距标识"
    int32_t pair_high = 0;     // 0: "全部显示"
    int32_t pair_low = 0;
};

// The pair of a selection item: "3_1显示" gives {3, 1}; "全部显示" and anything unreadable give {0, 0}.
SpacingOptions spacing_selection(std::string_view item, bool number_marks);

// The colour of main position p (1..7) in the spacing chart.
Colour spacing_colour(int32_t position);

// "间隔分析": for the draws after r0, up to n of them, the sorted main numbers as stacked bars or
// joined points.
DrawList spacing_chart(const t_s_dm& store, const LotteryShape& shape, int32_t r0, int32_t n,
                       const SpacingOptions& options, ChartSize size, const TextMeasure& measure,
                       const t_s_font& font = t_s_font());

// The successive omissions of number a over the whole history, in history order: one segment per
// draw holding a, then, when the last draw does not hold it, one for the last draw counting the draws
// since a was last drawn. At most k_max_segments; largest and first (the first shown segment, so that
// the last 36 show) go with them.
struct OmissionTrend {
    static constexpr int32_t k_max_segments = 10000;
    static constexpr int32_t k_shown = 36;
    int32_t number = 0;
    std::vector<OmissionSegment> segments;
    int32_t largest = 0;
    int32_t first = 1; // 1-based, as the page's scroll bar
};

OmissionTrend omission_trend(const t_s_dm& store, const LotteryShape& shape, int32_t number);

// "主号遗漏走势": the omissions of segments first .. first + 35 (upper half) and their changes
// (lower half).
DrawList omission_trend_chart(const OmissionTrend& trend, int32_t first, ChartSize size, const TextMeasure& measure,
                              const t_s_font& font = t_s_font());

enum class DeviationMode : uint8_t { mean, deviation, variation };

// "离中量": the mean, the population standard deviation or the coefficient of variation of each
// draw's main numbers, for the draws r0 .. r0 + n - 1 that exist.
DrawList deviation_chart(const t_s_dm& store, const LotteryShape& shape, int32_t r0, int32_t n, DeviationMode mode,
                         ChartSize size, const TextMeasure& measure, const t_s_font& font = t_s_font());

// The value the deviation chart plots for one draw's main numbers, and the label it writes over it.
struct DeviationPoint {
    int32_t plotted = 0;
    std::string label;
};
DeviationPoint deviation_point(const DrawRecord& record, const LotteryShape& shape, DeviationMode mode);

} // namespace rz
