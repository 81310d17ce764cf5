#include "views/value_omission_stats.h"

#include "value_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace rz {
namespace {

using test::history_of_values;

ValueOmissionStats stats_of(const t_s_dm& dm, int32_t low, int32_t high, int32_t from, int32_t to) {
    ValueOmissionStats s;
    EXPECT_TRUE(compute_value_omissions(dm, low, high, from, to, s));
    return s;
}

// Records 1..6 carry 5 7 5 5 9 7; the range is records 2..6, so record 1 lies before it.
TEST(value_omission_stats, GapsStopAtTheRangeStart) {
    const t_s_dm dm = history_of_values({5, 7, 5, 5, 9, 7, 11});
    const ValueOmissionStats s = stats_of(dm, 5, 10, 2024002, 2024006);
    EXPECT_EQ(s.draws, 5);
    ASSERT_EQ(s.entries.size(), 6u);
    // value, occurrences, longest, shortest, average, previous, current
    const ValueOmission want[] = {
        // Record 3 steps back over record 2 and stops before record 1: gap 1; record 4 follows a 5: 0.
        // The average 0.5 rounds to the even 0. Current: records 5 and 6 since, so 2.
        {5, 2, 1, 0, 0, 0, 2},
        {6, 0, 9999, 9999, 9999, 9999, 5},
        // First at the range's first draw (gap 0), then three draws apart; 1.5 rounds to 2. Drawn at
        // the end draw: current 0.
        {7, 2, 3, 0, 2, 3, 0},
        {8, 0, 9999, 9999, 9999, 9999, 5},
        // Seen once, three range draws before it; one draw since.
        {9, 1, 3, 3, 3, 3, 1},
        {10, 0, 9999, 9999, 9999, 9999, 5},
    };
    for (const ValueOmission& w : want)
        EXPECT_EQ(*s.of_value(w.value), w) << w.value;
}

TEST(value_omission_stats, FirstDrawOfTheHistoryAndValuesOutsideTheRange) {
    const t_s_dm dm = history_of_values({3, 40, 3, -2, 3});
    const ValueOmissionStats s = stats_of(dm, 0, 5, 2024001, 2024005);
    // At the first draw nothing lies behind: gap 0. Then 1 and 1 (the 40 and the -2 are no values of
    // the range but still draws between).
    EXPECT_EQ(*s.of_value(3), (ValueOmission{3, 3, 1, 0, 1, 1, 0}));
    int32_t seen = 0;
    for (const ValueOmission& e : s.entries)
        seen += e.occurrences;
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(s.of_value(40), nullptr);
}

TEST(value_omission_stats, BadRangesLeaveTheStatisticsUnchanged) {
    const t_s_dm dm = history_of_values({1, 2, 3});
    ValueOmissionStats s = stats_of(dm, 0, 3, 2024001, 2024003);
    const std::vector<ValueOmission> before = s.entries;
    struct Case {
        const t_s_dm* store;
        int32_t from;
        int32_t to;
        const char* message;
    };
    const t_s_dm empty;
    const Case cases[] = {
        {&empty, 2024001, 2024003, "没有开奖数据"},
        {&dm, 2023001, 2024003, "没有第 2023001 期的开奖数据"},
        {&dm, 2024001, 2024009, "没有第 2024009 期的开奖数据"},
        {&dm, 2024003, 2024001, "起始期号不能在结束期号之后"},
    };
    for (const Case& c : cases) {
        const Status st = compute_value_omissions(*c.store, 0, 9, c.from, c.to, s);
        EXPECT_FALSE(st);
        EXPECT_EQ(st.message(), c.message);
        EXPECT_EQ(s.entries, before);
        EXPECT_EQ(s.high, 3);
    }
}

TEST(value_omission_stats, SortsByCurrentOmissionKeepingTiesInOrder) {
    const t_s_dm dm = history_of_values({1, 4, 2, 0});
    ValueOmissionStats s = stats_of(dm, 0, 4, 2024001, 2024004);
    auto order = [&] {
        std::vector<int32_t> v;
        for (const ValueOmission& e : s.entries)
            v.push_back(e.value);
        return v;
    };
    // Currents by value: 0:0, 1:3, 2:1, 3:4, 4:2.
    sort_value_omissions(s, ValueOrder::ascending);
    EXPECT_EQ(order(), (std::vector<int32_t>{0, 2, 4, 1, 3}));
    EXPECT_EQ(s.entries[3].occurrences, 1); // the record moves with its value
    sort_value_omissions(s, ValueOrder::descending);
    EXPECT_EQ(order(), (std::vector<int32_t>{3, 1, 4, 2, 0}));
    sort_value_omissions(s, ValueOrder::by_value);
    EXPECT_EQ(order(), (std::vector<int32_t>{0, 1, 2, 3, 4}));

    // Equal currents keep their order in both directions.
    const t_s_dm ties = history_of_values({9, 9});
    ValueOmissionStats t = stats_of(ties, 0, 3, 2024001, 2024002);
    sort_value_omissions(t, ValueOrder::descending);
    EXPECT_EQ(t.entries[0].value, 0);
    EXPECT_EQ(t.entries[3].value, 3);
}

TEST(value_omission_stats, OverdueColours) {
    struct Case {
        int32_t current, average, previous, longest;
        Colour colour;
    };
    const Case cases[] = {
        {3, 3, 1, 9, rgb(0, 0, 0)},          // not above the average
        {4, 3, 5, 9, rgb(237, 160, 18)},     // above the average only
        {6, 3, 5, 9, rgb(236, 84, 19)},      // also above the previous
        {10, 3, 5, 9, rgb(255, 0, 0)},       // also above the longest
        {10, 3, 12, 9, rgb(237, 160, 18)},   // the longest counts only after the previous
        {5, 9999, 9999, 9999, rgb(0, 0, 0)}, // never seen
    };
    for (const Case& c : cases) {
        ValueOmission v;
        v.current = c.current;
        v.average = c.average;
        v.previous = c.previous;
        v.longest = c.longest;
        EXPECT_EQ(overdue_colour(v), c.colour) << c.current;
    }
}

TEST(value_omission_stats, Paging) {
    struct Move {
        int32_t first, delta, want;
    };
    const Move moves[] = {{0, 29, 29}, {29, 29, 29}, {29, -29, 0}, {5, -29, 5}, {0, -1, 0}, {0, 1, 1}, {35, 1, 35}};
    for (const Move& m : moves)
        EXPECT_EQ(move_window(m.first, 0, 35, m.delta), m.want) << m.first << ' ' << m.delta;
}

// The omissions of the sums of the real history over its last 100 draws, each gap walked back draw
// by draw as the rule reads.
TEST(value_omission_stats, RealHistorySumsAgreeWithAWalkBack) {
    const t_s_dm& dm = test::real_history_of_sums();
    const int32_t e = dm.record_count();
    const int32_t s = e - 99;
    const ValueOmissionStats got = stats_of(dm, 28, 189, dm.record(s)[0], dm.record(e)[0]);
    auto gap = [&](int32_t d, int32_t v) {
        int32_t n = 0;
        for (int32_t j = d - 1; j >= s && dm.record(j)[10] != v; --j)
            ++n;
        return n;
    };
    int32_t total = 0;
    for (int32_t v = 28; v <= 189; ++v) {
        ValueOmission w{v, 0, -1, 99999, 0, 0, 0};
        int32_t sum = 0;
        for (int32_t d = s; d <= e; ++d)
            if (dm.record(d)[10] == v) {
                ++w.occurrences;
                const int32_t g = gap(d, v);
                w.longest = std::max(w.longest, g);
                w.shortest = std::min(w.shortest, g);
                sum += g;
                w.previous = g;
            }
        w.current = dm.record(e)[10] == v ? 0 : gap(e, v) + 1;
        if (w.occurrences == 0)
            w.longest = w.shortest = w.average = w.previous = 9999;
        else
            w.average = static_cast<int32_t>(std::nearbyint(static_cast<double>(sum) / w.occurrences));
        EXPECT_EQ(*got.of_value(v), w) << v;
        total += w.occurrences;
    }
    EXPECT_EQ(total, 100);
    // The last draw 01 04 05 13 24 28 30 sums to 105.
    EXPECT_EQ(got.of_value(105)->current, 0);
}

} // namespace
} // namespace rz
