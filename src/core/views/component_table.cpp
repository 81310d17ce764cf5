#include "views/component_table.h"

#include <array>

namespace rz {
namespace {

// Chinese numerals 3..15 as they appear in the partition names.
constexpr std::array<const char*, 13> k_numerals = {"三", "四",   "五",   "六",   "七",   "八",  "九",
                                                    "十", "十一", "十二", "十三", "十四", "十五"};

int numeral_value(const std::string& text) {
    for (size_t i = 0; i < k_numerals.size(); ++i)
        if (text == k_numerals[i])
            return static_cast<int>(i) + 3;
    return 0;
}

bool strip(std::string& s, const std::string& prefix, const std::string& suffix) {
    if (s.size() < prefix.size() + suffix.size() || s.compare(0, prefix.size(), prefix) != 0 ||
        s.compare(s.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    s = s.substr(prefix.size(), s.size() - prefix.size() - suffix.size());
    return true;
}

} // namespace

int ComponentTable::width_of(const std::string& name) {
    if (name == "尾号")
        return 10;
    if (name == "奇偶" || name == "质合" || name == "小大")
        return 2;
    std::string core = name;
    if (strip(core, "除", "余数"))
        return numeral_value(core);
    core = name;
    if (strip(core, "", "区"))
        return numeral_value(core);
    return 0;
}

ComponentTable ComponentTable::from_names(const std::vector<std::string>& names) {
    ComponentTable table;
    int column = 1;
    for (const std::string& name : names) {
        if (static_cast<int>(table.items.size()) == k_max_items)
            break;
        int width = width_of(name);
        table.items.push_back({name, static_cast<uint8_t>(width), static_cast<uint8_t>(column)});
        column += width;
    }
    return table;
}

ComponentTable ComponentTable::initial() {
    return from_names({"尾号", "奇偶", "质合", "小大", "三区", "四区", "除三余数", "除四余数"});
}

std::vector<std::string> ComponentTable::initial_usable() {
    std::vector<std::string> names;
    for (int n = 5; n <= 15; ++n)
        names.push_back(std::string(k_numerals[n - 3]) + "区");
    for (int n = 5; n <= 15; ++n)
        names.push_back(std::string("除") + k_numerals[n - 3] + "余数");
    return names;
}

std::vector<std::string> ComponentTable::names() const {
    std::vector<std::string> out;
    for (const tzj_list_items& item : items)
        out.push_back(item.name);
    return out;
}

} // namespace rz
