/*
 * Exercises add_draw, modify_draw, delete_draw and clear_draws against a t_s_dm history backed by
 * a record file in a temporary folder. Each test seeds the file with raw record bytes from
 * file_bytes, opens a store on it, and compares both the store's rows (via draws_of) and the
 * file's bytes with what the change should produce. Refusals go through expect_refused, which
 * snapshots rows, cursor and file before the call and requires all of them untouched and the
 * message exact. The last test forks a writer and kills it mid-save, to show a save replaces the
 * file as a whole.
 */
#include "history/draw_maintenance.h"

#include "history_rows.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <vector>

namespace rz {
namespace {

// Seven main numbers and one special number, each from 1 to 30, as the range messages in the cases
// below bear out.
constexpr LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

// The file's records as the bytes the program writes: 51 little-endian fields each.
std::string file_bytes(const std::vector<Draw>& draws) {
    // A Draw shorter than the field count is padded with zero fields, so a nine-value Draw still
    // yields a full record; values past the field count are dropped.
    std::string bytes;
    for (const Draw& d : draws)
        for (int f = 0; f < k_field_count; ++f)
            bytes += le32(f < static_cast<int>(d.size()) ? d[static_cast<size_t>(f)] : 0);
    return bytes;
}

class draw_maintenance : public TempDirTest {
protected:
    // Two stored draws, cursor on the first.
    t_s_dm stored() {
        t_s_dm dm;
        dm.set_file_name(path("basedata0.rec"));
        write_bytes(dm.file_name(), file_bytes(k_two));
        EXPECT_TRUE(dm.open().ok);
        // The cursor is put on record 1 so expect_refused can check that a refused change leaves
        // rec_no where it was.
        dm.go_to(1);
        return dm;
    }

    // Runs a change that must be refused: the message, and the store and its file as they were.
    template <typename Change> void expect_refused(t_s_dm& dm, const std::string& message, Change change) {
        // All four snapshots are taken before the change runs; the message must then match
        // exactly, not merely be non-empty.
        const std::string file_before = read_bytes(dm.file_name());
        const int32_t rec_before = dm.rec_no();
        const std::vector<Draw> before = draws_of(dm);
        Status s = change(dm);
        EXPECT_FALSE(s);
        EXPECT_EQ(s.message(), message);
        EXPECT_EQ(draws_of(dm), before);
        EXPECT_EQ(dm.rec_no(), rec_before);
        EXPECT_EQ(read_bytes(dm.file_name()), file_before);
    }

