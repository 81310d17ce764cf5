#pragma once

#include "util/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// The field chart ("田野走势图") places the analysed value on rows of values the user writes, and
// the distribution chart ("数据分布图") on the values of a range interleaved by a step.

inline constexpr int32_t k_field_styles = 10;
inline constexpr int32_t k_field_rows_min = 2;
inline constexpr int32_t k_field_rows_max = 10;

// The ten styles of one row count, each with `rows` row texts.
struct FieldLayouts {
    int32_t rows = 4;
    std::array<std::vector<std::string>, k_field_styles> styles;
    bool operator==(const FieldLayouts&) const = default;
};

// Every style's row i holds the two-digit text of i ("01", "02", ...).
FieldLayouts default_field_layouts(int32_t rows);

// "database/tyzsd<rows>.txt" below app_dir.
std::string field_layout_path(const std::string& app_dir, int32_t rows);

// Reads the layouts of a row count: 10 x rows lines, style 1 rows 1..rows, then style 2 and so on.
// A missing file is created with the default layouts. A file with too few lines or bytes that are
// not GBK gives out its readable lines (defaults for the rest) and fails with a message naming the
// file; the file is left as it is until the user saves. Fails on a read error with out unchanged.
Status load_field_layouts(const std::string& path, int32_t rows, FieldLayouts& out);

// Rewrites the file (GBK, CR LF) with the first `rows` rows of each style. Line breaks inside a row
// become blanks so the file keeps its line structure. Fails, leaving the file as it was, on a write
// error or on a character GBK cannot hold.
Status save_field_layouts(const std::string& path, const FieldLayouts& layouts);

// "确认修改": the style (0-based) takes the edited texts as its rows (the first `rows` of them).
void set_field_style(FieldLayouts& layouts, int32_t style, const std::vector<std::string>& texts);

// The row (1..rows) of a value: the first row whose text contains the value's two-digit text; rows
// + 1 when none does.
int32_t field_row_of(const std::vector<std::string>& rows, int32_t value);

// --- Distribution chart ---

inline constexpr const char* k_msg_distribution_range = "数据分布图中，最大值与最小值之差不能大于100。";

struct DistributionOrder {
    std::vector<int32_t> values;      // min..max interleaved by the step
    std::vector<int32_t> group_sizes; // runs cut before every value smaller than the one before

    // The 1-based position of a value; the last position when the order does not hold it.
    int32_t position_of(int32_t value) const;
};

// The order of min..max by step: min, min + step, .. up to max, then min + 1, min + 1 + step, ..
// Fails with "数据分布图中，最大值与最小值之差不能大于100。" when max - min >= 100, and when min
// exceeds max or the step is below 1; out is unchanged then.
Status distribution_order(int32_t min, int32_t max, int32_t step, DistributionOrder& out);

} // namespace rz
