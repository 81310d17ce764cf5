/*
 * Tests the text files and in-memory table that hold generated number combinations.
 * save_results_text and load_results_text round-trip a ResultTable through lines of two-digit
 * numbers ended by CR LF, and a load that meets a bad line fails with a message naming that line
 * while the target table stays as it was. Other tests drive ResultTable's own operations (add with
 * a mark, erase, swap, append, truncate, set_hits) together with filter_out, check_hits,
 * hit_distribution, restore_transformed, the prize lookup and the GBK print file. Fixture tests
 * run in a TempDirTest folder reached through path() and dir_with_slash(), and table_of and row
 * build tables and read rows back as text.
 */
#include "combination/result_files.h"
#include "temp_dir.h"
#include "util/atomic_file.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

// Rows are added in the order given and with no mark, so a repeated row stays a separate result,
// as the round-trip and filter_out tests need.
ResultTable table_of(std::initializer_list<std::vector<uint8_t>> rows, int k = 7) {
    ResultTable t(k);
    for (const auto& r : rows)
        t.add(r.data());
    return t;
}

// Renders result i as a saved line, two digits and a blank per number, so expected strings such as
// "01 02 03 04 05 06 07 " end in a blank.
std::string row(const ResultTable& t, int64_t i) {
    return result_line(t.numbers(i), t.main_count());
}

class result_files : public TempDirTest {};

TEST_F(result_files, SaveThenLoadGivesTheSameTable) {
    // The third row repeats the first, so the round trip must keep duplicates as separate results.
    const ResultTable t = table_of({{1, 5, 12, 18, 22, 27, 30}, {3, 4, 5, 6, 7, 8, 9}, {1, 5, 12, 18, 22, 27, 30}});
    ASSERT_TRUE(save_results_text(t, path("r.txt")));
    std::string bytes;
    ASSERT_TRUE(read_file(path("r.txt"), bytes));
    // The first 23 bytes are one whole line: seven numbers of two digits and a blank make 21
    // bytes, then CR LF adds 2.
    EXPECT_EQ(bytes.substr(0, 23), "01 05 12 18 22 27 30 \r\n");
    ResultTable loaded;
    ASSERT_TRUE(load_results_text(path("r.txt"), 7, loaded));
    EXPECT_TRUE(loaded == t);
}

// Every case holds the same two results, so only the line endings, tabs and blank lines differ
// between them.
TEST_F(result_files, ReaderTakesOneResultPerLineWhateverTheLineEnds) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"CR LF", "01 02 03 04 05 06 07 \r\n10 11 12 13 14 15 16 \r\n"},
        {"LF, no end on the last line", "01 02 03 04 05 06 07\n10 11 12 13 14 15 16"},
        {"CR", "01 02 03 04 05 06 07\r10 11 12 13 14 15 16\r"},
        {"tabs and blank lines", "\r\n01\t02 03 04 05 06 07\r\n \r\n\n10 11 12 13 14 15 16\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(path("a.txt"), c.text);
        ResultTable t;
        ASSERT_TRUE(load_results_text(path("a.txt"), 7, t));
        // Empty and blank-only lines add no result, so the count stays 2 even in the case with
        // four such lines.
        ASSERT_EQ(t.count(), 2);
        EXPECT_EQ(row(t, 0), "01 02 03 04 05 06 07 ");
        EXPECT_EQ(row(t, 1), "10 11 12 13 14 15 16 ");
    }
}

