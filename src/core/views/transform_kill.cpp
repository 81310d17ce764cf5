#include "views/transform_kill.h"

#include "indicators/indicator_engine.h"
#include "util/num_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

namespace rz {
namespace {

// Where each value of a column was last seen (rows counted from 1, 0: never), for the transform of
// the next row.
class ColumnState {
public:
    // The transform value of a row holding u after the rows added so far: the values of 0..40 last
    // seen after u's last row.
    int32_t next(int32_t u) const {
        const int32_t p = last_of(u);
        int32_t n = 0;
        for (int32_t w = 0; w < k_transform_values; ++w)
            n += last_[static_cast<size_t>(w)] > p ? 1 : 0;
        return n;
    }

    void add(int32_t v, int32_t row) {
        if (v >= 0 && v < static_cast<int32_t>(last_.size()))
            last_[static_cast<size_t>(v)] = row;
        else
            other_[v] = row;
    }

private:
    int32_t last_of(int32_t v) const {
        if (v >= 0 && v < static_cast<int32_t>(last_.size()))
            return last_[static_cast<size_t>(v)];
        const auto it = other_.find(v);
        return it == other_.end() ? 0 : it->second;
    }

    // One beyond the counted values: a transform value of 41 is possible when the current value lies
    // outside 0..40.
    std::array<int32_t, k_transform_values + 1> last_{};
    std::unordered_map<int32_t, int32_t> other_;
};

// The chain of ColumnStates after some rows, and the values a further row would get in each column
// for every indicator value 0..40.
class Chain {
public:
    explicit Chain(int32_t depth) : states_(static_cast<size_t>(depth) + 1) {}

    int32_t depth() const { return static_cast<int32_t>(states_.size()) - 1; }

    // Adds one row with indicator value v; row holds the row's value in every column afterwards.
    void add_row(int32_t v, std::vector<int32_t>& row) {
        row.resize(states_.size());
        row[0] = v;
        for (size_t c = 1; c < states_.size(); ++c)
            row[c] = states_[c - 1].next(row[c - 1]);
        ++rows_;
        for (size_t c = 0; c < states_.size(); ++c)
            states_[c].add(row[c], rows_);
        hypothetical_.clear();
    }

    // The smallest x of 0..40 that, as the next row's indicator value, gives column k the value y;
    // -1 when none does.
    int32_t value_for(int32_t k, int32_t y) {
        if (k <= 0)
            return y >= 0 && y < k_transform_values ? y : -1;
        fill_hypothetical(k);
        for (int32_t x = 0; x < k_transform_values; ++x)
            if (hypothetical_[static_cast<size_t>(x)][static_cast<size_t>(k)] == y)
                return x;
        return -1;
    }

private:
    // hypothetical_[x][c] for c up to k; equal inputs of a column give equal outputs, so each
    // (column, input) pair is counted once.
    void fill_hypothetical(int32_t k) {
        const size_t done = hypothetical_.empty() ? 0 : hypothetical_[0].size() - 1;
        if (hypothetical_.empty()) {
            hypothetical_.assign(k_transform_values, std::vector<int32_t>(1));
            for (int32_t x = 0; x < k_transform_values; ++x)
                hypothetical_[static_cast<size_t>(x)][0] = x;
        }
        for (size_t c = done + 1; c <= static_cast<size_t>(k); ++c) {
            std::array<int32_t, k_transform_values + 1> memo;
            memo.fill(-1);
            for (std::vector<int32_t>& h : hypothetical_) {
                const int32_t u = h[c - 1];
                int32_t& m = memo[static_cast<size_t>(std::clamp(u, 0, k_transform_values))];
                if (m < 0 || u < 0 || u > k_transform_values)
                    m = states_[c - 1].next(u);
                h.push_back(m);
            }
        }
    }

