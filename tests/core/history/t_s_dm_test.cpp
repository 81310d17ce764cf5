/*
 * Tests t_s_dm, a store of fixed-size draw records that can be backed by a file, each record being
 * 51 little-endian 32-bit fields with the issue in field 0. Stores are built in memory with append
 * and set_field, and files are checked by decoding their raw bytes here rather than through the
 * store. A cursor (rec_no with bof and eof flags) and three modes govern access: browse refuses
 * writes, edit writes the current record, and key sets a pending issue for goto_key. Saves sort
 * rows stably by issue with the forecast row last, and are refused for read-only stores, files
 * changed by another writer, or failed writes, without harming the existing file.
 */
#include "history/t_s_dm.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <functional>
#include <initializer_list>
#include <map>
#include <sys/resource.h>
#include <vector>

namespace rz {
namespace {

// The exact message set_field returns in browse mode; the browse cases below compare it in full.
constexpr char k_browse_refusal[] = "现在不是修改状态，不能修改字段值";

// Appends a draw holding the given fields from field 0 on; the other fields stay 0.
void append_draw(t_s_dm& dm, std::initializer_list<int32_t> fields) {
    // append leaves a new all-zero record current in edit mode, so set_field fills it; a refused
    // field fails the test naming its index.
    dm.append();
    int f = 0;
    for (int32_t v : fields)
        ASSERT_TRUE(dm.set_field(f++, v)) << "field " << f - 1;
}

// n draws with issues 2026001.., field 1 holding the record number so rows can be told apart.
t_s_dm store_of(int n) {
    // Example: store_of(3) yields rows {2026001, 1}, {2026002, 2}, {2026003, 3}, and with no file
    // name set it lives only in memory.
    t_s_dm dm;
    for (int i = 1; i <= n; ++i)
        append_draw(dm, {2026000 + i, i});
    return dm;
}

std::vector<int32_t> issues_of(const t_s_dm& dm) {
    std::vector<int32_t> issues;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        issues.push_back(dm.record(r)[0]);
    return issues;
}

std::vector<int32_t> field1_of(const t_s_dm& dm) {
    std::vector<int32_t> values;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        values.push_back(dm.record(r)[1]);
    return values;
}

// Issues of a record file, decoded here from the raw bytes.
std::vector<int32_t> issues_in_file(const std::string& file) {
    // Reading bytes apart from t_s_dm checks the layout on disk rather than the store's own
    // reading; a size that is not a whole number of records is reported, but the whole records are
    // still decoded.
    const std::string bytes = read_bytes(file);
    EXPECT_EQ(bytes.size() % k_record_bytes, 0u);
    std::vector<int32_t> issues;
    for (size_t at = 0; at + k_record_bytes <= bytes.size(); at += k_record_bytes) {
        uint32_t v = 0;
        // Bytes are taken from the fourth down to the first, each shifted in below the ones
        // before, so the first byte ends up least significant.
        for (int b = 3; b >= 0; --b)
            v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<size_t>(b)]);
        issues.push_back(static_cast<int32_t>(v));
    }
    return issues;
}

// One record as it lies on disk; fields not given are 0.
std::string record_bytes(std::initializer_list<int32_t> fields) {
    std::string out;
    // Each given field becomes four bytes via le32, and the resize pads the fields not given with
    // zero bytes up to one full record.
    for (int32_t v : fields)
        out += le32(v);
    out.resize(k_record_bytes, '\0');
    return out;
}

class t_s_dm_file : public TempDirTest {
protected:
    // A store backed by a file in the test folder, holding n saved draws.
    t_s_dm saved_store(int n, const std::string& name = "basedata0.rec") {
        // The store keeps its file name, so later saves, opens and changed_on_disk calls in a test
        // act on that same file.
        t_s_dm dm = store_of(n);
        dm.set_file_name(path(name));
        EXPECT_TRUE(dm.save());
        return dm;
    }
};

