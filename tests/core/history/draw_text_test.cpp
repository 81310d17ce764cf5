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

const std::string k_real_history = std::string(RORIREZ_SOURCE_DATA) + "/qlc_draws.txt";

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

    EXPECT_EQ(result.read, 2995);
    EXPECT_EQ(result.added, 2995);
    ASSERT_EQ(dm.record_count(), 2995);
    EXPECT_EQ(dm.mode(), t_s_dm::Mode::browse);
    const std::vector<Draw> draws = draws_of(dm, 10);
    EXPECT_EQ(draws.front(), (Draw{2007001, 4, 14, 19, 22, 26, 29, 30, 11, 0}));
    EXPECT_EQ(draws.back(), (Draw{2026115, 1, 4, 5, 13, 24, 28, 30, 2, 0}));
    for (size_t i = 1; i < draws.size(); ++i)
        ASSERT_LT(draws[i - 1][0], draws[i][0]) << "record " << i + 1;
    EXPECT_EQ(std::filesystem::file_size(dm.file_name()), 2995u * 204u);

    const std::string exported = path("export.txt");
    ASSERT_TRUE(export_draws(dm, k_qlc, exported, true));
    EXPECT_EQ(read_bytes(exported), read_bytes(k_real_history));
}

TEST(draw_text, ParsesTheLayoutsOfFormattedInput) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Draw> draws;
    };
    const std::vector<Draw> two = {{2026001, 1, 2, 3}, {2026002, 11, 12, 13}};
    const Case cases[] = {
        {"CR LF, last line without line end", "2026001 01 02 03\r\n2026002 11 12 13", two},
        {"LF line ends", "2026001 01 02 03\n2026002 11 12 13\n", two},
        {"values continue on the next line", "2026001 01\r\n02\r\n03\r\n2026002 11 12 13\r\n", two},
        {"rest of the line is skipped", "2026001 01 02 03 04 any text\r\n2026002 11 12 13 ,;\r\n", two},
        {"tabs, leading and blank lines", "\r\n  2026001\t01\t02  03\r\n\r\n\r\n2026002 11 12 13\r\n\r\n", two},
        {"issue 0 ends the list", "2026001 01 02 03\r\n0 0 0 0\r\n2026002 11 12 13\r\n", {two[0]}},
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

TEST(draw_text, BadTokenNamesItsLine) {
    struct Case {
        std::string text;
        int line;
        const char* token;
    };
    const Case cases[] = {
        {"abc 01 02 03\r\n", 1, "abc"},
        {"2026001 01 02 03\r\n2026002 01 x2 03\r\n", 2, "x2"},
        {"2026001 01 02 03\n2026002 01\n02 03\n2026003 01 02 0x\n", 4, "0x"},
        {"\r\n\r\n2026001 1.5 02 03", 3, "1.5"},
        {"2026001 01 02 03\r\n2026002 01 02 \xD2\xBB\r\n", 2, "一"},
        {"2026001 01 02 99999999999\r\n", 1, "99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<DrawLine> lines;
        Status s = parse_draw_text(c.text, 3, lines);
        EXPECT_FALSE(s);
        EXPECT_NE(s.message().find("第 " + std::to_string(c.line) + " 行"), std::string::npos) << s.message();
        EXPECT_NE(s.message().find(c.token), std::string::npos) << s.message();
    }
}

TEST_F(draw_text_file, BadTokenLeavesStoreAndFileUnchanged) {
    const std::string file = text_file("2026010 01 02 03 04 05 06 07 08\r\n2026011 01 02 03 04 05 O6 07 08\r\n");
    for (bool overlay : {false, true}) {
        SCOPED_TRACE(overlay ? "overlay" : "append");
        t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 9, 10, 11, 12, 13, 14, 15, 16}});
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
    const std::string file = text_file("2026002 11 12 13 14 15 16 17 18\r\n"
                                       "2026003 21 22 23 24 25 26 27 28\r\n"
                                       "2026003 30 30 30 30 30 30 30 30\r\n");
    ImportResult result;

    ASSERT_TRUE(import_draws(dm, k_qlc, file, {.overlay = false, .with_special = true}, &result));

    EXPECT_EQ(result.read, 3);
    EXPECT_EQ(result.added, 1);
    const std::vector<Draw> expected = {{2026001, 1, 2, 3, 4, 5, 6, 7, 8},
                                        {2026002, 1, 2, 3, 4, 5, 6, 7, 8},
                                        {2026003, 21, 22, 23, 24, 25, 26, 27, 28}};
    EXPECT_EQ(draws_of(dm, 9), expected);
    t_s_dm reread;
    reread.set_file_name(dm.file_name());
    ASSERT_TRUE(reread.open().ok);
    EXPECT_EQ(draws_of(reread, 9), expected);
}

