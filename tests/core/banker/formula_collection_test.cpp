/*
 * Checks FormulaCollection, an editable list of formula texts. add and modify trim ASCII blanks,
 * and modify and remove refuse an index outside the list and leave the list as it was. load
 * replaces the whole list only when the read works, and save writes each item as a CRLF-ended
 * line. The caption carries the current count.
 */
#include "banker/formula_collection.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rz {
namespace {

using Lines = std::vector<std::string>;

// Six texts go in and six items come out. A text of blanks only becomes an empty item rather than
// being dropped, so count() and the caption both say 6.
TEST(formula_collection, AddTrimsBlanksAtBothEnds) {
    const struct {
        std::string text;
        std::string item;
    } cases[] = {
        {"z_hz", "z_hz"}, {"  z_hz + 1\t ", "z_hz + 1"}, {"\r\n(a+b)\n", "(a+b)"}, {"    ", ""},
        {"", ""},         {"　z_hz　", "　z_hz　"}, // a full-width space is text, not a blank
    };
    FormulaCollection c;
    Lines expected;
    for (const auto& k : cases) {
        c.add(k.text);
        expected.push_back(k.item);
    }
    EXPECT_EQ(c.items(), expected);
    EXPECT_EQ(c.count(), 6);
    EXPECT_EQ(c.caption(), "已收集公式6条");
}

TEST(formula_collection, ModifyNeedsAnItem) {
    FormulaCollection c;
    c.add("a");
    c.add("b");
    // With two items the valid indexes are 0 and 1; -1, 2 and 100 all fail with the same message.
    for (int index : {-1, 2, 100}) {
        const Status s = c.modify(index, "x");
        EXPECT_FALSE(s) << index;
        EXPECT_EQ(s.message(), "请先选中上面列表要修改的公式项");
    }
    EXPECT_EQ(c.items(), (Lines{"a", "b"}));
    ASSERT_TRUE(c.modify(1, "  c*2 "));
    EXPECT_EQ(c.items(), (Lines{"a", "c*2"}));
}

TEST(formula_collection, RemoveTakesOutOnlyTheNamedItem) {
    FormulaCollection c;
    for (const char* f : {"a", "b", "c"})
        c.add(f);
    EXPECT_FALSE(c.remove(-1));
    EXPECT_FALSE(c.remove(3));
    EXPECT_EQ(c.count(), 3);
    EXPECT_TRUE(c.remove(1));
    EXPECT_EQ(c.items(), (Lines{"a", "c"}));
    c.clear();
    EXPECT_EQ(c.caption(), "已收集公式0条");
}

class formula_collection_files : public TempDirTest {};

// The earlier item "old" is gone after the load, and the final line end adds no empty fourth item.
TEST_F(formula_collection_files, LoadReplacesTheItems) {
    const std::string file = path("three.txt");
    write_bytes(file, "f1\nf2\nf3\n");
    FormulaCollection c;
    c.add("old");
    ASSERT_TRUE(c.load(file));
    EXPECT_EQ(c.items(), (Lines{"f1", "f2", "f3"}));
    EXPECT_EQ(c.caption(), "已收集公式3条");
}

TEST_F(formula_collection_files, FailedLoadKeepsTheItems) {
    FormulaCollection c;
    c.add("kept");
    EXPECT_FALSE(c.load(path("missing.txt")));
    EXPECT_EQ(c.items(), Lines{"kept"});
}

// The blank item was trimmed to empty on add, so it is saved as a bare CRLF line between a and b.
TEST_F(formula_collection_files, SaveWritesOneLinePerItem) {
    FormulaCollection c;
    c.add("a");
    c.add(" ");
    c.add("b");
    ASSERT_TRUE(c.save(path("out.txt")));
    EXPECT_EQ(read_bytes(path("out.txt")), "a\r\n\r\nb\r\n");
}

} // namespace
} // namespace rz
