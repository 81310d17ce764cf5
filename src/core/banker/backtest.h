#pragma once

#include "banker/banker_members.h"
#include "util/status.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

class Workspace;

// How the list column orders the values predicted on a draw: "常规显示", "按频率从低到高",
// "按频率从高到低".
enum class ListOrder : uint8_t { plain, rare_first, common_first };

struct BacktestRequest {
    BankerMember member = BankerMember::hmsh;
    std::vector<std::string> formulas; // formulas 1..C of the plan
    int32_t start_issue = 0;
    ListOrder order = ListOrder::plain;
    std::string indicator; // the custom kill's indicator formula
};

// One formula on one draw.
struct BacktestCell {
    int32_t value = -1; // -1 when the formula failed
    bool ok = false;
    bool held = false; // only ever true on a real draw
};

struct BacktestRow {
    bool forecast = false;
    int32_t issue = 0;           // 0 on the forecast row
    std::string numbers;         // the draw's numbers as the grid shows them; empty on the forecast row
    int32_t indicator_value = 0; // the custom kill's indicator on the draw
    std::vector<BacktestCell> cells;
    std::vector<int32_t> list; // the distinct predicted values 1..49, in the requested order
};

// The back-test of formulas over the draws from a start issue to the last one, and on the coming
// draw (the forecast row, whose numbers are all 0).
struct BacktestResult {
    Status status = Status::ok(); // fails only when the start issue is not a draw of the history
    BankerMember member = BankerMember::hmsh;
    ListOrder order = ListOrder::plain;
    std::string indicator;
    std::vector<BacktestRow> rows; // the real draws, then the forecast row
    std::vector<int32_t> hits;     // per formula, the real draws on which it held
    int32_t failed_formula = 0;    // the last formula (1-based) that failed to evaluate, or 0
    std::string failed_error;

    int32_t real_rows() const { return rows.empty() ? 0 : static_cast<int32_t>(rows.size()) - 1; }
    // Formula k's accuracy (1-based) as the page shows it.
    std::string accuracy(int32_t k) const;
    // "第" + k + "条公式有误：" + message (banker members: "条公式有误:"), or "" when none failed.
    std::string error_report() const;
};

// Evaluates the formulas on every draw from the start issue on and on a forecast row after the
// last draw, with the history of ws as it is (a forecast row already there is left out). The
// history itself is never changed. progress, when given, is called after each row with the number
// of rows done.
BacktestResult run_backtest(const Workspace& ws, const BacktestRequest& request,
                            const std::function<void(int32_t)>& progress = {});

// The accuracy text of a formula that held hits times in draws draws: the share rounded to three
// decimals, times 100, with no trailing zeros ("46", "33.3", "100", "0").
std::string accuracy_text(int32_t hits, int32_t draws);

// The grid of a back-test: C formulas over W draws give W + 4 rows. Row 0 and row W + 2 hold the
// header texts, rows 1..W the draws, row W + 1 the forecast row, row W + 3 the accuracy row.
struct BacktestGrid {
    enum class RowKind : uint8_t { header, draw, forecast, accuracy };

    BankerMember member = BankerMember::hmsh;
    int32_t formula_count = 0;
    int32_t first_formula_column = 3;
    int32_t list_column = 0;
    int32_t real_rows = 0;
    std::vector<std::vector<std::string>> cells;

    int32_t row_count() const { return static_cast<int32_t>(cells.size()); }
    int32_t column_count() const { return cells.empty() ? 0 : static_cast<int32_t>(cells.front().size()); }
    const std::string& cell(int32_t row, int32_t column) const;
    RowKind row_kind(int32_t row) const;
    // The column whose "0" marks a kill row where every prediction held: "杀错的号码个数" for the
    // special-number kill, "杀错的公式个数" for the other kill members; -1 for banker members.
    int32_t all_held_column() const;
};

// The header texts of a member's grid with count formulas; code is the custom kill's indicator.
std::vector<std::string> backtest_headers(BankerMember member, int32_t count, std::string_view code = {});

BacktestGrid backtest_grid(const BacktestResult& result);

// The number a formula cell holds: the text before "正确" when present, blanks trimmed, read as a
// decimal integer; nothing for a cell that is not one.
std::optional<int32_t> formula_cell_value(std::string_view cell);

// The distinct values of the row's formula cells within lo..hi, ascending.
std::vector<int32_t> row_values(const BacktestGrid& grid, int32_t row, int32_t lo, int32_t hi);
// For each value lo..hi, how many of the row's formula cells hold it.
std::vector<int32_t> row_value_counts(const BacktestGrid& grid, int32_t row, int32_t lo, int32_t hi);

// The text of the export of a grid: a title line, then one line per draw and for the forecast row.
std::string backtest_export_text(const BacktestGrid& grid);

} // namespace rz
