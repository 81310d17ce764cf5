#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "util/status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// The classic omission table ("遗漏图表") over a range of draws: one row per draw, one column per
// number (or per last digit), a drawn number marked as a ball and every other cell holding the
// draws since that number was last drawn, and per column the summary the page shows under the
// draws. Built once per change of range or options; the tabs paint from it.

enum class OmissionKind : uint8_t {
    main,    // "主号"
    special, // "特别号"
    both,    // "主号和特别号"
};

struct OmissionTableOptions {
    bool tails = false; // columns are the last digits 0..9 of the numbers
    OmissionKind kind = OmissionKind::main;
    int32_t order_mode = 0; // the number order: 0 regular, 1 by prime, 2 by parity, m by remainder of m
    int32_t blocks = 3;     // blocks of the regular order, 2..15
};

struct OmissionCell {
    int32_t omission = 0; // draws since last drawn; 0 on a drawn cell
    bool drawn = false;
    bool special = false; // drawn as a special number (the ball of the second colour)
    bool operator==(const OmissionCell&) const = default;
};

struct OmissionRow {
    int32_t issue = 0;
    int32_t value = 0;               // the indicator value of the draw (value tables only)
    std::string text;                // the draw as the last column shows it
    std::vector<OmissionCell> cells; // in column order
};

// The summary of one column. A number whose omissions never closed in the range has 9999 for
// longest, shortest, average and previous.
struct OmissionSummary {
    int32_t appearances = 0;
    int32_t longest = -1;
    int32_t shortest = 99999;
    int32_t average = 0;
    int32_t previous = 0;
    int32_t current = 0;
    bool operator==(const OmissionSummary&) const = default;
};

struct OmissionTable {
    OmissionTableOptions options;
    std::vector<int32_t> columns;         // numbers or digits in display order
    std::vector<int32_t> block;           // per column its block, 0-based
    std::vector<OmissionRow> rows;        // oldest first
    std::vector<OmissionSummary> summary; // per column

    // The column of a number or digit; -1 when it has none.
    int32_t column_of(int32_t number) const;
};

// The captions of the five summary rows in their order.
inline constexpr const char* k_omission_summary_captions[5] = {"出现次数", "最大遗漏", "平均遗漏", "上次遗漏",
                                                               "本次遗漏"};
// The figure of summary row i (0..4, in the captions' order).
int32_t summary_figure(const OmissionSummary& s, int i);

// Builds the table for the draws from the record of from_issue to the record of to_issue. The
// store's cursor is not moved. Fails, leaving out unchanged, with "没有开奖数据" on an empty history,
// "没有第 N 期的开奖数据" for an issue it does not hold, and when the range runs backwards.
Status build_omission_table(const t_s_dm& store, const LotteryShape& shape, const OmissionTableOptions& options,
                            int32_t from_issue, int32_t to_issue, OmissionTable& out);

inline constexpr int32_t k_value_table_max_values = 200;
inline constexpr const char* k_msg_value_range_too_wide =
    "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标";

// The same table over the values low..high of the analysed indicator (the working value, field 10):
// one column per value in the display order of options (order_mode, blocks; tails and kind are not
// used), the draw's value marked in its column, the row text its main numbers "01 02 .. | 08", and
// the summary the value omission statistics over the same range. Fails, leaving out unchanged, with
// "该指标取值范围太宽,不宜用图表显示，请选择取值范围小于200的指标" for more than 200 values, and as
// build_omission_table for the range.
Status build_value_omission_table(const t_s_dm& store, const LotteryShape& shape, const OmissionTableOptions& options,
                                  int32_t low, int32_t high, int32_t from_issue, int32_t to_issue, OmissionTable& out);

// The display filter of the tables: "显示全部", "显示奇数号", "显示偶数号", "显示质数号",
// "显示合数号", "显示0路号", "显示1路号", "显示2路号" (items 0..7). 1 counts as prime here.
bool passes_display_filter(int32_t filter, int32_t number);

// "将选号导入到预测区": the numbers flagged in the pick row (picked[n] for number n), in number
// order, become the main numbers of the forecast row in memory. Exactly main_count flags are
// needed; otherwise "选号区红号个数应为" + main_count + "个" and the store is unchanged. The cursor
// is put back on the draw it stood on.
Status picks_to_forecast_row(t_s_dm& store, const LotteryShape& shape, const std::vector<bool>& picked);

} // namespace rz
