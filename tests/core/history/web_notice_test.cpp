/*
 * Tests for the web notice and update-download helpers. notice_section cuts out the text between
 * "name:" and ":name", read_web_notice gathers the sections for this version, and web_addresses
 * keeps only http and https entries that end in '$'. append_downloaded_draws skips lines the
 * history already covers and merges new draws into a t_s_dm. It saves them, stops at the first bad
 * line and rolls memory back if the save fails. The web_draws fixture saves a history to a
 * temporary file so each result can be checked both in memory and on disk.
 */
#include "history/web_notice.h"

#include "history_rows.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <vector>

namespace rz {
namespace {

// 7 main numbers from 1..30 plus one special number from 1..30.
constexpr LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

TEST(web_notice, PathOfEachType) {
    // Only types 0 and 1 have an update path; the other types get an empty string.
    EXPECT_EQ(web_update_path(0), "/cpdata/dad.txt");
    EXPECT_EQ(web_update_path(1), "/cpdata/29x7.txt");
    EXPECT_EQ(web_update_path(2), "");
    EXPECT_EQ(web_update_path(20), "");
}

TEST(web_notice, SectionIsTheTextBetweenItsMarkers) {
    struct Case {
        const char* what;
        std::string text;
        const char* name;
        std::string section;
    };
    // The opening marker is found first and the closing marker is then searched only after it. A
    // missing marker gives an empty string, and a closing marker that comes before the opening one
    // never counts.
    const Case cases[] = {
        {"plain", "公共提示:今晚开奖:公共提示", "公共提示", "今晚开奖"},
        {"inside other text", "x17提示:a\r\nb:17提示y", "17提示", "a\r\nb"},
        {"empty section", "打开网页::打开网页", "打开网页", ""},
        {"opening marker missing", "公共提示 今晚:公共提示", "公共提示", ""},
        {"closing marker missing", "公共提示:今晚", "公共提示", ""},
        {"closing marker first", ":公共提示 公共提示:今晚", "公共提示", ""},
        {"first markers count", "公共提示:一:公共提示公共提示:二:公共提示", "公共提示", "一"},
        {"no text", "", "公共提示", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(notice_section(c.text, c.name), c.section);
    }
}

TEST(web_notice, NoticeTakesTheSectionsOfThisVersion) {
    const std::string text = "16提示:旧版本:16提示\r\n17提示:新版本发布。:17提示\r\n18提示:以后:18提示\r\n"
                             "公共提示:祝您中奖。:公共提示\r\n17下载地址:http://a.example/$https://b.example/x$:"
                             "17下载地址\r\n打开网页:是:打开网页\r\n启动时更新:否:启动时更新\r\n";

    const WebNotice n = read_web_notice(text);

    // The notice is the version-17 section followed by the public section. The 16 and 18 sections
    // are ignored.
    EXPECT_EQ(n.notice, "新版本发布。祝您中奖。");
    EXPECT_EQ(n.address_list, "http://a.example/$https://b.example/x$");
    EXPECT_EQ(n.open_pages, "是");
    EXPECT_EQ(n.run_update, "否");
    // A plain draw line contains no sections.
    EXPECT_EQ(read_web_notice("0000001:20260010102030405060708").notice, "");
}

TEST(web_notice, OnlyWebAddressesFollowedByADollarAreOpened) {
    struct Case {
        const char* what;
        std::string list;
        std::vector<std::string> addresses;
    };
    const Case cases[] = {
        {"two addresses",
         "http://a.example/$https://b.example/x?y=1$",
         {"http://a.example/", "https://b.example/x?y=1"}},
        {"text after the last $ is not opened", "http://a.example/$http://b.example/", {"http://a.example/"}},
        {"blanks and line ends around entries",
         " HTTP://A.example $\r\nHttps://b.example$\r\n",
         {"HTTP://A.example", "Https://b.example"}},
        {"empty pieces", "$$http://a.example$$", {"http://a.example"}},
        {"a local file", "file:///etc/passwd$C:\\Windows\\system32\\calc.exe$", {}},
        {"a program and a command line", "calc.exe$cmd /c del *.*$notepad c:\\x.txt$", {}},
        {"other schemes", "javascript:alert(1)$ftp://a.example$mailto:a@b$", {}},
        {"scheme only in the middle", "xhttp://a.example$ http:/a.example$", {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(web_addresses(c.list), c.addresses);
    }
}

class web_draws : public TempDirTest {
protected:
    // A saved history of the draws 2026001 .. 2026000 + count, cursor on the last.
    t_s_dm stored(int count) {
        t_s_dm dm;
        // Each draw i is issue 2026000 + i, main numbers i..i+6 and special i; for example i = 2
        // gives 2026002, 2..8, 2.
        dm.set_file_name(path("basedata0.rec"));
        for (int i = 1; i <= count; ++i)
            dm.append_record(record_of({2026000 + i, i, i + 1, i + 2, i + 3, i + 4, i + 5, i + 6, i}));
        // The history is saved so that later checks can compare memory against the file.
        EXPECT_TRUE(dm.save());
        return dm;
    }

    // The history as read back from its file.
    std::vector<Draw> file_draws(const t_s_dm& dm) {
        // A separate store reads the file, so what it sees is what was written to disk.
        t_s_dm reread;
        reread.set_file_name(dm.file_name());
        EXPECT_TRUE(reread.open().ok);
        return draws_of(reread);
    }
};

// The draw lines a server would publish, numbered from 1, separated by line ends.
std::string lines(const std::vector<std::string>& bodies) {
    // The first text line is a notice section, not a draw line. Keys are zero-padded to 7 digits,
    // such as 0000012:, and each body is a 7-digit issue followed by eight two-digit numbers, 23
    // characters in all.
    std::string text = "公共提示:今天开奖:公共提示\r\n";
    for (size_t i = 0; i < bodies.size(); ++i) {
        std::string key = std::to_string(i + 1);
        text += std::string(7 - key.size(), '0') + key + ":" + bodies[i] + "\r\n";
    }
    return text;
}

TEST_F(web_draws, FirstLineStoredSkipsToTheDrawAfterTheLastStoredOne) {
    t_s_dm dm = stored(3);
    // Line 3 carries an issue the history lacks, yet it lies before the last stored draw, so it is
    // never looked at: the lines are consecutive draws.
    const std::string text = lines({"20260010102030405060701", "xxxxxxx", "20260990203040506070809",
                                    "20260041112131415161718", "20260052122232425262728"});
    int appended = -1;

    ASSERT_TRUE(append_downloaded_draws(dm, k_qlc, text, appended));

    EXPECT_EQ(appended, 2);
    const std::vector<Draw> expected = {{2026001, 1, 2, 3, 4, 5, 6, 7, 1},
                                        {2026002, 2, 3, 4, 5, 6, 7, 8, 2},
                                        {2026003, 3, 4, 5, 6, 7, 8, 9, 3},
                                        {2026004, 11, 12, 13, 14, 15, 16, 17, 18},
                                        {2026005, 21, 22, 23, 24, 25, 26, 27, 28}};
    // Memory and file must both hold the two new draws.
    EXPECT_EQ(draws_of(dm), expected);
    EXPECT_EQ(file_draws(dm), expected);
}

TEST_F(web_draws, FirstLineNewerThanEveryStoredDrawAppendsEveryLine) {
    t_s_dm dm = stored(1);
    // Issue 2026002 is not in the history, so no line is skipped.
    const std::string text = lines({"20260020102030405060708", "20260031112131415161718", "20260042122232425262728"});
    int appended = -1;

    ASSERT_TRUE(append_downloaded_draws(dm, k_qlc, text, appended));

    EXPECT_EQ(appended, 3);
    const std::vector<Draw> expected = {{2026001, 1, 2, 3, 4, 5, 6, 7, 1},
                                        {2026002, 1, 2, 3, 4, 5, 6, 7, 8},
                                        {2026003, 11, 12, 13, 14, 15, 16, 17, 18},
                                        {2026004, 21, 22, 23, 24, 25, 26, 27, 28}};
    EXPECT_EQ(file_draws(dm), expected);
}

TEST_F(web_draws, ForecastRowAtTheEndIsSteppedOverAndStaysLast) {
    t_s_dm dm = stored(3);
    // A forecast row placed after the real draws, as the application keeps one.
    dm.append_record(record_of({k_forecast_issue, 1, 2, 3, 4, 5, 6, 7, 1}));
    // Line 1 is the second stored draw, so the lines to examine start after line 2.
    const std::string text = lines(
        {"20260020203040506070802", "20260030304050607080903", "20260041112131415161718", "20260052122232425262728"});
    int appended = -1;

    ASSERT_TRUE(append_downloaded_draws(dm, k_qlc, text, appended));

    EXPECT_EQ(appended, 2);
    const std::vector<Draw> expected = {
        {2026001, 1, 2, 3, 4, 5, 6, 7, 1},         {2026002, 2, 3, 4, 5, 6, 7, 8, 2},
        {2026003, 3, 4, 5, 6, 7, 8, 9, 3},         {2026004, 11, 12, 13, 14, 15, 16, 17, 18},
        {2026005, 21, 22, 23, 24, 25, 26, 27, 28}, {k_forecast_issue, 1, 2, 3, 4, 5, 6, 7, 1}};
    EXPECT_EQ(draws_of(dm), expected);
    EXPECT_EQ(file_draws(dm), expected);
}

TEST_F(web_draws, LaterLinesAlreadyStoredAreSkipped) {
    t_s_dm dm = stored(3);
    // Line 1 is new; line 2 repeats a stored draw with other numbers and must not replace it.
    const std::string text = lines({"20251200102030405060708", "20260021112131415161718"});
    int appended = -1;

    ASSERT_TRUE(append_downloaded_draws(dm, k_qlc, text, appended));

    EXPECT_EQ(appended, 1);
    // The new draw goes to the front, so the history stays in issue order rather than in arrival
    // order.
    EXPECT_EQ(draws_of(dm).front(), (Draw{2025120, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(draws_of(dm)[2], (Draw{2026002, 2, 3, 4, 5, 6, 7, 8, 2}));
}

TEST_F(web_draws, BadLineStopsTheUpdateAndKeepsTheDrawsBeforeIt) {
    struct Case {
        const char* what;
        std::string line2;
        std::string message;
    };
    const Case cases[] = {
        {"number out of range", "20260053102030405060708",
         "下载的第2行开奖数据有误：第 1 个号码 31 不在 1 到 30 之间，更新已停止"},
        {"repeated number", "20260050102030405060101", "下载的第2行开奖数据有误：号码 1 重复，更新已停止"},
        {"special number 0", "20260050102030405060700",
         "下载的第2行开奖数据有误：第 8 个号码 0 不在 1 到 30 之间，更新已停止"},
        {"letter in the issue", "20260a50102030405060708", "下载的第2行开奖数据有误：期号不是七位数字，更新已停止"},
        {"letter in a number", "2026005010203040506070x", "下载的第2行开奖数据有误：号码不是两位数字，更新已停止"},
        {"line cut short", "2026005010203", "下载的第2行开奖数据有误：号码不是两位数字，更新已停止"},
        {"reserved issue", "99999990102030405060708",
         "下载的第2行开奖数据有误：期数 9999999 是程序保留的期数，更新已停止"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t_s_dm dm = stored(3);
        const std::string text = lines({"20260041112131415161718", c.line2, "20260062122232425262728"});
        int appended = -1;

        Status s = append_downloaded_draws(dm, k_qlc, text, appended);

        EXPECT_EQ(s.message(), c.message);
        EXPECT_EQ(appended, 1);
        ASSERT_EQ(file_draws(dm).size(), 4u);
        EXPECT_EQ(file_draws(dm).back(), (Draw{2026004, 11, 12, 13, 14, 15, 16, 17, 18}));
        EXPECT_EQ(draws_of(dm), file_draws(dm));
    }
}

TEST_F(web_draws, LastLineWithoutLineEndIsRead) {
    t_s_dm dm = stored(3);
    int appended = -1;

    // A single draw line with no CRLF at all.
    ASSERT_TRUE(append_downloaded_draws(dm, k_qlc, "0000001:20260041112131415161718", appended));

    EXPECT_EQ(appended, 1);
    EXPECT_EQ(file_draws(dm).size(), 4u);
}

TEST_F(web_draws, TextWithoutDrawLinesChangesNothing) {
    t_s_dm dm = stored(3);
    int appended = -1;

    // This draw text does not start its own line, so it is not read as a draw.
    ASSERT_TRUE(
        append_downloaded_draws(dm, k_qlc, "公共提示:无数据:公共提示 0000002:20260041112131415161718", appended));

    EXPECT_EQ(appended, 0);
    EXPECT_EQ(dm.record_count(), 3);
}

TEST_F(web_draws, FailedSaveTakesTheDrawOutOfMemoryAgain) {
    t_s_dm dm = stored(3);
    dm.append_record(record_of({k_forecast_issue, 1, 2, 3, 4, 5, 6, 7, 1}));
    const std::vector<Draw> before = draws_of(dm);
    // The folder does not exist, so the save fails.
    dm.set_file_name(path("missing/basedata0.rec"));
    int appended = -1;

    Status s = append_downloaded_draws(dm, k_qlc, lines({"20260041112131415161718"}), appended);

    EXPECT_FALSE(s);
    EXPECT_EQ(appended, 0);
    // The draw appended in memory is removed again, and the forecast row stays where it was.
    EXPECT_EQ(draws_of(dm), before);
}

} // namespace
} // namespace rz
