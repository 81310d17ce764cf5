/*
 * Tests for classify_cold_hot. It counts how often each main and special number appears in a
 * window of draws ending at a given issue, then sorts every number of the shape into cold, warm
 * and hot lists using the settings' thresholds. A five-draw store with a tiny shape allows every
 * count to be checked by eye. A fixture built from a real draw file compares the results against
 * counts taken directly from the text. The tests also cover window sizes beyond the history,
 * window values that are cut to their low byte, unknown issues, out-of-range numbers and
 * preservation of the store's cursor.
 */
#include "indicators/cold_hot.h"

#include "history/draw_text.h"
#include "indicators/store_builder.h"
#include "temp_dir.h"
#include "workspace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace rz {
namespace {

using Numbers = std::vector<int32_t>;

// Plain vectors, so mismatches print through PrintTo and compare with the defaulted ==.
struct Lists {
    Numbers cold_main, warm_main, hot_main, cold_spec, warm_spec, hot_spec;
    bool operator==(const Lists&) const = default;
};

// Copies the six lists of a ColdHotLists into plain vectors, in the order cold, warm, hot for main
// numbers and then for special numbers.
Lists lists_of(const ColdHotLists& l) {
    return {items_of(l.cold_main.items()), items_of(l.warm_main.items()), items_of(l.hot_main.items()),
            items_of(l.cold_spec.items()), items_of(l.warm_spec.items()), items_of(l.hot_spec.items())};
}

// Found by gtest through argument-dependent lookup, so failure messages show each list by name.
void PrintTo(const Lists& l, std::ostream* os) {
    *os << "main cold " << ::testing::PrintToString(l.cold_main) << " warm " << ::testing::PrintToString(l.warm_main)
        << " hot " << ::testing::PrintToString(l.hot_main) << "; spec cold " << ::testing::PrintToString(l.cold_spec)
        << " warm " << ::testing::PrintToString(l.warm_spec) << " hot " << ::testing::PrintToString(l.hot_spec);
}

Numbers range(int32_t lo, int32_t hi) {
    Numbers out;
    for (int32_t n = lo; n <= hi; ++n)
        out.push_back(n);
    return out;
}

// For example, range_without(1, 30, {11}) gives 1..10 and 12..30.
Numbers range_without(int32_t lo, int32_t hi, const Numbers& left_out) {
    Numbers out;
    for (int32_t n = lo; n <= hi; ++n)
        if (std::find(left_out.begin(), left_out.end(), n) == left_out.end())
            out.push_back(n);
    return out;
}

// Three main numbers of 1..6 and one special of 1..4, so every count below can be checked by eye.
constexpr LotteryShape k_small{3, 1, 6, 1, 1, 4, true};

// Counts as of 2026005 over all five draws: main 1:5 2:3 3:2 4:2 5:1 6:2, special 1:2 2:2 3:1 4:0.
// Over the last three draws: main 1:3 2:1 3:1 4:1 5:1 6:2, special 1:0 2:2 3:1 4:0.
t_s_dm small_store() {
    return store_with({
        {2026001, 1, 2, 3, 1},
        {2026002, 1, 2, 4, 1},
        {2026003, 1, 2, 5, 2},
        {2026004, 1, 3, 6, 2},
        {2026005, 1, 4, 6, 3},
    });
}

TEST(classify_cold_hot, CountsTheWindowEndingAtTheGivenDraw) {
    struct Case {
        const char* what;
        int32_t issue;
        ColdHotSettings settings;
        Lists lists;
    };
    // Settings are main window, main cold limit, main hot limit, then the same three for the
    // special number. A count at or below the cold limit is cold, otherwise at or above the hot
    // limit is hot, otherwise warm, so cold wins when the limits cross. For all five draws with
    // {5,1,3}: 5 (count 1) is cold, 1 and 2 (5, 3) are hot, and 3, 4 and 6 (2 each) are warm.
    const Case cases[] = {
        {"all five draws", 2026005, {5, 1, 3, 5, 0, 2}, {{5}, {3, 4, 6}, {1, 2}, {4}, {3}, {1, 2}}},
        {"last three draws", 2026005, {3, 1, 3, 3, 0, 2}, {{2, 3, 4, 5}, {6}, {1}, {1, 4}, {3}, {2}}},
        {"main and special windows differ", 2026005, {5, 1, 3, 1, 0, 1}, {{5}, {3, 4, 6}, {1, 2}, {1, 2, 4}, {}, {3}}},
        {"one draw", 2026004, {1, 0, 1, 1, 0, 1}, {{2, 4, 5}, {}, {1, 3, 6}, {1, 3, 4}, {}, {2}}},
        {"hotcs equal to coldcs: nothing warm",
         2026005,
         {5, 2, 2, 5, 1, 1},
         {{3, 4, 5, 6}, {}, {1, 2}, {3, 4}, {}, {1, 2}}},
        {"hotcs below coldcs: nothing warm",
         2026005,
         {5, 2, 1, 5, 1, 0},
         {{3, 4, 5, 6}, {}, {1, 2}, {3, 4}, {}, {1, 2}}},
        {"window longer than the history", 2026005, {200, 1, 3, 255, 0, 2}, {{5}, {3, 4, 6}, {1, 2}, {4}, {3}, {1, 2}}},
        {"window longer than the history before it",
         2026003,
         {10, 1, 4, 10, 0, 2},
         {{3, 4, 5, 6}, {1, 2}, {}, {3, 4}, {2}, {1}}},
        {"first draw", 2026001, {30, 0, 2, 30, 0, 2}, {{4, 5, 6}, {1, 2, 3}, {}, {2, 3, 4}, {1}, {}}},
        {"window 256 keeps its low byte: no draw",
         2026005,
         {256, 0, 1, 0, 0, 1},
         {range(1, 6), {}, {}, range(1, 4), {}, {}}},
        {"window 258 keeps its low byte: two draws",
         2026005,
         {258, 0, 2, 257, 0, 1},
         {{2, 5}, {3, 4}, {1, 6}, {1, 2, 4}, {}, {3}}},
        {"window -1 keeps its low byte: 255 draws",
         2026005,
         {-1, 1, 3, -1, 0, 2},
         {{5}, {3, 4, 6}, {1, 2}, {4}, {3}, {1, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const t_s_dm dm = small_store();
        ColdHotLists lists;
        // Each case starts from a fresh store.
        ASSERT_TRUE(classify_cold_hot(dm, c.issue, k_small, c.settings, lists));
        EXPECT_EQ(lists_of(lists), c.lists);
    }
}

TEST(classify_cold_hot, RefillsListsThatHeldAnEarlierClassification) {
    const t_s_dm dm = small_store();
    ColdHotLists lists;
    ASSERT_TRUE(classify_cold_hot(dm, 2026005, k_small, {5, 1, 3, 5, 0, 2}, lists));
    ASSERT_TRUE(classify_cold_hot(dm, 2026001, k_small, {30, 0, 2, 30, 0, 2}, lists));
    // The second call replaces every list; nothing is left over from the first classification.
    EXPECT_EQ(lists_of(lists), (Lists{{4, 5, 6}, {1, 2, 3}, {}, {2, 3, 4}, {1}, {}}));
}

TEST(classify_cold_hot, AnIssueNotInTheStoreLeavesTheListsAlone) {
    const t_s_dm dm = small_store();
    ColdHotLists lists;
    ASSERT_TRUE(classify_cold_hot(dm, 2026005, k_small, {5, 1, 3, 5, 0, 2}, lists));
    const Lists before = lists_of(lists);
    // These issues are not in the store, and that includes the forecast issue.
    for (int32_t issue : {2026000, 2026006, 2025999, 0, -1, k_forecast_issue}) {
        EXPECT_FALSE(classify_cold_hot(dm, issue, k_small, {30, 0, 1, 30, 0, 1}, lists)) << issue;
        EXPECT_EQ(lists_of(lists), before) << issue;
    }
    const t_s_dm empty;
    // An empty store also returns false and changes nothing.
    EXPECT_FALSE(classify_cold_hot(empty, 2026005, k_small, {}, lists));
    EXPECT_EQ(lists_of(lists), before);
}

TEST(classify_cold_hot, LeavesTheCursorWhereItWas) {
    t_s_dm dm = small_store();
    // The cursor is moved off its default position so that any move by classify_cold_hot would
    // show.
    dm.go_to(2);
    ColdHotLists lists;
    ASSERT_TRUE(classify_cold_hot(dm, 2026005, k_small, {}, lists));
    EXPECT_FALSE(classify_cold_hot(dm, 2026009, k_small, {}, lists));
    // The cursor is unchanged after both the successful and the failed call.
    EXPECT_EQ(dm.rec_no(), 2);
    EXPECT_EQ(dm.field(0), 2026002);
}

TEST(classify_cold_hot, NumbersOutsideTheRangeAreNotCounted) {
    // 0 and 7 in the main fields, 5 in the special field: none is a number of the game.
    const t_s_dm dm = store_with({{2026001, 0, 7, 2, 5}, {2026002, 2, 7, 0, 5}});
    ColdHotLists lists;
    ASSERT_TRUE(classify_cold_hot(dm, 2026002, k_small, {5, 0, 2, 5, 0, 1}, lists));
    // Main 2 appears twice and reaches the hot limit of 2, while the others have count 0 and are
    // cold. The special field's 5 lies outside 1..4, so every special count is 0 and all four are
    // cold.
    EXPECT_EQ(lists_of(lists), (Lists{{1, 3, 4, 5, 6}, {}, {2}, {1, 2, 3, 4}, {}, {}}));
}

class classify_cold_hot_history : public ::testing::Test {
protected:
    static constexpr LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

    void SetUp() override {
        const std::string text = read_bytes(std::string(RORIREZ_SOURCE_DATA) + "/qlc_draws.txt");
        // 8 numbers per line: 7 main numbers and then the special number.
        ASSERT_TRUE(parse_draw_text(text, 8, draws_));
        ASSERT_GT(draws_.size(), 100u);
        for (const DrawLine& d : draws_) {
            // The draws are added one field at a time instead of being loaded from a saved file.
            dm_.append();
            ASSERT_TRUE(dm_.set_field(0, d.issue));
            for (size_t i = 0; i < d.numbers.size(); ++i)
                ASSERT_TRUE(dm_.set_field(static_cast<int>(i) + 1, d.numbers[i]));
        }
    }

    std::vector<DrawLine> draws_;
    t_s_dm dm_;
};

TEST_F(classify_cold_hot_history, FirstDrawAloneMakesEveryMainNumberCold) {
    ColdHotLists lists;
    // With default settings each number of the first draw has count 1, which is at most 4, so
    // every main number is cold; special 11 with count 1 lies between 0 and 2 and is warm.
    ASSERT_TRUE(classify_cold_hot(dm_, 2007001, k_qlc, ColdHotSettings{}, lists));
    EXPECT_EQ(lists_of(lists), (Lists{range(1, 30), {}, {}, range_without(1, 30, {11}), {11}, {}}));

    // With a cold limit of 0 and a hot limit of 1, the first draw's numbers become hot.
    ASSERT_TRUE(classify_cold_hot(dm_, 2007001, k_qlc, {30, 0, 1, 30, 0, 1}, lists));
    const Numbers first{4, 14, 19, 22, 26, 29, 30};
    EXPECT_EQ(lists_of(lists), (Lists{range_without(1, 30, first), {}, first, range_without(1, 30, {11}), {}, {11}}));
}

TEST_F(classify_cold_hot_history, AgreesWithCountsTakenFromTheDrawText) {
    const ColdHotSettings settings;
    // Set before the loop and checked after each call, so classify_cold_hot must not move the
    // cursor.
    dm_.go_to(5);
    // Positions 29 and 30 are the first window that is exactly full and the first that drops draw
    // 0.
    for (size_t at : {size_t{10}, size_t{29}, size_t{30}, draws_.size() - 1}) {
        SCOPED_TRACE(draws_[at].issue);
        std::array<int32_t, 31> main{};
        std::array<int32_t, 31> spec{};
        // The window covers the last 30 draws up to at, or fewer near the start; at = 30 runs from
        // draw 1 to draw 30.
        for (size_t d = at + 1 - std::min<size_t>(at + 1, 30); d <= at; ++d) {
            for (size_t i = 0; i < 7; ++i)
                ++main[static_cast<size_t>(draws_[d].numbers[i])];
            ++spec[static_cast<size_t>(draws_[d].numbers[7])];
        }
        Lists expected;
        for (int32_t n = 1; n <= 30; ++n) {
            const int32_t m = main[static_cast<size_t>(n)];
            (m <= 4 ? expected.cold_main : m < 10 ? expected.warm_main : expected.hot_main).push_back(n);
            const int32_t s = spec[static_cast<size_t>(n)];
            (s <= 0 ? expected.cold_spec : s < 2 ? expected.warm_spec : expected.hot_spec).push_back(n);
        }
        ColdHotLists lists;
        ASSERT_TRUE(classify_cold_hot(dm_, draws_[at].issue, k_qlc, settings, lists));
        EXPECT_EQ(lists_of(lists), expected);
        EXPECT_EQ(dm_.rec_no(), 5);
    }
}

} // namespace
} // namespace rz
