/*
 * Tests reading and writing draws as plain text: parse_draw_text splits text into DrawLine rows
 * and checks them, check_draw validates one draw against a LotteryShape, import_draws loads a text
 * file into a t_s_dm history and saves it, and export_draws writes a history back out. An import
 * is all or nothing: a bad line, a read-only store or a failed save leaves rows, cursor and record
 * file as they were. Append imports skip issues already present and add to what the file holds at
 * import time; overlay imports replace the history and sort it by issue.
 */
#include "history/draw_text.h"

#include "history_rows.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace rz {
namespace {

// 七乐彩: seven main numbers and one special number, all from 1..30.
constexpr LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

// A history file kept with the sources, used both as import input and as the expected export
// output.
const std::string k_real_history = std::string(RORIREZ_SOURCE_DATA) + "/qlc_draws.txt";

// Flattens parsed lines into the Draw layout the store comparisons use: issue first, then the
// numbers in line order.
std::vector<Draw> as_draws(const std::vector<DrawLine>& lines) {
    std::vector<Draw> out;
    for (const DrawLine& line : lines) {
        Draw d{line.issue};
        d.insert(d.end(), line.numbers.begin(), line.numbers.end());
        out.push_back(d);
    }
    return out;
}

class draw_text_file : public TempDirTest {
protected:
    // A saved history in the test folder.
    t_s_dm history(const std::vector<Draw>& draws) {
        // Builds the history with append and set_field, then saves it, so the file exists before a
        // test reads its bytes.
        t_s_dm dm;
        dm.set_file_name(path("basedata0.rec"));
        for (const Draw& d : draws) {
            dm.append();
            for (size_t f = 0; f < d.size(); ++f)
                EXPECT_TRUE(dm.set_field(static_cast<int>(f), d[f]));
        }
        EXPECT_TRUE(dm.save());
        return dm;
    }

    std::string text_file(std::string_view text) {
        // The name never changes, so each call overwrites the previous text.
        const std::string file = path("draws.txt");
        write_bytes(file, text);
        return file;
    }
};

TEST_F(draw_text_file, ImportsTheRealHistoryAndExportsItBackByteForByte) {
    t_s_dm dm;
    dm.set_file_name(path("basedata0.rec"));
    ASSERT_TRUE(dm.open().ok); // holds the default draw, which the overlay drops
    ImportResult result;

    ASSERT_TRUE(import_draws(dm, k_qlc, k_real_history, {.overlay = true, .with_special = true}, &result));

    // Every one of the 2995 lines is new, so read and added agree.
    EXPECT_EQ(result.read, 2995);
    EXPECT_EQ(result.added, 2995);
    ASSERT_EQ(dm.record_count(), 2995);
    EXPECT_EQ(dm.mode(), t_s_dm::Mode::browse);
    const std::vector<Draw> draws = draws_of(dm, 10);
    // Ten fields are compared; the import never fills field 9, so it reads 0.
    EXPECT_EQ(draws.front(), (Draw{2007001, 4, 14, 19, 22, 26, 29, 30, 11, 0}));
    EXPECT_EQ(draws.back(), (Draw{2026115, 1, 4, 5, 13, 24, 28, 30, 2, 0}));
    for (size_t i = 1; i < draws.size(); ++i)
        ASSERT_LT(draws[i - 1][0], draws[i][0]) << "record " << i + 1;
    // Each record is 51 four-byte fields, 204 bytes, so 2995 records make 610980 bytes.
    EXPECT_EQ(std::filesystem::file_size(dm.file_name()), 2995u * 204u);

    const std::string exported = path("export.txt");
    ASSERT_TRUE(export_draws(dm, k_qlc, exported, true));
    // Round trip: the export reproduces the source text exactly, layout and line ends included.
    EXPECT_EQ(read_bytes(exported), read_bytes(k_real_history));
}

TEST(draw_text, ReadsOneDrawPerLineWhateverTheLineEnds) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Draw> draws;
    };
    // The 3 passed to parse_draw_text is the count of numbers after the issue on each line.
    const std::vector<Draw> two = {{2026001, 1, 2, 3}, {2026002, 11, 12, 13}};
    // CR LF, LF or a lone CR each end a line, a missing final line end is fine, blank and
    // whitespace-only lines are skipped, tabs separate like blanks, and a leading plus sign is
    // accepted.
    const Case cases[] = {
        {"CR LF, last line without line end", "2026001 01 02 03\r\n2026002 11 12 13", two},
        {"LF line ends", "2026001 01 02 03\n2026002 11 12 13\n", two},
        {"CR line ends", "2026001 01 02 03\r2026002 11 12 13\r", two},
        {"mixed line ends",
         "2026001 01 02 03\r2026002 11 12 13\r\n2026003 21 22 23\n",
         {{2026001, 1, 2, 3}, {2026002, 11, 12, 13}, {2026003, 21, 22, 23}}},
        {"tabs, leading and blank lines", "\r\n  2026001\t01\t02  03 \r\n\r\r\n\n2026002 11 12 +13\r\n \t\r\n", two},
        {"empty text", "", {}},
        {"blank text", " \r\n\t\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DrawLine> lines;
        ASSERT_TRUE(parse_draw_text(c.text, 3, lines));
        EXPECT_EQ(as_draws(lines), c.draws);
    }
}

