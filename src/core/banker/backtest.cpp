/*
 * Runs a plan's formulas over the history, from a start issue through a forecast row after the
 * last draw, and lays the result out as a text grid for display and export. run_backtest works on
 * a copy of the workspace history: it evaluates every formula on each row, marks which predictions
 * held, and counts hits per formula. backtest_grid turns that result into header, draw, forecast
 * and accuracy rows, with the list and summary columns built by the helpers in the anonymous
 * namespace. formula_cell_value, row_values and backtest_export_text read values back out of the
 * cell texts, so they depend on the formats backtest_grid writes.
 */
#include "banker/backtest.h"

#include "banker/formula_collection.h"
#include "indicators/containers.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "util/num_text.h"
#include "workspace.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace rz {
namespace {

// Predicted values the lists and the summary columns take.
constexpr int32_t k_list_min = 1;
constexpr int32_t k_list_max = 49;

// Values outside 1..49 are left out of the lists and summaries, including the -1 of a failed
// formula.
bool in_list_range(int32_t v) {
    return v >= k_list_min && v <= k_list_max;
}

// The history as the back-test sees it: without a forecast row of its own, with a fresh one after
// the last draw.
t_s_dm working_history(const t_s_dm& hist) {
    t_s_dm work = hist;
    // A forecast row already in the history is dropped first, so the appended one is the only
    // forecast row and is always the last record. A row of 0 is taken as not found.
    if (const int32_t row = work.find_issue(k_forecast_issue); row > 0) {
        work.go_to(row);
        (void)work.remove(false);
    }
    work.append();
    (void)work.set_field(0, k_forecast_issue);
    return work;
}

std::vector<int32_t> ordered_list(const std::vector<BacktestCell>& cells, ListOrder order) {
    // Counts are indexed by the value itself, so slot 0 stays unused. For example, cells 5, 5, 12,
    // -1 give produced[5] = 2 and produced[12] = 1, and the plain list is 5, 12.
    std::array<int32_t, k_list_max + 1> produced{};
    for (const BacktestCell& c : cells)
        if (in_list_range(c.value))
            ++produced[static_cast<size_t>(c.value)];
    std::vector<int32_t> list;
    if (order == ListOrder::plain) {
        for (int32_t v = k_list_min; v <= k_list_max; ++v)
            if (produced[static_cast<size_t>(v)] > 0)
                list.push_back(v);
        return list;
    }
    // Equal counts keep the order the stable sort of the sorted list leaves them in.
    tsortseqlist ranking;
    // Values go in ascending, with their counts as keys. The sort flag is true only for
    // common_first, and the ranking is read back 1-based by its tags.
    for (int32_t v = k_list_min; v <= k_list_max; ++v)
        if (produced[static_cast<size_t>(v)] > 0)
            ranking.add_tagged(v, static_cast<float>(produced[static_cast<size_t>(v)]));
    ranking.sort(order == ListOrder::common_first);
    for (int32_t i = 1; i <= ranking.count(); ++i)
        list.push_back(ranking.get(i).tag);
    return list;
}

std::string list_value_text(BankerMember member, int32_t v) {
    // Tails are one digit, so the tail list is drawn one character a value.
    return member == BankerMember::hmsw ? std::to_string(v) : two_digit(v);
}

std::string list_text(BankerMember member, const std::vector<int32_t>& list, ListOrder order) {
    std::string text;
    // Plain lists put a blank before each value (" 05 12"); ranked lists put one after it ("12 05
    // ").
    for (int32_t v : list)
        text += order == ListOrder::plain ? ' ' + list_value_text(member, v) : list_value_text(member, v) + ' ';
    return text;
}

// Two-digit texts of values, each followed by a blank.
std::string numbers_text(const std::vector<int32_t>& values) {
    std::string text;
    for (int32_t v : values)
        text += two_digit(v) + ' ';
    return text;
}

// The draw's numbers as the custom kill shows them: "01  02  ...  :03  ".
std::string draw_text(const DrawRecord& draw, const LotteryShape& shape) {
    std::string text;
    // Field 0 holds the issue, so the numbers start at field 1. The k_field_count bound keeps a
    // large shape from indexing past the record.
    for (int f = 1; f <= shape.main_count && f < k_field_count; ++f)
        text += two_digit(draw[static_cast<size_t>(f)]) + "  ";
    text += ':';
    for (int f = 1 + shape.main_count; f <= shape.number_count() && f < k_field_count; ++f)
        text += two_digit(draw[static_cast<size_t>(f)]) + "  ";
    return text;
}

// The summary columns of a draw: which formulas held (banker) or failed (kill), and which values
// 1..49 they predicted.
std::vector<std::string> summary_cells(BankerMember member, const std::vector<BacktestCell>& cells) {
    const bool banker = member_info(member).banker;
    std::vector<int32_t> formulas;
    std::array<bool, k_list_max + 1> predicted{};
    for (size_t k = 0; k < cells.size(); ++k) {
        // A cell counts when held equals the member's banker flag: held formulas for banker
        // members, unheld ones for kill members. For kill members, a formula that failed to
        // evaluate also counts, but its -1 adds no value. For example, banker cells held T, F, T
        // with values 5, 9, 5 give formulas "01 03 " and values "05 ".
        if (cells[k].held != banker)
            continue;
        formulas.push_back(static_cast<int32_t>(k) + 1);
        if (in_list_range(cells[k].value))
            predicted[static_cast<size_t>(cells[k].value)] = true;
    }
    std::vector<int32_t> values;
    for (int32_t v = k_list_min; v <= k_list_max; ++v)
        if (predicted[static_cast<size_t>(v)])
            values.push_back(v);
    // The custom kill has only two summary columns after its list, matching backtest_headers.
    if (member == BankerMember::selfsh)
        return {std::to_string(formulas.size()), formulas.empty() ? std::string() : numbers_text(formulas)};
    // A kill row where every formula held shows "0" in its count cells, the mark that
    // all_held_column points at.
    if (!banker && formulas.empty())
        return {"0", "", "0", ""};
    return {std::to_string(formulas.size()), numbers_text(formulas), std::to_string(values.size()),
            numbers_text(values)};
}

} // namespace

