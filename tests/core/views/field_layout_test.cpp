#include "views/field_layout.h"

#include "temp_dir.h"
#include "util/atomic_file.h"
#include "util/gbk.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace rz {
namespace {

TEST(field_layout, RowOfAValueSearchesTheTwoDigitText) {
    const std::vector<std::string> rows = {"05 06", "101", "01 02 03", "大 10"};
    struct Case {
        int32_t value, row;
    };
    const Case cases[] = {
        {5, 1},   {6, 1}, {1, 2}, // "101" holds "01" before row 3 does
        {10, 2},                  // and "10"
        {2, 3},   {3, 3}, {9, 5}, // in no row: one past the last
        {110, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(field_row_of(rows, c.value), c.row) << c.value;
    EXPECT_EQ(field_row_of({"010"}, 1), 1);
}

TEST(field_layout, DistributionOrderInterleavesByStep) {
    DistributionOrder o;
    ASSERT_TRUE(distribution_order(0, 35, 3, o));
    std::vector<int32_t> want;
    for (int32_t start : {0, 1, 2})
        for (int32_t v = start; v <= 35; v += 3)
            want.push_back(v);
    EXPECT_EQ(o.values, want);
    EXPECT_EQ(o.group_sizes, (std::vector<int32_t>{12, 12, 12}));
    EXPECT_EQ(o.position_of(0), 1);
    EXPECT_EQ(o.position_of(1), 13);
    EXPECT_EQ(o.position_of(35), 36);
    EXPECT_EQ(o.position_of(36), 36); // not in the order: the last position
    EXPECT_EQ(o.position_of(-1), 36);

    ASSERT_TRUE(distribution_order(0, 35, 2, o));
    EXPECT_EQ(o.group_sizes, (std::vector<int32_t>{18, 18}));
    ASSERT_TRUE(distribution_order(3, 9, 4, o));
    EXPECT_EQ(o.values, (std::vector<int32_t>{3, 7, 4, 8, 5, 9, 6}));
    EXPECT_EQ(o.group_sizes, (std::vector<int32_t>{2, 2, 2, 1}));
}

TEST(field_layout, DistributionRangeBelowOneHundred) {
    DistributionOrder o;
    ASSERT_TRUE(distribution_order(0, 99, 2, o));
    EXPECT_EQ(o.values.size(), 100u);
    const DistributionOrder before = o;
    const Status wide = distribution_order(0, 100, 2, o);
    EXPECT_FALSE(wide);
    EXPECT_EQ(wide.message(), "数据分布图中，最大值与最小值之差不能大于100。");
    EXPECT_EQ(o.values, before.values);
    EXPECT_FALSE(distribution_order(10, 5, 2, o));
    EXPECT_EQ(o.values, before.values);
}

class field_layout_files : public TempDirTest {};

std::string read_bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(read_file(path, bytes));
    return bytes;
}

TEST_F(field_layout_files, MissingFileIsCreatedWithTwoDigitRows) {
    std::filesystem::create_directories(path("database"));
    const std::string file = field_layout_path(path(""), 3);
    EXPECT_EQ(file, path("database/tyzsd3.txt"));
    FieldLayouts l;
    ASSERT_TRUE(load_field_layouts(file, 3, l));
    std::string want;
    for (int style = 0; style < 10; ++style)
        want += "01\r\n02\r\n03\r\n";
    EXPECT_EQ(read_bytes(file), want);
    EXPECT_EQ(l.rows, 3);
    EXPECT_EQ(l.styles[9], (std::vector<std::string>{"01", "02", "03"}));
}

TEST_F(field_layout_files, EditedStyleIsSavedAndReadBack) {
    const std::string file = path("tyzsd2.txt");
    FieldLayouts l;
    ASSERT_TRUE(load_field_layouts(file, 2, l));
    // The dialog has ten rows; only the first two belong to a two-row layout.
    set_field_style(l, 1, {"01 03 05 大", "02 04", "x", "y", "", "", "", "", "", ""});
    ASSERT_TRUE(save_field_layouts(file, l));
    const std::string bytes = read_bytes(file);
    EXPECT_EQ(bytes.substr(0, 8), "01\r\n02\r\n");
    EXPECT_EQ(
        bytes.substr(8), utf8_to_gbk("01 03 05 大\r\n02 04\r\n") + [] {
            std::string rest;
            for (int style = 2; style < 10; ++style)
                rest += "01\r\n02\r\n";
            return rest;
        }());
    FieldLayouts back;
    ASSERT_TRUE(load_field_layouts(file, 2, back));
    EXPECT_EQ(back, l);
}

TEST_F(field_layout_files, DamagedFileIsReportedAndKeptUntilSaved) {
    const std::string file = path("tyzsd2.txt");
    struct Case {
        std::string bytes;
        std::vector<std::string> style1;
    };
    std::string not_gbk = "\xFF\r\n09\r\n"; // 0xFF begins no GBK character
    for (int style = 1; style < 10; ++style)
        not_gbk += "01\r\n02\r\n";
    const Case cases[] = {
        {"07 08\r\n09\r\n11\r\n", {"07 08", "09"}}, // three lines instead of twenty
        {not_gbk, {"?", "09"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(write_file_atomic(file, c.bytes));
        FieldLayouts l;
        const Status st = load_field_layouts(file, 2, l);
        EXPECT_FALSE(st);
        EXPECT_NE(st.message().find("已损坏"), std::string::npos);
        EXPECT_EQ(l.styles[0], c.style1);
        EXPECT_EQ(l.styles[9], (std::vector<std::string>{"01", "02"})); // the rest as by default or as read
        EXPECT_EQ(read_bytes(file), c.bytes);
        ASSERT_TRUE(save_field_layouts(file, l));
        FieldLayouts again;
        EXPECT_TRUE(load_field_layouts(file, 2, again));
        EXPECT_EQ(again, l);
    }
}

TEST_F(field_layout_files, RowsThatCannotBeStoredLeaveTheFile) {
    const std::string file = path("tyzsd2.txt");
    FieldLayouts l;
    ASSERT_TRUE(load_field_layouts(file, 2, l));
    const std::string before = read_bytes(file);
    set_field_style(l, 0, {"01 😀", "02"});
    EXPECT_FALSE(save_field_layouts(file, l));
    EXPECT_EQ(read_bytes(file), before);
    // A line break typed into a row must not shift every later row.
    set_field_style(l, 0, {"01\n02", "03"});
    ASSERT_TRUE(save_field_layouts(file, l));
    FieldLayouts back;
    ASSERT_TRUE(load_field_layouts(file, 2, back));
    EXPECT_EQ(back.styles[0], (std::vector<std::string>{"01 02", "03"}));
    EXPECT_EQ(back.styles[1], (std::vector<std::string>{"01", "02"}));
}

} // namespace
} // namespace rz