TEST_F(draw_text_file, AppendOfDrawsAllPresentStillSaves) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 1, 2, 3, 4, 5, 6, 7, 8}});
    const std::string saved = read_bytes(dm.file_name());
    std::filesystem::remove(dm.file_name());
    const std::string file = text_file("2026002 11 12 13 14 15 16 17 18\r\n2026001 01 02 03 04 05 06 07 08");
    ImportResult result;

    ASSERT_TRUE(import_draws(dm, k_qlc, file, {.overlay = false, .with_special = true}, &result));

    EXPECT_EQ(result.added, 0);
    EXPECT_EQ(dm.record_count(), 2);
    EXPECT_EQ(read_bytes(dm.file_name()), saved);
}

TEST_F(draw_text_file, OverlayOfAnEmptyFileLeavesAnEmptyHistoryAndAnEmptyFile) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 1, 2, 3, 4, 5, 6, 7, 8}});

    ASSERT_TRUE(import_draws(dm, k_qlc, text_file(""), {.overlay = true, .with_special = true}));

    EXPECT_TRUE(dm.is_empty());
    EXPECT_EQ(dm.rec_no(), 0);
    EXPECT_TRUE(dm.bof());
    EXPECT_TRUE(dm.eof());
    EXPECT_TRUE(std::filesystem::exists(dm.file_name()));
    EXPECT_EQ(std::filesystem::file_size(dm.file_name()), 0u);
}

TEST_F(draw_text_file, OverlayReplacesTheHistoryAndSortsIt) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026005, 1, 2, 3, 4, 5, 6, 7, 8}});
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
    const Case cases[] = {
        {"one special number",
         k_qlc,
         "2026001 01 02 03 04 05 06 07\r\n2026002 11 12 13 14 15 16 17 29\r\n",
         {{2026001, 1, 2, 3, 4, 5, 6, 7, 1}, {2026002, 11, 12, 13, 14, 15, 16, 17, 1}}},
        {"two special numbers",
         LotteryShape{5, 1, 35, 2, 1, 12, true},
         "2026001 01 02 03 04 05\r\n",
         {{2026001, 1, 2, 3, 4, 5, 1, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t_s_dm dm = history({});

        ASSERT_TRUE(import_draws(dm, c.shape, text_file(c.text), {.overlay = true, .with_special = false}));

        EXPECT_EQ(draws_of(dm, 9), c.draws);
    }
}

TEST_F(draw_text_file, FailedSaveLeavesTheStoreAsItWas) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}});
    dm.set_file_name(path("missing/basedata0.rec"));
    const std::string file = text_file("2026002 11 12 13 14 15 16 17 18\r\n");

    for (bool overlay : {false, true}) {
        EXPECT_FALSE(import_draws(dm, k_qlc, file, {.overlay = overlay, .with_special = true}));
        EXPECT_EQ(draws_of(dm, 9), (std::vector<Draw>{{2026001, 1, 2, 3, 4, 5, 6, 7, 8}}));
    }
}

TEST_F(draw_text_file, ImportOfAMissingFileFails) {
    t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}});

    Status s = import_draws(dm, k_qlc, path("absent.txt"), {});

    EXPECT_FALSE(s);
    EXPECT_FALSE(s.message().empty());
    EXPECT_EQ(dm.record_count(), 1);
}

TEST_F(draw_text_file, ExportWritesTwoDigitValuesEachFollowedByABlank) {
    const t_s_dm dm =
        history({{2026115, 1, 4, 5, 13, 24, 28, 30, 2, 99}, {k_forecast_issue, 3, 0, 10, 9, 11, 20, 21, 7}});
    struct Case {
        bool with_special;
        std::string text;
    };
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

    ASSERT_TRUE(export_draws(dm, k_qlc, path("empty.txt"), true));
    EXPECT_EQ(read_bytes(path("empty.txt")), "");

    Status s = export_draws(dm, k_qlc, path("missing/out.txt"), true);
    EXPECT_FALSE(s);
    EXPECT_FALSE(s.message().empty());
}