// A line with another count of numbers is refused: read across lines, seven-number lines where
// eight are expected would pair the wrong numbers without a word.
TEST_F(result_files, BadLineIsRefusedWithItsNumberAndTheTableKept) {
    // Each case gives the file text, the count of numbers every line must hold, and the exact
    // refusal message.
    const struct {
        std::string text;
        int numbers;
        const char* message;
    } cases[] = {
        {"01 02 03 04 05 06 07\r\n01 02 03 04 05 06 07\r\n", 8, "组号文件第 1 行有 7 个号码，应为 8 个，没有载入组号"},
        {"01 02 03\n04 05 06 07\n", 7, "组号文件第 1 行有 3 个号码，应为 7 个，没有载入组号"},
        {"01 02 03 04 05 06 07\n01 02 03 04 05 06 07 extra\n", 7,
         "组号文件第 2 行有 8 个号码，应为 7 个，没有载入组号"},
        {"01 02 03 04 05 06 07\n01 02 x3 04 05 06 07\n", 7, "组号文件第 2 行有误，没有载入组号"},
        {"01 02 03 04 05 06 07\r01 02 x3 04 05 06 07\r", 7, "组号文件第 2 行有误，没有载入组号"},
        {"01 02 03 04 05 06 256\r\n", 7, "组号文件第 1 行有误，没有载入组号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_bytes(path("b.txt"), c.text);
        // The table holds a result before the load so that a refused load can be seen to leave it
        // unchanged.
        ResultTable t = table_of({{9, 8, 7, 6, 5, 4, 3}});
        const ResultTable before = t;
        const Status s = load_results_text(path("b.txt"), c.numbers, t);
        EXPECT_FALSE(s);
        EXPECT_EQ(s.message(), c.message);
        EXPECT_TRUE(t == before);
    }
}

// tests/data/results.txt was written once from the line layout: each number as two digits and a
// blank, CR LF after each result.
TEST_F(result_files, SaveGivesTheSampleFileByteForByte) {
    const ResultTable t = table_of(
        {{1, 5, 12, 18, 22, 27, 30}, {3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16}, {1, 2, 3, 4, 5, 6, 7}});
    ASSERT_TRUE(save_results_text(t, path("saved.txt")));
    // The sample file is read from the folder named by the RORIREZ_TEST_DATA macro, not from the
    // temporary folder.
    const std::string sample = RORIREZ_TEST_DATA "/results.txt";
    EXPECT_EQ(read_bytes(path("saved.txt")), read_bytes(sample));
    ResultTable loaded;
    // Loading the sample back as well checks that reading and writing agree on the stored layout.
    ASSERT_TRUE(load_results_text(sample, 7, loaded));
    EXPECT_TRUE(loaded == t);
}

TEST_F(result_files, PrintFileIsWrittenInGbkBesideTheProgram) {
    std::string written;
    // Given the folder with its trailing slash, the file is temppadnote.txt inside it, and its
    // full path comes back through written.
    ASSERT_TRUE(write_print_file(dir_with_slash(), "记录号\r\n第1条", written));
    EXPECT_EQ(written, path("temppadnote.txt"));
    // 记 BC C7, 录 C2 BC, 号 BA C5, 第 B5 DA, 条 CC F5 in GBK.
    EXPECT_EQ(read_bytes(written), "\xBC\xC7\xC2\xBC\xBA\xC5\r\n\xB5\xDA" "1\xCC\xF5");

    // A folder in the file's place: the write fails naming it and the folder stays.
    std::filesystem::remove(written);
    // A folder with a child in it stands where the file should go, so the write cannot put a file
    // there.
    std::filesystem::create_directories(path("temppadnote.txt") + "/inner");
    const Status s = write_print_file(dir_with_slash(), "x", written);
    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(path("temppadnote.txt")), std::string::npos) << s.message();
    EXPECT_TRUE(std::filesystem::is_directory(path("temppadnote.txt") + "/inner"));
}

TEST(result_table_ops, FilterOutRemovesEveryCopyAndKeepsOrder) {
    ResultTable t =
        table_of({{1, 2, 3, 4, 5, 6, 7}, {1, 2, 5, 7, 9, 13, 14}, {2, 3, 4, 5, 6, 7, 8}, {1, 2, 5, 7, 9, 13, 14}});
    // One listed line removes both copies of that result; leading and trailing blanks are
    // accepted, and a listed line absent from the table is no error.
    ASSERT_TRUE(filter_out(t, "  01 02 05 07 09 13 14  \r\n09 10 11 12 13 14 15\r\n"));
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(row(t, 0), "01 02 03 04 05 06 07 ");
    EXPECT_EQ(row(t, 1), "02 03 04 05 06 07 08 ");

    const ResultTable before = t;
    // A short second line, a non-digit and numbers without a leading zero are each refused, and
    // the table stays whole even when an earlier line was valid.
    for (const char* bad : {"01 02 03 04 05 06 07\n01 02 03", "01 02 03 04 05 06 0x", "1 2 3 4 5 6 7"}) {
        const Status s = filter_out(t, bad);
        EXPECT_FALSE(s) << bad;
        EXPECT_TRUE(t == before) << bad;
    }
    EXPECT_EQ(filter_out(t, "01 02 03 04 05 06 07\n01 02 03").message(), "第2行号码组有误，请正确填入");
}

