/*
 * Checks the formula set file functions. split_text_lines breaks text at CR, LF or CRLF,
 * write_formula_set stores a list as GBK lines each ended by CRLF, and read_formula_set decodes
 * such a file back into the list. A write followed by a read gives the same list. A failed read or
 * write names the file in its message and leaves the caller's list as it was.
 */
#include "banker/formula_set_file.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rz {
namespace {

using Lines = std::vector<std::string>;

// A line end closes a line rather than starting one, so a final line end adds nothing and "\r\n"
// alone is one empty line. "\n\r" is two line ends and yields an empty line between a and b.
// Blanks inside a line are kept.
TEST(formula_set_file, SplitsAtEveryKindOfLineEnd) {
    const struct {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\n", {"a"}},
        {"\r\n", {""}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n\n", {"a", ""}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {" x+1 \r\n", {" x+1 "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(split_text_lines(c.text), c.lines) << testing::PrintToString(c.text);
}

class formula_set_files : public TempDirTest {};

TEST_F(formula_set_files, WritesGbkLinesEndedByCrLf) {
    const std::string file = path("set.txt");
    const Lines formulas = {"z_hz+1", "", "公式"};
    ASSERT_TRUE(write_formula_set(file, formulas));
    EXPECT_EQ(read_bytes(file), "z_hz+1\r\n\r\n\xB9\xAB\xCA\xBD\r\n");
    // Exactly one entry in the folder, so the write leaves no other file beside the set.
    EXPECT_EQ(entry_count(dir_), 1);

    // An empty list truncates the file to no bytes.
    ASSERT_TRUE(write_formula_set(file, Lines{}));
    EXPECT_EQ(read_bytes(file), "");
}

TEST_F(formula_set_files, ReadsGbkWithEitherLineEnd) {
    const std::string file = path("set.txt");
    for (const std::string eol : {"\n", "\r\n"}) {
        write_bytes(file, "(z_hz+2)%10" + eol + "\xB6\xA8\xB5\xA8" + eol + eol + "x");
        Lines formulas = {"old"};
        ASSERT_TRUE(read_formula_set(file, formulas));
        EXPECT_EQ(formulas, (Lines{"(z_hz+2)%10", "定胆", "", "x"}));
    }
}

// A trailing empty item survives the trip: {"a", ""} is written as "a\r\n\r\n", whose last CRLF
// ends the empty line instead of adding one more.
TEST_F(formula_set_files, WrittenListReadsBackUnchanged) {
    const std::string file = path("set.txt");
    const Lines cases[] = {{}, {""}, {"a", ""}, {"", "b", " c "}};
    for (const Lines& formulas : cases) {
        ASSERT_TRUE(write_formula_set(file, formulas));
        Lines back = {"something"};
        ASSERT_TRUE(read_formula_set(file, back));
        EXPECT_EQ(back, formulas);
    }
}

// A line that is no GBK text is reported with its number, never read as something else.
TEST_F(formula_set_files, ALineThatIsNotGbkIsReported) {
    const std::string file = path("set.txt");
    const struct {
        std::string bytes;
        const char* where;
    } cases[] = {
        {"z_hz\r\nab\xFF\xFF\r\nz_hw\r\n", "第2行不是GBK编码的文本"},
        {"\xB6\xA8\xB5\r\n", "第1行不是GBK编码的文本"},
        // 公式 in UTF-8 (E5 85 AC E5 BC 8F): 8F is no GBK trail byte after E5 BC.
        {"z_hz\n\n\xE5\x85\xAC\xE5\xBC\x8F", "第3行不是GBK编码的文本"},
    };
    // The list given in is kept whole when any line fails, not filled up to the bad line.
    for (const auto& c : cases) {
        write_bytes(file, c.bytes);
        Lines formulas = {"kept"};
        const Status read = read_formula_set(file, formulas);
        EXPECT_FALSE(read) << c.where;
        EXPECT_NE(read.message().find(file), std::string::npos) << read.message();
        EXPECT_NE(read.message().find(c.where), std::string::npos) << read.message();
        EXPECT_EQ(formulas, Lines{"kept"});
    }
}

TEST_F(formula_set_files, FailuresNameTheFileAndChangeNothing) {
    const std::string missing = path("missing.txt");
    Lines formulas = {"kept"};
    const Status read = read_formula_set(missing, formulas);
    EXPECT_FALSE(read);
    EXPECT_NE(read.message().find(missing), std::string::npos) << read.message();
    EXPECT_EQ(formulas, Lines{"kept"});

    const std::string nowhere = path("no/such/folder.txt");
    const Status write = write_formula_set(nowhere, formulas);
    EXPECT_FALSE(write);
    EXPECT_NE(write.message().find(nowhere), std::string::npos) << write.message();
    // The failed write creates nothing in the folder, not even the missing subfolder.
    EXPECT_EQ(entry_count(dir_), 0);
}

} // namespace
} // namespace rz
