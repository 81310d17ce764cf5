/*
 * Checks reread_changed_history, which reloads a workspace's history after another program has
 * appended to its file. It reports nothing when the file is unchanged. It merges the outside draw
 * while keeping the local forecast row last and the cursor where it was, and updates the latest
 * draw. It reads nothing while a transform is in force.
 */
#include "history/history_reread.h"

#include "temp_dir.h"
#include "workspace.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

using history_reread = TempDirTest;

// Adds a draw to the history file the way another program (the command line's import) does.
void add_draw_elsewhere(const std::string& file, int32_t issue, std::initializer_list<int32_t> numbers) {
    // Opening first loads the records already in the file, so the save writes them back along with
    // the new draw instead of replacing them.
    t_s_dm other;
    other.set_file_name(file);
    ASSERT_TRUE(other.open().ok);
    other.append();
    ASSERT_TRUE(other.set_field(0, issue));
    int f = 1;
    for (int32_t n : numbers)
        ASSERT_TRUE(other.set_field(f++, n));
    ASSERT_TRUE(other.save());
}

TEST_F(history_reread, DrawsAddedByAnotherProgramAreReadKeepingTheForecastRow) {
    Workspace ws;
    ws.open(dir_with_slash());
    const int32_t before = ws.hist_dm.record_count();
    ASSERT_GE(before, 1);
    std::string notice;
    EXPECT_FALSE(reread_changed_history(ws, notice));

    // The forecast row exists only in memory and the cursor is put on record 1, so the reread must
    // keep both.
    ws.hist_dm.append();
    ASSERT_TRUE(ws.hist_dm.set_field(0, k_forecast_issue));
    ws.hist_dm.first();
    add_draw_elsewhere(ws.history_file_name(), 2030001, {1, 2, 3, 4, 5, 6, 7, 8});

    ASSERT_TRUE(reread_changed_history(ws, notice)) << notice;
    EXPECT_EQ(ws.hist_dm.record_count(), before + 2);
    EXPECT_NE(ws.hist_dm.find_issue(2030001), 0);
    EXPECT_EQ(ws.hist_dm.record(ws.hist_dm.record_count())[0], k_forecast_issue);
    EXPECT_EQ(ws.hist_dm.rec_no(), 1);
    // last_draw_main holds the new draw's numbers from field 1 on, so its indexes 0 and 6 read 1
    // and 7.
    EXPECT_EQ(ws.last_draw_main[0], 1);
    EXPECT_EQ(ws.last_draw_main[6], 7);
    // Read once: nothing changed since.
    EXPECT_FALSE(reread_changed_history(ws, notice));
}

TEST_F(history_reread, NothingIsReadWhileATransformIsInForce) {
    Workspace ws;
    ws.open(dir_with_slash());
    const int32_t before = ws.hist_dm.record_count();
    add_draw_elsewhere(ws.history_file_name(), 2030001, {1, 2, 3, 4, 5, 6, 7, 8});
    ws.transform_state = 1;
    std::string notice;
    EXPECT_FALSE(reread_changed_history(ws, notice));
    EXPECT_EQ(ws.hist_dm.record_count(), before);
}

} // namespace
} // namespace rz