TEST(result_table_ops, HitCheckSortsMostHitsFirstAndKeepsTies) {
    ResultTable t = table_of({{1, 2, 3, 4, 5, 6, 7},
                              {10, 11, 12, 13, 14, 15, 16},
                              {4, 5, 6, 7, 8, 9, 10},
                              {1, 2, 3, 20, 21, 22, 23},
                              {1, 2, 3, 4, 8, 9, 10}});
    // Slot 0 of the draw holds the issue number, slots 1 to 7 the main numbers and slot 8 the
    // special number 5.
    DrawRecord draw{};
    const int32_t numbers[] = {2026001, 1, 2, 3, 4, 22, 23, 30, 5};
    std::copy(std::begin(numbers), std::end(numbers), draw.begin());
    // Only the seven main numbers count: 1 2 3 4 5 6 7 scores 4 although 5 is the special number,
    // and 1 2 3 20 21 22 23 scores 5 from 1, 2, 3, 22 and 23.
    check_hits(t, draw, 7);
    // The two results with 4 hits keep their original order, the first added coming first.
    const std::pair<const char*, int> expected[] = {{"01 02 03 20 21 22 23 ", 5},
                                                    {"01 02 03 04 05 06 07 ", 4},
                                                    {"01 02 03 04 08 09 10 ", 4},
                                                    {"04 05 06 07 08 09 10 ", 1},
                                                    {"10 11 12 13 14 15 16 ", 0}};
    ASSERT_EQ(t.count(), 5);
    for (int64_t i = 0; i < 5; ++i) {
        EXPECT_EQ(row(t, i), expected[i].first);
        EXPECT_EQ(t.hits(i), expected[i].second);
    }
    // Slot i counts the results with i hits: one with 0, one with 1, two with 4 and one with 5.
    const std::array<int64_t, 8> d = hit_distribution(t);
    EXPECT_EQ(d, (std::array<int64_t, 8>{1, 1, 0, 0, 2, 1, 0, 0}));
}

TEST(prize_table, FirstMatchingRowDecides) {
    struct Case {
        int m, s, level;
        const char* text;
    } cases[] = {{7, 0, 1, "一等奖"}, {7, 1, 1, "一等奖"}, {6, 1, 2, "二等奖"}, {6, 0, 3, "三等奖"},
                 {5, 1, 4, "四等奖"}, {5, 0, 5, "五等奖"}, {4, 1, 6, "六等奖"}, {4, 0, 7, "七等奖"},
                 {3, 1, 0, "未中奖"}, {0, 0, 0, "未中奖"}};
    // Seven main hits give level 1 whether or not the special number hit, and three main hits give
    // level 0 even with it.
    for (const Case& c : cases) {
        EXPECT_EQ(prize_level(c.m, c.s), c.level) << c.m << "+" << c.s;
        EXPECT_STREQ(prize_text(c.level), c.text);
    }
}

TEST(result_table_ops, PrintTextLinesUpTheColumns) {
    const std::string text = print_text(table_of({{1, 5, 12, 18, 22, 27, 30}}));
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "记录号          红号一  红号二  红号三  红号四  红号五  红号六  红号七");
    // "第1条" is 5 bytes in GBK, padded with blanks to 12.
    EXPECT_NE(text.find("\r\n第1条       "
                        "      01      05      12      18      22      27      30\r\n"),
              std::string::npos);
}

TEST(result_table_ops, EraseMovesLaterResultsAndMarksUp) {
    ResultTable t(3);
    const uint8_t rows[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    for (int i = 0; i < 3; ++i)
        t.add(rows[i], static_cast<uint8_t>(10 + i));
    // Erasing the first result moves the later ones up, each keeping its own mark.
    t.erase(0);
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.numbers(0)[0], 4);
    EXPECT_EQ(t.mark(0), 11);
    EXPECT_EQ(t.mark(1), 12);
}

