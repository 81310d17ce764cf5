#include "indicators/pattern_labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rz;

namespace {

std::vector<std::string> texts(LabelTable table) {
    return {table.begin(), table.end()};
}

// The last character of a caption of one or more three-byte characters.
std::string last_word(const char* caption) {
    const std::string s(caption);
    return s.substr(s.size() - 3);
}

constexpr TwoValuedClass k_two_valued[] = {TwoValuedClass::odd, TwoValuedClass::prime, TwoValuedClass::big_tail};
constexpr TernaryClass k_ternary[] = {TernaryClass::tail_class, TernaryClass::road, TernaryClass::repeat,
                                      TernaryClass::neighbour};

TEST(pattern_labels, GroupsListTheirTablesInPageOrder) {
    const std::span<const PatternLabelGroup> groups = pattern_label_groups();
    ASSERT_EQ(groups.size(), 4u);
    const struct {
        const char* heading;
        const char* road_name;
        size_t sizes[7];
        const char* first_labels[7];
    } expected[] = {
        {"两个指标组合的单选形态",
         "零壹贰",
         {4, 4, 4, 9, 9, 9, 9},
         {"偶偶", "合合", "小小", "小小", "零零", "复复", "邻邻"}},
        {"两个指标组合的组选形态",
         "012路",
         {3, 3, 3, 6, 6, 6, 6},
         {"两偶", "两合", "两小", "两小", "两0路", "两复", "两邻"}},
        {"三个指标组合的单选形态",
         "零壹贰",
         {8, 8, 8, 27, 27, 27, 27},
         {"偶偶偶", "合合合", "小小小", "小小小", "零零零", "复复复", "邻邻邻"}},
        {"三个指标组合的组选形态",
         "012路",
         {4, 4, 4, 10, 10, 10, 10},
         {"三偶", "三合", "三小", "三小", "三0路", "三复", "三邻"}},
    };
    for (size_t g = 0; g < 4; ++g) {
        EXPECT_STREQ(groups[g].heading, expected[g].heading);
        const char* names[7] = {"奇偶", "合质", "小大", "小中大", expected[g].road_name, "复隔中", "邻孤传"};
        for (size_t t = 0; t < 7; ++t) {
            const PatternLabelTable& table = groups[g].tables[t];
            EXPECT_STREQ(table.name, names[t]) << expected[g].heading << " " << t;
            ASSERT_EQ(table.labels.size(), expected[g].sizes[t]) << expected[g].heading << " " << t;
            EXPECT_STREQ(table.labels[0], expected[g].first_labels[t]) << expected[g].heading << " " << t;
        }
    }
}

TEST(pattern_labels, TablesOfTwoFormulas) {
    EXPECT_EQ(texts(ordered_two_valued_labels(2, TwoValuedClass::prime)),
              (std::vector<std::string>{"合合", "合质", "质合", "质质"}));
    EXPECT_EQ(texts(two_valued_count_labels(2, TwoValuedClass::odd)),
              (std::vector<std::string>{"两偶", "一偶一奇", "两奇"}));
    EXPECT_EQ(texts(ordered_ternary_labels(2, TernaryClass::neighbour)),
              (std::vector<std::string>{"邻邻", "邻孤", "邻传", "孤邻", "孤孤", "孤传", "传邻", "传孤", "传传"}));
    EXPECT_EQ(texts(unordered_ternary_labels(2, TernaryClass::road)),
              (std::vector<std::string>{"两0路", "一0路一1路", "一0路一2路", "两1路", "一1路一2路", "两2路"}));
}

TEST(pattern_labels, TablesOfThreeFormulas) {
    EXPECT_EQ(
        texts(ordered_two_valued_labels(3, TwoValuedClass::big_tail)),
        (std::vector<std::string>{"小小小", "小小大", "小大小", "小大大", "大小小", "大小大", "大大小", "大大大"}));
    EXPECT_EQ(texts(two_valued_count_labels(3, TwoValuedClass::prime)),
              (std::vector<std::string>{"三合", "两合一质", "一合两质", "三质"}));
    EXPECT_EQ(texts(unordered_ternary_labels(3, TernaryClass::repeat)),
              (std::vector<std::string>{"三复", "两复一隔", "两复一中", "一复两隔", "一复一隔一中", "一复两中", "三隔",
                                        "两隔一中", "一隔两中", "三中"}));
    const struct {
        TernaryClass c;
        size_t index;
        const char* label;
    } cases[] = {
        {TernaryClass::tail_class, 1, "小小中"},  {TernaryClass::tail_class, 5, "小中大"},
        {TernaryClass::tail_class, 26, "大大大"}, {TernaryClass::road, 15, "壹贰零"},
        {TernaryClass::repeat, 15, "隔中复"},     {TernaryClass::neighbour, 19, "传邻孤"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ordered_ternary_labels(3, c.c)[c.index], c.label) << c.label;
}

// Entry 4A + 2B + C of three formulas reads entry 2A + B of two formulas followed by the word of
// C; likewise 9A + 3B + C for the three-valued classes.
TEST(pattern_labels, OrderedTablesOfThreeExtendThoseOfTwo) {
    for (TwoValuedClass c : k_two_valued) {
        const LabelTable two = ordered_two_valued_labels(2, c);
        const LabelTable three = ordered_two_valued_labels(3, c);
        ASSERT_EQ(three.size(), 8u);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(three[i], std::string(two[i / 2]) + last_word(two[i % 2])) << three[i];
    }
    for (TernaryClass c : k_ternary) {
        const LabelTable two = ordered_ternary_labels(2, c);
        const LabelTable three = ordered_ternary_labels(3, c);
        ASSERT_EQ(three.size(), 27u);
        for (size_t i = 0; i < 27; ++i)
            EXPECT_EQ(three[i], std::string(two[i / 3]) + last_word(two[i % 3])) << three[i];
    }
}

TEST(pattern_labels, TableOfEachPatternType) {
    const struct {
        int formulas;
        int32_t type;
        LabelTable table;
    } cases[] = {
        {2, 0, ordered_two_valued_labels(2, TwoValuedClass::odd)},
        {2, 3, two_valued_count_labels(2, TwoValuedClass::prime)},
        {2, 4, ordered_two_valued_labels(2, TwoValuedClass::big_tail)},
        {2, 7, unordered_ternary_labels(2, TernaryClass::tail_class)},
        {2, 8, ordered_ternary_labels(2, TernaryClass::road)},
        {3, 5, two_valued_count_labels(3, TwoValuedClass::big_tail)},
        {3, 6, ordered_ternary_labels(3, TernaryClass::tail_class)},
        {3, 11, unordered_ternary_labels(3, TernaryClass::repeat)},
        {3, 12, ordered_ternary_labels(3, TernaryClass::neighbour)},
        {3, 13, unordered_ternary_labels(3, TernaryClass::neighbour)},
    };
    for (const auto& c : cases) {
        const LabelTable got = pattern_type_labels(c.formulas, c.type);
        EXPECT_EQ(got.data(), c.table.data()) << c.formulas << " formulas, type " << c.type;
        EXPECT_EQ(got.size(), c.table.size()) << c.formulas << " formulas, type " << c.type;
    }
    EXPECT_TRUE(pattern_type_labels(2, 14).empty());
    EXPECT_TRUE(pattern_type_labels(3, -1).empty());
    EXPECT_TRUE(pattern_type_labels(4, 0).empty());
    EXPECT_TRUE(ordered_ternary_labels(1, TernaryClass::road).empty());
}

TEST(pattern_labels, TypeNames) {
    const LabelTable three = three_formula_type_names();
    ASSERT_EQ(three.size(), 17u);
    EXPECT_STREQ(three[0], "ID值");
    EXPECT_STREQ(three[8], "中间数");
    EXPECT_STREQ(three[14], "同位012路遗传");
    EXPECT_STREQ(three[16], "同位重号个数");

    const LabelTable zhfx = zhfx_type_names();
    ASSERT_EQ(zhfx.size(), 30u);
    const struct {
        size_t type;
        const char* name;
    } cases[] = {
        {0, "奇数个数"},    {5, "不定位遗传个数"}, {9, "最小邻位间距"}, {12, "尾值三区大数个数"},
        {17, "除3除2个数"}, {20, "除4除2个数"},    {21, "除4除3个数"},  {24, "除5除2个数"},
        {25, "除5余3个数"}, {27, "和值"},          {29, "尾和"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(zhfx[c.type], c.name) << c.type;
}

} // namespace