    std::vector<ColumnState> states_;
    int32_t rows_ = 0;
    std::vector<std::vector<int32_t>> hypothetical_;
};

void append_killed(std::vector<KilledValue>& list, int32_t value) {
    const auto it =
        std::lower_bound(list.begin(), list.end(), value, [](const KilledValue& k, int32_t v) { return k.value < v; });
    if (it != list.end() && it->value == value)
        ++it->count;
    else
        list.insert(it, KilledValue{value, 1});
}

} // namespace

std::vector<int32_t> transform_column(std::span<const int32_t> column) {
    std::vector<int32_t> out(column.size());
    ColumnState state;
    for (size_t r = 0; r < column.size(); ++r) {
        out[r] = state.next(column[r]);
        state.add(column[r], static_cast<int32_t>(r) + 1);
    }
    return out;
}

TransformTable build_transform_table(std::span<const int32_t> values, int32_t depth) {
    depth = std::clamp(depth, 0, k_transform_depth);
    TransformTable t;
    t.columns.reserve(static_cast<size_t>(depth) + 1);
    t.columns.emplace_back(values.begin(), values.end());
    for (int32_t k = 1; k <= depth; ++k)
        t.columns.push_back(transform_column(t.columns.back()));
    return t;
}

std::vector<int32_t> corresponding_values(const TransformTable& table, int32_t column,
                                          std::span<const int32_t> predicted) {
    std::vector<int32_t> out;
    if (column < 0 || column > table.depth())
        return out;
    Chain chain(column);
    std::vector<int32_t> row;
    for (int32_t r = 0; r < table.rows(); ++r)
        chain.add_row(table.columns[0][static_cast<size_t>(r)], row);
    for (int32_t y : predicted) {
        const int32_t x = chain.value_for(column, y);
        if (x >= 0)
            out.push_back(x);
    }
    return out;
}

bool parse_predicted_values(const std::string& text, std::vector<int32_t>& out) {
    std::vector<int32_t> values;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        if (end == i)
            break;
        const char* first = text.data() + i;
        const char* last = text.data() + end;
        if (*first == '+')
            ++first;
        int32_t v = 0;
        const auto r = std::from_chars(first, last, v);
        if (r.ec != std::errc() || r.ptr != last || first == last)
            return false;
        values.push_back(v);
        i = end;
    }
    out = std::move(values);
    return true;
}

bool KillPrediction::kills(int32_t value) const {
    auto holds = [value](const std::vector<KilledValue>& list) {
        return std::any_of(list.begin(), list.end(), [value](const KilledValue& k) { return k.value == value; });
    };
    return holds(absolute) || holds(ordinary);
}

std::string KillPrediction::kill_text() const {
    std::string s = "绝杀：";
    for (const KilledValue& k : absolute)
        s += std::to_string(k.value) + "(" + std::to_string(k.count) + "),";
    s += "普杀：";
    for (const KilledValue& k : ordinary)
        s += std::to_string(k.value) + "(" + std::to_string(k.count) + "),";
    return s;
}

std::string KillPrediction::position_text() const {
    std::string s = "绝杀位置：";
    for (int32_t k : absolute_positions)
        s += std::to_string(k) + ",";
    s += "普杀位置：";
    for (int32_t k : ordinary_positions)
        s += std::to_string(k) + ",";
    return s;
}

std::string KillTable::rate_text() const {
    return std::to_string(draws() > 0 ? correct * 100 / draws() : 0) + "%";
}

KillTable transform_kills(std::span<const int32_t> values, int32_t first_column, int32_t last_column) {
    first_column = std::clamp(first_column, 1, k_transform_depth);
    last_column = std::clamp(last_column, 1, k_transform_depth);
    KillTable t;
    t.values.assign(values.begin(), values.end());
    const size_t n = values.size();
    t.prediction.assign(n + 1, KillPrediction{});
    t.verdict.assign(n, -1);
    if (n == 0)
        return t;

    Chain chain(last_column);
    std::vector<int32_t> row;
    std::vector<int32_t> previous;
    std::vector<int32_t> run(static_cast<size_t>(last_column) + 1, 0);
    for (size_t i = 0; i < n; ++i) {
        chain.add_row(values[i], row);
        for (size_t c = 0; c < row.size(); ++c)
            run[c] = i > 0 && previous[c] == row[c] ? run[c] + 1 : 1;
        previous = row;

        KillPrediction& p = t.prediction[i + 1];
        for (int32_t k = first_column; k <= last_column; ++k) {
            const int32_t j = run[static_cast<size_t>(k)];
            if (j != 2 && j != 3)
                continue;
            const int32_t x = chain.value_for(k, row[static_cast<size_t>(k)]);
            if (x < 0)
                continue;
            if (j == 3) {
                append_killed(p.absolute, x);
                p.absolute_positions.push_back(k);
            } else {
                append_killed(p.ordinary, x);
                p.ordinary_positions.push_back(k);
            }
        }
        if (i + 1 < n) {
            const bool right = !p.kills(values[i + 1]);
            t.verdict[i + 1] = right ? 1 : 0;
            t.correct += right ? 1 : 0;
        }
    }
    return t;
}