TEST(result_table_ops, RestoreTransformedMapsAndSortsOrRefusesWhole) {
    ResultTable t(3);
    const uint8_t a[3] = {1, 2, 3};
    const uint8_t b[3] = {2, 3, 30};
    t.add(a);
    t.add(b);
    DrawRecord mapping{};
    for (int n = 1; n <= 30; ++n)
        mapping[static_cast<size_t>(n)] = 31 - n; // a mirror
    ResultTable restored = t;
    ASSERT_TRUE(restore_transformed(restored, mapping));
    EXPECT_EQ(std::vector<int>(restored.numbers(0), restored.numbers(0) + 3), (std::vector<int>{28, 29, 30}));
    EXPECT_EQ(std::vector<int>(restored.numbers(1), restored.numbers(1) + 3), (std::vector<int>{1, 28, 29}));
    // A number without a mapping leaves the table as it was.
    mapping[30] = -1;
    restored = t;
    const Status s = restore_transformed(restored, mapping);
    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find("第2条"), std::string::npos);
    EXPECT_EQ(restored, t);
}

// Hit counts and marks set on some results only: the others read 0 wherever they sit, after the
// table grows, joins another, moves or drops results.
TEST(result_table_ops, HitsAndMarksSetLaterReadZeroElsewhere) {
    ResultTable t(2);
    const uint8_t rows[5][2] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    t.add(rows[0]);
    t.add(rows[1]);
    // The first mark comes on the third result, so the two results before it must still read 0.
    t.add(rows[2], 14); // the first mark, on the third result
    t.set_hits(1, 5);
    t.add(rows[3]);
    EXPECT_EQ(t.mark(0), 0);
    EXPECT_EQ(t.mark(2), 14);
    EXPECT_EQ(t.mark(3), 0);
    EXPECT_EQ(t.hits(1), 5);
    EXPECT_EQ(t.hits(3), 0);

    ResultTable plain(2);
    plain.add(rows[4]);
    ResultTable joined = plain;
    // Joining moves t's results up by one: its mark on index 2 lands on 3 and its hits on index 1
    // land on 2.
    joined.append(t); // no marks or hits before, some after
    ASSERT_EQ(joined.count(), 5);
    const int marks[] = {0, 0, 0, 14, 0};
    const int hits[] = {0, 0, 5, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(joined.mark(i), marks[i]) << i;
        EXPECT_EQ(joined.hits(i), hits[i]) << i;
    }
    t.append(plain); // marks and hits before, none after
    EXPECT_EQ(t.mark(4), 0);
    EXPECT_EQ(t.hits(4), 0);
    EXPECT_EQ(t.numbers(4)[1], 10);

    // The mark 14 travels with its result from index 2 to index 0.
    t.swap(0, 2);
    EXPECT_EQ(t.mark(0), 14);
    EXPECT_EQ(t.mark(2), 0);
    // After the swap, index 1 is the result with 5 hits, so erasing it leaves 1 2 at index 1 and
    // no hits on index 0.
    t.erase(1);
    EXPECT_EQ(t.hits(0), 0);
    EXPECT_EQ(t.numbers(1)[0], 1);
    t.clear_hits();
    for (int i = 0; i < t.count(); ++i)
        EXPECT_EQ(t.hits(i), 0);
    // Keeping only the first result keeps its mark 14.
    t.truncate(1);
    EXPECT_EQ(t.count(), 1);
    EXPECT_EQ(t.mark(0), 14);
}

// Tables compare by their results, hit counts and marks, not by how they keep them.
TEST(result_table_ops, EqualityReadsResultsNotStorage) {
    const uint8_t row[3] = {1, 2, 3};
    ResultTable a(3);
    ResultTable b(3);
    a.add(row);
    b.add(row);
    b.set_hits(0, 2);
    EXPECT_FALSE(a == b);
    b.set_hits(0, 0); // kept as a byte now, but 0 like a's
    EXPECT_TRUE(a == b);
    // A mark of 7 against no mark makes the tables differ although their numbers match.
    a.add(row, 7);
    b.add(row);
    EXPECT_FALSE(a == b);
}

// A mark on the very first result is kept like any other.
TEST(result_table_ops, MarkOnTheFirstResult) {
    const uint8_t row[2] = {1, 2};
    ResultTable t(2);
    // The mark 9 is set on index 0 and the next result, added without a mark, reads 0.
    t.add(row, 9);
    t.add(row);
    EXPECT_EQ(t.mark(0), 9);
    EXPECT_EQ(t.mark(1), 0);
}

} // namespace
} // namespace rz
