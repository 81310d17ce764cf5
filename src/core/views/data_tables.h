#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "indicators/number_class.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rz {

class IndicatorEngine;
struct ColdHotSettings;

// The three tables of 常规数据表: per-draw properties of the whole history as texts, one row per
// draw, oldest first. Built once per refresh; the page shows them from memory.
struct TextTable {
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    int32_t fixed_columns = 1; // the issue, number and special columns
};

// The headings of the issue, number and special columns ("期数", "主号1" .., then the special
// label alone for one special number, else numbered).
std::vector<std::string> draw_headings(const LotteryShape& shape, const std::string& main_label,
                                       const std::string& spec_label);
// The cells of those columns for one draw: the issue ("预测区" for the forecast row) and two-digit
// numbers.
std::vector<std::string> draw_cells(const DrawRecord& record, const LotteryShape& shape);

// "数据表1": span, tail groups, runs, repeats, neighbours, odd/even and prime/composite splits,
// runs, tail groups, neighbouring gaps, sums and tail sums, neighbour numbers.
TextTable data_table_1(const t_s_dm& store, const LotteryShape& shape, const IndicatorEngine& engine,
                       const std::string& main_label, const std::string& spec_label);
// "数据表2": the counts of the main numbers by zones (2, 3, 5, 7) and by remainders of 3, 4 and 5.
TextTable data_table_2(const t_s_dm& store, const LotteryShape& shape, const ZoneTables& zones,
                       const std::string& main_label, const std::string& spec_label);
// "数据表3": the drawn numbers by the cold/warm/hot classes of the draw before, and the classes as
// of each draw for the next.
TextTable data_table_3(const t_s_dm& store, const LotteryShape& shape, const ColdHotSettings& settings,
                       const std::string& main_label, const std::string& spec_label);

} // namespace rz