// Each bad line refuses the whole text, naming its line and what is wrong with it.
TEST(draw_text, BadLineIsNamedWithWhatIsWrong) {
    struct Case {
        std::string text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"abc 01 02 03\r\n", 1, "“abc”不是整数"},
        {"2026001 01 02 03\r\n2026002 01 x2 03\r\n", 2, "“x2”不是整数"},
        {"\r\n\r\n2026001 1.5 02 03", 3, "“1.5”不是整数"},
        {"2026001 01 02 03\r\n2026002 01 02 \xD2\xBB\r\n", 2, "“一”不是整数"},
        {"2026001 01 02 99999999999\r\n", 1, "“99999999999”不是整数"},
        // One number too many would swallow the issue of the next line.
        {"2026001 01 02 03 04\n2026002 11 12 13\n", 1, "应有 4 个数（期数和 3 个号码），实有 5 个"},
        {"2026001 01 02 03\n2026002 01\n02 03\n", 2, "应有 4 个数（期数和 3 个号码），实有 2 个"},
        {"2026001 01 02 03 any text\r\n", 1, "“any”不是整数"},
        {"2026001 01 02 03\r2026002 01 02\r2026003 01 02 03\r", 2, "实有 3 个"},
        {"0 0 0 0\r\n", 1, "期数 0 不是七位数"},
        {"-2026001 01 02 03\r\n", 1, "期数 -2026001 不是七位数"},
        {"202601 01 02 03\r\n", 1, "期数 202601 不是七位数"},
        {"20260001 01 02 03\r\n", 1, "期数 20260001 不是七位数"},
        {"2026001 01 02 03\r\n9999999 01 02 03\r\n", 2, "期数 9999999 是程序保留的期数"},
        {"9999998 01 02 03\r\n", 1, "期数 9999998 是程序保留的期数"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<DrawLine> lines;
        Status s = parse_draw_text(c.text, 3, lines);
        EXPECT_FALSE(s);
        // rfind from position 0 checks that the message starts with the line prefix.
        EXPECT_EQ(s.message().rfind("第 " + std::to_string(c.line) + " 行", 0), 0u) << s.message();
        EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
    }
}

