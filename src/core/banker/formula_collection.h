#pragma once

#include "util/status.h"

#include <string>
#include <string_view>
#include <vector>

namespace rz {

// The formulas gathered by the formula collection window, in the order added. Formulas are kept as
// texts; nothing here evaluates them.
class FormulaCollection {
public:
    // Appends text without the blanks and control characters at either end; an all-blank text adds
    // an empty formula.
    void add(std::string_view text);
    // Replaces formula index (0-based) by the trimmed text. Fails with "请先选中上面列表要修改的公式项",
    // changing nothing, when index names no formula.
    Status modify(int index, std::string_view text);
    // Removes formula index; false, nothing changed, when there is no such formula.
    bool remove(int index);
    void clear() { items_.clear(); }

    // Replaces the formulas by the lines of a formula set file. On failure they stay as they were.
    Status load(const std::string& path);
    // Rewrites a formula set file with the formulas, one per line.
    Status save(const std::string& path) const;

    const std::vector<std::string>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    // "已收集公式" + count + "条", the window's caption.
    std::string caption() const;

private:
    std::vector<std::string> items_;
};

// text without the characters up to the blank (control characters and ' ') at either end.
std::string trim_blanks(std::string_view text);

} // namespace rz
