#include "views/field_layout.h"

#include "util/atomic_file.h"
#include "util/gbk.h"
#include "util/num_text.h"
#include "util/text_lines.h"

#include <algorithm>

namespace rz {

FieldLayouts default_field_layouts(int32_t rows) {
    FieldLayouts l;
    l.rows = std::clamp(rows, k_field_rows_min, k_field_rows_max);
    for (auto& style : l.styles)
        for (int32_t i = 1; i <= l.rows; ++i)
            style.push_back(two_digit(i));
    return l;
}

std::string field_layout_path(const std::string& app_dir, int32_t rows) {
    std::string dir = app_dir;
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + "database/tyzsd" + std::to_string(rows) + ".txt";
}

Status load_field_layouts(const std::string& path, int32_t rows, FieldLayouts& out) {
    FieldLayouts l = default_field_layouts(rows);
    if (!file_exists(path)) {
        if (Status st = save_field_layouts(path, l); !st)
            return st;
        out = std::move(l);
        return Status::ok();
    }
    std::string bytes;
    if (Status st = read_file(path, bytes); !st)
        return st;
    std::string text;
    const bool clean = gbk_to_utf8_lossless(bytes, text);
    std::vector<std::string> lines;
    for_each_line(text, [&](std::string_view line, int) {
        lines.emplace_back(line);
        return Status::ok();
    });
    const size_t wanted = static_cast<size_t>(k_field_styles) * static_cast<size_t>(l.rows);
    for (size_t i = 0; i < std::min(wanted, lines.size()); ++i)
        l.styles[i / static_cast<size_t>(l.rows)][i % static_cast<size_t>(l.rows)] = lines[i];
    out = std::move(l);
    if (!clean || lines.size() < wanted)
        return Status::error("田野走势图设置文件" + path +
                             "已损坏，缺少的行按默认设置显示；修改田野图后将重写该文件。");
    return Status::ok();
}

Status save_field_layouts(const std::string& path, const FieldLayouts& layouts) {
    std::string text;
    for (const auto& style : layouts.styles)
        for (int32_t i = 0; i < layouts.rows; ++i) {
            std::string row = i < static_cast<int32_t>(style.size()) ? style[static_cast<size_t>(i)] : two_digit(i + 1);
            std::replace(row.begin(), row.end(), '\r', ' ');
            std::replace(row.begin(), row.end(), '\n', ' ');
            text += row + "\r\n";
        }
    std::string gbk;
    if (!utf8_to_gbk_strict(text, gbk))
        return Status::error("田野图的行文字中有无法保存的字符，未保存。");
    return write_file_atomic(path, gbk);
}

void set_field_style(FieldLayouts& layouts, int32_t style, const std::vector<std::string>& texts) {
    if (style < 0 || style >= k_field_styles)
        return;
    auto& rows = layouts.styles[static_cast<size_t>(style)];
    rows.resize(static_cast<size_t>(layouts.rows));
    for (size_t i = 0; i < rows.size() && i < texts.size(); ++i)
        rows[i] = texts[i];
}

int32_t field_row_of(const std::vector<std::string>& rows, int32_t value) {
    const std::string key = two_digit(value);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].find(key) != std::string::npos)
            return static_cast<int32_t>(i) + 1;
    return static_cast<int32_t>(rows.size()) + 1;
}

int32_t DistributionOrder::position_of(int32_t value) const {
    const auto it = std::find(values.begin(), values.end(), value);
    if (it == values.end())
        return static_cast<int32_t>(values.size());
    return static_cast<int32_t>(it - values.begin()) + 1;
}

Status distribution_order(int32_t min, int32_t max, int32_t step, DistributionOrder& out) {
    if (int64_t{max} - min >= 100)
        return Status::error(k_msg_distribution_range);
    if (min > max || step < 1)
        return Status::error("数据分布图的最小值不能大于最大值。");
    DistributionOrder o;
    int32_t c = min;
    int32_t g = min;
    for (int32_t i = 0; i <= max - min; ++i) {
        o.values.push_back(c);
        c += step;
        if (c > max)
            c = ++g;
    }
    for (size_t i = 0; i < o.values.size(); ++i) {
        if (i == 0 || o.values[i] < o.values[i - 1])
            o.group_sizes.push_back(0);
        ++o.group_sizes.back();
    }
    out = std::move(o);
    return Status::ok();
}

} // namespace rz