TEST(draw_text, LinesOfAShapeHoldItsNumbersInRangeAndDistinct) {
    // Five main numbers from 1 to 35 and two special numbers from 1 to 12.
    const LotteryShape two_special{5, 1, 35, 2, 1, 12, true};
    struct Case {
        LotteryShape shape;
        bool with_special;
        std::string text;
        int line; // 0: read
        const char* says;
    };
    // Special numbers may repeat a main number or each other; only main numbers must be distinct.
    // Without special numbers a qlc line is an issue and seven main numbers, eight values, so a
    // ninth is refused.
    const Case cases[] = {
        {k_qlc, true, "2026001 01 02 03 04 05 06 30 30\r\n", 0, ""},
        {k_qlc, true, "2026001 01 02 03 04 05 06 07 08\r\n2026002 00 02 03 04 05 06 07 08\r\n", 2,
         "第 1 个号码 0 不在 1 到 30 之间"},
        {k_qlc, true, "2026001 01 02 03 04 05 06 31 08\r\n", 1, "第 7 个号码 31 不在 1 到 30 之间"},
        {k_qlc, true, "2026001 -1 02 03 04 05 06 07 08\r\n", 1, "第 1 个号码 -1 不在 1 到 30 之间"},
        {k_qlc, true, "2026001 01 02 03 04 05 06 07 31\r\n", 1, "第 8 个号码 31 不在 1 到 30 之间"},
        {k_qlc, true, "2026001 01 02 03 04 05 06 07 00\r\n", 1, "第 8 个号码 0 不在 1 到 30 之间"},
        {k_qlc, true, "2026001 01 02 03 04 05 06 01 08\r\n", 1, "号码 1 重复"},
        {k_qlc, true, "2026001 01 02 03 04 05 06 07\r\n", 1, "应有 9 个数（期数和 8 个号码），实有 8 个"},
        {k_qlc, false, "2026001 01 02 03 04 05 06 07\r\n", 0, ""},
        {k_qlc, false, "2026001 01 02 03 04 05 06 07 08\r\n", 1, "应有 8 个数（期数和 7 个号码），实有 9 个"},
        {two_special, true, "2026001 01 02 03 04 35 12 12\r\n", 0, ""},
        {two_special, true, "2026001 01 02 03 04 35 12 13\r\n", 1, "第 7 个号码 13 不在 1 到 12 之间"},
        {two_special, true, "2026001 01 02 03 04 36 01 02\r\n", 1, "第 5 个号码 36 不在 1 到 35 之间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<DrawLine> lines;
        // This overload takes the shape and whether lines carry special numbers, and checks ranges
        // and repeats as well as the count.
        Status s = parse_draw_text(c.text, c.shape, c.with_special, lines);
        if (c.line == 0) {
            EXPECT_TRUE(s) << s.message();
            EXPECT_EQ(lines.size(), 1u);
            continue;
        }
        EXPECT_FALSE(s);
        EXPECT_EQ(s.message().rfind("第 " + std::to_string(c.line) + " 行", 0), 0u) << s.message();
        EXPECT_NE(s.message().find(c.says), std::string::npos) << s.message();
    }
}

TEST(draw_text, MessageQuotesOnlyTheStartOfAHugeLine) {
    // One token of 100000 digits, and a line of 50000 blanks followed by 30000 digits; both lines
    // are refused.
    const std::string huge = "2026001 " + std::string(100000, '7') + " 02 03\r\n";
    const std::string many = "2026001" + std::string(50000, ' ') + std::string(30000, '1') + "\r\n";
    for (const std::string& text : {huge, many}) {
        std::vector<DrawLine> lines;
        Status s = parse_draw_text(text, 3, lines);
        EXPECT_FALSE(s);
        // The quoted text is cut short and marked with an ellipsis, keeping the whole message
        // under 200 bytes.
        EXPECT_LT(s.message().size(), 200u) << s.message().substr(0, 300);
        EXPECT_NE(s.message().find("…"), std::string::npos) << s.message().substr(0, 300);
    }
}

TEST_F(draw_text_file, BadTokenLeavesStoreAndFileUnchanged) {
    const std::string file = text_file("2026010 01 02 03 04 05 06 07 08\r\n2026011 01 02 03 04 05 O6 07 08\r\n");
    for (bool overlay : {false, true}) {
        SCOPED_TRACE(overlay ? "overlay" : "append");
        t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 9, 10, 11, 12, 13, 14, 15, 16}});
        // The cursor is put on record 1 so the test can check that a refused import keeps it
        // there.
        dm.go_to(1);
        const std::vector<Draw> before = draws_of(dm, k_field_count);
        const std::string file_before = read_bytes(dm.file_name());

        Status s = import_draws(dm, k_qlc, file, {.overlay = overlay, .with_special = true});

        EXPECT_FALSE(s);
        EXPECT_NE(s.message().find("第 2 行"), std::string::npos) << s.message();
        EXPECT_EQ(draws_of(dm, k_field_count), before);
        EXPECT_EQ(dm.rec_no(), 1);
        EXPECT_EQ(read_bytes(dm.file_name()), file_before);
    }
}

