#pragma once

#include "history/t_s_dm.h"
#include "util/status.h"
#include "views/drawing.h"
#include "views/omission_segment.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

// Series derived from the analysed indicator's values (the working value, field 10) for the chart
// tabs of the analysis page: moving averages, omissions, one value's omission segments,
// remainders, changes and segment statistics. Each is built once when its inputs change; the charts
// paint from them.

// The working values of a window of n draws from record r0, copied once so that the charts repaint
// without reading the history: values of the records that exist, and the issues of those records and
// of the one after the window (for the axis labels).
struct ValueWindow {
    int32_t r0 = 1;
    int32_t n = 0;
    std::vector<int32_t> issues;
    std::vector<int32_t> values;
};
ValueWindow value_window(const t_s_dm& store, int32_t r0, int32_t n);

// --- Moving averages ---

// One plotted draw: the value and its 2, 3, 4, 5 and 10-draw averages, all in tenths.
struct AverageRow {
    int32_t record = 0;
    int32_t issue = 0;
    std::array<int32_t, 6> tenths{};
};

// The line colours of the value and the five averages, in that order.
inline constexpr std::array<Colour, 6> k_average_colours = {k_black,          rgb(0, 128, 0), rgb(163, 64, 191),
                                                            rgb(248, 134, 7), k_red,          k_blue};
inline constexpr std::array<const char*, 6> k_average_captions = {"常规线",   "二期均值", "三期均值",
                                                                  "四期均值", "五期均值", "十期均值"};

// The draws from from_record on, at most count of them (fewer at the end of the history); empty
// when from_record is outside the history.
std::vector<AverageRow> average_rows(const t_s_dm& store, int32_t from_record, int32_t count);

// A tenths figure as its whole part, a point and its tenths digit: 123 -> "12.3", -5 -> "-0.5".
std::string tenths_text(int32_t tenths);

// "导出指标值": one line per draw, the issue, four blanks and the value, written as a text file
// replacing path. Fails with the file error, leaving any old file in place.
Status export_values(const t_s_dm& store, const std::string& path);

// --- Omissions of the value ---

// Per record (element r - 1 for record r): the draws since the record's value last occurred (all
// earlier draws when it never did) and the absolute change of that from the record before (0 before
// the first).
struct OmissionSeries {
    std::vector<int32_t> omission;
    std::vector<int32_t> change;
};
OmissionSeries value_omission_series(const t_s_dm& store);

// The y step of "动态坐标": trunc(largest omission over the 67 draws from from_record / 10) + 1.
int32_t dynamic_omission_step(const OmissionSeries& series, int32_t from_record);

// --- One value's omission segments ---

// Every draw holding the value closes a segment: its issue and the draws back to the previous
// draw holding it (or the start of the history). When the last draw does not hold it, a trailing
// segment for the last draw counts the draws from the end back to the previous holder. At most the
// newest 10000 segments are kept. first_shown (1-based) shows the last 36 segments.
struct SegmentTrend {
    std::vector<OmissionSegment> segments;
    int32_t largest = 0;
    int32_t first_shown = 1;
};
inline constexpr int32_t k_max_omission_segments = 10000;
SegmentTrend value_omission_segments(const t_s_dm& store, int32_t value);

// The absolute change of segment i's omission from the segment before it (0 before the first).
int32_t segment_change(const SegmentTrend& trend, size_t i);

// --- Remainders, changes and tails ---

// The moduli of the remainder chart's options ("除三、除四、除五余数" .. "除十四、除十五余数").
std::vector<int32_t> remainder_moduli(int32_t option);

// A y axis: range 0..steps x step, labels step, 2 step, .. 10 step, or with step 1 and a small
// range the labels first_label .. first_label + steps - 1.
struct ValueScale {
    int32_t step = 1;
    int32_t steps = 10;
};
// The scale of the value chart over the page range: step 1 (high - low steps) when high - low < 10,
// otherwise step trunc((high - low) / 10) + 1 with ten steps.
ValueScale range_scale(int32_t low, int32_t high);

// The value of record r (1-based), its absolute change from the record before (0 before the
// first) and its last digit.
struct ChangeRow {
    int32_t record = 0;
    int32_t issue = 0;
    int32_t value = 0;
    int32_t change = 0;
    int32_t tail = 0;
};
std::vector<ChangeRow> change_rows(const t_s_dm& store, int32_t from_record, int32_t count);

// --- Segments by draw count ---

struct PeriodSegment {
    int32_t newest_issue = 0;
    int32_t oldest_issue = 0;
    int32_t count = 0;
    int32_t stat = 0;
    bool operator==(const PeriodSegment&) const = default;
};

// The draw count of the newest segment: (length - adjust) mod length (mod truncating toward zero)
// when that is positive, otherwise length.
int32_t newest_segment_size(int32_t length, int32_t adjust);

// Cuts the history from the last draw back into segments (element 0 the newest; the oldest holds
// what remains) and takes segment_stat of kind over each. Empty for an empty history or a length
// below 1.
std::vector<PeriodSegment> period_segments(const t_s_dm& store, int32_t length, int32_t adjust, std::string_view kind);

inline constexpr int32_t k_period_points = 21;

// The segment numbers (1 = newest) the chart shows at scroll position position (1..count), oldest
// first: the window ending at segment count - position + 1, towards newer ones, at most 21.
std::vector<int32_t> shown_period_segments(int32_t segment_count, int32_t position);
// The scroll position that shows the newest segments.
int32_t newest_period_position(int32_t segment_count);

} // namespace rz