    // Issues 2026002 and 2026004 leave a gap, so an added 2026003 must land between them.
    const std::vector<Draw> k_two = {{2026002, 1, 2, 3, 4, 5, 6, 7, 8}, {2026004, 9, 10, 11, 12, 13, 14, 15, 16}};
};

TEST_F(draw_maintenance, AddSavesTheDrawInIssueOrder) {
    t_s_dm dm = stored();

    // The new issue sorts between the stored ones, so add_draw must insert it in issue order
    // rather than append it at the end.
    ASSERT_TRUE(add_draw(dm, k_qlc, {2026003, {30, 1, 17, 2, 29, 3, 28, 4}}));

    const std::vector<Draw> expected = {k_two[0], {2026003, 30, 1, 17, 2, 29, 3, 28, 4}, k_two[1]};
    EXPECT_EQ(draws_of(dm), expected);
    EXPECT_EQ(read_bytes(dm.file_name()), file_bytes(expected));
}

TEST_F(draw_maintenance, EveryRefusedAddLeavesHistoryAndFileAlone) {
    struct Case {
        const char* what;
        DrawLine draw;
        std::string message;
    };
    // Every case gets a fresh store, so one refusal cannot hide another; from the third case on
    // the issue 2026005 is new, so only the numbers can cause the refusal.
    const Case cases[] = {
        {"issue already stored", {2026004, {1, 2, 3, 4, 5, 6, 7, 8}}, "数据库中已经存在此期的记录"},
        {"issue of six digits", {202605, {1, 2, 3, 4, 5, 6, 7, 8}}, "期数 202605 不是七位数"},
        {"forecast issue", {9999999, {1, 2, 3, 4, 5, 6, 7, 8}}, "期数 9999999 是程序保留的期数"},
        {"number above the range", {2026005, {1, 2, 3, 4, 5, 6, 31, 8}}, "第 7 个号码 31 不在 1 到 30 之间"},
        {"number 0", {2026005, {0, 2, 3, 4, 5, 6, 7, 8}}, "第 1 个号码 0 不在 1 到 30 之间"},
        {"repeated number", {2026005, {1, 2, 3, 4, 5, 6, 2, 8}}, "号码 2 重复"},
        {"special number above the range", {2026005, {1, 2, 3, 4, 5, 6, 7, 40}}, "第 8 个号码 40 不在 1 到 30 之间"},
        {"special number missing", {2026005, {1, 2, 3, 4, 5, 6, 7}}, "每期应有8个号码"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t_s_dm dm = stored();
        expect_refused(dm, c.message, [&](t_s_dm& store) { return add_draw(store, k_qlc, c.draw); });
    }
}

TEST_F(draw_maintenance, AddFindsADuplicateInAnUnsortedFile) {
    t_s_dm dm;
    dm.set_file_name(path("basedata0.rec"));
    // The records are stored out of issue order, with 2026002 in the middle, so the duplicate
    // check must find it without relying on sorted records.
    write_bytes(dm.file_name(), file_bytes({k_two[1], k_two[0], {2026001, 1, 2, 3, 4, 5, 6, 7, 8}}));
    ASSERT_TRUE(dm.open().ok);

    expect_refused(dm, "数据库中已经存在此期的记录", [](t_s_dm& store) {
        return add_draw(store, k_qlc, {2026002, {1, 2, 3, 4, 5, 6, 7, 8}});
    });
}

TEST_F(draw_maintenance, ModifyRewritesTheDrawAndKeepsIssuesUnique) {
    t_s_dm dm = stored();

    // Record 1 keeps its own issue, which is allowed; record 2 then takes 2026001, and the
    // expected rows show the store re-sorted so that draw becomes record 1.
    ASSERT_TRUE(modify_draw(dm, k_qlc, 1, {2026002, {11, 12, 13, 14, 15, 16, 17, 18}}));
    ASSERT_TRUE(modify_draw(dm, k_qlc, 2, {2026001, {21, 22, 23, 24, 25, 26, 27, 28}}));

    const std::vector<Draw> expected = {{2026001, 21, 22, 23, 24, 25, 26, 27, 28},
                                        {2026002, 11, 12, 13, 14, 15, 16, 17, 18}};
    EXPECT_EQ(draws_of(dm), expected);
    EXPECT_EQ(read_bytes(dm.file_name()), file_bytes(expected));

    // Record 1 now holds 2026001, so moving it to 2026002 clashes with record 2.
    expect_refused(dm, "数据库中已经存在此期的记录", [](t_s_dm& store) {
        return modify_draw(store, k_qlc, 1, {2026002, {1, 2, 3, 4, 5, 6, 7, 8}});
    });
    expect_refused(dm, "号码 7 重复", [](t_s_dm& store) {
        return modify_draw(store, k_qlc, 1, {2026001, {7, 2, 3, 4, 5, 6, 7, 8}});
    });
    // Only two records exist, so record 3 has nothing to modify.
    expect_refused(dm, "没有要修改的记录", [](t_s_dm& store) {
        return modify_draw(store, k_qlc, 3, {2026003, {1, 2, 3, 4, 5, 6, 7, 8}});
    });
}

TEST_F(draw_maintenance, DeleteAndClearSave) {
    t_s_dm dm = stored();

    ASSERT_TRUE(delete_draw(dm, 1));
    EXPECT_EQ(draws_of(dm), std::vector<Draw>{k_two[1]});
    EXPECT_EQ(read_bytes(dm.file_name()), file_bytes({k_two[1]}));
    // Record numbers start at 1, so 0 names no record.
    expect_refused(dm, "没有要删除的记录", [](t_s_dm& store) { return delete_draw(store, 0); });

    ASSERT_TRUE(clear_draws(dm));
    EXPECT_TRUE(dm.is_empty());
    // Clearing still saves: the file reads back holding no bytes.
    EXPECT_EQ(read_bytes(dm.file_name()), "");
}

TEST_F(draw_maintenance, FailedSaveOrRefusedSaveChangesNothing) {
    {
        t_s_dm dm = stored();
        const std::string saved = read_bytes(dm.file_name());
        // The file now lies in a folder that does not exist, so every save fails; each change must
        // roll the in-memory rows back as well as report the failure.
        dm.set_file_name(path("missing/basedata0.rec"));
        const std::vector<Draw> before = draws_of(dm);
        EXPECT_FALSE(add_draw(dm, k_qlc, {2026005, {1, 2, 3, 4, 5, 6, 7, 8}}));
        EXPECT_FALSE(modify_draw(dm, k_qlc, 1, {2026002, {11, 12, 13, 14, 15, 16, 17, 18}}));
        EXPECT_FALSE(delete_draw(dm, 1));
        EXPECT_FALSE(clear_draws(dm));
        EXPECT_EQ(draws_of(dm), before);
    }
    t_s_dm dm = stored();
    // A read-only store refuses with exactly the reason it was given, before touching rows, cursor
    // or file.
    dm.set_read_only("数据变换中");
    expect_refused(dm, "数据变换中", [](t_s_dm& store) {
        return add_draw(store, k_qlc, {2026005, {1, 2, 3, 4, 5, 6, 7, 8}});
    });
    expect_refused(dm, "数据变换中", [](t_s_dm& store) { return delete_draw(store, 2); });
    expect_refused(dm, "数据变换中", [](t_s_dm& store) { return clear_draws(store); });
}

// A save killed at any moment leaves the file holding the history before it or the one after it.
TEST_F(draw_maintenance, KilledSaveLeavesOldOrNewHistory) {
    // All 400 issues have seven digits, and each draw's seven main numbers are distinct and within
    // 1 to 30, so add_draw accepts the history as the child's starting point.
    std::vector<Draw> old_history;
    for (int i = 0; i < 400; ++i)
        old_history.push_back({2020001 + i, 1 + i % 23, 2 + i % 23, 3 + i % 23, 4 + i % 23, 5 + i % 23, 6 + i % 23,
                               7 + i % 23, 1 + i % 30});
    std::vector<Draw> new_history = old_history;
    // This is exactly what the child's add produces: 2026001 is later than every old issue, so it
    // is stored last.
    new_history.push_back({2026001, 1, 2, 3, 4, 5, 6, 7, 8});
    const std::string old_bytes = file_bytes(old_history);
    const std::string new_bytes = file_bytes(new_history);
    const std::string file = path("basedata0.rec");

    // A fixed seed makes the sequence of delays repeat from run to run.
    std::mt19937 gen(20);
    int saw_old = 0;
    int saw_new = 0;
    for (int run = 0; run < 40; ++run) {
        write_bytes(file, old_bytes);
        // The child writes one byte after each add and each delete, which lets the parent time a
        // cycle.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGPIPE, SIG_IGN); // the parent stops listening after a few saves
            t_s_dm dm;
            dm.set_file_name(file);
            (void)dm.open();
            // The child never leaves this loop; only the kill ends it.
            for (;;) {
                (void)add_draw(dm, k_qlc, {2026001, {1, 2, 3, 4, 5, 6, 7, 8}});
                (void)!write(ready[1], "a", 1);
                (void)delete_draw(dm, dm.record_count());
                (void)!write(ready[1], "d", 1);
            }
        }
        // The parent keeps only the read end, so a read returns end of file instead of blocking if
        // the child dies.
        close(ready[1]);
        // The kill lands anywhere in the next two add-delete cycles, however long a save takes on
        // this machine at this moment.
        char byte = 0;
        // The first byte marks the end of the first add; the next two mark one full delete-add
        // cycle, which is timed.
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        const auto first = std::chrono::steady_clock::now();
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        const auto cycle = std::chrono::steady_clock::now() - first;
        close(ready[0]);
        // Twice the cycle in microseconds, plus one so the modulo below never divides by zero; a 3
        // ms cycle gives a window of 6001 and a delay of 0 to 6000 µs.
        const auto window = std::chrono::duration_cast<std::chrono::microseconds>(2 * cycle).count() + 1;
        usleep(static_cast<useconds_t>(gen() % static_cast<uint64_t>(window)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string bytes = read_bytes(file);
        // A partly written file would match neither byte string, whatever its length.
        ASSERT_TRUE(bytes == old_bytes || bytes == new_bytes) << "run " << run << ": " << bytes.size() << " bytes";
        (bytes == old_bytes ? saw_old : saw_new)++;
    }
    // Both outcomes occurred, so the kills did land during the saves.
    EXPECT_GT(saw_old, 0);
    EXPECT_GT(saw_new, 0);
}

} // namespace
} // namespace rz
