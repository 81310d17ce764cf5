#include "indicators/pattern_labels.h"

#include <string>

namespace rz {
namespace {

constexpr const char* k_two_ordered[3][4] = {
    {"偶偶", "偶奇", "奇偶", "奇奇"},
    {"合合", "合质", "质合", "质质"},
    {"小小", "小大", "大小", "大大"},
};

constexpr const char* k_two_counts[3][3] = {
    {"两偶", "一偶一奇", "两奇"},
    {"两合", "一合一质", "两质"},
    {"两小", "一小一大", "两大"},
};

constexpr const char* k_two_ternary[4][9] = {
    {"小小", "小中", "小大", "中小", "中中", "中大", "大小", "大中", "大大"},
    {"零零", "零壹", "零贰", "壹零", "壹壹", "壹贰", "贰零", "贰壹", "贰贰"},
    {"复复", "复隔", "复中", "隔复", "隔隔", "隔中", "中复", "中隔", "中中"},
    {"邻邻", "邻孤", "邻传", "孤邻", "孤孤", "孤传", "传邻", "传孤", "传传"},
};

constexpr const char* k_two_pairs[4][6] = {
    {"两小", "一小一中", "一小一大", "两中", "一中一大", "两大"},
    {"两0路", "一0路一1路", "一0路一2路", "两1路", "一1路一2路", "两2路"},
    {"两复", "一复一隔", "一复一中", "两隔", "一隔一中", "两中"},
    {"两邻", "一邻一孤", "一邻一传", "两孤", "一孤一传", "两传"},
};

constexpr const char* k_three_ordered[3][8] = {
    {"偶偶偶", "偶偶奇", "偶奇偶", "偶奇奇", "奇偶偶", "奇偶奇", "奇奇偶", "奇奇奇"},
    {"合合合", "合合质", "合质合", "合质质", "质合合", "质合质", "质质合", "质质质"},
    {"小小小", "小小大", "小大小", "小大大", "大小小", "大小大", "大大小", "大大大"},
};

constexpr const char* k_three_counts[3][4] = {
    {"三偶", "两偶一奇", "一偶两奇", "三奇"},
    {"三合", "两合一质", "一合两质", "三质"},
    {"三小", "两小一大", "一小两大", "三大"},
};

constexpr const char* k_three_triples[4][10] = {
    {"三小", "两小一中", "两小一大", "一小两中", "一小一中一大", "一小两大", "三中", "两中一大", "一中两大", "三大"},
    {"三0路", "两0路一1路", "两0路一2路", "一0路两1路", "一0路一1路一2路", "一0路两2路", "三1路", "两1路一2路",
     "一1路两2路", "三2路"},
    {"三复", "两复一隔", "两复一中", "一复两隔", "一复一隔一中", "一复两中", "三隔", "两隔一中", "一隔两中", "三中"},
    {"三邻", "两邻一孤", "两邻一传", "一邻两孤", "一邻一孤一传", "一邻两传", "三孤", "两孤一传", "一孤两传", "三传"},
};

constexpr const char* k_ternary_words[4][3] = {
    {"小", "中", "大"},
    {"零", "壹", "贰"},
    {"复", "隔", "中"},
    {"邻", "孤", "传"},
};

constexpr const char* k_three_formula_types[17] = {
    "ID值",         "位积和",       "AC值",          "遗传值",           "码距值",       "跨度值",
    "平均值",       "最大数",       "中间数",        "最小数",           "和值",         "和尾",
    "同位奇偶遗传", "同位质合遗传", "同位012路遗传", "同位尾数大小遗传", "同位重号个数",
};

// "除3除2个数" and the like are the names users know from the list; they are kept as they are.
constexpr const char* k_zhfx_types[30] = {
    "奇数个数",
    "质数个数",
    "平均值",
    "尾组个数",
    "码组个数",
    "不定位遗传个数",
    "定位遗传个数",
    "跨度",
    "最大邻位间距",
    "最小邻位间距",
    "邻位间距个数",
    "高尾个数",
    "尾值三区大数个数",
    "尾值三区中数个数",
    "尾值三区小数个数",
    "除3余0个数",
    "除3余1个数",
    "除3除2个数",
    "除4余0个数",
    "除4余1个数",
    "除4除2个数",
    "除4除3个数",
    "除5余0个数",
    "除5余1个数",
    "除5除2个数",
    "除5余3个数",
    "除5余4个数",
    "和值",
    "和尾",
    "尾和",
};

// The 27 ordered captions of three formulas, built once from the three words of each class so that
// entry 9A + 3B + C always reads word A, word B, word C.
struct OrderedTriples {
    std::array<std::array<std::string, 27>, 4> texts;
    std::array<std::array<const char*, 27>, 4> labels{};

