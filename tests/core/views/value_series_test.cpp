#include "views/value_series.h"

#include "temp_dir.h"
#include "util/atomic_file.h"
#include "value_test_support.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

using test::history_of_values;

TEST(value_series, WindowCopiesTheValuesThatExist) {
    const t_s_dm dm = history_of_values({4, 8, 15, 16, 23, 42});
    const ValueWindow w = value_window(dm, 2, 3);
    EXPECT_EQ(w.values, (std::vector<int32_t>{8, 15, 16}));
    // One issue past the window for the axis labels.
    EXPECT_EQ(w.issues, (std::vector<int32_t>{2024002, 2024003, 2024004, 2024005}));
    const ValueWindow end = value_window(dm, 5, 36);
    EXPECT_EQ(end.values, (std::vector<int32_t>{23, 42}));
    EXPECT_EQ(end.issues.size(), 2u);
    EXPECT_EQ(end.n, 36);
    EXPECT_TRUE(value_window(dm, 0, 36).values.empty());
    EXPECT_TRUE(value_window(dm, 7, 36).values.empty());
}

TEST(value_series, MovingAveragesUseFixedDivisors) {
    // A single draw of 6: 6/2, 6/3, 6/4 (1.5), 6/5 (1.2), 6/10 in tenths.
    const t_s_dm one = history_of_values({6});
    const std::vector<AverageRow> rows = average_rows(one, 1, 36);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].issue, 2024001);
    EXPECT_EQ(rows[0].tenths, (std::array<int32_t, 6>{60, 30, 20, 15, 12, 6}));

    // 1 and 2: the two-draw average 1.5; three draws 1, 1, 2: 4/3 = 1.33 -> 13 tenths, 2-draw 1.5.
    const t_s_dm three = history_of_values({1, 1, 2});
    const std::vector<AverageRow> window = average_rows(three, 2, 5);
    ASSERT_EQ(window.size(), 2u); // the window stops at the last draw
    EXPECT_EQ(window[0].tenths, (std::array<int32_t, 6>{10, 10, 7, 5, 4, 2}));
    EXPECT_EQ(window[1].tenths, (std::array<int32_t, 6>{20, 15, 13, 10, 8, 4}));
    EXPECT_TRUE(average_rows(three, 0, 5).empty());
    EXPECT_TRUE(average_rows(three, 4, 5).empty());
}

TEST(value_series, TenthsTexts) {
    const std::pair<int32_t, const char*> cases[] = {
        {123, "12.3"}, {0, "0.0"}, {7, "0.7"}, {-15, "-1.5"}, {-5, "-0.5"}};
    for (const auto& [tenths, text] : cases)
        EXPECT_EQ(tenths_text(tenths), text) << tenths;
}

class value_series_files : public TempDirTest {};

TEST_F(value_series_files, ExportWritesIssueFourBlanksValue) {
    const t_s_dm dm = history_of_values({12, -3});
    ASSERT_TRUE(export_values(dm, path("out.txt")));
    std::string bytes;
    ASSERT_TRUE(read_file(path("out.txt"), bytes));
    EXPECT_EQ(bytes, "2024001    12\r\n2024002    -3\r\n");
    EXPECT_FALSE(export_values(dm, path("missing/out.txt")));
}

TEST(value_series, OmissionsAndTheirChanges) {
    const t_s_dm dm = history_of_values({5, 7, 5, 5, 9, 7});
    const OmissionSeries s = value_omission_series(dm);
    // 7 and 9 never seen before: every earlier draw; the second 7 steps over 3 draws.
    EXPECT_EQ(s.omission, (std::vector<int32_t>{0, 1, 1, 0, 4, 3}));
    EXPECT_EQ(s.change, (std::vector<int32_t>{0, 1, 0, 1, 4, 1}));
    EXPECT_EQ(dynamic_omission_step(s, 1), 1);

    std::vector<int32_t> values(100, 1);
    values[80] = 2; // 80 earlier draws without a 2
    const OmissionSeries long_gap = value_omission_series(history_of_values(values));
    // The 67 draws from record 14 end at record 80, those from 15 reach the 2 at record 81.
    EXPECT_EQ(dynamic_omission_step(long_gap, 14), 1);
    EXPECT_EQ(dynamic_omission_step(long_gap, 15), 9);
    EXPECT_EQ(dynamic_omission_step(long_gap, 81), 9);
    EXPECT_EQ(dynamic_omission_step(long_gap, 82), 1);
}

