#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rz {

// One line of an assist list: a code or formula and its Chinese explanation. Both are empty for
// the blank line some lists end with.
struct AssistItem {
    std::string code;
    std::string explanation;
    bool operator==(const AssistItem&) const = default;
};

// One tab of the formula assist dialog. The tab of saved formulas has no items of its own: it is
// filled from the saved-formula file when the dialog is shown.
struct AssistTab {
    std::string caption;
    std::vector<AssistItem> items;
    bool saved_formulas = false;
};

inline constexpr const char* k_assist_saved_caption = "保存的自定义指标";
inline constexpr const char* k_assist_operators_caption = "运算符及函数";

// The eleven tabs in order: 常规, 和值系列, 振幅系列, 遗漏系列, 线和线差, 运算符及函数,
// 保存的自定义指标, 遗漏振幅, 振幅遗漏, 特别号系列, 尾数系列. Built from the catalogue; spec_label
// names the special number (as the catalogue names f_num1).
std::vector<AssistTab> assist_tabs(std::string_view spec_label);

// The text a list shows for an item: the code, blanks up to column `column` (at least two), the
// explanation. An empty item shows as an empty text.
std::string assist_item_text(const AssistItem& item, size_t column);

// The column the explanations of a list start at: 25, or further when a code is longer.
size_t assist_column(const std::vector<AssistItem>& items);

// What double-clicking a list line inserts: its text up to the first space or tab (the whole text
// when it has none).
std::string assist_insert_text(std::string_view line);

} // namespace rz