    OrderedTriples() {
        for (size_t c = 0; c < 4; ++c)
            for (size_t i = 0; i < 27; ++i) {
                texts[c][i] =
                    std::string(k_ternary_words[c][i / 9]) + k_ternary_words[c][i / 3 % 3] + k_ternary_words[c][i % 3];
                labels[c][i] = texts[c][i].c_str();
            }
    }
    OrderedTriples(const OrderedTriples&) = delete;
    OrderedTriples& operator=(const OrderedTriples&) = delete;
};

const OrderedTriples& ordered_triples() {
    static const OrderedTriples tables;
    return tables;
}

size_t index_of(TwoValuedClass c) {
    return static_cast<size_t>(c);
}
size_t index_of(TernaryClass c) {
    return static_cast<size_t>(c);
}

} // namespace

LabelTable ordered_two_valued_labels(int formula_count, TwoValuedClass c) {
    if (formula_count == 2)
        return k_two_ordered[index_of(c)];
    if (formula_count == 3)
        return k_three_ordered[index_of(c)];
    return {};
}

LabelTable two_valued_count_labels(int formula_count, TwoValuedClass c) {
    if (formula_count == 2)
        return k_two_counts[index_of(c)];
    if (formula_count == 3)
        return k_three_counts[index_of(c)];
    return {};
}

LabelTable ordered_ternary_labels(int formula_count, TernaryClass c) {
    if (formula_count == 2)
        return k_two_ternary[index_of(c)];
    if (formula_count == 3)
        return ordered_triples().labels[index_of(c)];
    return {};
}

LabelTable unordered_ternary_labels(int formula_count, TernaryClass c) {
    if (formula_count == 2)
        return k_two_pairs[index_of(c)];
    if (formula_count == 3)
        return k_three_triples[index_of(c)];
    return {};
}

LabelTable pattern_type_labels(int formula_count, int32_t type) {
    // Types come in pairs: an even type is the ordered pattern, the odd one after it its unordered
    // form (a count for the two-valued classes).
    if (type < 0 || type > 13)
        return {};
    const bool ordered = type % 2 == 0;
    if (type < 6) {
        const auto c = static_cast<TwoValuedClass>(type / 2);
        return ordered ? ordered_two_valued_labels(formula_count, c) : two_valued_count_labels(formula_count, c);
    }
    const auto c = static_cast<TernaryClass>((type - 6) / 2);
    return ordered ? ordered_ternary_labels(formula_count, c) : unordered_ternary_labels(formula_count, c);
}

LabelTable three_formula_type_names() {
    return k_three_formula_types;
}

LabelTable zhfx_type_names() {
    return k_zhfx_types;
}

std::span<const PatternLabelGroup> pattern_label_groups() {
    static const std::array<PatternLabelGroup, 4> groups = [] {
        const auto group = [](const char* heading, int n, bool ordered) {
            PatternLabelGroup g{heading, {}};
            const char* two_names[3] = {"奇偶", "合质", "小大"};
            const char* ternary_names[4] = {"小中大", ordered ? "零壹贰" : "012路", "复隔中", "邻孤传"};
            for (size_t i = 0; i < 3; ++i) {
                const auto c = static_cast<TwoValuedClass>(i);
                g.tables[i] = {two_names[i], ordered ? ordered_two_valued_labels(n, c) : two_valued_count_labels(n, c)};
            }
            for (size_t i = 0; i < 4; ++i) {
                const auto c = static_cast<TernaryClass>(i);
                g.tables[3 + i] = {ternary_names[i],
                                   ordered ? ordered_ternary_labels(n, c) : unordered_ternary_labels(n, c)};
            }
            return g;
        };
        return std::array<PatternLabelGroup, 4>{
            group("两个指标组合的单选形态", 2, true),
            group("两个指标组合的组选形态", 2, false),
            group("三个指标组合的单选形态", 3, true),
            group("三个指标组合的组选形态", 3, false),
        };
    }();
    return groups;
}

} // namespace rz