BacktestResult run_backtest(const Workspace& ws, const BacktestRequest& request,
                            const std::function<void(int32_t)>& progress) {
    BacktestResult result;
    result.member = request.member;
    result.order = request.order;
    result.indicator = request.indicator;
    result.hits.assign(request.formulas.size(), 0);

    // Evaluation runs on the copy, so the workspace history is untouched and the forecast row is
    // the copy's last record.
    const t_s_dm work = working_history(ws.hist_dm);
    // A start at the forecast issue is refused the same way as an issue missing from the history;
    // otherwise the copy would find its own appended row.
    const int32_t first = request.start_issue == k_forecast_issue ? 0 : work.find_issue(request.start_issue);
    if (first == 0) {
        result.status = Status::error("没有第" + std::to_string(request.start_issue) + "期的开奖数据");
        return result;
    }
    const IndicatorEngine engine(work, ws.shape, ws.zones, ws.cold_hot);
    const FormulaEngine formulas(engine, ws.number_matrix);
    const int32_t last = work.record_count();
    // Rows run from the start draw through last, so rows ends with the forecast row, which
    // real_rows and backtest_grid rely on.
    for (int32_t rec = first; rec <= last; ++rec) {
        BacktestRow row;
        row.forecast = rec == last;
        const DrawRecord& draw = work.record(rec);
        const bool custom = request.member == BankerMember::selfsh;
        if (!row.forecast) {
            row.issue = draw[0];
            row.numbers = custom ? draw_text(draw, ws.shape) : tested_numbers_text(request.member, draw, ws.shape);
        }
        // The indicator is evaluated before the formulas because prediction_held takes it. For
        // other members it stays 0.
        if (custom)
            row.indicator_value = formulas.evaluate_at(request.indicator, rec).value;
        for (size_t k = 0; k < request.formulas.size(); ++k) {
            const EvalOutcome v = formulas.evaluate_at(request.formulas[k], rec);
            BacktestCell cell;
            cell.ok = v.ok;
            cell.value = v.ok ? v.value : -1;
            // Each failure overwrites failed_formula, so the report names the last failure met,
            // scanning rows in order and formulas within each row.
            if (!v.ok) {
                result.failed_formula = static_cast<int32_t>(k) + 1;
                result.failed_error = v.error;
            } else if (!row.forecast) {
                cell.held = prediction_held(request.member, cell.value, draw, ws.shape, row.indicator_value);
            }
            if (cell.held)
                ++result.hits[k];
            row.cells.push_back(cell);
        }
        row.list = ordered_list(row.cells, request.order);
        result.rows.push_back(std::move(row));
        if (progress)
            progress(static_cast<int32_t>(result.rows.size()));
    }
    return result;
}

