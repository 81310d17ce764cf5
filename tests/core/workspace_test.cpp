#include "workspace.h"

#include "history/draw_text.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace rz {
namespace {

class workspace_folder : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        std::filesystem::create_directories(dir_ / "database");
    }

    std::string typ_path() const { return path("database/cps.typ"); }
    std::string rec_path() const { return path("database/basedata0.rec"); }

    // Writes a type table whose type 0 is t, the other types left at their defaults.
    void write_type0(const tcpstyle& t) {
        TypeTable table = TypeTable::defaults();
        table.types[0] = t;
        write_bytes(typ_path(), table.to_bytes());
    }

    // Writes a history of n draws, issues 2026001.., draw i holding i, i + 1, .. i + 7 in fields 1..8,
    // with the forecast row after them when asked.
    void write_history(int n, bool forecast) {
        t_s_dm dm;
        dm.set_file_name(rec_path());
        for (int i = 1; i <= n; ++i) {
            dm.append();
            ASSERT_TRUE(dm.set_field(0, 2026000 + i));
            for (int f = 1; f <= 8; ++f)
                ASSERT_TRUE(dm.set_field(f, i + f - 1));
        }
        if (forecast) {
            dm.append();
            ASSERT_TRUE(dm.set_field(0, k_forecast_issue));
            for (int f = 1; f <= 8; ++f)
                ASSERT_TRUE(dm.set_field(f, 20 + f));
        }
        ASSERT_TRUE(dm.save());
    }
};

TEST_F(workspace_folder, OpenOnAnEmptyFolderCreatesTheDefaultFiles) {
    std::filesystem::remove(dir_ / "database");
    Workspace ws;

    ws.open(dir_.string());

    EXPECT_EQ(ws.app_dir, dir_with_slash());
    EXPECT_TRUE(ws.notices().empty());
    EXPECT_EQ(std::filesystem::file_size(typ_path()), 3402u);
    std::string expected_rec = le32(2008001);
    for (int f = 1; f <= 10; ++f)
        expected_rec += le32(f);
    expected_rec.resize(204, '\0');
    EXPECT_EQ(read_bytes(rec_path()), expected_rec);
    EXPECT_EQ(ws.history_file_name(), rec_path());

    EXPECT_EQ(ws.active_type().name, "自定义彩种0");
    EXPECT_EQ(ws.main_label, "主号");
    EXPECT_EQ(ws.spec_label, "特别号");
    EXPECT_EQ(ws.shape.main_count, 6);
    EXPECT_EQ(ws.shape.main_min, 1);
    EXPECT_EQ(ws.shape.main_max, 33);
    EXPECT_EQ(ws.shape.spec_count, 1);
    EXPECT_EQ(ws.shape.spec_min, 1);
    EXPECT_EQ(ws.shape.spec_max, 16);
    EXPECT_TRUE(ws.shape.has_spec);
    EXPECT_EQ(ws.hist_dm.record_count(), 1);
    EXPECT_EQ(ws.hist_dm.field(0), 2008001);
}

