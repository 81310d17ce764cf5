/*
 * Tests the custom-indicator pieces: the formula pre-check, the one-line form of a saved formula,
 * the saved-formula file save/selfzb.txt, and the assist tabs that offer codes to insert into a
 * formula. The file tests place raw bytes in a temporary folder through the fixture's put. They
 * then call load_saved_formulas or save_saved_formulas and check both the returned Status and the
 * bytes left on disk. The assist tests build the tabs once per test with assist_tabs and compare
 * codes, explanations and display lines against the catalogue. The last test evaluates every
 * listed code on the real history through IndicatorEngine and FormulaEngine.
 */
#include "indicator_test_support.h"
#include "indicators/assist_lists.h"
#include "indicators/catalogue.h"
#include "indicators/custom_indicators.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

using namespace rz;

namespace {

// ---- the pre-check -------------------------------------------------------------------------

struct CheckCase {
    // Formula text handed to check_custom_formula.
    std::string text;
    // The whole message is compared, and a passing Status must carry an empty message.
    const char* message; // nullptr: passes
};

// The check reports a single message even when a formula has several faults. These cases are
// consistent with spaces, then parentheses, then brackets being checked in turn, with the last
// failing check's message kept. A space plus an unmatched bracket reports the brackets. A space
// plus an unmatched parenthesis reports the parentheses. An unmatched parenthesis plus an
// unmatched bracket reports the brackets.
TEST(custom_formula_check, ReportsTheLastFailingFinding) {
    // Both messages live in named strings so the c_str pointers stored in the cases stay valid for
    // the whole loop.
    const std::string parens = "\"(\"与\")\"不匹配";
    const std::string brackets = "\"[\"与\"]\"不匹配";
    // "((z_hz)+1" fails on counts alone: two opening parentheses against one closing one.
    const CheckCase cases[] = {
        {"", "自定义公式不能为空"},
        {"z_hz+1", nullptr},
        {"max(z_hz,[-1]z_hz)", nullptr},
        {"getylz(z_hz%10)", nullptr},
        {"(z_hz+1", parens.c_str()},
        {"z_hz+1)", parens.c_str()},
        {"((z_hz)+1", parens.c_str()},
        {"[-1]z_hz]", brackets.c_str()},
        {"z_hz +1", "不能有空格"},
        {" z_hz", "不能有空格"},
        // A space and an unmatched "[": only the brackets are reported.
        {"[-1 z_hz", brackets.c_str()},
        {"(z_hz [-1]z_hz", parens.c_str()},
        {"(z_hz+[-1z_hz", brackets.c_str()},
        // Counts only: a ")" before its "(" still balances.
        {")z_hz(", nullptr},
    };
    for (const CheckCase& c : cases) {
        // Labels each failure with the formula text, so a failing case can be found in the table.
        SCOPED_TRACE(c.text);
        const Status s = check_custom_formula(c.text);
        EXPECT_EQ(s.is_ok(), c.message == nullptr);
        // The conditional turns a nullptr expectation into the empty message expected on success.
        EXPECT_EQ(s.message(), c.message ? c.message : "");
    }
}

// Only a condition-set record limits a formula's length; the check itself takes any length.
TEST(custom_formula_check, AcceptsFormulasOfAnyLength) {
    // Lengths just over two hundred, two hundred digits followed by a multi-byte character, and a
    // thousand-digit tail all pass. The last two cases show that the space and parenthesis
    // findings still fire on such long text.
    const CheckCase cases[] = {
        {std::string(201, '1'), nullptr},
        {std::string(202, '1'), nullptr},
        {std::string(200, '1') + "主", nullptr},
        {"z_hz+" + std::string(1000, '1'), nullptr},
        {std::string(202, '1') + " ", "不能有空格"},
        {"(" + std::string(202, '1'), "\"(\"与\")\"不匹配"},
    };
    for (const CheckCase& c : cases) {
        // Traces the length rather than the text, which would be too long to read.
        SCOPED_TRACE(c.text.size());
        const Status s = check_custom_formula(c.text);
        EXPECT_EQ(s.is_ok(), c.message == nullptr);
        EXPECT_EQ(s.message(), c.message ? c.message : "");
    }
}

// ---- the saved line ------------------------------------------------------------------------

TEST(custom_indicator_line, FormulaEightSpacesName) {
    // Formula and name are joined by exactly eight spaces, and parse_selfzb_line splits such a
    // line back into the same pair.
    EXPECT_EQ(selfzb_line({"z_hz%10", "和尾"}), "z_hz%10        和尾");
    EXPECT_EQ(parse_selfzb_line("z_hz%10        和尾"), (tselfzb{"z_hz%10", "和尾"}));
    // With an empty name the line is just the formula, with no trailing spaces.
    EXPECT_EQ(selfzb_line({"z_hz", ""}), "z_hz");
    // Only the trailing blank of the name is dropped. Its two leading blanks stay, so the eight
    // joining spaces plus two give ten spaces before the name.
    EXPECT_EQ(selfzb_line({"z_hz", "  和值 "}), "z_hz          和值");
}

// Parsing trims the outer blanks, splits at the first run of spaces or tabs, and keeps inner
// spaces inside the name. A blank or empty line yields an empty formula and an empty name.
TEST(custom_indicator_line, SplitsAtTheFirstBlank) {
    struct Case {
        const char* line;
        tselfzb item;
    };
    const Case cases[] = {
        {"z_hz", {"z_hz", ""}},
        {"z_hz    和值 大小", {"z_hz", "和值 大小"}},
        {"  z_hz   和值  ", {"z_hz", "和值"}},
        {"z_hz\t和值", {"z_hz", "和值"}},
        {"z_hz \t 和值", {"z_hz", "和值"}},
        {"", {"", ""}},
        {"   ", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(parse_selfzb_line(c.line), c.item);
    }
}

// ---- the saved-formula file ----------------------------------------------------------------

class custom_indicator_file : public TempDirTest {
protected:
    // The saved-formula file always sits in the save folder under the test directory.
    std::string file() const { return dir_with_slash() + "save/selfzb.txt"; }
    void put(std::string_view bytes) const {
        // A fresh temporary directory has no save folder, so it is created before the bytes are
        // written.
        std::filesystem::create_directories(dir_ / "save");
        write_bytes(file(), bytes);
    }
    std::vector<std::string> load_ok() const {
        // The sentinel line shows whether a successful load really replaced the vector's contents.
        std::vector<std::string> lines{"untouched"};
        bool found = false;
        // Passing &found makes the load report whether the file existed, and load_ok expects that
        // it did.
        const Status s = load_saved_formulas(dir_with_slash(), lines, &found);
        EXPECT_TRUE(s.is_ok()) << s.message();
        EXPECT_TRUE(found);
        return lines;
    }
};

// A missing file is not an error: the load returns ok, sets found to false, and leaves the
// caller's lines as they were.
TEST_F(custom_indicator_file, MissingFileLeavesTheLinesAlone) {
    std::vector<std::string> lines{"z_hz        和值"};
    bool found = true;
    EXPECT_TRUE(load_saved_formulas(dir_with_slash(), lines, &found).is_ok());
    EXPECT_FALSE(found);
    EXPECT_EQ(lines, std::vector<std::string>{"z_hz        和值"});
    // selfzb_path must name the same file the fixture writes.
    EXPECT_EQ(selfzb_path(dir_with_slash()), file());
}

// Saving encodes each line in GBK and ends every line with CR LF, including the last. An empty
// line becomes a bare CR LF.
TEST_F(custom_indicator_file, SavesGbkWithCrLfAndReadsItBack) {
    const std::vector<std::string> lines = {selfzb_line({"z_hz%10", "和尾"}), "z_hz", "",
                                            selfzb_line({"getylz(z_dsgs)", "大数遗漏"})};
    ASSERT_TRUE(save_saved_formulas(dir_with_slash(), lines).is_ok());
    EXPECT_EQ(read_bytes(file()), "z_hz%10        \xBA\xCD\xCE\xB2\r\n"
                                  "z_hz\r\n"
                                  "\r\n"
                                  "getylz(z_dsgs)        \xB4\xF3\xCA\xFD\xD2\xC5\xC2\xA9\r\n");
    EXPECT_EQ(entry_count(dir_ / "save"), 1); // no temporary file left behind
    // Loading what was saved gives back exactly the lines passed in.
    EXPECT_EQ(load_ok(), lines);
    EXPECT_EQ(parse_selfzb_line(load_ok()[0]), (tselfzb{"z_hz%10", "和尾"}));
}

// tests/data/selfzb.txt was written once in GBK with CR LF, as the program keeps the file.
TEST_F(custom_indicator_file, ReadsTheSampleFile) {
    // RORIREZ_TEST_DATA names the test data folder. The sample file's bytes are copied into place
    // unchanged.
    put(read_bytes(RORIREZ_TEST_DATA "/selfzb.txt"));
    const std::vector<std::string> lines = load_ok();
    // The empty third line survives loading as an empty string.
    EXPECT_EQ(lines, (std::vector<std::string>{"z_hz%3        和值除三余数", "getylz(z_hz)        和值遗漏", "",
                                               "[-1]z_hz+z_wh        上期和值加尾和", "z_jsgs"}));
    ASSERT_EQ(lines.size(), 5u);
    // A formula with a period offset in brackets parses like any other.
    EXPECT_EQ(parse_selfzb_line(lines[3]), (tselfzb{"[-1]z_hz+z_wh", "上期和值加尾和"}));
}

// An empty list produces a zero-byte file. Loading it succeeds with found set, and it clears the
// sentinel line, so the result is an empty list rather than untouched input.
TEST_F(custom_indicator_file, EmptyListWritesAnEmptyFileThatClearsOnLoad) {
    ASSERT_TRUE(save_saved_formulas(dir_with_slash(), {}).is_ok());
    EXPECT_EQ(read_bytes(file()), "");
    EXPECT_TRUE(load_ok().empty());
}

// CR LF, LF, lone CR and mixed endings all yield the same three lines. A final line end neither
// adds a trailing empty line, nor does its absence drop the last line.
TEST_F(custom_indicator_file, ReadsGbkWithAnyLineEnds) {
    const std::vector<std::string> expected = {"z_hz        和值", "", "z_num1%3    主号一除3余数"};
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string gbk_he = "\xBA\xCD\xD6\xB5"; // 和值
    // The literal is split before "3" because a hex escape keeps consuming hex digits, and "\xFD3"
    // would be read as one escape.
    const std::string gbk_rest = "z_num1%3    \xD6\xF7\xBA\xC5\xD2\xBB\xB3\xFD"
                                 "3\xD3\xE0\xCA\xFD";
    // Each case is written over the previous one through put, and the same file is reloaded.
    const Case cases[] = {
        {"CR LF", "z_hz        " + gbk_he + "\r\n\r\n" + gbk_rest + "\r\n"},
        {"LF, no final line end", "z_hz        " + gbk_he + "\n\n" + gbk_rest},
        {"CR", "z_hz        " + gbk_he + "\r\r" + gbk_rest + "\r"},
        {"mixed", "z_hz        " + gbk_he + "\r\n\n" + gbk_rest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.bytes);
        EXPECT_EQ(load_ok(), expected);
    }
}

// These names are GBK whose bytes happen to form valid UTF-8 too (尾 is CE B2, which UTF-8 reads
// as β): they are read as GBK and written back byte for byte.
TEST_F(custom_indicator_file, GbkThatLooksLikeUtf8IsReadAsGbk) {
    // Loading must not sniff these bytes as UTF-8, since each name is also a valid UTF-8 sequence.
    const std::string bytes = "z_num1_w        \xCE\xB2\r\n"                // 尾
                              "z_dxgs        \xD0\xA1\r\n"                  // 小
                              "z_osgs        \xC5\xBC\r\n"                  // 偶
                              "z_num1%10        \xCE\xBB\xD6\xB5\r\n"       // 位值
                              "z_0lhe        \xC2\xB7\r\n"                  // 路
                              "z_hzyl        \xC2\xA9\r\n"                  // 漏
                              "getylz(z_num1)        \xC9\xB1\xCE\xB2\r\n"; // 杀尾
    put(bytes);
    const std::vector<std::string> expected = {"z_num1_w        尾",        "z_dxgs        小", "z_osgs        偶",
                                               "z_num1%10        位值",     "z_0lhe        路", "z_hzyl        漏",
                                               "getylz(z_num1)        杀尾"};
    const std::vector<std::string> lines = load_ok();
    EXPECT_EQ(lines, expected);

    // Adding a line and saving keeps every other line's bytes.
    std::vector<std::string> more = lines;
    // selfzb_line builds the new line in the same eight-space form as the existing lines.
    more.push_back(selfzb_line({"z_hw", "和尾"}));
    ASSERT_TRUE(save_saved_formulas(dir_with_slash(), more).is_ok());
    // Every earlier line is written back with its original bytes, and only the new line is
    // appended.
    EXPECT_EQ(read_bytes(file()), bytes + "z_hw        \xBA\xCD\xCE\xB2\r\n");
}

TEST_F(custom_indicator_file, SavingBackKeepsLongFormulasAndRareCharacters) {
    // A formula of over three hundred characters is still stored and read back whole.
    const std::string long_formula = "z_hz+" + std::string(300, '1');
    // 和值, 很长的公式 and the full-width Ａ in GBK.
    const std::string bytes = "z_hz        \xBA\xCD\xD6\xB5\r\n" + long_formula +
                              "        \xBA\xDC\xB3\xA4\xB5\xC4\xB9\xAB\xCA\xBD\r\n\xA3\xC1\r\n";
    put(bytes);
    const std::vector<std::string> lines = load_ok();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(parse_selfzb_line(lines[1]), (tselfzb{long_formula, "很长的公式"}));
    EXPECT_EQ(lines[2], "Ａ");

    // Saving the lines unchanged must reproduce the original file byte for byte.
    ASSERT_TRUE(save_saved_formulas(dir_with_slash(), lines).is_ok());
    EXPECT_EQ(read_bytes(file()), bytes);
    EXPECT_EQ(load_ok(), lines);
}

// For each unreadable file, the load fails with a message naming the file path and the reason, and
// the caller's lines are left untouched. A save attempted afterwards is refused, and the file
// keeps its bytes.
TEST_F(custom_indicator_file, RefusesWhatItCannotReadAndKeepsTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"UTF-16", std::string("\xFF\xFEz\0_\0h\0z\0", 10), "UTF-16"},
        {"binary", std::string("z_hz\0\x01\x02", 7), "空字符"},
        {"broken GBK", "z_hz        \xBA\xCD\xFF\xFF\r\n", "第1行不是GBK编码的文本"},
        {"broken GBK on the third line", "z_hz\r\nz_hw\r\nz_ac        \xBA\r\nz_pd\r\n", "第3行不是GBK编码的文本"},
        // 和值 in UTF-8 (E5 92 8C E5 80 BC): 80 starts no GBK character.
        {"UTF-8", "z_hz        \xE5\x92\x8C\xE5\x80\xBC\r\n", "第1行不是GBK编码的文本"},
        // The sample file cut inside its first Chinese character, and bytes of no text at all.
        {"truncated file", read_bytes(RORIREZ_TEST_DATA "/damaged/truncated_selfzb.txt"), "第1行不是GBK编码的文本"},
        {"garbage file", read_bytes(RORIREZ_TEST_DATA "/damaged/garbage_selfzb.txt"), "第1行不是GBK编码的文本"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        put(c.bytes);
        std::vector<std::string> lines{"kept"};
        // The found pointer is left out here, so the call relies on its default.
        const Status s = load_saved_formulas(dir_with_slash(), lines);
        ASSERT_FALSE(s.is_ok());
        EXPECT_NE(s.message().find(file()), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(c.reason), std::string::npos) << s.message();
        EXPECT_EQ(lines, std::vector<std::string>{"kept"});

        // The unread file is never overwritten.
        const Status saved = save_saved_formulas(dir_with_slash(), {"z_hz"});
        EXPECT_FALSE(saved.is_ok());
        EXPECT_NE(saved.message().find("没有覆盖"), std::string::npos) << saved.message();
        EXPECT_EQ(read_bytes(file()), c.bytes);
    }
}

// The save writes a valid file first, so each refused save can be checked to leave those bytes
// unchanged.
TEST_F(custom_indicator_file, RefusesLinesTheFileCannotHold) {
    ASSERT_TRUE(save_saved_formulas(dir_with_slash(), {"z_hz        和值"}).is_ok());
    const std::string before = read_bytes(file());
    struct Case {
        std::vector<std::string> lines;
        const char* message_part;
    };
    const Case cases[] = {
        {{"z_hz", "z_hw        \xF0\x9F\x98\x80"}, "第2行含有GBK编码无法保存的字符"},
        {{"z_hz\n和值"}, "第1行含有换行符"},
        {{"z_hz\r"}, "第1行含有换行符"},
    };
    for (const Case& c : cases) {
        const Status s = save_saved_formulas(dir_with_slash(), c.lines);
        ASSERT_FALSE(s.is_ok());
        EXPECT_NE(s.message().find(c.message_part), std::string::npos) << s.message();
        EXPECT_EQ(read_bytes(file()), before);
    }
}

// A regular file occupies the place of the save folder, so the folder cannot be created.
TEST_F(custom_indicator_file, SaveFailsCleanlyWhenTheFolderCannotBeMade) {
    write_bytes(path("save"), "a file where the folder should be");
    const Status s = save_saved_formulas(dir_with_slash(), {"z_hz"});
    EXPECT_FALSE(s.is_ok());
    EXPECT_FALSE(s.message().empty());
    // The failed save must leave that file's contents alone.
    EXPECT_EQ(read_bytes(path("save")), "a file where the folder should be");
}

// ---- the assist lists ----------------------------------------------------------------------

std::vector<std::string> codes_of(const AssistTab& tab) {
    // Codes are collected in tab order so a whole tab can be compared with one expectation.
    std::vector<std::string> out;
    for (const AssistItem& item : tab.items)
        out.push_back(item.code);
    return out;
}

const AssistItem* find_item(const AssistTab& tab, std::string_view code) {
    // Returns the first item with that code, or nullptr if there is none. The pointer stays valid
    // only while the tab lives.
    for (const AssistItem& item : tab.items)
        if (item.code == code)
            return &item;
    return nullptr;
}

std::string pos(int i) {
    // Builds the code of a main-number position, for example 3 gives "z_num3".
    return "z_num" + std::to_string(i);
}

// The catalogue's line sums and line differences, picked by the shape of their codes.
std::vector<std::string> catalogue_lines() {
    // Sums go first and differences after, each group keeping catalogue order.
    std::vector<std::string> sums;
    std::vector<std::string> differences;
    // A full match is required: "x", then "h" for a sum or "c" for a difference, then two digits
    // from 1 to 7.
    const std::regex line_code("x[hc][1-7][1-7]");
    for (const CatalogueRow& row : catalogue()) {
        if (std::regex_match(row.code, line_code))
            (row.code[1] == 'h' ? sums : differences).push_back(row.code);
    }
    sums.insert(sums.end(), differences.begin(), differences.end());
    return sums;
}

// Passes the special-number label to assist_tabs. Tab 9's explanations are built from this label.
class custom_assist_lists : public ::testing::Test {
protected:
    // The member initializer rebuilds the tabs for every test.
    std::vector<AssistTab> tabs = assist_tabs("特别号");
};

TEST_F(custom_assist_lists, ElevenTabsWithTheirCounts) {
    const std::pair<const char*, size_t> expected[] = {
        {"常规", 66},      {"和值系列", 27},     {"振幅系列", 124},       {"遗漏系列", 132},
        {"线和线差", 43},  {"运算符及函数", 19}, {"保存的自定义指标", 0}, {"遗漏振幅", 221},
        {"振幅遗漏", 124}, {"特别号系列", 22},   {"尾数系列", 105},
    };
    // There are exactly eleven tabs, and they follow the order of the table.
    ASSERT_EQ(tabs.size(), std::size(expected));
    for (size_t t = 0; t < tabs.size(); ++t) {
        SCOPED_TRACE(expected[t].first);
        EXPECT_EQ(tabs[t].caption, expected[t].first);
        EXPECT_EQ(tabs[t].items.size(), expected[t].second);
        // Only tab 6 is flagged as the saved-formula tab, and it has no items of its own.
        EXPECT_EQ(tabs[t].saved_formulas, t == 6);
        // Only the long tabs end with an empty item, and nothing else is empty.
        const bool ends_empty = t == 2 || t == 3 || t == 4 || (t >= 7 && t <= 10);
        for (size_t i = 0; i < tabs[t].items.size(); ++i) {
            const bool empty = tabs[t].items[i].code.empty();
            EXPECT_EQ(empty, ends_empty && i + 1 == tabs[t].items.size()) << i;
            // An item has a code exactly when it has an explanation.
            EXPECT_EQ(empty, tabs[t].items[i].explanation.empty()) << i;
        }
    }
}

// Each item is rendered at its tab's shared column. assist_insert_text must recover the code from
// that line, so a blank item renders as an empty line and inserts nothing.
TEST_F(custom_assist_lists, EveryLineInsertsItsCode) {
    for (const AssistTab& tab : tabs) {
        const size_t column = assist_column(tab.items);
        for (const AssistItem& item : tab.items) {
            const std::string text = assist_item_text(item, column);
            SCOPED_TRACE(text);
            EXPECT_EQ(assist_insert_text(text), item.code);
            if (item.code.empty()) {
                EXPECT_EQ(text, "");
                continue;
            }
            // Codes contain no blanks, which is what lets the first blank mark the end of the
            // code.
            EXPECT_EQ(item.code.find_first_of(" \t"), std::string::npos);
            EXPECT_TRUE(text.ends_with(item.explanation));
            EXPECT_TRUE(text.starts_with(item.code + "  "));
            // The code is padded to the column, but at least two spaces always follow it. For
            // example, with a column of 10 and a 9-character code, the text is 11 characters plus
            // the explanation.
            EXPECT_EQ(text.size(), std::max(column, item.code.size() + 2) + item.explanation.size());
        }
    }
    // The line of the omission tab as the user sees it.
    const AssistItem* dsgs = find_item(tabs[3], "getylz(z_dsgs)");
    ASSERT_TRUE(dsgs);
    // The omission line as displayed: the code padded out to tab 3's column, then the explanation.
    EXPECT_EQ(assist_item_text(*dsgs, assist_column(tabs[3].items)), "getylz(z_dsgs)           主区大数个数遗漏");
    EXPECT_EQ(assist_insert_text("getylz(z_dsgs)           主区大数个数遗漏"), "getylz(z_dsgs)");
    // Text with no blank is returned whole, and empty text gives an empty code.
    EXPECT_EQ(assist_insert_text("z_hz"), "z_hz");
    EXPECT_EQ(assist_insert_text(""), "");
}

TEST_F(custom_assist_lists, PlainTabsFollowTheCatalogue) {
    std::vector<std::string> tab1;
    // Tab 0 holds the seven positions, 38 fixed codes, and each position modulo 3, 4 and 5: 7 + 38
    // + 21 = 66 items.
    for (int i = 1; i <= 7; ++i)
        tab1.push_back(pos(i));
    for (const char* c :
         {"z_pd",       "z_sd",       "z_aver", "z_dsgs",  "z_jsgs",     "z_zsgs",     "z_cmgs",     "z_wzgs",
          "z_lmzs",     "z_nmzs",     "z_ac",   "z_zdjj",  "z_zxjj",     "z_jjgs",     "z_gwgs",     "z_jhlx",
          "z_ohlx",     "z_zhlx",     "z_hhlx", "z_maxlh", "z_lwr_lmgs", "z_lwr_wmgs", "z_lwr_rmgs", "z_3fq_1qgs",
          "z_3fq_2qgs", "z_3fq_3qgs", "z_c3y0", "z_c3y1",  "z_c3y2",     "z_c4y0",     "z_c4y1",     "z_c4y2",
          "z_c4y3",     "z_c5y0",     "z_c5y1", "z_c5y2",  "z_c5y3",     "z_c5y4"})
        tab1.push_back(c);
    for (int i = 1; i <= 7; ++i)
        for (int m = 3; m <= 5; ++m)
            tab1.push_back(pos(i) + "%" + std::to_string(m));
    EXPECT_EQ(codes_of(tabs[0]), tab1);

    // Sums: family 7 then the class sums of family 8, in catalogue order, with the catalogue's names.
    std::vector<std::string> sums;
    bool in = false;
    // The flag latches on at z_hz. The loop breaks only after z_dhhe has been added, so both ends
    // are included.
    for (const CatalogueRow& row : catalogue()) {
        in = in || std::string_view(row.code) == "z_hz";
        if (in)
            sums.push_back(row.code);
        if (std::string_view(row.code) == "z_dhhe")
            break;
    }
    ASSERT_EQ(sums.size(), 27u);
    EXPECT_EQ(codes_of(tabs[1]), sums);
    // Every sum shows the catalogue's own name for its code.
    for (const AssistItem& item : tabs[1].items)
        EXPECT_EQ(item.explanation, find_catalogue_row(item.code)->name);

    std::vector<std::string> lines = catalogue_lines();
    // Tab 4 is the 42 catalogue line codes plus the trailing blank.
    ASSERT_EQ(lines.size(), 42u);
    lines.push_back("");
    EXPECT_EQ(codes_of(tabs[4]), lines);
    // The first and last explanations confirm that sums come first and differences last.
    EXPECT_EQ(tabs[4].items[0].explanation, "线和2_1");
    EXPECT_EQ(tabs[4].items[41].explanation, "线差7_1");

    // Nineteen operators and functions, matching the tab's count.
    const std::vector<std::string> ops = {"+", "-",  "*",   "/",   "%",   "!",   ">",     "<",      "=",       "&",
                                          "#", "if", "abs", "max", "mid", "min", "getzf", "getylz", "getylzzf"};
    EXPECT_EQ(codes_of(tabs[5]), ops);
    EXPECT_EQ(tabs[5].items[4].explanation, "取余");
    EXPECT_EQ(tabs[5].items[18].explanation, "取某指标的遗漏振幅");

    // Tab 9 has 21 special-number codes plus the trailing blank, 22 in all.
    const std::vector<std::string> special = {"f_num1",
                                              "f_num1zf",
                                              "f_num1yl",
                                              "getylzzf(f_num1)",
                                              "getzfylz(f_num1)",
                                              "f_num1%3",
                                              "f_num1%4",
                                              "f_num1%5",
                                              "getzf(f_num1%3)",
                                              "getzf(f_num1%4)",
                                              "getzf(f_num1%5)",
                                              "getylz(f_num1%3)",
                                              "getylz(f_num1%4)",
                                              "getylz(f_num1%5)",
                                              "f_num1yl%10",
                                              "getylzzf(f_num1)%10",
                                              "getzfylz(f_num1)%10",
                                              "min(f_num1,[-1]f_num1,[-2]f_num1)",
                                              "max(f_num1,[-1]f_num1,[-2]f_num1)",
                                              "getylz(getylz(f_num1)%10)",
                                              "getzf(getylz(f_num1)%10)",
                                              ""};
    EXPECT_EQ(codes_of(tabs[9]), special);
    EXPECT_EQ(tabs[9].items[17].explanation, "特别号近三期最小值");
    EXPECT_EQ(tabs[9].items[18].explanation, "特别号近三期最大值");
}

// Spot-checks chosen indices of the long tabs rather than listing every code.
TEST_F(custom_assist_lists, LongTabsFollowTheirSequences) {
    const std::vector<std::string> lines = catalogue_lines();
    const auto c3 = codes_of(tabs[2]);
    const auto c4 = codes_of(tabs[3]);
    const auto c8 = codes_of(tabs[7]);
    const auto c9 = codes_of(tabs[8]);
    const auto c11 = codes_of(tabs[10]);

    // Amplitudes: the zone counts follow z_wzgs.
    const std::vector<std::string> zf_head = {
        "z_num7zf",      "getzf(z_dsgs)",     "getzf(z_jsgs)",     "getzf(z_zsgs)",     "getzf(z_cmgs)",
        "getzf(z_wzgs)", "getzf(z_3fq_1qgs)", "getzf(z_3fq_2qgs)", "getzf(z_3fq_3qgs)", "getzf(z_lmzs)"};
    // Positions 6 to 15 of the amplitude tab: the seventh position's amplitude, followed by the
    // zone counts.
    EXPECT_EQ(std::vector<std::string>(c3.begin() + 6, c3.begin() + 16), zf_head);
    EXPECT_EQ(c3[21], "z_pdzf");
    EXPECT_EQ(c3[24], "getzf(z_gwgs)");
    EXPECT_EQ(c3[25], "getzf(z_c3y0)");
    EXPECT_EQ(c3[37], "getzf(z_num1%3)");
    // Indices 58 to 99 wrap the 42 line codes in getzf, in the order catalogue_lines gives them.
    EXPECT_EQ(c3[58], "getzf(" + lines[0] + ")");
    EXPECT_EQ(c3[99], "getzf(" + lines[41] + ")");
    EXPECT_EQ(c3[100], "getzf(z_num1_w)");
    const std::vector<std::string> zf_tail = {"z_hzzf", "z_whzf", "z_ylhzzf", "z_hwzf", "getzf(z_jshe)"};
    EXPECT_EQ(std::vector<std::string>(c3.begin() + 107, c3.begin() + 112), zf_tail);
    EXPECT_EQ(c3[122], "getzf(z_2lhe)");

    // Omissions: S in its own order, z_zdjj a second time.
    EXPECT_EQ(c4[0], "z_num1yl");
    EXPECT_EQ(c4[7], "z_num1yl_toall");
    EXPECT_EQ(c4[14], "getylz(z_dsgs)");
    EXPECT_EQ(c4[21], "getylz(z_3fq_1qgs)");
    EXPECT_EQ(c4[25], "getylz(z_zdjj)");
    EXPECT_EQ(c4[28], "z_pdyl");
    // z_zdjj appears twice in the omission tab, at indices 25 and 31.
    EXPECT_EQ(c4[31], "getylz(z_zdjj)");
    EXPECT_EQ(c4[32], "getylz(z_gwgs)");
    EXPECT_EQ(c4[33], "getylz(z_c3y0)");
    EXPECT_EQ(c4[45], "getylz(z_num1%3)");
    EXPECT_EQ(c4[52], "getylz(z_num1%4)");
    EXPECT_EQ(c4[65], "getylz(z_num7%5)");
    EXPECT_EQ(c4[66], "getylz(xh21)");
    EXPECT_EQ(c4[108], "getylz(z_num1_w)");
    const std::vector<std::string> yl_tail = {"z_hzyl", "z_hwyl", "z_whyl", "z_ylhz", "getylz(z_jshe)"};
    // Indices 115 to 119 of the omission tab are the sum and tail omissions.
    EXPECT_EQ(std::vector<std::string>(c4.begin() + 115, c4.begin() + 120), yl_tail);

    // Omission amplitudes: blocks (a) and (c) are the omission tab with getylz turned into getylzzf.
    auto amplitude_of = [](const AssistItem& omission) {
        if (!omission.code.starts_with("getylz("))
            return omission;
        return AssistItem{"getylzzf(" + omission.code.substr(7), omission.explanation + "振幅"};
    };
    // Tab 7's first 66 items mirror tab 3's first 66.
    for (size_t i = 0; i < 66; ++i)
        EXPECT_EQ(tabs[7].items[i], amplitude_of(tabs[3].items[i])) << i;
    // Tab 7's items 197 to 219 mirror tab 3's items 108 to 130. The blank ends each tab, at index
    // 220 and index 131.
    for (size_t i = 0; i < 23; ++i)
        EXPECT_EQ(tabs[7].items[197 + i], amplitude_of(tabs[3].items[108 + i])) << i;
    EXPECT_EQ(c8[0], "z_num1yl");
    EXPECT_EQ(c8[14], "getylzzf(z_dsgs)");
    // Indices 66 to 196 form the middle block, which is built in its own order.
    EXPECT_EQ(c8[66], "z_num1ylzf");
    EXPECT_EQ(c8[73], "getzf(z_num1yl_toall)");
    EXPECT_EQ(c8[80], "getylzzf(z_dsgs)");
    EXPECT_EQ(c8[94], "z_pdylzf");
    EXPECT_EQ(c8[97], "getylzzf(z_zdjj)");
    EXPECT_EQ(c8[99], "getylzzf(z_c3y0)");
    EXPECT_EQ(c8[180], "getylzzf(z_num7_w)");
    const std::vector<std::string> ylzf_tail = {"z_hzylzf", "z_hwylzf", "z_whylzf", "z_ylhzzf", "getylzzf(z_jshe)"};
    EXPECT_EQ(std::vector<std::string>(c8.begin() + 181, c8.begin() + 186), ylzf_tail);
    EXPECT_EQ(c8[196], "getylzzf(z_2lhe)");
    EXPECT_EQ(c8[197], "getylzzf(z_num1_w)");
    EXPECT_EQ(c8[204], "z_hzyl");
    EXPECT_EQ(c8[219], "getylzzf(z_2lhe)");

    // Omissions of amplitudes.
    EXPECT_EQ(c9[0], "getzfylz(z_num1)");
    EXPECT_EQ(c9[7], "getzfylz(z_dsgs)");
    EXPECT_EQ(c9[14], "getzfylz(z_3fq_1qgs)");
    const std::vector<std::string> zfyl_mid = {"getzfylz(z_pd)",   "getzfylz(z_sd)",   "getzfylz(z_aver)",
                                               "getzfylz(z_zdjj)", "getzfylz(z_gwgs)", "getzfylz(z_c3y0)"};
    EXPECT_EQ(std::vector<std::string>(c9.begin() + 21, c9.begin() + 27), zfyl_mid);
    const std::vector<std::string> zfyl_tail = {"getzfylz(z_num7_w)", "getzfylz(z_hz)", "getzfylz(z_hw)",
                                                "getzfylz(z_wh)", "getzfylz(z_jshe)"};
    EXPECT_EQ(std::vector<std::string>(c9.begin() + 107, c9.begin() + 112), zfyl_tail);

    // Tails: six runs of the seven positions.
    EXPECT_EQ(c11[0], "z_num1_w");
    // '#' is replaced by the position number. The six runs of seven fill indices 7 to 48.
    const char* runs[] = {
        "z_num#zf%10",        "z_num#yl%10", "z_num#yl_toall%10", "getylzzf(z_num#)%10", "getzf(z_num#yl_toall)%10",
        "getzfylz(z_num#)%10"};
    for (size_t r = 0; r < 6; ++r)
        for (int i = 1; i <= 7; ++i) {
            std::string code = runs[r];
            code.replace(code.find('#'), 1, std::to_string(i));
            // For example, run 1 with position 3 lands at index 7 + 7 + 2 = 16 and gives
            // "z_num3yl%10".
            EXPECT_EQ(c11[7 + r * 7 + static_cast<size_t>(i - 1)], code);
        }
    const std::vector<std::string> ws_mid = {"z_zdjj%10", "z_pd%10", "z_sd%10", "z_aver%10", lines[0] + "%10"};
    // Indices 49 to 53 of the tail tab.
    EXPECT_EQ(std::vector<std::string>(c11.begin() + 49, c11.begin() + 54), ws_mid);
    const std::vector<std::string> ws_tail = {
        lines[41] + "%10", "z_hw",      "z_wh%10",   "z_ylhz%10", "z_c3yshe%10", "z_c4yshe%10", "z_c5yshe%10",
        "z_0lhe%10",       "z_1lhe%10", "z_2lhe%10", ""};
    // The last eleven items, from index 94, close the 105-item tail tab with its blank.
    EXPECT_EQ(std::vector<std::string>(c11.begin() + 94, c11.end()), ws_tail);
}

// Each explanation is built from the base indicator's name plus the form applied to it.
TEST_F(custom_assist_lists, ExplanationsNameTheBaseAndTheForm) {
    struct Case {
        size_t tab;
        const char* code;
        const char* explanation;
    };
    const Case cases[] = {
        {0, "z_num1", "主号一"},
        {0, "z_num7", "主号七"},
        {0, "z_pd", "主区偏度"},
        {0, "z_c3y0", "除3余0的号码个数"},
        {0, "z_num2%4", "主号二除4余数"},
        {2, "z_num3zf", "主号三振幅"},
        {2, "getzf(z_dsgs)", "主区大数个数振幅"},
        {2, "getzf(z_c4y3)", "除4余3的号码个数的振幅"},
        {2, "getzf(z_num1%5)", "主号一除5余数的振幅"},
        {2, "getzf(xc61)", "线差6_1振幅"},
        {2, "getzf(z_num1_w)", "主号一尾数振幅"},
        {2, "z_hzzf", "主区和值振幅"},
        {3, "z_num1yl", "主号一遗漏"},
        {3, "z_num2yl_toall", "主号二全局遗漏"},
        {3, "getylz(z_c5y4)", "除5余4的号码个数的遗漏"},
        {3, "z_ylhz", "主区遗漏和值"},
        {7, "getylzzf(z_c3y0)", "除3余0的号码个数的遗漏振幅"},
        {7, "getylzzf(z_dsgs)", "主区大数个数遗漏振幅"},
        {7, "getzf(z_num1yl_toall)", "主号一全局遗漏振幅"},
        {7, "z_num1yl", "主号一遗漏"},
        {8, "getzfylz(z_num1)", "主号一振幅遗漏"},
        {8, "getzfylz(z_num1%3)", "主号一除3余数的振幅遗漏"},
        {9, "f_num1yl%10", "特别号遗漏尾数"},
        {9, "getzf(f_num1%3)", "特别号除3余数的振幅"},
        {9, "getylz(getylz(f_num1)%10)", "特别号遗漏尾数的遗漏"},
        {10, "z_num4zf%10", "主号四振幅尾数"},
        {10, "getzf(z_num1yl_toall)%10", "主号一全局遗漏振幅尾数"},
        {10, "z_c3yshe%10", "主区除三余数和尾数"},
        {10, "z_hw", "主区和尾"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // ASSERT stops the case if the code is missing, before item is dereferenced.
        const AssistItem* item = find_item(tabs[c.tab], c.code);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->explanation, c.explanation);
    }
    // No red balls in these lists: the positions are 主号.
    for (const AssistTab& tab : tabs)
        for (const AssistItem& item : tab.items)
            EXPECT_EQ(item.explanation.find("红号"), std::string::npos) << item.code;

    // The label passed to assist_tabs flows into tab 9's explanations: with 副号, the first item
    // reads 副号一.
    const std::vector<AssistTab> other = assist_tabs("副号");
    EXPECT_EQ(other[9].items[0].explanation, "副号一");
    EXPECT_EQ(other[9].items[17].explanation, "副号一近三期最小值");
}

// Every line names real indicators and evaluates on the real history.
TEST_F(custom_assist_lists, EveryFormulaEvaluates) {
    // The real history must hold enough records for multi-period functions such as getylz to have
    // data.
    const t_s_dm& dm = test::real_history();
    ASSERT_GT(dm.record_count(), 100);
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    // Default cold-hot settings and a default number matrix are enough for every listed code.
    const NumberMatrix matrix;
    const IndicatorEngine engine{dm, test::k_qlc_shape, zones, cold_hot};
    const FormulaEngine formulas{engine, matrix};

    // Codes the lists offer although the catalogue has no computation for them.
    const std::set<std::string> without_value = {"z_num6ylzf", "z_num7ylzf", "z_xjhe", "z_djhe", "z_xohe",
                                                 "z_dohe",     "z_dzhe",     "z_xzhe", "z_xhhe", "z_dhhe"};
    // A plain code is lowercase letters, digits and underscores only. Those must be catalogue
    // rows, while codes with functions, operators or brackets are not looked up.
    const std::regex plain_code("[a-z_0-9]+");
    for (size_t t = 0; t < tabs.size(); ++t) {
        // The operator tab is skipped because its entries are not formulas on their own.
        if (t == 5)
            continue; // operators
        for (const AssistItem& item : tabs[t].items) {
            if (item.code.empty())
                continue;
            SCOPED_TRACE(item.code);
            // The catalogue has omission amplitudes of the first five positions only.
            if (std::regex_match(item.code, plain_code) && item.code != "z_num6ylzf" && item.code != "z_num7ylzf") {
                EXPECT_TRUE(find_catalogue_row(item.code)) << "not a catalogue code";
            }
            // Every offered code must also pass the same pre-check a user's formula faces.
            EXPECT_TRUE(check_custom_formula(item.code).is_ok());
            // Each code is evaluated at dm.record_count(), and any evaluation error is printed on
            // failure.
            const EvalOutcome r = formulas.evaluate_at(item.code, dm.record_count());
            EXPECT_TRUE(r.ok) << r.error;
            if (!without_value.contains(item.code)) {
                EXPECT_NE(r.value, -999);
            }
        }
    }
}

} // namespace
