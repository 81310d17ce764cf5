/*
 * Keeps the collection window's formula texts in a vector, trims each one as it is added or
 * replaced, and leaves file reading and writing to the formula set file functions.
 */
#include "banker/formula_collection.h"

#include "banker/formula_set_file.h"

namespace rz {

std::string trim_blanks(std::string_view text) {
    // Only bytes up to ' ' count as blanks: a full-width space is part of the formula text.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

void FormulaCollection::add(std::string_view text) {
    items_.push_back(trim_blanks(text));
}

Status FormulaCollection::modify(int index, std::string_view text) {
    if (index < 0 || index >= count())
        return Status::error("请先选中上面列表要修改的公式项");
    items_[static_cast<size_t>(index)] = trim_blanks(text);
    return Status::ok();
}

bool FormulaCollection::remove(int index) {
    if (index < 0 || index >= count())
        return false;
    items_.erase(items_.begin() + index);
    return true;
}

Status FormulaCollection::load(const std::string& path) {
    // read_formula_set assigns items_ only on success, so a failed load leaves the collection as
    // it was.
    return read_formula_set(path, items_);
}

Status FormulaCollection::save(const std::string& path) const {
    return write_formula_set(path, items_);
}

std::string FormulaCollection::caption() const {
    return "已收集公式" + std::to_string(items_.size()) + "条";
}

} // namespace rz