TEST_F(workspace_folder, LabelsFollowTheNameWhateverTheFileHolds) {
    struct Case {
        const char* name;
        const char* main_label;
        const char* spec_label;
    };
    const Case cases[] = {
        {"双色球", "红号", "蓝号"},
        {"超级大乐透", "主号", "副号"},
        {"七乐彩", "主号", "特别号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_type0({c.name, 7, 1, 30, 1, 1, 30, 1, 1, "甲", "乙"});
        const std::string typ_before = read_bytes(typ_path());
        Workspace ws;

        ws.open(dir_with_slash());

        EXPECT_EQ(ws.active_type().name, c.name);
        EXPECT_EQ(ws.main_label, c.main_label);
        EXPECT_EQ(ws.spec_label, c.spec_label);
        EXPECT_EQ(ws.shape.main_count, 7);
        EXPECT_EQ(ws.shape.main_max, 30);
        EXPECT_EQ(read_bytes(typ_path()), typ_before);
    }
}

TEST_F(workspace_folder, TypeWithoutSpecialFlagKeepsItsSpecialCount) {
    write_type0({"自选", 6, 1, 33, 1, 1, 16, 0, 1, "", ""});
    Workspace ws;

    ws.open(dir_with_slash());

    EXPECT_EQ(ws.shape.spec_count, 1);
    EXPECT_FALSE(ws.shape.has_spec);
}

TEST_F(workspace_folder, DamagedFilesAreReportedAndTheirUsablePartsKept) {
    TypeTable table = TypeTable::defaults();
    table.types[0] = {"七乐彩", 7, 1, 30, 1, 1, 30, 1, 1, "", ""};
    write_bytes(typ_path(), table.to_bytes().substr(0, 500));
    write_history(2, false);
    std::string rec = read_bytes(rec_path());
    write_bytes(rec_path(), rec + std::string(10, '\x01'));
    Workspace ws;

    ws.open(dir_with_slash());

    EXPECT_EQ(ws.notices().size(), 2u);
    EXPECT_EQ(ws.active_type().name, "七乐彩");
    EXPECT_EQ(ws.shape.main_count, 7);
    EXPECT_EQ(ws.type_table.types[3], TypeTable::default_type(3));
    EXPECT_EQ(ws.hist_dm.record_count(), 2);
}

TEST_F(workspace_folder, ImpossibleActiveTypeFallsBackToTheDefaultShape) {
    write_type0({"坏彩种", 9, 1, 60, 4, 1, 16, 1, 1, "", ""});
    Workspace ws;

    ws.open(dir_with_slash());

    // The impossible shape, and the history made read-only because of it.
    EXPECT_EQ(ws.notices().size(), 2u);
    EXPECT_FALSE(ws.hist_dm.read_only_reason().empty());
    EXPECT_EQ(ws.active_type().name, "自定义彩种0");
    EXPECT_EQ(ws.shape.main_count, 6);
    EXPECT_EQ(ws.shape.main_max, 33);
    EXPECT_EQ(ws.shape.spec_count, 1);
}

TEST_F(workspace_folder, StartSessionDropsTheForecastRowAndStopsTwelveDrawsBeforeTheLast) {
    struct Case {
        int draws;
        bool forecast;
        int32_t rec_no;
        bool bof;
        bool eof;
    };
    const Case cases[] = {
        {20, true, 8, false, false}, {20, false, 8, false, false}, {13, true, 1, false, false},
        {12, true, 1, true, false},  {5, false, 1, true, false},   {1, true, 1, true, false},
        {0, true, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.draws << " draws" << (c.forecast ? " and the forecast row" : ""));
        write_history(c.draws, c.forecast);
        const std::string file_before = read_bytes(rec_path());
        Workspace ws;
        ws.open(dir_with_slash());

        ws.start_session();

        EXPECT_EQ(ws.hist_dm.record_count(), c.draws);
        for (int32_t r = 1; r <= ws.hist_dm.record_count(); ++r)
            EXPECT_NE(ws.hist_dm.record(r)[0], k_forecast_issue);
        EXPECT_EQ(read_bytes(rec_path()), file_before) << "the forecast row stays in the file until the next save";
        std::array<uint8_t, 7> last_main{};
        for (int f = 1; f <= 7 && c.draws > 0; ++f)
            last_main[static_cast<size_t>(f - 1)] = static_cast<uint8_t>(c.draws + f - 1);
        EXPECT_EQ(ws.last_draw_main, last_main);
        EXPECT_EQ(ws.hist_dm.rec_no(), c.rec_no);
        EXPECT_EQ(ws.hist_dm.bof(), c.bof);
        EXPECT_EQ(ws.hist_dm.eof(), c.eof);
        EXPECT_EQ(ws.num_seq.front(), 1);
        EXPECT_EQ(ws.num_seq.back(), 100);
    }
}

TEST_F(workspace_folder, StartSessionClassifiesTheNumbersAsOfTheLastDraw) {
    tcpstyle qlc = TypeTable::default_type(0);
    qlc.main_count = 7;
    qlc.main_max = 30;
    qlc.spec_max = 30;
    write_type0(qlc);
    write_history(20, true);
    Workspace ws;
    ws.open(dir_with_slash());
    ws.cold_hot.qs = 3;
    ws.cold_hot.coldcs = 0;
    ws.cold_hot.hotcs = 3;
    ws.cold_hot.f_qs = 3;

    ws.start_session();

    // Draws 18..20 hold 18..24, 19..25 and 20..26: 20..24 three times, 19 and 25 twice, 18 and
    // 26 once; the special numbers 25, 26 and 27 once each.
    const ColdHotLists& l = ws.cold_hot_lists;
    std::vector<int32_t> hot, warm;
    for (int32_t i = 1; i <= l.hot_main.count(); ++i)
        hot.push_back(l.hot_main.get(i));
    for (int32_t i = 1; i <= l.warm_main.count(); ++i)
        warm.push_back(l.warm_main.get(i));
    EXPECT_EQ(hot, (std::vector<int32_t>{20, 21, 22, 23, 24}));
    EXPECT_EQ(warm, (std::vector<int32_t>{18, 19, 25, 26}));
    EXPECT_EQ(l.cold_main.count(), 21);
    EXPECT_EQ(l.warm_spec.count() + l.hot_spec.count(), 3);
    EXPECT_EQ(ws.zones.table(3)[1], 10);
}

// A history file cut inside its fourth draw, and one of random bytes: reported, opened without a
// crash, never rewritten by the opening; the whole draws of the cut file are kept.
TEST_F(workspace_folder, DamagedHistoryFilesAreReportedAndLeftOnDisk) {
    struct Case {
        const char* file;
        int whole_draws;
    };
    const Case cases[] = {{"truncated.rec", 3}, {"garbage.rec", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        write_type0({"七乐彩", 7, 1, 30, 1, 1, 30, 1, 1, "", ""});
        const std::string bytes = read_bytes(std::string(RORIREZ_TEST_DATA "/damaged/") + c.file);
        write_bytes(rec_path(), bytes);
        Workspace ws;

        ws.open(dir_with_slash());

        EXPECT_FALSE(ws.notices().empty());
        if (c.whole_draws >= 0) {
            EXPECT_EQ(ws.hist_dm.record_count(), c.whole_draws);
        }
        EXPECT_LE(ws.hist_dm.record_count(), 4); // 1000 bytes hold four whole draws at the most
        EXPECT_EQ(read_bytes(rec_path()), bytes);
    }
}

// With type 0 from a fallback the shape may not be the history's: a save would reshape every draw.
TEST_F(workspace_folder, DamagedTypeTableMakesTheHistoryReadOnly) {
    TypeTable table = TypeTable::defaults();
    table.types[0] = {"七乐彩", 7, 1, 30, 1, 1, 30, 1, 1, "", ""};
    const std::string good = table.to_bytes();
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"empty file", [&] { write_bytes(typ_path(), ""); }},
        {"type 0 cut short", [&] { write_bytes(typ_path(), good.substr(0, 100)); }},
        {"impossible type 0",
         [&] {
             TypeTable bad = table;
             bad.types[0].main_count = 0;
             write_bytes(typ_path(), bad.to_bytes());
         }},
        {"unreadable file", [&] { std::filesystem::create_directories(typ_path()); }},
        {"truncated file", [&] { write_bytes(typ_path(), read_bytes(RORIREZ_TEST_DATA "/damaged/truncated.typ")); }},
        {"garbage file", [&] { write_bytes(typ_path(), read_bytes(RORIREZ_TEST_DATA "/damaged/garbage.typ")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(typ_path());
        write_history(3, false);
        c.make();
        const std::string history_before = read_bytes(rec_path());
        Workspace ws;

        ws.open(dir_with_slash());

        const std::string& reason = ws.hist_dm.read_only_reason();
        EXPECT_NE(reason.find(typ_path()), std::string::npos) << reason;
        EXPECT_NE(reason.find("替换该文件"), std::string::npos) << reason;
        EXPECT_NE(std::find(ws.notices().begin(), ws.notices().end(), reason), ws.notices().end());
        ASSERT_EQ(ws.warnings().size(), 1u);
        EXPECT_EQ(ws.warnings()[0], "历史数据只读：彩种文件 " + typ_path() + " 已损坏");
        EXPECT_EQ(ws.hist_dm.record_count(), 3);
        write_bytes(path("more.txt"), "2026009 01 02 03 04 05 06 07\r\n");
        for (bool overlay : {false, true})
            EXPECT_EQ(import_draws(ws.hist_dm, ws.shape, path("more.txt"), {.overlay = overlay, .with_special = true})
                          .message(),
                      reason);
        ws.hist_dm.last();
        EXPECT_EQ(ws.hist_dm.remove(true).message(), reason);
        EXPECT_EQ(ws.hist_dm.empty(true).message(), reason);
        EXPECT_EQ(read_bytes(rec_path()), history_before);
    }
}

TEST_F(workspace_folder, WholeOrMissingTypeTableLeavesTheHistoryWritable) {
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "whole");
        std::filesystem::remove_all(typ_path());
        if (!missing)
            write_type0({"七乐彩", 7, 1, 30, 1, 1, 30, 1, 1, "", ""});
        Workspace ws;

        ws.open(dir_with_slash());

        EXPECT_EQ(ws.hist_dm.read_only_reason(), "");
        EXPECT_TRUE(ws.warnings().empty());
        EXPECT_TRUE(ws.hist_dm.save());
    }
}

TEST_F(workspace_folder, UnreadableHistoryIsReadOnlyAndSaysWhy) {
    std::filesystem::create_directories(rec_path());
    Workspace ws;

    ws.open(dir_with_slash());

    EXPECT_TRUE(ws.hist_dm.is_empty());
    EXPECT_NE(ws.hist_dm.read_only_reason().find(rec_path()), std::string::npos);
    ASSERT_EQ(ws.warnings().size(), 1u);
    EXPECT_EQ(ws.warnings()[0], "历史数据只读：无法读取 " + rec_path());
    EXPECT_EQ(std::count(ws.notices().begin(), ws.notices().end(), ws.hist_dm.read_only_reason()), 1);
    write_bytes(path("more.txt"), "2026009 01 02 03 04 05 06 07\r\n");
    Status s = import_draws(ws.hist_dm, ws.shape, path("more.txt"), {});
    EXPECT_NE(s.message().find(rec_path()), std::string::npos) << s.message();
    EXPECT_TRUE(std::filesystem::is_directory(rec_path()));
}

TEST_F(workspace_folder, NumbersOutsideTheShapeAreWarnedOnceWithTheFirstIssue) {
    write_type0({"七乐彩", 7, 1, 30, 1, 1, 30, 1, 1, "", ""});
    struct Case {
        const char* what;
        std::vector<std::vector<int32_t>> draws;
        const char* warning; // empty: none
    };
    const Case cases[] = {
        {"all in range", {{2026001, 1, 2, 3, 4, 5, 6, 30, 1}, {2026002, 24, 25, 26, 27, 28, 29, 30, 30}}, ""},
        {"main number 31 and later 0",
         {{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026002, 1, 2, 3, 4, 5, 6, 31, 8}, {2026003, 0, 2, 3, 4, 5, 6, 7, 8}},
         "历史数据中有超出号码范围的数据（第一处在第 2026002 期），有关的指标和统计不可信"},
        {"huge special number",
         {{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {2026007, 1, 2, 3, 4, 5, 6, 7, 2147483647}},
         "历史数据中有超出号码范围的数据（第一处在第 2026007 期），有关的指标和统计不可信"},
        {"negative main number",
         {{2026005, 1, 2, 3, -4, 5, 6, 7, 8}},
         "历史数据中有超出号码范围的数据（第一处在第 2026005 期），有关的指标和统计不可信"},
        {"forecast row not yet picked",
         {{2026001, 1, 2, 3, 4, 5, 6, 7, 8}, {k_forecast_issue, 0, 0, 0, 0, 0, 0, 0, 0}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes;
        for (const std::vector<int32_t>& d : c.draws) {
            std::string rec;
            for (int32_t v : d)
                rec += le32(v);
            rec.resize(204, '\0');
            bytes += rec;
        }
        write_bytes(rec_path(), bytes);
        Workspace ws;

        ws.open(dir_with_slash());

        EXPECT_EQ(ws.hist_dm.record_count(), static_cast<int32_t>(c.draws.size()));
        const std::vector<std::string> expected =
            std::string(c.warning).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning};
        EXPECT_EQ(ws.warnings(), expected);
        EXPECT_EQ(ws.notices(), expected);
        EXPECT_EQ(ws.hist_dm.read_only_reason(), "");
    }
}

TEST_F(workspace_folder, OpenRemovesWhatAKilledSaveLeftBehind) {
    std::filesystem::create_directories(dir_ / "save");
    write_history(2, false);
    const std::string left[] = {"database/basedata0.rec.0badf00d.rztmp", "database/basedata0.rec.rzlock",
                                "save/cgset.zh.12345678.rztmp", "exitset.zh.9abcdef0.rztmp", "hfset1.zh.rzlock"};
    const std::string users[] = {"database/notes.tmp", "save/mine.txt", "save/old.lock", "exitset.zh"};
    for (const std::string& name : left)
        write_bytes(path(name), "half");
    for (const std::string& name : users)
        write_bytes(path(name), "mine");
    const std::string history = read_bytes(rec_path());

    Workspace ws;
    ws.open(dir_with_slash());

    for (const std::string& name : left)
        EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    for (const std::string& name : users)
        EXPECT_EQ(read_bytes(path(name)), "mine") << name;
    EXPECT_EQ(read_bytes(rec_path()), history);
    EXPECT_EQ(ws.hist_dm.record_count(), 2);
}

TEST_F(workspace_folder, OutputsMayNotReplaceTheDataFiles) {
    Workspace ws;
    ws.open(dir_with_slash());
    std::filesystem::create_directories(dir_ / "save");
    std::filesystem::create_directories(dir_ / "elsewhere");
    std::filesystem::create_symlink(rec_path(), path("elsewhere/link.txt"));
    std::filesystem::create_symlink(dir_ / "database", path("elsewhere/db"));
    const std::string refused[] = {
        rec_path(),
        typ_path(),
        path("database/basedata1.rec"),
        path("database/../database/showcond.txt"),
        path("pic/pic1.bmp"),
        path("exitset.zh"),
        path("hfset0.zh"),
        path("hfset4.zh"),
        path("save/cgset.zh"),
        path("save/selfzb.txt"),
        path("elsewhere/link.txt"),
        path("elsewhere/db/cps.typ"),
    };
    for (const std::string& file : refused) {
        Status s = ws.check_output_path(file);
        EXPECT_FALSE(s) << file;
        EXPECT_NE(s.message().find(file), std::string::npos) << s.message();
    }
    const std::string allowed[] = {path("draws.txt"), path("save/draws.txt"), path("hfset5.zh"),
                                   path("elsewhere/out.txt"), path("databases.txt")};
    for (const std::string& file : allowed)
        EXPECT_TRUE(ws.check_output_path(file)) << file;
}

} // namespace
} // namespace rz
