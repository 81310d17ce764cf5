#include "views/property_table.h"

#include "value_test_support.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

using test::history_of_values;

TEST(property_table, ClassesOfAValue) {
    struct Case {
        const char* name;
        int32_t v;
        int32_t cls;
    };
    // Page range 0..35: two zones 0..17 | 18..35, three zones 0..11 | 12..23 | 24..35, four zones
    // 0..8 | 9..17 | 18..26 | 27..35.
    const Case cases[] = {
        {"尾号", 27, 7},
        {"尾号", 0, 0},
        {"奇偶", 27, 0},
        {"奇偶", 0, 1},
        {"质合", 1, 0},
        {"质合", 23, 0},
        {"质合", 27, 1},
        {"质合", 0, 1},
        {"小大", 17, 0},
        {"小大", 18, 1},
        {"三区", 11, 0},
        {"三区", 12, 1},
        {"三区", 35, 2},
        {"四区", 26, 2},
        {"四区", 27, 3},
        {"除三余数", 27, 0},
        {"除四余数", 27, 3},
        {"除十五余数", 29, 14},
        {"三区", 36, -1}, // above the page range: no
                          // zone
        {"三区", -4, 0},  // below it: the first zone's bound holds it
        {"尾号", -3, -1},
        {"除三余数", -3, -1},
        {"奇偶", -3, 0},
        {"五行", 3, -1}, // no component
    };
    for (const Case& c : cases)
        EXPECT_EQ(property_class(c.name, c.v, 0, 35), c.cls) << c.name << ' ' << c.v;
}

TEST(property_table, ClassLabels) {
    EXPECT_EQ(component_labels("尾号"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(component_labels("奇偶"), (std::vector<std::string>{"奇", "偶"}));
    EXPECT_EQ(component_labels("质合"), (std::vector<std::string>{"质", "合"}));
    EXPECT_EQ(component_labels("小大"), (std::vector<std::string>{"小", "大"}));
    EXPECT_EQ(component_labels("四区"), (std::vector<std::string>{"一", "二", "三", "四"}));
    EXPECT_EQ(component_labels("除三余数"), (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(component_labels("十五区").back(), "十五");
}

TEST(property_table, ColumnsFollowTheComponentTable) {
    const t_s_dm dm = history_of_values({3, 30, 14, 40});
    PropertyTable t;
    ASSERT_TRUE(build_property_table(dm, ComponentTable::from_names({"尾号"}), 0, 35, 2024002, 2024004, t));
    // 期号, 指标值 and ten tail columns.
    EXPECT_EQ(t.column_count, 12);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].issue, 2024002);
    EXPECT_EQ(t.rows[0].value, 30);
    EXPECT_EQ(t.rows[2].classes, (std::vector<int32_t>{0}));
    size_t component = 9;
    int32_t cls = -1;
    EXPECT_FALSE(t.class_at(1, component, cls));
    ASSERT_TRUE(t.class_at(2, component, cls));
    EXPECT_EQ(cls, 0);
    ASSERT_TRUE(t.class_at(11, component, cls));
    EXPECT_EQ(cls, 9);
    EXPECT_FALSE(t.class_at(12, component, cls));

    ASSERT_TRUE(build_property_table(dm, ComponentTable::initial(), 0, 35, 2024001, 2024004, t));
    // 10 + 2 + 2 + 2 + 3 + 4 + 3 + 4 class columns after the first two.
    EXPECT_EQ(t.column_count, 32);
    ASSERT_EQ(t.components.size(), 8u);
    EXPECT_EQ(t.components[1].first_column, 12);
    EXPECT_EQ(t.components[7].first_column, 28);
    ASSERT_TRUE(t.class_at(31, component, cls));
    EXPECT_EQ(component, 7u);
    EXPECT_EQ(cls, 3);
    // 40 lies above the page range: no zone, but the other components still mark it.
    EXPECT_EQ(t.rows[3].classes, (std::vector<int32_t>{0, 1, 1, 1, -1, -1, 1, 0}));
    EXPECT_EQ(t.rows[0].classes, (std::vector<int32_t>{3, 0, 0, 0, 0, 0, 0, 3}));

    const PropertyTable before = t;
    EXPECT_FALSE(build_property_table(dm, ComponentTable::initial(), 0, 35, 2024004, 2024001, t));
    EXPECT_EQ(t.rows.size(), before.rows.size());
}

TEST(property_table, PickFlags) {
    PickFlags p;
    p.toggle(3);
    p.toggle(499);
    p.toggle(500); // past the flags: ignored
    EXPECT_TRUE(p.at(3));
    EXPECT_TRUE(p.at(499));
    EXPECT_FALSE(p.at(500));
    p.toggle(3);
    EXPECT_FALSE(p.at(3));
    p.clear();
    EXPECT_FALSE(p.at(499));
}

TEST(property_table, FeatureLevels) {
    struct Case {
        int32_t v, low, high;
        FeatureLevels want; // odd, prime, big
    };
    const Case cases[] = {
        {17, 0, 35, {2, 2, 1}},                         // 17 < 17.5
        {18, 0, 35, {1, 1, 2}}, {17, 0, 34, {2, 2, 2}}, // 17 >= 17
        {1, 0, 35, {2, 2, 1}},                          // 1 counts as prime
        {0, 0, 35, {1, 1, 1}},  {-3, -10, 0, {2, 1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(feature_levels(c.v, c.low, c.high), c.want) << c.v << ' ' << c.low << ".." << c.high;
}

} // namespace
} // namespace rz
