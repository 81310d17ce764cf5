#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace rz {

// The captions of the values of the pattern codes c_2zbzh and c_3zbzh (a value is an index into
// its table) and the names of the c_3zbzh types 14..30 and of the c_zhfx statistics. All texts are
// UTF-8 literals with static storage; the spans stay valid for the whole run.

using LabelTable = std::span<const char* const>;

// The two-valued classes: 奇偶 (0 even, 1 odd), 合质 (0 composite, 1 prime), 小大 (0 small tail,
// 1 big tail).
enum class TwoValuedClass { odd, prime, big_tail };

// The three-valued classes: 小中大 (tail class), 012路 (road; its ordered captions read 零壹贰),
// 复隔中 (repeat class), 邻孤传 (neighbour class).
enum class TernaryClass { tail_class, road, repeat, neighbour };

// The ordered patterns of two (4 captions, index 2A + B) or three formulas (8 captions,
// index 4A + 2B + C). Empty for any other formula count.
LabelTable ordered_two_valued_labels(int formula_count, TwoValuedClass c);

// How many of two (3 captions) or three formulas (4 captions) are in class 1. Empty for any other
// formula count.
LabelTable two_valued_count_labels(int formula_count, TwoValuedClass c);

// The ordered patterns of two (9 captions, index 3A + B) or three formulas (27 captions,
// index 9A + 3B + C). Empty for any other formula count.
LabelTable ordered_ternary_labels(int formula_count, TernaryClass c);

// The unordered forms: the pairs 00, 01, 02, 11, 12, 22 (6 captions) or the triples 000, 001, 002,
// 011, 012, 022, 111, 112, 122, 222 (10 captions). Empty for any other formula count.
LabelTable unordered_ternary_labels(int formula_count, TernaryClass c);

// The captions of the values of c_2zbzh (formula_count 2) or c_3zbzh (3) of a type 0..13, as the
// pattern legend shows them. Empty for types from 14 on, other types and other formula counts.
LabelTable pattern_type_labels(int formula_count, int32_t type);

// The names of the c_3zbzh types 14..30 ("ID值" .. "同位重号个数"): entry i names type 14 + i.
LabelTable three_formula_type_names();

// The names of the c_zhfx statistics 0..29 ("奇数个数" .. "尾和"), in the order of the page's list.
LabelTable zhfx_type_names();

struct PatternLabelTable {
    const char* name; // "奇偶", "合质", "小大", "小中大", "012路" or "零壹贰", "复隔中", "邻孤传"
    LabelTable labels;
};

// One group of the pattern explanation: its heading and its seven tables, first the 奇偶, 合质
// and 小大 tables, then the 小中大, 012路 (零壹贰 in the ordered groups), 复隔中 and 邻孤传 tables.
struct PatternLabelGroup {
    const char* heading;
    std::array<PatternLabelTable, 7> tables;
};

// The four groups "两个指标组合的单选形态", "两个指标组合的组选形态", "三个指标组合的单选形态",
// "三个指标组合的组选形态", in that order.
std::span<const PatternLabelGroup> pattern_label_groups();

} // namespace rz