TEST_F(draw_text_file, AppendSkipsIssuesAlreadyPresent) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 1, 2, 3, 4, 5, 6, 7, 8}});
    // 2026002 is already stored and 2026003 appears twice; only the first 2026003 is added, so
    // read is 3 and added is 1.
    const std::string file = text_file("2026002 11 12 13 14 15 16 17 18\r\n"
                                       "2026003 21 22 23 24 25 26 27 28\r\n"
                                       "2026003 01 02 03 04 05 06 07 30\r\n");
    ImportResult result;

    ASSERT_TRUE(import_draws(dm, k_qlc, file, {.overlay = false, .with_special = true}, &result));

    EXPECT_EQ(result.read, 3);
    EXPECT_EQ(result.added, 1);
    const std::vector<Draw> expected = {{2026001, 1, 2, 3, 4, 5, 6, 7, 8},
                                        {2026002, 1, 2, 3, 4, 5, 6, 7, 8},
                                        {2026003, 21, 22, 23, 24, 25, 26, 27, 28}};
    EXPECT_EQ(draws_of(dm, 9), expected);
    // A second store opened on the same file shows the rows were saved, not just kept in memory.
    t_s_dm reread;
    reread.set_file_name(dm.file_name());
    ASSERT_TRUE(reread.open().ok);
    EXPECT_EQ(draws_of(reread, 9), expected);
}

TEST_F(draw_text_file, AppendOfDrawsAllPresentStillSaves) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 1, 2, 3, 4, 5, 6, 7, 8}});
    const std::string saved = read_bytes(dm.file_name());
    // The file is removed first, so matching bytes afterwards prove the import saved even though
    // it added nothing.
    std::filesystem::remove(dm.file_name());
    const std::string file = text_file("2026002 11 12 13 14 15 16 17 18\r\n2026001 01 02 03 04 05 06 07 08");
    ImportResult result;

    ASSERT_TRUE(import_draws(dm, k_qlc, file, {.overlay = false, .with_special = true}, &result));

    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(dm.record_count(), 2);
    EXPECT_EQ(read_bytes(dm.file_name()), saved);
}

TEST_F(draw_text_file, OverlayOfAFileWithoutDrawsIsRefused) {
    // Empty and blank-only text both hold no draws; overlay refuses instead of emptying the
    // history.
    for (const char* text : {"", "\r\n \r\n"}) {
        t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 1, 2, 3, 4, 5, 6, 7, 9}});
        const std::string saved = read_bytes(dm.file_name());

        Status s = import_draws(dm, k_qlc, text_file(text), {.overlay = true, .with_special = true});

        EXPECT_FALSE(s);
        EXPECT_NE(s.message().find("没有可导入的开奖数据"), std::string::npos) << s.message();
        EXPECT_EQ(dm.record_count(), 2);
        EXPECT_EQ(read_bytes(dm.file_name()), saved);
    }
}

TEST_F(draw_text_file, BadLineOfAnImportChangesNothing) {
    const std::string lines[] = {
        "2026003 01 02 03 04 05 06 07 08 09\r\n", // one number too many
        "2026003 01 02 03 04 05 06 07\r\n",       // the special number missing
        "2026003 01 02 03 04 05 06 31 08\r\n",    // out of range
        "2026003 01 02 03 04 05 06 06 08\r\n",    // repeated
        "9999999 01 02 03 04 05 06 07 08\r\n",    // reserved issue
    };
    for (const std::string& bad : lines) {
        for (bool overlay : {false, true}) {
            SCOPED_TRACE(bad + (overlay ? " overlay" : " append"));
            t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 1, 2, 3, 4, 5, 6, 7, 9}});
            const std::string saved = read_bytes(dm.file_name());

            Status s = import_draws(dm, k_qlc, text_file("2026004 01 02 03 04 05 06 07 08\r\n" + bad),
                                    {.overlay = overlay, .with_special = true});

            EXPECT_FALSE(s);
            EXPECT_EQ(s.message().rfind("第 2 行", 0), 0u) << s.message();
            EXPECT_EQ(dm.record_count(), 2);
            EXPECT_EQ(read_bytes(dm.file_name()), saved);
        }
    }
}

