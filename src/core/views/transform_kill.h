#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rz {

// The transform of 转换法杀号: a column of values, one per draw (oldest first), becomes the column
// that counts at each draw how many distinct values (of 0..40) the column showed since its current
// value last appeared (back to the first draw when it never did). Repeating the transform gives a
// chain of derived columns; runs of two or three equal values in a derived column name an indicator
// value to exclude for the next draw.

inline constexpr int32_t k_transform_depth = 200;
inline constexpr int32_t k_transform_values = 41; // values 0..40 are counted

// The transform of one column; element r belongs to row r (0 for the first row).
std::vector<int32_t> transform_column(std::span<const int32_t> column);

// The indicator column and its derived columns: columns[0] the indicator, columns[k] "转换" + k.
struct TransformTable {
    std::vector<std::vector<int32_t>> columns;
    int32_t rows() const { return columns.empty() ? 0 : static_cast<int32_t>(columns[0].size()); }
    int32_t depth() const { return static_cast<int32_t>(columns.size()) - 1; }
};

// The chain of depth transforms over the indicator values (depth clamped to 0..k_transform_depth).
TransformTable build_transform_table(std::span<const int32_t> values, int32_t depth = k_transform_depth);

// "计算对应值": for each predicted value y of column `column` (0 the indicator, k "转换" + k), the
// smallest indicator value x of 0..40 that, taken as one more draw after the table's last row, gives
// that column the value y. A y that no x reaches is left out.
std::vector<int32_t> corresponding_values(const TransformTable& table, int32_t column,
                                          std::span<const int32_t> predicted);

// The blank-separated integers of the predicted-value field. Fails (false) on the first word that is
// not an integer.
bool parse_predicted_values(const std::string& text, std::vector<int32_t>& out);

// A value killed for a draw and how many transform columns killed it.
struct KilledValue {
    int32_t value = 0;
    int32_t count = 0;
    bool operator==(const KilledValue&) const = default;
};

// The kills one draw's row names for the next draw.
struct KillPrediction {
    std::vector<KilledValue> absolute;       // runs of exactly three ("绝杀"), by value
    std::vector<KilledValue> ordinary;       // runs of exactly two ("普杀"), by value
    std::vector<int32_t> absolute_positions; // the transform columns of the absolute kills
    std::vector<int32_t> ordinary_positions;
    bool kills(int32_t value) const;
    // "绝杀：3(2),普杀：5(1),": the "杀号" cell.
    std::string kill_text() const;
    // "绝杀位置：4,普杀位置：1,7,": the "杀号位置" cell.
    std::string position_text() const;
};

// The kill table over the draws of a range: row i predicts row i + 1; the first row has no
// prediction and no verdict, the row after the last (the coming draw) a prediction only.
struct KillTable {
    std::vector<int32_t> values;            // the indicator value of each draw of the range
    std::vector<KillPrediction> prediction; // prediction[i]: what row i - 1 killed (empty for row 0);
                                            // one more entry for the coming draw
    std::vector<int8_t> verdict;            // 1 "正确", 0 wrong, -1 none (the first row)
    int32_t correct = 0;
    int32_t draws() const { return static_cast<int32_t>(values.size()); }
    // correct x 100 div the draws of the range, then "%": "87%"; "0%" for an empty range.
    std::string rate_text() const;
};

// Kills from the transform columns first_column .. last_column (clamped to 1..k_transform_depth)
// of the chain built over the values of the range alone.
KillTable transform_kills(std::span<const int32_t> values, int32_t first_column, int32_t last_column);

class IndicatorEngine;

// The items of the indicator lists of 转换法杀号: a catalogue code, blanks and the name.
const std::vector<std::string>& transform_indicator_items();
// The code (before the first blank) and the trimmed name of an item.
std::string item_code(const std::string& item);
std::string item_name(const std::string& item);

// The draw text of the data tables: each main number as two digits and a blank, then "-" and each
// special number likewise: "04 14 19 22 26 29 30 -11 ".
std::string table_draw_text(const DrawRecord& record, const LotteryShape& shape);
// The issue cell: "预测区" for the forecast row.
std::string table_issue_text(int32_t issue);

// The transform table of one indicator over the draws of records first..last of a store: the
// texts of its fixed columns and the chain over the indicator's values.
struct TransformSheet {
    std::string indicator_name;
    std::vector<int32_t> issues;
    std::vector<std::string> draw_texts;
    std::vector<std::string> special_texts; // the special numbers alone, two digits and a blank each
    TransformTable table;
    int32_t rows() const { return static_cast<int32_t>(issues.size()); }
    // Columns: "期数", "开奖号", the indicator, "转换1" .. "转换" + depth.
    int32_t columns() const { return table.depth() + 3; }
    // The text of a cell; row 0 is the heading.
    std::string cell(int32_t row, int32_t column) const;
};

// The sheet over records first..last (clamped to the store); empty when the range holds no draw.
TransformSheet build_transform_sheet(const t_s_dm& store, const LotteryShape& shape, const IndicatorEngine& engine,
                                     const std::string& item, int32_t first, int32_t last,
                                     int32_t depth = k_transform_depth);

// "导出指定列": every row of the sheet including the heading, issue cell, four blanks and the text of
// column (0 the indicator, k "转换" + k), one line each.
std::string export_column_text(const TransformSheet& sheet, int32_t column);

// The kill grid of 转换法杀号 over a range of draws: row 0 the heading, rows 1..n the draws, n + 1
// "预测期" (the kills for the coming draw), n + 2 "正确率". Columns: "期数", "开奖号", the special
// numbers, the indicator, "杀号", "是否正确", "杀号位置".
struct KillSheet {
    static constexpr int32_t k_columns = 7;
    std::string spec_label;
    TransformSheet work; // the draws of the range, their indicator values
    KillTable kills;
    int32_t rows() const { return work.rows() == 0 ? 0 : work.rows() + 2; }
    std::string cell(int32_t row, int32_t column) const;
    // Whether a draw row's kills were right ("正确").
    bool correct(int32_t row) const;
};

// The kill sheet of an indicator over the draws from_issue .. to_issue with the transform columns
// first_column .. last_column. Empty (nothing computed) when either issue is not in the store.
KillSheet build_kill_sheet(const t_s_dm& store, const LotteryShape& shape, const IndicatorEngine& engine,
                           const std::string& item, int32_t from_issue, int32_t to_issue, int32_t first_column,
                           int32_t last_column, const std::string& spec_label);

} // namespace rz