TEST(draw_text, CheckDrawRefusesWhatNoDrawCanHold) {
    const LotteryShape ssq{6, 1, 33, 1, 1, 16, true};
    const LotteryShape no_special{7, 1, 30, 1, 1, 30, false};
    struct Case {
        const char* what;
        LotteryShape shape;
        DrawLine draw;
        bool with_special;
        std::string message; // empty: accepted
    };
    const Case cases[] = {
        {"a good draw", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 30, 8}}, true, ""},
        {"special equal to a main number", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7, 7}}, true, ""},
        {"main numbers only", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7}}, false, ""},
        {"six digits", k_qlc, {999999, {1, 2, 3, 4, 5, 6, 7, 8}}, true, "期数必须是七位比如2009001"},
        {"eight digits", k_qlc, {10000000, {1, 2, 3, 4, 5, 6, 7, 8}}, true, "期数必须是七位比如2009001"},
        {"issue 0", k_qlc, {0, {1, 2, 3, 4, 5, 6, 7, 8}}, true, "期数必须是七位比如2009001"},
        {"negative issue", k_qlc, {-2026001, {1, 2, 3, 4, 5, 6, 7, 8}}, true, "期数必须是七位比如2009001"},
        {"forecast issue",
         k_qlc,
         {9999999, {1, 2, 3, 4, 5, 6, 7, 8}},
         true,
         "期数9999999是程序保留的期号，不能用作开奖期数"},
        {"candidate issue",
         k_qlc,
         {9999998, {1, 2, 3, 4, 5, 6, 7, 8}},
         true,
         "期数9999998是程序保留的期号，不能用作开奖期数"},
        {"one number short", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7}}, true, "每期应有8个号码，这一期有7个"},
        {"one number too many", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7, 8, 9}}, true, "每期应有8个号码，这一期有9个"},
        {"special given where none is read",
         k_qlc,
         {2026116, {1, 2, 3, 4, 5, 6, 7, 8}},
         false,
         "每期应有7个号码，这一期有8个"},
        {"main 0", k_qlc, {2026116, {1, 2, 0, 4, 5, 6, 7, 8}}, true, "主号00不在01到30之间"},
        {"main 31", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 31, 8}}, true, "主号31不在01到30之间"},
        {"main -1", k_qlc, {2026116, {-1, 2, 3, 4, 5, 6, 7, 8}}, true, "主号-1不在01到30之间"},
        {"repeated main", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 1, 8}}, true, "主号01重复"},
        {"special 31", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7, 31}}, true, "特别号31不在01到30之间"},
        {"special 0", k_qlc, {2026116, {1, 2, 3, 4, 5, 6, 7, 0}}, true, "特别号00不在01到30之间"},
        {"type without special numbers", no_special, {2026116, {1, 2, 3, 4, 5, 6, 7, 0}}, true, ""},
        {"labels of the type", ssq, {2026116, {1, 2, 3, 4, 5, 34, 16}}, true, "红号34不在01到33之间"},
        {"blue 17", ssq, {2026116, {1, 2, 3, 4, 5, 6, 17}}, true, "蓝号17不在01到16之间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawLabels labels = c.shape.main_max == 33 ? DrawLabels{"红号", "蓝号"} : DrawLabels{};
        Status s = check_draw(c.draw, c.shape, c.with_special, labels);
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
         "第 3 行：主号31不在01到30之间，没有导入任何数据"},
        {"repeated number", "2026010 01 02 03 04 05 06 07 08\r\n2026011 05 02 03 04 05 06 07 08\r\n",
         "第 2 行：主号05重复，没有导入任何数据"},
        {"special number out of range", "\r\n2026010 01 02 03 04 05 06 07 00\r\n",
         "第 2 行：特别号00不在01到30之间，没有导入任何数据"},
        {"reserved issue", "9999999 01 02 03 04 05 06 07 08\r\n",
         "第 1 行：期数9999999是程序保留的期号，不能用作开奖期数，没有导入任何数据"},
        {"short issue", "2026010 01 02 03 04 05 06 07 08\n202601 01 02 03 04 05 06 07 08\n",
         "第 2 行：期数必须是七位比如2009001，没有导入任何数据"},
    };
    for (const Case& c : cases)
        for (bool overlay : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (overlay ? ", overlay" : ", append"));
            t_s_dm dm = history({{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 9, 10, 11, 12, 13, 14, 15, 16}});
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

    Status s = import_draws(dm, k_qlc, text_file("2026001 01 02 03 04 05 06 07\r\n2026002 01 02 03 04 05 06 33\r\n"),
                            {.overlay = false, .with_special = false});

    EXPECT_EQ(s.message(), "第 2 行：主号33不在01到30之间，没有导入任何数据");
    EXPECT_TRUE(dm.is_empty());
}

} // namespace
} // namespace rz