TEST_F(t_s_dm_file, OpenMissingFileCreatesItWithTheDefaultDraw) {
    const std::string file = path("database/basedata0.rec");
    t_s_dm dm;
    dm.set_file_name(file);

    // A file that does not exist is created holding one default draw, issue 2008001 with fields 1
    // to 10 set to 1 through 10, and open gives no notice.
    OpenResult opened = dm.open();

    ASSERT_TRUE(opened.ok);
    EXPECT_TRUE(opened.notice.empty());
    const std::string bytes = read_bytes(file);
    EXPECT_EQ(bytes, record_bytes({2008001, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The first eight bytes are also compared as literals, so the check does not rest on
    // record_bytes and le32 alone.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\xC1\xA3\x1E\x00\x01\x00\x00\x00", 8));
    EXPECT_EQ(dm.record_count(), 1);
    EXPECT_EQ(dm.rec_no(), 1);
    // With a single record, open leaves the cursor on it with neither end flag set.
    EXPECT_FALSE(dm.bof());
    EXPECT_FALSE(dm.eof());
    EXPECT_EQ(dm.field(0), 2008001);
    for (int f = 1; f <= 10; ++f)
        EXPECT_EQ(dm.field(f), f);
    for (int f = 11; f < k_field_count; ++f)
        EXPECT_EQ(dm.field(f), 0) << "field " << f;
}

TEST_F(t_s_dm_file, RecordsLieOnDiskAs51LittleEndianInt32) {
    t_s_dm dm;
    dm.set_file_name(path("basedata0.rec"));
    // Field 25 lies at byte offset 25 × 4 = 100 and field 50 at 200, the last four bytes of a
    // 204-byte record; the second record starts at 204, so its field 1 is at 208 and its field 50
    // at 404.
    dm.append();
    for (auto [f, v] : std::map<int, int32_t>{{0, 2026001}, {1, -2}, {25, 0x12345678}, {50, INT32_MAX}})
        ASSERT_TRUE(dm.set_field(f, v));
    dm.append();
    for (auto [f, v] : std::map<int, int32_t>{{0, 2026002}, {1, INT32_MIN}, {50, -1}})
        ASSERT_TRUE(dm.set_field(f, v));

    ASSERT_TRUE(dm.save());

    const std::string bytes = read_bytes(dm.file_name());
    // Two records of 51 four-byte fields make 408 bytes, with no header or separator.
    ASSERT_EQ(bytes.size(), 2u * 204u);
    auto at = [&](size_t offset) { return bytes.substr(offset, 4); };
    EXPECT_EQ(at(0), std::string("\x11\xEA\x1E\x00", 4));
    EXPECT_EQ(at(4), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(at(100), std::string("\x78\x56\x34\x12", 4));
    EXPECT_EQ(at(200), std::string("\xFF\xFF\xFF\x7F", 4));
    EXPECT_EQ(at(204), std::string("\x12\xEA\x1E\x00", 4));
    EXPECT_EQ(at(208), std::string("\x00\x00\x00\x80", 4));
    EXPECT_EQ(at(404), std::string("\xFF\xFF\xFF\xFF", 4));
    // Fields 2 to 24 of the first record were never set, so bytes 8 through 99 must all be zero.
    for (size_t offset = 8; offset < 100; ++offset)
        EXPECT_EQ(bytes[offset], '\0') << "offset " << offset;

    // A fresh store reading the file must give back both records field for field, negative and
    // extreme values included.
    t_s_dm reread;
    reread.set_file_name(dm.file_name());
    ASSERT_TRUE(reread.open().ok);
    ASSERT_EQ(reread.record_count(), 2);
    EXPECT_EQ(reread.record(1), dm.record(1));
    EXPECT_EQ(reread.record(2), dm.record(2));
}

TEST_F(t_s_dm_file, OpenReadsRecordsWrittenByHandAndEndsOnTheLast) {
    const std::string file = path("basedata0.rec");
    write_bytes(file, record_bytes({2026001, 3, 9, 30}) + record_bytes({2026002, 7, 1, 12}));
    t_s_dm dm;
    dm.set_file_name(file);

    ASSERT_TRUE(dm.open().ok);

    EXPECT_EQ(dm.record_count(), 2);
    // open ends on the last record in browse mode, so field() reads record 2 until the cursor
    // moves.
    EXPECT_EQ(dm.rec_no(), 2);
    EXPECT_FALSE(dm.bof());
    EXPECT_FALSE(dm.eof());
    EXPECT_EQ(dm.mode(), t_s_dm::Mode::browse);
    EXPECT_EQ(dm.field(0), 2026002);
    EXPECT_EQ(dm.field(3), 12);
    EXPECT_EQ(dm.record(1)[2], 9);
}

TEST_F(t_s_dm_file, OpenLoadsWholeRecordsAndReportsTailBytes) {
    struct Case {
        int whole;
        int tail;
    };
    // Tails of 1, 100 and 203 bytes are each shorter than one 204-byte record, and {0, 50} has no
    // whole record at all; open must succeed, load only the whole records and name the tail's byte
    // count in its notice.
    for (Case c : {Case{2, 0}, Case{2, 1}, Case{2, 100}, Case{2, 203}, Case{0, 50}}) {
        SCOPED_TRACE(testing::Message() << c.whole << " records + " << c.tail << " bytes");
        const std::string file = path("tail.rec");
        std::string bytes;
        for (int i = 1; i <= c.whole; ++i)
            bytes += record_bytes({2026000 + i, i});
        bytes.append(static_cast<size_t>(c.tail), '\x7F');
        write_bytes(file, bytes);
        t_s_dm dm;
        dm.set_file_name(file);

        OpenResult opened = dm.open();

        EXPECT_TRUE(opened.ok);
        EXPECT_EQ(dm.record_count(), c.whole);
        // rec_no equals the whole count: the last record when there is one, 0 when there is none.
        EXPECT_EQ(dm.rec_no(), c.whole);
        std::vector<int32_t> expected_issues;
        for (int i = 1; i <= c.whole; ++i)
            expected_issues.push_back(2026000 + i);
        EXPECT_EQ(issues_of(dm), expected_issues);
        if (c.tail == 0) {
            EXPECT_TRUE(opened.notice.empty()) << opened.notice;
        } else {
            EXPECT_NE(opened.notice.find(std::to_string(c.tail) + " 字节"), std::string::npos) << opened.notice;
        }
        EXPECT_EQ(read_bytes(file), bytes) << "open must not repair the file";
    }
}

TEST_F(t_s_dm_file, OpeningAnEmptyFileOverALoadedStoreLeavesNoCurrentRecord) {
    t_s_dm dm = saved_store(3);
    ASSERT_TRUE(dm.open().ok);
    ASSERT_EQ(dm.rec_no(), 3);
    write_bytes(dm.file_name(), "");

    // Reopening after the file was cut to zero bytes must drop the three records held in memory,
    // leaving no current record, both end flags set and field() reading 0.
    ASSERT_TRUE(dm.open().ok);

    EXPECT_TRUE(dm.is_empty());
    EXPECT_EQ(dm.rec_no(), 0);
    EXPECT_TRUE(dm.bof());
    EXPECT_TRUE(dm.eof());
    EXPECT_EQ(dm.field(0), 0);
}

TEST_F(t_s_dm_file, OpenOfAFileThatCannotBeCreatedFails) {
    // A plain file sits where a folder is needed, so the record file under it can be neither read
    // nor created; open fails with a notice and leaves the store empty.
    write_bytes(path("plain"), "not a folder");
    t_s_dm dm;
    dm.set_file_name(path("plain/basedata0.rec"));

    OpenResult opened = dm.open();

    EXPECT_FALSE(opened.ok);
    EXPECT_FALSE(opened.notice.empty());
    EXPECT_TRUE(dm.is_empty());
}

TEST_F(t_s_dm_file, EmptyWithSaveWritesAZeroLengthFileThatReopensEmpty) {
    t_s_dm dm = saved_store(3);

    // empty(true) clears the records and saves, giving a zero-byte file; it also drops capacity to
    // 0 and returns the store to browse mode.
    ASSERT_TRUE(dm.empty(true));

    EXPECT_TRUE(std::filesystem::exists(dm.file_name()));
    EXPECT_EQ(std::filesystem::file_size(dm.file_name()), 0u);
    EXPECT_EQ(dm.capacity(), 0);
    EXPECT_EQ(dm.mode(), t_s_dm::Mode::browse);
    // Both the emptied store and a fresh one must read the zero-byte file as an empty history
    // rather than as an absent file, which open would give the default draw.
    auto expect_reopens_empty = [&](t_s_dm& store) {
        store.set_file_name(dm.file_name());
        ASSERT_TRUE(store.open().ok);
        EXPECT_TRUE(store.is_empty());
        EXPECT_EQ(store.rec_no(), 0);
        EXPECT_TRUE(store.bof());
        EXPECT_TRUE(store.eof());
    };
    expect_reopens_empty(dm);
    t_s_dm fresh;
    expect_reopens_empty(fresh);
}

TEST_F(t_s_dm_file, SaveWritesTheForecastRowLast) {
    t_s_dm dm = saved_store(1);
    // The forecast row is appended before draw 2026002, yet save puts it after every draw;
    // record(3)[2] being 6 shows the rows are reordered in memory too, not only in the file.
    append_draw(dm, {k_forecast_issue, 5, 6, 7});
    append_draw(dm, {2026002, 2});

    ASSERT_TRUE(dm.save());

    EXPECT_EQ(issues_in_file(dm.file_name()), (std::vector<int32_t>{2026001, 2026002, k_forecast_issue}));
    EXPECT_EQ(dm.record(3)[2], 6);
}

TEST_F(t_s_dm_file, SaveWritesOutOfOrderDrawsAscendingAndKeepsTheRecordNumber) {
    t_s_dm dm;
    dm.set_file_name(path("basedata0.rec"));
    ASSERT_TRUE(dm.open().ok); // the default draw 2008001
    // These issues go in out of order; save sorts rows by issue, returns to browse mode and keeps
    // the cursor on record number 4, which after sorting holds 2026003.
    append_draw(dm, {2026003, 3});
    append_draw(dm, {2026001, 1});
    append_draw(dm, {2026002, 2});
    ASSERT_EQ(dm.rec_no(), 4);

    ASSERT_TRUE(dm.save());

    EXPECT_EQ(issues_in_file(dm.file_name()), (std::vector<int32_t>{2008001, 2026001, 2026002, 2026003}));
    EXPECT_EQ(dm.mode(), t_s_dm::Mode::browse);
    EXPECT_EQ(dm.rec_no(), 4);
    EXPECT_EQ(dm.field(0), 2026003);
    t_s_dm reread;
    reread.set_file_name(dm.file_name());
    ASSERT_TRUE(reread.open().ok);
    for (int32_t r = 2; r <= 4; ++r)
        EXPECT_EQ(reread.record(r)[1], reread.record(r)[0] % 10) << "whole rows move with their issue";
}

TEST_F(t_s_dm_file, SaveKeepsTheOrderOfEqualIssues) {
    // Enough rows, in a scrambled order with many repeats, that an unstable sort would show.
    t_s_dm dm;
    dm.set_file_name(path("basedata0.rec"));
    std::map<int32_t, std::vector<int32_t>> markers_by_issue;
    for (int32_t marker = 1; marker <= 60; ++marker) {
        // (marker × 7) % 5 spreads the markers over five issues: marker 1 gives 2026002, 2 gives
        // 2026004, 3 gives 2026001, 4 gives 2026003 and 5 gives 2026000, then the cycle repeats,
        // twelve markers per issue.
        const int32_t issue = 2026000 + (marker * 7) % 5;
        append_draw(dm, {issue, marker});
        markers_by_issue[issue].push_back(marker);
    }
    // std::map visits issues in ascending order and each list keeps append order, so expected is
    // exactly what a stable sort by issue produces, starting 5, 10, 15 for issue 2026000.
    std::vector<int32_t> expected;
    for (const auto& [issue, markers] : markers_by_issue)
        expected.insert(expected.end(), markers.begin(), markers.end());

    ASSERT_TRUE(dm.save());

    EXPECT_EQ(field1_of(dm), expected);
    t_s_dm reread;
    reread.set_file_name(dm.file_name());
    ASSERT_TRUE(reread.open().ok);
    EXPECT_EQ(field1_of(reread), expected);
}

TEST(t_s_dm, RemoveMovesTheCursorByPosition) {
    struct Case {
        const char* what;
        int count;
        int32_t at;
        int32_t rec_after;
        std::vector<int32_t> issues_after;
    };
    // Removing the last record moves the cursor back to the new last; removing from the middle or
    // front keeps the same record number, now on the row that followed; removing the only record
    // leaves 0.
    const Case cases[] = {
        {"last", 5, 5, 4, {2026001, 2026002, 2026003, 2026004}},
        {"middle", 5, 3, 3, {2026001, 2026002, 2026004, 2026005}},
        {"first", 5, 1, 1, {2026002, 2026003, 2026004, 2026005}},
        {"only", 1, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t_s_dm dm = store_of(c.count);
        dm.go_to(c.at);
        const t_s_dm::Mode mode_before = dm.mode();

        ASSERT_TRUE(dm.remove(false));

        EXPECT_EQ(issues_of(dm), c.issues_after);
        EXPECT_EQ(dm.record_count(), c.count - 1);
        EXPECT_EQ(dm.rec_no(), c.rec_after);
        // remove(false) changes neither the file nor the mode.
        EXPECT_EQ(dm.mode(), mode_before);
        if (c.rec_after == 0) {
            EXPECT_TRUE(dm.is_empty());
            EXPECT_TRUE(dm.bof());
            EXPECT_TRUE(dm.eof());
        } else {
            EXPECT_EQ(dm.field(0), c.issues_after[static_cast<size_t>(c.rec_after - 1)]);
        }
    }
}

TEST(t_s_dm, RemoveOnAnEmptyStoreDoesNothing) {
    t_s_dm dm;
    // With nothing to remove, remove still reports success.
    EXPECT_TRUE(dm.remove(false));
    EXPECT_TRUE(dm.is_empty());
    EXPECT_EQ(dm.rec_no(), 0);
}

TEST_F(t_s_dm_file, RemoveSavesOnlyWhenAsked) {
    t_s_dm dm = saved_store(4);
    dm.go_to(2);

    // remove(false) only changes memory, so the file keeps all four issues; the cursor stayed on
    // record 2, now 2026003, so remove(true) removes that row and saves, leaving 2026001 and
    // 2026004 in browse mode.
    ASSERT_TRUE(dm.remove(false));
    EXPECT_EQ(issues_in_file(dm.file_name()), (std::vector<int32_t>{2026001, 2026002, 2026003, 2026004}));

    ASSERT_TRUE(dm.remove(true));
    EXPECT_EQ(issues_in_file(dm.file_name()), (std::vector<int32_t>{2026001, 2026004}));
    EXPECT_EQ(dm.mode(), t_s_dm::Mode::browse);
}

TEST(t_s_dm, MoveByStopsAtTheEndsAndReturnsTheDistanceMoved) {
    struct Case {
        int32_t from; // 1 starts after first() (begin flag set), 10 after last() (end flag set)
        int32_t distance;
        int32_t rec_after;
        int32_t moved;
        bool bof;
        bool eof;
    };
    // From 5, moving -4 lands on record 1 without setting bof, while -5 or -12 overshoots, stops
    // at 1 and sets bof; the return value is the distance actually moved, -4. Likewise +5 reaches
    // 10 cleanly and +6 sets eof. INT32_MAX and INT32_MIN stop at the ends the same way.
    const Case cases[] = {
        {5, -12, 1, -4, true, false}, {5, -4, 1, -4, false, false},       {5, -5, 1, -4, true, false},
        {5, 3, 8, 3, false, false},   {5, 0, 5, 0, false, false},         {5, 5, 10, 5, false, false},
        {5, 6, 10, 5, false, true},   {10, 1, 10, 0, false, true},        {10, -2, 8, -2, false, false},
        {1, 2, 3, 2, false, false},   {5, INT32_MAX, 10, 5, false, true}, {5, INT32_MIN, 1, -4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.distance);
        t_s_dm dm = store_of(10);
        // The values 1 and 10 go through first() and last() so that end's flag is set; other
        // values use go_to, which clears both.
        if (c.from == 1)
            dm.first();
        else if (c.from == 10)
            dm.last();
        else
            dm.go_to(c.from);

        EXPECT_EQ(dm.move_by(c.distance), c.moved);

        EXPECT_EQ(dm.rec_no(), c.rec_after);
        EXPECT_EQ(dm.bof(), c.bof);
        EXPECT_EQ(dm.eof(), c.eof);
    }
}

TEST(t_s_dm, NavigationSetsAndClearsTheFlags) {
    struct Case {
        const char* what;
        int count;
        std::function<void(t_s_dm&)> steps;
        int32_t rec_after;
        bool bof;
        bool eof;
    };
    // first() and last() set bof or eof even without overshooting; a next or prior that would
    // leave the records keeps the cursor and sets that end's flag, and a move back the other way
    // clears it. With one record, next after first() and prior after last() swap which flag is
    // set. An out-of-range go_to changes nothing, not even the eof flag from last().
    const Case cases[] = {
        {"first from the middle", 3,
         [](t_s_dm& d) {
             d.go_to(2);
             d.first();
         },
         1, true, false},
        {"last from the middle", 3,
         [](t_s_dm& d) {
             d.go_to(2);
             d.last();
         },
         3, false, true},
        {"next from the first", 3,
         [](t_s_dm& d) {
             d.first();
             d.next();
         },
         2, false, false},
        {"next past the end", 3,
         [](t_s_dm& d) {
             d.last();
             d.next();
         },
         3, false, true},
        {"prior before the start", 3,
         [](t_s_dm& d) {
             d.first();
             d.prior();
         },
         1, true, false},
        {"prior from the end", 3,
         [](t_s_dm& d) {
             d.last();
             d.prior();
         },
         2, false, false},
        {"prior after running past the end", 3,
         [](t_s_dm& d) {
             d.last();
             d.next();
             d.prior();
         },
         2, false, false},
        {"next on one record clears begin", 1,
         [](t_s_dm& d) {
             d.first();
             d.next();
         },
         1, false, true},
        {"prior on one record clears end", 1,
         [](t_s_dm& d) {
             d.last();
             d.prior();
         },
         1, true, false},
        {"go_to clears both", 3,
         [](t_s_dm& d) {
             d.last();
             d.go_to(1);
         },
         1, false, false},
        {"go_to out of range is ignored", 3,
         [](t_s_dm& d) {
             d.last();
             d.go_to(0);
             d.go_to(4);
             d.go_to(-1);
         },
         3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t_s_dm dm = store_of(c.count);
        c.steps(dm);
        EXPECT_EQ(dm.rec_no(), c.rec_after);
        EXPECT_EQ(dm.bof(), c.bof);
        EXPECT_EQ(dm.eof(), c.eof);
    }
}

TEST(t_s_dm, WalkFromFirstVisitsEveryRecordOnce) {
    t_s_dm dm = store_of(5);
    std::vector<int32_t> seen;
    // The loop relies on next() setting eof only when it tries to move past the last record, so
    // the last record is still visited before the loop stops.
    for (dm.first(); !dm.eof(); dm.next())
        seen.push_back(dm.field(0));
    EXPECT_EQ(seen, (std::vector<int32_t>{2026001, 2026002, 2026003, 2026004, 2026005}));
}

TEST(t_s_dm, GotoKeyFindsEveryIssueAndClearsTheFlags) {
    // Sizes 1 through 9 and every position in each, so both ends and every middle record are
    // looked up, each time starting from the last record.
    for (int n = 1; n <= 9; ++n) {
        t_s_dm dm = store_of(n);
        for (int32_t r = 1; r <= n; ++r) {
            SCOPED_TRACE(testing::Message() << "record " << r << " of " << n);
            dm.last();
            // set_key switches to key mode; set_field(0) then sets the issue to search for, and
            // goto_key moves to the record holding it and stays in key mode.
            dm.set_key();
            ASSERT_TRUE(dm.set_field(0, 2026000 + r));

            EXPECT_TRUE(dm.goto_key());

            EXPECT_EQ(dm.rec_no(), r);
            EXPECT_FALSE(dm.bof());
            EXPECT_FALSE(dm.eof());
            EXPECT_EQ(dm.mode(), t_s_dm::Mode::key);
        }
    }
}

TEST(t_s_dm, GotoKeyForAnAbsentIssueLeavesTheCursorAndSetFieldOnlyChangesTheKey) {
    t_s_dm dm;
    for (int32_t issue : {2026002, 2026004, 2026006, 2026008, 2026010})
        append_draw(dm, {issue, issue % 100});
    const std::vector<int32_t> before = field1_of(dm);
    dm.go_to(2);
    dm.set_key();

    // The absent values fall below, between and above the stored issues, and include 0 and the
    // forecast issue; each failed goto_key leaves the cursor on record 2 with no flag set.
    for (int32_t absent : {0, 2026001, 2026005, 2026009, 2026011, k_forecast_issue}) {
        SCOPED_TRACE(absent);
        ASSERT_TRUE(dm.set_field(0, absent));
        EXPECT_FALSE(dm.goto_key());
        EXPECT_EQ(dm.rec_no(), 2);
        EXPECT_FALSE(dm.bof());
        EXPECT_FALSE(dm.eof());
    }

    // In key mode set_field writes only to the pending key: setting field 1 to 99 and the issue to
    // 2026008 leaves every stored row unchanged, and goto_key finds the last issue set, at record
    // 4.
    EXPECT_TRUE(dm.set_field(1, 99));
    EXPECT_TRUE(dm.set_field(0, 2026008));
    EXPECT_EQ(field1_of(dm), before);
    EXPECT_EQ(issues_of(dm), (std::vector<int32_t>{2026002, 2026004, 2026006, 2026008, 2026010}));
    EXPECT_TRUE(dm.goto_key());
    EXPECT_EQ(dm.rec_no(), 4);
}

TEST(t_s_dm, GotoKeyOutsideKeyModeFindsNothing) {
    t_s_dm dm = store_of(5);
    dm.go_to(2);
    dm.set_key();
    ASSERT_TRUE(dm.set_field(0, 2026004));
    // Switching to edit mode makes goto_key find nothing even though a key was set, and the cursor
    // stays on record 2.
    dm.edit();

    EXPECT_FALSE(dm.goto_key());
    EXPECT_EQ(dm.rec_no(), 2);
}

TEST_F(t_s_dm_file, SetFieldIsRefusedOutsideItsMode) {
    struct Case {
        const char* what;
        std::function<void(t_s_dm&)> setup;
        int index;
        bool accepted;
        const char* message; // checked when given
    };
    // After saved_store the store is in browse mode, where every field, the issue too, is refused
    // with the browse message; edit and key mode accept fields 0 to 50 and refuse -1 and 51. A
    // refused call must leave record 2 unchanged.
    const Case cases[] = {
        {"browse after save", [](t_s_dm&) {}, 1, false, k_browse_refusal},
        {"browse, issue field", [](t_s_dm&) {}, 0, false, k_browse_refusal},
        {"edit, below the fields", [](t_s_dm& d) { d.edit(); }, -1, false, nullptr},
        {"edit, past the fields", [](t_s_dm& d) { d.edit(); }, 51, false, nullptr},
        {"key, past the fields", [](t_s_dm& d) { d.set_key(); }, 51, false, nullptr},
        {"edit, last field", [](t_s_dm& d) { d.edit(); }, 50, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t_s_dm dm = saved_store(3);
        dm.go_to(2);
        c.setup(dm);
        const DrawRecord before = dm.record(2);

        Status s = dm.set_field(c.index, 77);

        // Status converts to bool as accepted or refused, and message() carries the reason when it
        // is refused.
        EXPECT_EQ(static_cast<bool>(s), c.accepted) << s.message();
        if (c.message) {
            EXPECT_EQ(s.message(), c.message);
        }
        if (c.accepted) {
            EXPECT_EQ(dm.field(c.index), 77);
        } else {
            EXPECT_FALSE(s.message().empty());
            EXPECT_EQ(dm.record(2), before);
        }
    }
}

TEST(t_s_dm, RefusedSetFieldInKeyModeKeepsThePendingKey) {
    t_s_dm dm = store_of(5);
    dm.go_to(1);
    dm.set_key();
    ASSERT_TRUE(dm.set_field(0, 2026003));

    // A refused out-of-range field must not clear or overwrite the key already set, so goto_key
    // still finds 2026003 at record 3.
    EXPECT_FALSE(dm.set_field(51, 2026005));

    EXPECT_TRUE(dm.goto_key());
    EXPECT_EQ(dm.rec_no(), 3);
}

TEST(t_s_dm, SetFieldInEditModeWithoutACurrentRecordIsRefused) {
    t_s_dm dm = store_of(2);
    // empty(false) clears memory without saving; in edit mode there is then no current record to
    // write into, so set_field is refused and the store stays empty.
    ASSERT_TRUE(dm.empty(false));
    dm.edit();

    Status s = dm.set_field(0, 2026001);

    EXPECT_FALSE(s);
    EXPECT_FALSE(s.message().empty());
    EXPECT_TRUE(dm.is_empty());
}

TEST(t_s_dm, AppendAddsAZeroRecordAsCurrentInEditMode) {
    t_s_dm dm = store_of(2);
    dm.first();
    dm.set_key();

    // append from key mode switches to edit mode and makes the new all-zero record, number 3,
    // current with both flags clear.
    dm.append();

    EXPECT_EQ(dm.record_count(), 3);
    EXPECT_EQ(dm.rec_no(), 3);
    EXPECT_FALSE(dm.bof());
    EXPECT_FALSE(dm.eof());
    EXPECT_EQ(dm.mode(), t_s_dm::Mode::edit);
    EXPECT_EQ(dm.record(3), DrawRecord{});
}

TEST(t_s_dm, CapacityGrowsAndShrinksInStepsOf1000) {
    t_s_dm dm;
    EXPECT_EQ(dm.capacity(), 0);
    // Capacity runs ahead of the count: 1 to 999 records fit in 1000, while reaching 1000 records
    // grows it to 2000 and reaching 2000 grows it to 3000.
    const std::map<int, int32_t> growing = {{1, 1000}, {999, 1000}, {1000, 2000}, {1999, 2000}, {2000, 3000}};
    for (int n = 1; n <= 2000; ++n) {
        append_draw(dm, {1000000 + n, n});
        if (auto it = growing.find(n); it != growing.end()) {
            EXPECT_EQ(dm.capacity(), it->second) << "growing to " << n;
        }
    }
    // Spot checks that rows kept their values across the moves to larger storage.
    EXPECT_EQ(dm.record(1)[1], 1);
    EXPECT_EQ(dm.record(999)[1], 999);
    EXPECT_EQ(dm.record(2000)[1], 2000);

    // Shrinking lags behind: capacity stays 2000 down to 1000 records and drops to 1000 only at
    // 999; removing down to zero keeps 1000, and only empty(false) brings it to 0.
    const std::map<int, int32_t> shrinking = {{1999, 2000}, {1000, 2000}, {999, 1000}, {1, 1000}, {0, 1000}};
    while (!dm.is_empty()) {
        dm.last();
        ASSERT_TRUE(dm.remove(false));
        const int n = dm.record_count();
        if (auto it = shrinking.find(n); it != shrinking.end()) {
            EXPECT_EQ(dm.capacity(), it->second) << "shrinking to " << n;
        }
        if (n == 999) {
            // Record 999 must keep its value across the shrink from 2000 to 1000.
            EXPECT_EQ(dm.record(999)[1], 999);
        }
    }

    append_draw(dm, {2026001});
    ASSERT_TRUE(dm.empty(false));
    EXPECT_EQ(dm.capacity(), 0);
}

TEST_F(t_s_dm_file, SaveIntoAMissingFolderFailsAndKeepsTheRecords) {
    t_s_dm dm = store_of(3);
    // Neither folder on this path exists; save must fail with a message naming the file, create no
    // folder and keep the records in memory.
    const std::string file = path("missing/database/basedata0.rec");
    dm.set_file_name(file);

    Status s = dm.save();

    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(file), std::string::npos) << s.message();
    EXPECT_FALSE(std::filesystem::exists(path("missing")));
    EXPECT_EQ(issues_of(dm), (std::vector<int32_t>{2026001, 2026002, 2026003}));
}

// A file that exists but cannot be read is never taken for an empty history.
TEST_F(t_s_dm_file, UnreadableFileLeavesAnEmptyReadOnlyStoreThatNeverWrites) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"a folder in its place", [](const std::string& file) { std::filesystem::create_directories(file); }},
        // Reading the process's own memory from address 0 fails with an input/output error.
        {"a read error", [](const std::string& file) { std::filesystem::create_symlink("/proc/self/mem", file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = path("basedata0.rec");
        std::filesystem::remove_all(file);
        c.make(file);
        // The store holds two draws before the open, so the test sees a failed open drop them
        // rather than keep old rows.
        t_s_dm dm = store_of(2); // whatever it held before the open
        dm.set_file_name(file);

        const OpenResult opened = dm.open();

        EXPECT_FALSE(opened.ok);
        EXPECT_NE(opened.notice.find(file), std::string::npos) << opened.notice;
        EXPECT_TRUE(dm.is_empty());
        // The failed open marks the store read-only with a reason naming the file; save then
        // returns that reason, and remove(true) and empty(true) are refused before changing
        // memory, so the appended draw remains.
        EXPECT_NE(dm.read_only_reason().find(file), std::string::npos) << dm.read_only_reason();
        append_draw(dm, {2026003, 3});
        const Status saved = dm.save();
        EXPECT_FALSE(saved);
        EXPECT_EQ(saved.message(), dm.read_only_reason());
        EXPECT_FALSE(dm.remove(true));
        EXPECT_EQ(dm.record_count(), 1) << "a refused remove removes nothing";
        EXPECT_FALSE(dm.empty(true));
        EXPECT_EQ(dm.record_count(), 1) << "a refused empty empties nothing";
        // The unreadable entry is left as it was and is the only entry in the folder, so no save
        // wrote a file beside it.
        EXPECT_TRUE(std::filesystem::is_directory(file) || std::filesystem::is_symlink(file));
        EXPECT_EQ(entry_count(dir_), 1);
    }
}

TEST_F(t_s_dm_file, ReadOnlyStoreRefusesEverySaveUntilMadeWritable) {
    t_s_dm dm = saved_store(2);
    const std::string before = read_bytes(dm.file_name());
    // set_read_only with a reason blocks saving and makes check_writable report the same reason;
    // set_read_only({}) lifts it, and the pending draw then saves.
    dm.set_read_only("只读的原因");
    append_draw(dm, {2026003, 3});

    EXPECT_EQ(dm.save().message(), "只读的原因");
    EXPECT_EQ(dm.check_writable().message(), "只读的原因");
    // The refused save left the file's bytes untouched.
    EXPECT_EQ(read_bytes(dm.file_name()), before);

    dm.set_read_only({});
    ASSERT_TRUE(dm.save());
    EXPECT_EQ(issues_in_file(dm.file_name()), (std::vector<int32_t>{2026001, 2026002, 2026003}));
}

// Two copies of the program on one history: the later save must not wipe out what the other wrote.
TEST_F(t_s_dm_file, SaveIsRefusedWhenAnotherWriterChangedTheFile) {
    saved_store(2);
    t_s_dm first;
    t_s_dm second;
    for (t_s_dm* dm : {&first, &second}) {
        dm->set_file_name(path("basedata0.rec"));
        ASSERT_TRUE(dm->open().ok);
    }
    // changed_on_disk is false for a store that last read or wrote the file, and becomes true for
    // one whose file the other store has saved since.
    EXPECT_FALSE(first.changed_on_disk());
    append_draw(first, {2026003, 3});
    ASSERT_TRUE(first.save());
    EXPECT_FALSE(first.changed_on_disk());
    EXPECT_TRUE(second.changed_on_disk());

    append_draw(second, {2026004, 4});
    Status s = second.save();

    // The second store's save is refused with a message naming the file, leaving the file as the
    // first store saved it and no other entry in the folder.
    EXPECT_FALSE(s);
    EXPECT_NE(s.message().find(path("basedata0.rec")), std::string::npos) << s.message();
    EXPECT_EQ(issues_in_file(path("basedata0.rec")), (std::vector<int32_t>{2026001, 2026002, 2026003}));
    EXPECT_EQ(entry_count(dir_), 1);

    // Read again, it saves.
    ASSERT_TRUE(second.open().ok);
    // The reopen loaded the first store's draw and dropped the unsaved 2026004, so the draw is
    // appended again; the file must then list 2026004 once.
    append_draw(second, {2026004, 4});
    ASSERT_TRUE(second.save());
    EXPECT_EQ(issues_in_file(path("basedata0.rec")), (std::vector<int32_t>{2026001, 2026002, 2026003, 2026004}));
}

// Limits the size of files the process may write, so a save fails halfway through its data.
class FileSizeLimit {
public:
    // Only the soft limit is lowered. SIGXFSZ is ignored because its default action ends the
    // process; ignored, a write past the limit fails with an error (EFBIG) that save must report.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The old limit is restored before the old handler, so the handler's default action is never
    // back in place while the low limit still holds.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    // The limits in force before construction, put back by the destructor.
    rlimit old_{};
    void (*old_handler_)(int) = nullptr;
};

TEST_F(t_s_dm_file, SaveFailingMidWriteLeavesTheOldFileIntact) {
    t_s_dm dm = saved_store(1);
    const std::string old_bytes = read_bytes(dm.file_name());
    append_draw(dm, {2026003, 3});
    append_draw(dm, {2026002, 2});

    Status s = Status::ok();
    {
        // The single saved record is 204 bytes and three records are 612, so a 300-byte limit lets
        // the old file stand but stops the new data partway; the limit ends with the block, so the
        // later save runs unlimited.
        FileSizeLimit limit(300); // the old file fits, the new one of 612 bytes does not
        s = dm.save();
    }

    EXPECT_FALSE(s);
    EXPECT_FALSE(s.message().empty());
    // The failed save leaves the old file byte for byte, no other entry in the folder and all
    // three records in memory; once the limit is gone the same store saves them sorted.
    EXPECT_EQ(read_bytes(dm.file_name()), old_bytes);
    EXPECT_EQ(entry_count(dir_), 1) << "no temporary file may be left beside the history";
    EXPECT_EQ(dm.record_count(), 3);

    ASSERT_TRUE(dm.save());
    EXPECT_EQ(issues_in_file(dm.file_name()), (std::vector<int32_t>{2026001, 2026002, 2026003}));
}

} // namespace
} // namespace rz