const std::vector<std::string>& transform_indicator_items() {
    static const std::vector<std::string> items = [] {
        std::vector<std::string> v = {"z_num1  主号一",
                                      "z_num2  主号二",
                                      "z_num3  主号三",
                                      "z_num4  主号四",
                                      "z_num5  主号五",
                                      "z_num6  主号六",
                                      "z_num7  主号七",
                                      "f_num1  特别号",
                                      "xc71  跨度(极差)",
                                      "xh71  极和",
                                      "z_pd  偏度",
                                      "z_sd  散度",
                                      "z_aver  平均值",
                                      "z_dsgs  大数个数",
                                      "z_jsgs  奇数个数",
                                      "z_zsgs  质数个数",
                                      "z_cmgs  遗传号个数",
                                      "z_wzgs  号码组数",
                                      "z_lmzs  连码组数",
                                      "z_nmzs  邻码组数",
                                      "z_ac  AC值",
                                      "z_lwr_lmgs  冷码个数",
                                      "z_lwr_wmgs  温码个数",
                                      "z_lwr_rmgs  热码个数",
                                      "z_3fq_1qgs  三分区的一区个数",
                                      "z_3fq_2qgs  三分区的二区个数",
                                      "z_3fq_3qgs  三分区的三区个数"};
        const char* const digits[] = {"0", "1", "2", "3", "4"};
        for (int m = 3; m <= 5; ++m)
            for (int r = 0; r < m; ++r)
                v.push_back("z_c" + std::to_string(m) + "y" + digits[r] + "  除" + std::to_string(m) + "余" +
                            digits[r] + "的号码个数");
        for (const char* item : {"z_zdjj  最大邻位间距", "z_zxjj  最小邻位间距", "z_jjgs  邻位间距个数", "z_hw  和尾"})
            v.emplace_back(item);
        return v;
    }();
    return items;
}

std::string item_code(const std::string& item) {
    return item.substr(0, item.find(' '));
}

std::string item_name(const std::string& item) {
    const size_t blank = item.find(' ');
    if (blank == std::string::npos)
        return std::string();
    const size_t from = item.find_first_not_of(' ', blank);
    const size_t to = item.find_last_not_of(' ');
    return from == std::string::npos ? std::string() : item.substr(from, to - from + 1);
}

std::string table_draw_text(const DrawRecord& record, const LotteryShape& shape) {
    std::string s;
    const int main_count = std::clamp(shape.main_count, 0, k_field_count - 1);
    for (int i = 1; i <= main_count; ++i)
        s += two_digit(record[static_cast<size_t>(i)]) + " ";
    const int spec_count = std::clamp(shape.spec_count, 0, k_field_count - 1 - main_count);
    if (spec_count > 0) {
        s += "-";
        for (int i = 1; i <= spec_count; ++i)
            s += two_digit(record[static_cast<size_t>(main_count + i)]) + " ";
    }
    return s;
}

std::string table_issue_text(int32_t issue) {
    return issue == k_forecast_issue ? "预测区" : std::to_string(issue);
}

std::string TransformSheet::cell(int32_t row, int32_t column) const {
    if (row < 0 || row > rows() || column < 0 || column >= columns())
        return std::string();
    if (row == 0) {
        switch (column) {
        case 0:
            return "期数";
        case 1:
            return "开奖号";
        case 2:
            return indicator_name;
        default:
            return "转换" + std::to_string(column - 2);
        }
    }
    const auto r = static_cast<size_t>(row - 1);
    switch (column) {
    case 0:
        return table_issue_text(issues[r]);
    case 1:
        return draw_texts[r];
    default:
        return std::to_string(table.columns[static_cast<size_t>(column - 2)][r]);
    }
}