TEST(value_series, SegmentsOfOneValue) {
    const t_s_dm dm = history_of_values({5, 7, 5, 5, 9, 7});
    struct Case {
        int32_t value;
        std::vector<OmissionSegment> segments;
        int32_t largest;
    };
    const Case cases[] = {
        // At the first draw nothing lies behind; the trailing segment counts records 5 and 6.
        {5, {{2024001, 0}, {2024003, 1}, {2024004, 0}, {2024006, 2}}, 2},
        // Drawn in the last draw: no trailing segment.
        {7, {{2024002, 1}, {2024006, 3}}, 3},
        // Never taken: one segment for the last draw covering the whole history.
        {42, {{2024006, 6}}, 6},
    };
    for (const Case& c : cases) {
        const SegmentTrend t = value_omission_segments(dm, c.value);
        EXPECT_EQ(t.segments, c.segments) << c.value;
        EXPECT_EQ(t.largest, c.largest) << c.value;
        EXPECT_EQ(t.first_shown, 1) << c.value;
    }
    const SegmentTrend five = value_omission_segments(dm, 5);
    std::vector<int32_t> changes;
    for (size_t i = 0; i < five.segments.size(); ++i)
        changes.push_back(segment_change(five, i));
    EXPECT_EQ(changes, (std::vector<int32_t>{0, 1, 1, 2}));

    // 40 segments: the last 36 are shown, from segment 5.
    EXPECT_EQ(value_omission_segments(history_of_values(std::vector<int32_t>(40, 3)), 3).first_shown, 5);
    EXPECT_EQ(value_omission_segments(history_of_values(std::vector<int32_t>(36, 3)), 3).first_shown, 1);
}

TEST(value_series, SegmentTableKeepsTheNewestTenThousand) {
    t_s_dm dm;
    DrawRecord rec{};
    for (int32_t i = 0; i < 10005; ++i) {
        rec[0] = 1000000 + i;
        rec[10] = i < 3 ? 1 : 4; // the first 4 closes a segment of 3, every later one of 0
        dm.append_record(rec);
    }
    const SegmentTrend t = value_omission_segments(dm, 4);
    ASSERT_EQ(t.segments.size(), 10000u);
    EXPECT_EQ(t.segments.back().issue, 1010004);
    EXPECT_EQ(t.segments.front().issue, 1000005);
    // The segment dropped with the oldest ones was the one ending the first run of 1s.
    EXPECT_EQ(t.largest, 0);
}

