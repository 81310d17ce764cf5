/*
 * Tests ComponentTable's layout of named partitions into consecutive byte columns. initial() gives
 * the eight default items and initial_usable() the names offered besides them. width_of() maps a
 * name to its width, and from_names() rebuilds items so that each one starts where the previous
 * one ended. The tests also pin the 50-item cap and show that all 30 names end at column 251.
 */
#include "views/component_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rz {
namespace {

// Each first column is the previous first column plus its width: 1 + 10 = 11, 11 + 2 = 13, and so
// on up to 24 + 3 = 27.
TEST(component_table, StartsWithTheEightPartitionsSideBySide) {
    const std::vector<tzj_list_items> expected = {
        {"尾号", 10, 1}, {"奇偶", 2, 11}, {"质合", 2, 13},     {"小大", 2, 15},
        {"三区", 3, 17}, {"四区", 4, 20}, {"除三余数", 3, 24}, {"除四余数", 4, 27},
    };
    EXPECT_EQ(ComponentTable::initial().items, expected);
}

TEST(component_table, OffersTheOtherZonesAndRemaindersInOrder) {
    const std::vector<std::string> expected = {
        "五区",     "六区",       "七区",       "八区",       "九区",       "十区",       "十一区",   "十二区",
        "十三区",   "十四区",     "十五区",     "除五余数",   "除六余数",   "除七余数",   "除八余数", "除九余数",
        "除十余数", "除十一余数", "除十二余数", "除十三余数", "除十四余数", "除十五余数",
    };
    EXPECT_EQ(ComponentTable::initial_usable(), expected);
}

TEST(component_table, WidthFollowsTheName) {
    struct Case {
        const char* name;
        int width;
    };
    // Only exact names get a width. The cases show 三 up to 十五 accepted and 二 and 十六 rejected. An
    // extra, missing or reordered character gives 0.
    const Case cases[] = {
        {"尾号", 10},   {"奇偶", 2},         {"质合", 2},       {"小大", 2},      {"三区", 3},        {"十区", 10},
        {"十一区", 11}, {"十五区", 15},      {"除三余数", 3},   {"除十余数", 10}, {"除十五余数", 15}, {"二区", 0},
        {"十六区", 0},  {"除二余数", 0},     {"除十六余数", 0}, {"区", 0},        {"除余数", 0},      {"", 0},
        {"尾号 ", 0},   {"除十五余数区", 0}, {"五", 0},         {"合质", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComponentTable::width_of(c.name), c.width) << c.name;
}

TEST(component_table, RebuildingLaysTheNamesOutFromColumnOne) {
    struct Case {
        std::vector<std::string> names;
        std::vector<tzj_list_items> items;
    };
    // An unknown name gets width 0 and takes no column, so 小大 starts at 11, the same column as 未知.
    // names() returns the list unchanged either way.
    const Case cases[] = {
        {{"十一区", "奇偶", "除十五余数"}, {{"十一区", 11, 1}, {"奇偶", 2, 12}, {"除十五余数", 15, 14}}},
        {{"尾号", "未知", "小大"}, {{"尾号", 10, 1}, {"未知", 0, 11}, {"小大", 2, 11}}},
        {{"除四余数"}, {{"除四余数", 4, 1}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.names.size() << " names");
        const ComponentTable table = ComponentTable::from_names(c.names);
        EXPECT_EQ(table.items, c.items);
        EXPECT_EQ(table.names(), c.names);
    }
}

// The widths sum to 30 for the eight initial items, plus 110 for the zones 五 to 十五 and 110 for the
// remainders. Starting from column 1, the next free column is therefore 251.
TEST(component_table, AllThirtyPartitionsFitTheByteColumns) {
    std::vector<std::string> names = ComponentTable::initial().names();
    for (const std::string& name : ComponentTable::initial_usable())
        names.push_back(name);

    const ComponentTable table = ComponentTable::from_names(names);

    ASSERT_EQ(table.items.size(), 30u);
    int column = 1;
    for (const tzj_list_items& item : table.items) {
        EXPECT_EQ(item.first_column, column) << item.name;
        column += item.width;
    }
    EXPECT_EQ(column, 251);
}

// Sixty width-2 names are cut to 50, and the last one starts at 1 + 49 × 2 = 99.
TEST(component_table, KeepsAtMostFiftyItems) {
    const std::vector<std::string> names(60, "奇偶");

    const ComponentTable table = ComponentTable::from_names(names);

    ASSERT_EQ(table.items.size(), 50u);
    EXPECT_EQ(table.items.back().first_column, 99);
}

} // namespace
} // namespace rz
