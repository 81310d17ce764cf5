#pragma once

#include "history/t_s_dm.h"
#include "views/drawing.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// The signal chart of the indicator analysis page: a series derived from the analysed value (field
// 10 of every draw), its line chart and its O/X table.

// The radios of "K线图类型".
enum class SeriesKind { regular, tail, remainder, amplitude, omission, omission_amplitude };

// The series of every record (element i belongs to record i + 1) from the field-10 values:
// the value, value mod 10, value mod divisor, abs(value - previous) (the first against 0), the
// omission (draws stepped over back to the same value, every earlier draw when there is none, as
// getylz counts), and abs(omission - previous omission) (the first against 0).
std::vector<int32_t> signal_series(const t_s_dm& store, SeriesKind kind, int32_t divisor);

// The value range of a series: its smallest and largest element (from 99999 and -99999), the
// largest becoming smallest + main_count - 1 when both are equal.
struct SeriesRange {
    int32_t smallest = 0;
    int32_t largest = 0;
};
SeriesRange series_range(const std::vector<int32_t>& series, int32_t main_count);

// The axis of the line chart: 0..9 for tails, 0..divisor - 1 for remainders, the page range for the
// plain value, and the series range otherwise.
SeriesRange series_axis(SeriesKind kind, int32_t divisor, int32_t low, int32_t high, const SeriesRange& range);

// The chart's title: name + "常规图", "尾数图", "除N余数图", "振幅图", "遗漏图" or "遗漏振幅图".
std::string series_title(const std::string& name, SeriesKind kind, int32_t divisor);

// The threshold cb_ftc_dxd takes when a series kind is chosen.
int32_t default_threshold(SeriesKind kind, int32_t divisor, int32_t low, int32_t high);

// The formula that computes the series in a filter: F wrapped by the kind (getzf, getylz, getylzzf,
// %10, %N).
std::string series_formula(const std::string& f, SeriesKind kind, int32_t divisor);

// The shared value line chart. Plots series[r - 1] of the records first_record .. first_record +
// shown - 1 (not past the last record) as points of the radius joined by black lines, in the layout
// (0 whole, 1/2 upper/lower half, 3/4/5 thirds) of a width x height picture, over an axis from
// minimum to maximum. Values are plotted in tenths. With names, the y labels are names[i - 1].
struct LineChartSpec {
    int32_t first_record = 1;
    int32_t shown = 45;
    int32_t layout = 0;
    int32_t radius = 5;
    int32_t minimum = 0;
    int32_t maximum = 0;
    std::string title;
    std::vector<std::string> names;
};
DrawList value_line_chart(const t_s_dm& store, const std::vector<int32_t>& series, const LineChartSpec& spec,
                          int32_t width, int32_t height, const TextMeasure& measure, const t_s_font& font = t_s_font());

// The radios of "信号图类型".
enum class SignalKind { up_down, odd_even, prime_composite, big_small };

// Whether a draw shows O (rather than X): 降 when value <= previous, 奇, 质 (1 counts), 大 when
// value >= threshold.
bool signal_is_o(SignalKind kind, int32_t value, int32_t previous, int32_t threshold);

// The cell text: "O"/"X", or the word of the signal ("降"/"升", "奇"/"偶", "质"/"合", "大"/"小").
std::string signal_text(SignalKind kind, bool o, bool words);

// The stacked table: column c (from 1) holds up to five signals in rows 1..5 (0 empty, 1 O, 2 X)
// and the issue of the draw that opened it in row 0 (0 when none did).
struct SignalColumn {
    int32_t issue = 0;
    std::array<int8_t, 6> rows{};
};
struct SignalTable {
    std::vector<SignalColumn> columns; // columns[0] is column 1
};
// Stacks the signals of every record: equal signals go down a column of at most five, a different
// one starts a new column. The walk starts as if an O had been seen, so a first X leaves column 1
// empty.
SignalTable signal_table(const t_s_dm& store, const std::vector<int32_t>& series, SignalKind kind, int32_t threshold);

// The options of the filter export (Tf_filter_zbpxz): each one ticked narrows the admitted values.
struct SignalFilter {
    bool parity = false; // "奇偶"
    bool odd = true;     // "奇数" rather than "偶数"
    bool prime = false;  // "质合"
    bool primes = true;  // "质数" rather than "合数" (1 counts as prime)
    bool trend = false;  // "升降"
    bool up = true;      // "升" (x > last) rather than "降" (x <= last)
};

// Every x of from .. to, in increasing order, that passes the ticked options; last is the series
// value of the last draw.
std::vector<int32_t> admitted_values(int32_t from, int32_t to, int32_t last, const SignalFilter& filter);

} // namespace rz
