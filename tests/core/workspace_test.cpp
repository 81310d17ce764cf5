#include "workspace.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <array>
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

} // namespace
} // namespace rz