TransformSheet build_transform_sheet(const t_s_dm& store, const LotteryShape& shape, const IndicatorEngine& engine,
                                     const std::string& item, int32_t first, int32_t last, int32_t depth) {
    TransformSheet sheet;
    sheet.indicator_name = item_name(item);
    const std::string code = item_code(item);
    first = std::max(first, 1);
    last = std::min(last, store.record_count());
    std::vector<int32_t> values;
    const int main_count = std::clamp(shape.main_count, 0, k_field_count - 1);
    const int spec_count = std::clamp(shape.spec_count, 0, k_field_count - 1 - main_count);
    for (int32_t rec = first; rec <= last; ++rec) {
        const DrawRecord& d = store.record(rec);
        sheet.issues.push_back(d[0]);
        sheet.draw_texts.push_back(table_draw_text(d, shape));
        std::string specials;
        for (int i = 1; i <= spec_count; ++i)
            specials += two_digit(d[static_cast<size_t>(main_count + i)]) + " ";
        sheet.special_texts.push_back(specials);
        values.push_back(engine.getzb(code, rec));
    }
    sheet.table = build_transform_table(values, depth);
    return sheet;
}

std::string export_column_text(const TransformSheet& sheet, int32_t column) {
    std::string out;
    for (int32_t row = 0; row <= sheet.rows(); ++row)
        out += sheet.cell(row, 0) + "    " + sheet.cell(row, column + 2) + "\n";
    return out;
}

std::string KillSheet::cell(int32_t row, int32_t column) const {
    const int32_t n = work.rows();
    if (row < 0 || row > rows() || column < 0 || column >= k_columns)
        return std::string();
    if (row == 0) {
        const std::string headings[k_columns] = {"期数", "开奖号",   spec_label, work.indicator_name,
                                                 "杀号", "是否正确", "杀号位置"};
        return headings[column];
    }
    if (row == n + 2)
        return column == 0 ? "正确率" : column == 5 ? kills.rate_text() : std::string();
    const auto i = static_cast<size_t>(row - 1);
    const bool draw = row <= n;
    switch (column) {
    case 0:
        return draw ? table_issue_text(work.issues[i]) : "预测期";
    case 1:
        return draw ? work.draw_texts[i] : std::string();
    case 2:
        return draw ? work.special_texts[i] : std::string();
    case 3:
        return draw ? std::to_string(kills.values[i]) : std::string();
    case 4:
        return row > 1 ? kills.prediction[i].kill_text() : std::string();
    case 5:
        return correct(row) ? "正确" : std::string();
    default:
        return row > 1 ? kills.prediction[i].position_text() : std::string();
    }
}

bool KillSheet::correct(int32_t row) const {
    return row >= 1 && row <= work.rows() && kills.verdict[static_cast<size_t>(row - 1)] == 1;
}

KillSheet build_kill_sheet(const t_s_dm& store, const LotteryShape& shape, const IndicatorEngine& engine,
                           const std::string& item, int32_t from_issue, int32_t to_issue, int32_t first_column,
                           int32_t last_column, const std::string& spec_label) {
    KillSheet sheet;
    sheet.spec_label = spec_label;
    const int32_t from = store.find_issue(from_issue);
    const int32_t to = store.find_issue(to_issue);
    sheet.work.indicator_name = item_name(item);
    if (from == 0 || to == 0)
        return sheet;
    sheet.work = build_transform_sheet(store, shape, engine, item, from, to, 0);
    // The working table shows the numbers without the specials, which have a column of their own.
    LotteryShape main_only = shape;
    main_only.spec_count = 0;
    for (int32_t rec = from; rec <= to; ++rec)
        sheet.work.draw_texts[static_cast<size_t>(rec - from)] = table_draw_text(store.record(rec), main_only);
    sheet.kills = transform_kills(sheet.work.table.columns[0], first_column, last_column);
    return sheet;
}

} // namespace rz