// Another copy of the program appended draws after this store read the file: an import adds to
// what the file holds now, so neither side's draws are lost.
TEST_F(draw_text_file, ImportKeepsTheDrawsAnotherWriterSavedMeanwhile) {
    // Both stores below open the file while it holds only 2026001.
    history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}});
    t_s_dm mine;
    t_s_dm other;
    for (t_s_dm* dm : {&mine, &other}) {
        dm->set_file_name(path("basedata0.rec"));
        ASSERT_TRUE(dm->open().ok);
    }
    // With default options the eighth number of each line is stored and 2026001 survives, as the
    // expected rows show.
    ASSERT_TRUE(import_draws(other, k_qlc, text_file("2026002 11 12 13 14 15 16 17 18\r\n"), {}));

    ImportResult result;
    // This store still holds only 2026001 in memory, yet the result keeps the other store's
    // 2026002, so the import works on the records the file holds now.
    ASSERT_TRUE(import_draws(mine, k_qlc, text_file("2026003 21 22 23 24 25 26 27 28\r\n"), {}, &result));

    const std::vector<Draw> expected = {{2026001, 1, 2, 3, 4, 5, 6, 7, 8},
                                        {2026002, 11, 12, 13, 14, 15, 16, 17, 18},
                                        {2026003, 21, 22, 23, 24, 25, 26, 27, 28}};
    EXPECT_EQ(result.added, 1);
    EXPECT_EQ(draws_of(mine, 9), expected);
    t_s_dm reread;
    reread.set_file_name(path("basedata0.rec"));
    ASSERT_TRUE(reread.open().ok);
    EXPECT_EQ(draws_of(reread, 9), expected);
}

TEST_F(draw_text_file, ImportIntoAReadOnlyHistoryIsRefusedBeforeAnythingChanges) {
    for (bool overlay : {false, true}) {
        t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}});
        const std::string saved = read_bytes(dm.file_name());
        // The read-only check comes first: the message is exactly the reason given, with no line
        // prefix.
        dm.set_read_only("历史数据只读");

        Status s = import_draws(dm, k_qlc, text_file("2026002 11 12 13 14 15 16 17 18\r\n"),
                                {.overlay = overlay, .with_special = true});

        EXPECT_EQ(s.message(), "历史数据只读");
        EXPECT_EQ(dm.record_count(), 1);
        EXPECT_EQ(read_bytes(dm.file_name()), saved);
    }
}

TEST_F(draw_text_file, OverlayReplacesTheHistoryAndSortsIt) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026005, 1, 2, 3, 4, 5, 6, 7, 8}});
    // The lines are out of order; overlay drops 2026001 and 2026005 and stores these two sorted by
    // issue.
    const std::string file = text_file("2026004 04 05 06 07 08 09 10 11\r\n2026003 03 04 05 06 07 08 09 10\r\n");

    ASSERT_TRUE(import_draws(dm, k_qlc, file, {.overlay = true, .with_special = true}));

    const std::vector<Draw> expected = {{2026003, 3, 4, 5, 6, 7, 8, 9, 10}, {2026004, 4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(draws_of(dm, 9), expected);
    t_s_dm reread;
    reread.set_file_name(dm.file_name());
    ASSERT_TRUE(reread.open().ok);
    EXPECT_EQ(draws_of(reread, 9), expected);
}

TEST_F(draw_text_file, WithoutSpecialNumbersEachDrawGetsSpecialNumberOne) {
    struct Case {
        const char* what;
        LotteryShape shape;
        std::string text;
        std::vector<Draw> draws; // fields 0..8
    };
    // Without special numbers the first special field becomes 1 and any further special field
    // stays 0, as do the fields after the draw.
    const Case cases[] = {
        {"one special number",
         k_qlc,
         "2026001 01 02 03 04 05 06 07\r\n2026002 11 12 13 14 15 16 17\r\n",
         {{2026001, 1, 2, 3, 4, 5, 6, 7, 1}, {2026002, 11, 12, 13, 14, 15, 16, 17, 1}}},
        {"two special numbers",
         LotteryShape{5, 1, 35, 2, 1, 12, true},
         "2026001 01 02 03 04 05\r\n",
         {{2026001, 1, 2, 3, 4, 5, 1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty saved history, which the overlay import then fills.
        t_s_dm dm = history({});

        ASSERT_TRUE(import_draws(dm, c.shape, text_file(c.text), {.overlay = true, .with_special = false}));

        EXPECT_EQ(draws_of(dm, 9), c.draws);
    }
}

TEST_F(draw_text_file, FailedSaveLeavesTheStoreAsItWas) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}});
    // The store now saves into a missing folder, so the save after each import fails and both
    // modes must restore the one stored draw.
    dm.set_file_name(path("missing/basedata0.rec"));
    const std::string file = text_file("2026002 11 12 13 14 15 16 17 18\r\n");

    for (bool overlay : {false, true}) {
        EXPECT_FALSE(import_draws(dm, k_qlc, file, {.overlay = overlay, .with_special = true}));
        EXPECT_EQ(draws_of(dm, 9), (std::vector<Draw>{{2026001, 1, 2, 3, 4, 5, 6, 7, 8}}));
    }
}