std::string accuracy_text(int32_t hits, int32_t draws) {
    if (draws <= 0)
        return {};
    // Thousandths, halves to even, in integers so that 23 of 50 is exactly 46.
    const int64_t scaled = int64_t{hits} * 1000;
    // Example: 3 of 16 gives 3000 / 16 = 187, remainder 8. Twice 8 equals 16 and 187 is odd, so
    // milli becomes 188 and the text is "18.8"; 1 of 16 stays at 62 and gives "6.2".
    int64_t milli = scaled / draws;
    const int64_t twice_rest = 2 * (scaled % draws);
    if (twice_rest > draws || (twice_rest == draws && milli % 2 != 0))
        ++milli;
    // Only a nonzero tenth is shown, so 1000 thousandths give "100" and 333 give "33.3".
    std::string text = std::to_string(milli / 10);
    if (milli % 10 != 0)
        text += '.' + std::to_string(milli % 10);
    return text;
}

std::string BacktestResult::accuracy(int32_t k) const {
    if (k < 1 || k > static_cast<int32_t>(hits.size()))
        return {};
    return accuracy_text(hits[static_cast<size_t>(k - 1)], real_rows());
}

std::string BacktestResult::error_report() const {
    if (failed_formula == 0)
        return {};
    const char* colon = member_info(member).banker ? "条公式有误:" : "条公式有误：";
    return "第" + std::to_string(failed_formula) + colon + failed_error;
}

std::vector<std::string> backtest_headers(BankerMember member, int32_t count, std::string_view code) {
    const MemberInfo& info = member_info(member);
    std::vector<std::string> h = {"序号", "期号"};
    // Custom-kill grids have 4 leading columns and 3 after the formulas; other members have 3 and
    // 5. backtest_grid and summary_cells follow these counts.
    if (member == BankerMember::selfsh) {
        h.push_back("开奖号码");
        h.push_back("指标" + std::string(code));
    } else {
        h.push_back(info.tested == TestedNumbers::special ? "副区号码" : "主区号码");
    }
    for (int32_t k = 1; k <= count; ++k)
        h.push_back("公式" + std::to_string(k));
    if (member == BankerMember::selfsh) {
        h.insert(h.end(), {"杀" + std::string(code) + "列表", "杀错的公式个数", "杀错的公式序号"});
    } else if (info.banker) {
        h.insert(h.end(), {"提胆列表", "胆对的公式个数", "胆对的公式序号", "胆对的号码个数", "胆对的号码"});
    } else {
        h.insert(h.end(), {"杀号列表", "杀错的公式个数", "杀错的公式序号", "杀错的号码个数", "杀错的号码"});
    }
    return h;
}

