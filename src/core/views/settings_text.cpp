#include "views/settings_text.h"

#include "indicators/number_text.h"
#include "indicators/pattern_labels.h"

namespace rz {
namespace {

std::string numeral(int n) {
    std::string text;
    cn_numeral(n, text);
    return text;
}

} // namespace

std::string zone_line(const ZoneTables& zones, int k) {
    if (k < ZoneTables::k_min_zones || k > ZoneTables::k_max_zones)
        return {};
    const int32_t* bounds = zones.table(k);
    std::string line;
    for (int e = 1; e <= k; ++e) {
        // Names from 十一区 on are one character longer, so one blank fewer keeps the columns.
        if (e > 1)
            line += e >= 11 ? std::string(9, ' ') : std::string(10, ' ');
        if (k == 2)
            line += e == 1 ? "小区" : "大区";
        else
            line += numeral(e) + "区";
        line += '<';
        line += std::to_string(bounds[e - 1] + 1);
        line += "..";
        line += std::to_string(bounds[e]);
        line += '>';
    }
    return line;
}

std::vector<std::string> zone_explanation_lines(const ZoneTables& zones) {
    std::vector<std::string> lines;
    for (int k = ZoneTables::k_min_zones; k <= ZoneTables::k_max_zones; ++k) {
        std::string heading = "(";
        heading += numeral(k);
        heading += "区的分区设定)";
        lines.push_back(std::move(heading));
        lines.push_back(zone_line(zones, k));
        lines.emplace_back();
    }
    return lines;
}

std::vector<std::string> pattern_explanation_lines() {
    std::vector<std::string> lines;
    bool first = true;
    for (const PatternLabelGroup& group : pattern_label_groups()) {
        if (!first)
            lines.emplace_back();
        first = false;
        lines.emplace_back(group.heading);
        for (const PatternLabelTable& table : group.tables) {
            std::string line;
            for (size_t i = 0; i < table.labels.size(); ++i)
                line += "      " + std::to_string(i) + "=  " + table.labels[i];
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace rz