TEST_F(draw_text_file, ImportOfAMissingFileFails) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}});

    // Empty options; the missing text file alone causes the failure.
    Status s = import_draws(dm, k_qlc, path("absent.txt"), {});

    EXPECT_FALSE(s);
    EXPECT_FALSE(s.message().empty());
    EXPECT_EQ(dm.record_count(), 1);
}

TEST_F(draw_text_file, ExportWritesTwoDigitValuesEachFollowedByABlank) {
    // Field 9 holds 99 and is not exported; the forecast issue is exported like any other, and a 0
    // is written as 00.
    const t_s_dm dm =
        history({{2026115, 1, 4, 5, 13, 24, 28, 30, 2, 99}, {k_forecast_issue, 3, 0, 10, 9, 11, 20, 21, 7}});
    struct Case {
        bool with_special;
        std::string text;
    };
    // Every value, the issue included, is padded to two digits and followed by one blank, and each
    // line ends in CR LF; without special numbers the eighth value is left off.
    const Case cases[] = {
        {true, "2026115 01 04 05 13 24 28 30 02 \r\n9999999 03 00 10 09 11 20 21 07 \r\n"},
        {false, "2026115 01 04 05 13 24 28 30 \r\n9999999 03 00 10 09 11 20 21 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.with_special ? "with special" : "without special");
        const std::string file = path("export.txt");

        ASSERT_TRUE(export_draws(dm, k_qlc, file, c.with_special));

        EXPECT_EQ(read_bytes(file), c.text);
    }
}

TEST_F(draw_text_file, ExportOfAnEmptyHistoryWritesAnEmptyFileAndMissingFolderFails) {
    const t_s_dm dm = history({});

    // An empty history still writes a file, holding no bytes.
    ASSERT_TRUE(export_draws(dm, k_qlc, path("empty.txt"), true));
    EXPECT_EQ(read_bytes(path("empty.txt")), "");

    Status s = export_draws(dm, k_qlc, path("missing/out.txt"), true);
    EXPECT_FALSE(s);
    EXPECT_FALSE(s.message().empty());
}

TEST(draw_text, CheckDrawRefusesWhatNoDrawCanHold) {
    const LotteryShape two_special{5, 1, 35, 2, 1, 12, true};
    struct Case {
        const char* what;
        LotteryShape shape;
        DrawLine draw;
        std::string message; // empty: accepted
    };
    // check_draw does not demand special numbers: seven main numbers alone pass. Its messages
    // carry no line prefix, unlike those of parse_draw_text and import_draws.
    const Case cases[] = {
        {"a good draw", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 30, 8}}, ""},
        {"special equal to a main number", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7, 7}}, ""},
        {"main numbers only", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7}}, ""},
        {"six digits", k_qlc, {999999, {1, 2, 3, 4, 5, 6, 7, 8}}, "期数 999999 不是七位数"},
        {"eight digits", k_qlc, {10000000, {1, 2, 3, 4, 5, 6, 7, 8}}, "期数 10000000 不是七位数"},
        {"negative issue", k_qlc, {-2026001, {1, 2, 3, 4, 5, 6, 7, 8}}, "期数 -2026001 不是七位数"},
        {"forecast issue", k_qlc, {9999999, {1, 2, 3, 4, 5, 6, 7, 8}}, "期数 9999999 是程序保留的期数"},
        {"candidate issue", k_qlc, {9999998, {1, 2, 3, 4, 5, 6, 7, 8}}, "期数 9999998 是程序保留的期数"},
        {"main 0", k_qlc, {2026116, {1, 2, 0, 4, 5, 6, 7, 8}}, "第 3 个号码 0 不在 1 到 30 之间"},
        {"main 31", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 31, 8}}, "第 7 个号码 31 不在 1 到 30 之间"},
        {"repeated main", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 1, 8}}, "号码 1 重复"},
        {"special 31", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7, 31}}, "第 8 个号码 31 不在 1 到 30 之间"},
        {"second special 13", two_special, {2026116, {1, 2, 3, 4, 5, 12, 13}}, "第 7 个号码 13 不在 1 到 12 之间"},
        {"equal special numbers", two_special, {2026116, {1, 2, 3, 4, 5, 12, 12}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Status s = check_draw(c.draw, c.shape);
        EXPECT_EQ(s.is_ok(), c.message.empty());
        EXPECT_EQ(s.message(), c.message);
    }
}