const std::string& BacktestGrid::cell(int32_t row, int32_t column) const {
    // Out-of-range positions read as an empty string, so readers can probe any cell without
    // checking bounds.
    static const std::string none;
    if (row < 0 || row >= row_count() || column < 0 || column >= column_count())
        return none;
    return cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

BacktestGrid::RowKind BacktestGrid::row_kind(int32_t row) const {
    if (row == 0 || row == real_rows + 2)
        return RowKind::header;
    if (row == real_rows + 1)
        return RowKind::forecast;
    if (row == real_rows + 3)
        return RowKind::accuracy;
    return RowKind::draw;
}

int32_t BacktestGrid::all_held_column() const {
    if (member_info(member).banker)
        return -1;
    // For the special-number kill the mark sits in the value-count column, three after the list;
    // for other kill members it sits in the formula-count column right after the list.
    return list_column + (member == BankerMember::lmsh ? 3 : 1);
}

BacktestGrid backtest_grid(const BacktestResult& result) {
    BacktestGrid grid;
    grid.member = result.member;
    grid.formula_count = static_cast<int32_t>(result.hits.size());
    // The custom kill has an extra indicator column before the formulas.
    grid.first_formula_column = result.member == BankerMember::selfsh ? 4 : 3;
    grid.list_column = grid.first_formula_column + grid.formula_count;
    grid.real_rows = result.real_rows();
    const int32_t w = grid.real_rows;
    const std::vector<std::string> headers = backtest_headers(result.member, grid.formula_count, result.indicator);
    // Every row has the header width, and cells a row does not fill stay empty.
    grid.cells.assign(static_cast<size_t>(w + 4), std::vector<std::string>(headers.size()));
    grid.cells[0] = headers;
    grid.cells[static_cast<size_t>(w + 2)] = headers;

    for (int32_t r = 1; r <= w + 1; ++r) {
        // Row r shows result.rows[r - 1], so with W real rows the last row read, W + 1, is the
        // forecast row.
        const BacktestRow& row = result.rows[static_cast<size_t>(r - 1)];
        std::vector<std::string>& line = grid.cells[static_cast<size_t>(r)];
        // The forecast row leaves its 序号 cell empty and gets formula cells and a list, but no
        // summary.
        if (row.forecast) {
            line[1] = "预测期";
        } else {
            line[0] = std::to_string(r);
            line[1] = std::to_string(row.issue);
            line[2] = row.numbers;
            if (result.member == BankerMember::selfsh)
                line[3] = std::to_string(row.indicator_value);
        }
        for (size_t k = 0; k < row.cells.size(); ++k) {
            const BacktestCell& c = row.cells[k];
            // A held cell reads like "07    正确", the form that formula_cell_value parses back.
            line[static_cast<size_t>(grid.first_formula_column) + k] = two_digit(c.value) + (c.held ? "    正确" : "");
        }
        line[static_cast<size_t>(grid.list_column)] = list_text(result.member, row.list, result.order);
        if (row.forecast)
            continue;
        const std::vector<std::string> summary = summary_cells(result.member, row.cells);
        // The summary starts in the column right after the list.
        std::copy(summary.begin(), summary.end(), line.begin() + grid.list_column + 1);
    }
    std::vector<std::string>& accuracy = grid.cells[static_cast<size_t>(w + 3)];
    accuracy[1] = "正确率";
    for (int32_t k = 1; k <= grid.formula_count; ++k)
        accuracy[static_cast<size_t>(grid.first_formula_column + k - 1)] = result.accuracy(k);
    return grid;
}

std::optional<int32_t> formula_cell_value(std::string_view cell) {
    // Example: "07    正确" is cut to "07    ", trimmed to "07" and read as 7; a header text such as
    // "公式1" gives nothing.
    if (const size_t mark = cell.find("正确"); mark != std::string_view::npos)
        cell = cell.substr(0, mark);
    const std::string text = trim_blanks(cell);
    std::string_view digits = text;
    // A leading '+' is skipped by hand because from_chars does not accept it. The whole text must
    // be consumed, so "7a" gives nothing.
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

std::vector<int32_t> row_value_counts(const BacktestGrid& grid, int32_t row, int32_t lo, int32_t hi) {
    // A range with hi below lo gives an empty vector rather than a negative size.
    std::vector<int32_t> counts(static_cast<size_t>(std::max(hi - lo + 1, 0)), 0);
    for (int32_t k = 0; k < grid.formula_count; ++k) {
        const std::optional<int32_t> v = formula_cell_value(grid.cell(row, grid.first_formula_column + k));
        if (v && *v >= lo && *v <= hi)
            ++counts[static_cast<size_t>(*v - lo)];
    }
    return counts;
}

std::vector<int32_t> row_values(const BacktestGrid& grid, int32_t row, int32_t lo, int32_t hi) {
    const std::vector<int32_t> counts = row_value_counts(grid, row, lo, hi);
    std::vector<int32_t> values;
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0)
            values.push_back(lo + static_cast<int32_t>(i));
    return values;
}

std::string backtest_export_text(const BacktestGrid& grid) {
    std::string text = " 期 数 ";
    for (int32_t k = 1; k <= grid.formula_count; ++k)
        text += "公式" + two_digit(k) + ' ';
    text += '\n';
    // One line for each draw row, then the forecast row, which is padded one blank wider after its
    // label.
    for (int32_t r = 1; r <= grid.real_rows + 1; ++r) {
        text += grid.cell(r, 1);
        text += grid.row_kind(r) == BacktestGrid::RowKind::forecast ? "   " : "  ";
        for (int32_t k = 0; k < grid.formula_count; ++k)
            text += trim_blanks(grid.cell(r, grid.first_formula_column + k)).substr(0, 2) + "     ";
        text += '\n';
    }
    return text;
}

} // namespace rz