TEST(value_series, RemaindersScalesAndChanges) {
    EXPECT_EQ(remainder_moduli(0), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(remainder_moduli(1), (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(remainder_moduli(5), (std::vector<int32_t>{14, 15}));

    struct Scale {
        int32_t low, high, step, steps;
    };
    const Scale scales[] = {{0, 9, 1, 9}, {3, 5, 1, 2}, {0, 10, 2, 10}, {0, 35, 4, 10}, {28, 189, 17, 10}};
    for (const Scale& s : scales) {
        const ValueScale got = range_scale(s.low, s.high);
        EXPECT_EQ(got.step, s.step) << s.low << ".." << s.high;
        EXPECT_EQ(got.steps, s.steps) << s.low << ".." << s.high;
    }

    const t_s_dm dm = history_of_values({15, 7, 23});
    const std::vector<ChangeRow> rows = change_rows(dm, 1, 36);
    ASSERT_EQ(rows.size(), 3u);
    // The first draw changes from 0.
    EXPECT_EQ(rows[0].change, 15);
    EXPECT_EQ(rows[1].change, 8);
    EXPECT_EQ(rows[2].change, 16);
    EXPECT_EQ(rows[0].tail, 5);
    EXPECT_EQ(rows[2].tail, 3);
    EXPECT_EQ(rows[2].issue, 2024003);
}

TEST(value_series, NewestSegmentSize) {
    struct Case {
        int32_t length, adjust, size;
    };
    const Case cases[] = {
        {5, 1, 4}, {5, 0, 5},     {5, 5, 5}, {5, 10, 5}, {5, -5, 5}, // a multiple of the length: full
        {5, 4, 1}, {5, -3, 3},    {5, 7, 5},                         // 5 - 7 = -2 is not positive
        {2, 1, 1}, {50, -10, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newest_segment_size(c.length, c.adjust), c.size) << c.length << ' ' << c.adjust;
}

TEST(value_series, PeriodSegmentsFromTheLastDraw) {
    const t_s_dm dm = history_of_values({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    // Length 5, adjustment 1: four newest draws, then five, then the remaining three.
    const std::vector<PeriodSegment> sums = period_segments(dm, 5, 1, "区段总和");
    const std::vector<PeriodSegment> want = {
        {2024012, 2024009, 4, 42},
        {2024008, 2024004, 5, 30},
        {2024003, 2024001, 3, 6},
    };
    EXPECT_EQ(sums, want);
    std::vector<int32_t> largest;
    for (const PeriodSegment& s : period_segments(dm, 5, 1, "区段最大值"))
        largest.push_back(s.stat);
    EXPECT_EQ(largest, (std::vector<int32_t>{12, 8, 3}));
    // Adjustment 0: every segment but the oldest full.
    std::vector<int32_t> counts;
    for (const PeriodSegment& s : period_segments(dm, 5, 0, "区段总和"))
        counts.push_back(s.count);
    EXPECT_EQ(counts, (std::vector<int32_t>{5, 5, 2}));
    EXPECT_TRUE(period_segments(t_s_dm{}, 5, 1, "区段总和").empty());
}

TEST(value_series, PeriodWindow) {
    EXPECT_EQ(newest_period_position(30), 10);
    EXPECT_EQ(newest_period_position(5), 1);
    std::vector<int32_t> newest;
    for (int32_t k = 21; k >= 1; --k)
        newest.push_back(k);
    EXPECT_EQ(shown_period_segments(30, 10), newest);
    EXPECT_EQ(shown_period_segments(5, 1), (std::vector<int32_t>{5, 4, 3, 2, 1}));
    const std::vector<int32_t> oldest = shown_period_segments(30, 1);
    ASSERT_EQ(oldest.size(), 21u);
    EXPECT_EQ(oldest.front(), 30);
    EXPECT_EQ(oldest.back(), 10);
}

TEST(value_series, RealHistorySegmentsCoverEveryDraw) {
    const t_s_dm& dm = test::real_history_of_sums();
    const std::vector<PeriodSegment> segs = period_segments(dm, 7, 3, "区段平均值");
    int32_t total = 0;
    for (const PeriodSegment& s : segs)
        total += s.count;
    EXPECT_EQ(total, 2995);
    EXPECT_EQ(segs.front().count, 4);
    EXPECT_EQ(segs.front().newest_issue, 2026115);
    EXPECT_EQ(segs.back().oldest_issue, 2007001);
    // The value segments of a sum close once per draw holding it, plus one trailing segment.
    int32_t held = 0;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        held += dm.record(r)[10] == 100 ? 1 : 0;
    const SegmentTrend t = value_omission_segments(dm, 100);
    EXPECT_EQ(static_cast<int32_t>(t.segments.size()), held + (dm.record(2995)[10] == 100 ? 0 : 1));
    int32_t covered = 0;
    for (const OmissionSegment& s : t.segments)
        covered += s.omission;
    EXPECT_EQ(covered + held, 2995);
}

} // namespace
} // namespace rz