TEST_F(draw_text_file, ImportWithOneBadLineIsRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"number out of range",
         "2026010 01 02 03 04 05 06 07 08\r\n2026011 01 02 03 04 05 06 07 08\r\n2026012 01 02 03 04 05 06 31 08\r\n",
         "第 3 行的第 7 个号码 31 不在 1 到 30 之间，没有导入任何数据"},
        {"repeated number", "2026010 01 02 03 04 05 06 07 08\r\n2026011 05 02 03 04 05 06 07 08\r\n",
         "第 2 行的号码 5 重复，没有导入任何数据"},
        {"special number out of range", "\r\n2026010 01 02 03 04 05 06 07 00\r\n",
         "第 2 行的第 8 个号码 0 不在 1 到 30 之间，没有导入任何数据"},
        {"reserved issue", "9999999 01 02 03 04 05 06 07 08\r\n",
         "第 1 行的期数 9999999 是程序保留的期数，没有导入任何数据"},
        {"short issue", "2026010 01 02 03 04 05 06 07 08\n202601 01 02 03 04 05 06 07 08\n",
         "第 2 行的期数 202601 不是七位数，没有导入任何数据"},
    };
    for (const Case& c : cases)
        for (bool overlay : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (overlay ? ", overlay" : ", append"));
            t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 9, 10, 11, 12, 13, 14, 15, 16}});
            // Rows are compared over every field, and the cursor must stay on record 1.
            dm.go_to(1);
            const std::vector<Draw> before = draws_of(dm, k_field_count);
            const std::string file_before = read_bytes(dm.file_name());

            Status s = import_draws(dm, k_qlc, text_file(c.text), {.overlay = overlay, .with_special = true});

            EXPECT_FALSE(s);
            EXPECT_EQ(s.message(), c.message);
            EXPECT_EQ(draws_of(dm, k_field_count), before);
            EXPECT_EQ(dm.rec_no(), 1);
            EXPECT_EQ(read_bytes(dm.file_name()), file_before);
        }
}

TEST_F(draw_text_file, ImportWithoutSpecialNumbersChecksTheMainNumbers) {
    t_s_dm dm = history({});

    // With special numbers off, the seven values after the issue are all main numbers, so 33 is
    // checked against the main range.
    Status s = import_draws(dm, k_qlc, text_file("2026001 01 02 03 04 05 06 07\r\n2026002 01 02 03 04 05 06 33\r\n"),
                            {.overlay = false, .with_special = false});

    EXPECT_EQ(s.message(), "第 2 行的第 7 个号码 33 不在 1 到 30 之间，没有导入任何数据");
    // The good first line was not kept either.
    EXPECT_TRUE(dm.is_empty());
}

} // namespace
} // namespace rz
