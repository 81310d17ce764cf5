/*
 * Checks text and statistics helpers. order_by_frequency is tested on a vector and a tseqlist,
 * alongside mean_and_sd, cn_numeral and pad_number. runs_text, tail_groups_text and neighbour_text
 * are tested over stores built by store_with, and count_occurrences and period_choice on plain
 * texts. The store-reading helpers take a record number and must leave the store cursor where it
 * was.
 */
#include "indicators/number_text.h"

#include "indicators/store_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

namespace rz {
namespace {

constexpr LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

TEST(number_text, OrderByFrequencyKeepsEachValueOnceOrderedByCount) {
    struct Case {
        std::vector<int32_t> values;
        int32_t choice;
        std::vector<int32_t> ordered;
    };
    // Choice 2 sorts by count, highest first; choice 1 sorts lowest first; choice 0 sorts by
    // value. Ties go to the smaller value, so {7, 7, 2, 2} gives 2, 7 both ways. Values outside
    // 0..999, such as 1000 and -1, are dropped.
    const Case cases[] = {
        {{5, 3, 5, 9, 3, 5}, 2, {5, 3, 9}}, {{5, 3, 5, 9, 3, 5}, 1, {9, 3, 5}},
        {{7, 7, 2, 2}, 2, {2, 7}},          {{7, 7, 2, 2}, 1, {2, 7}},
        {{7, 2, 7, 2, 4}, 2, {2, 7, 4}},    {{7, 2, 7, 2, 4}, 1, {4, 2, 7}},
        {{999, 0, 999}, 1, {0, 999}},       {{1000, -1, 4}, 2, {4}},
        {{9, 3, 9, 1}, 0, {1, 3, 9}},       {{}, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << ::testing::PrintToString(c.values) << " choice " << c.choice);

        std::vector<int32_t> values = c.values;
        const int32_t distinct = order_by_frequency(values, c.choice);
        EXPECT_EQ(std::vector<int32_t>(values.begin(), values.begin() + distinct), c.ordered);

        tseqlist list;
        for (int32_t v : c.values)
            list.add(v);
        order_by_frequency(list, c.choice);
        EXPECT_EQ(items_of(list.items()), c.ordered);
    }
}

TEST(number_text, OrderByFrequencyLeavesTheEntriesAfterTheDistinctValues) {
    std::vector<int32_t> values{5, 3, 5, 9, 3, 5};
    // Only the first three slots are overwritten with 5, 3, 9. Slots 3..5 keep the input's 9, 3,
    // 5.
    EXPECT_EQ(order_by_frequency(values, 2), 3);
    EXPECT_EQ(values, (std::vector<int32_t>{5, 3, 9, 9, 3, 5}));
}

TEST(number_text, MeanAndPopulationSdInSinglePrecision) {
    static_assert(std::is_same_v<decltype(MeanSd::mean), float> && std::is_same_v<decltype(MeanSd::sd), float>);
    struct Case {
        std::vector<int32_t> numbers;
        double mean;
        double sd;
    };
    // The standard deviation divides by n, not n-1: {1, 30} has mean 15.5 and deviations of 14.5.
    // An empty input gives 0 and 0.
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7}, 4.0, 2.0},
        {{5, 5, 5, 5, 5, 5, 5}, 5.0, 0.0},
        {{4, 14, 19, 22, 26, 29, 30}, 144.0 / 7, 8.549973},
        {{1, 30}, 15.5, 14.5},
        {{}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.numbers));
        const MeanSd r = mean_and_sd(c.numbers);
        EXPECT_NEAR(r.mean, c.mean, 1e-5);
        EXPECT_NEAR(r.sd, c.sd, 1e-4);
    }
}

TEST(number_text, ChineseNumeralsUpToFifteen) {
    const char* const numerals[] = {"零", "一", "二", "三",   "四",   "五",   "六",   "七",
                                    "八", "九", "十", "十一", "十二", "十三", "十四", "十五"};
    for (int32_t n = 0; n <= 15; ++n) {
        std::string target = "x";
        cn_numeral(n, target);
        EXPECT_EQ(target, numerals[n]) << n;
    }
    // Numbers outside 0..15 leave the target text unchanged.
    for (int32_t n : {-1, 16, 100}) {
        std::string target = "不变";
        cn_numeral(n, target);
        EXPECT_EQ(target, "不变") << n;
    }
}

TEST(number_text, PadNumberPadsLeftAndKeepsTheLastDigits) {
    struct Case {
        int32_t n;
        int32_t width;
        bool space;
        const char* text;
    };
    // Short numbers are padded on the left with '0', or with spaces when space is set. Long ones
    // keep their last width characters. The sign is part of the text, so -5 at width 3 becomes
    // "0-5" and -123 at width 2 becomes "23".
    const Case cases[] = {
        {7, 2, false, "07"},   {123, 2, false, "23"}, {7, 3, true, "  7"},   {123, 3, false, "123"}, {0, 1, false, "0"},
        {45, 4, true, "  45"}, {5, 0, false, ""},     {-5, 3, false, "0-5"}, {-123, 2, false, "23"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pad_number(c.n, c.width, c.space), c.text) << c.n << " width " << c.width << " space " << c.space;
}

TEST(number_text, RunsAndTailGroupsOfADraw) {
    struct Case {
        std::vector<int32_t> draw; // issue, seven main numbers, special
        const char* runs;
        const char* tails;
    };
    // Runs join neighbouring positions whose numbers rise by exactly one, as two-digit numbers
    // separated by " | ". 5, 4, 3 fall, so they form no run. Tail groups join numbers that share a
    // last digit, in the order they first appear.
    const Case cases[] = {
        {{2026001, 1, 2, 3, 8, 15, 16, 25, 9}, "01,02,03 | 15,16", "15,25"},
        {{2026001, 1, 11, 21, 23, 27, 28, 29, 3}, "27,28,29", "01,11,21"},
        {{2026001, 3, 5, 13, 15, 20, 25, 30, 1}, "", "03,13 | 05,15,25 | 20,30"},
        {{2026001, 2, 3, 5, 6, 7, 10, 11, 1}, "02,03 | 05,06,07 | 10,11", ""},
        {{2026001, 1, 3, 5, 7, 9, 12, 14, 4}, "", ""},
        {{2026001, 5, 4, 3, 20, 21, 9, 10, 8}, "20,21 | 09,10", "20,10"},
        {{2026001, 7, 8, 9, 10, 11, 12, 13, 14}, "07,08,09,10,11,12,13", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.draw));
        // Record 1 is a different draw, and the cursor stays on it while record 2 is read.
        t_s_dm dm = store_with({{2025999, 4, 14, 19, 22, 26, 29, 30, 11}, c.draw});
        dm.go_to(1);
        EXPECT_EQ(runs_text(dm, 2, k_qlc), c.runs);
        EXPECT_EQ(tail_groups_text(dm, 2, k_qlc), c.tails);
        EXPECT_EQ(dm.rec_no(), 1);
    }
}

TEST(number_text, RunsAndTailsReadOnlyTheMainFields) {
    // Fields 8 and 9 hold 04 and 24: they would extend the run and join the tail group of 14.
    const LotteryShape shape{7, 1, 30, 2, 1, 30, true};
    t_s_dm dm = store_with({{2026001, 1, 9, 14, 17, 20, 22, 3, 4, 24}});
    EXPECT_EQ(runs_text(dm, 1, shape), "");
    EXPECT_EQ(tail_groups_text(dm, 1, shape), "");
    const LotteryShape six{6, 1, 33, 1, 1, 16, true};
    // With a six-number shape, only fields 1..6 are read, so 31 and 32 join the run and the tail
    // group.
    t_s_dm ssq = store_with({{2026001, 1, 2, 11, 20, 30, 31, 32}});
    EXPECT_EQ(runs_text(ssq, 1, six), "01,02 | 30,31");
    EXPECT_EQ(tail_groups_text(ssq, 1, six), "01,11,31 | 20,30");
}

TEST(number_text, NeighboursAgainstThePreviousDraw) {
    t_s_dm dm = store_with({
        {2026001, 1, 2, 3, 8, 15, 16, 25, 9},
        {2026002, 4, 14, 19, 22, 26, 29, 30, 11},
        {2026003, 3, 10, 15, 17, 21, 25, 28, 13},
        {2026004, 1, 5, 7, 12, 13, 19, 23, 2}, // 12 and 13 are neighbours only of each other
    });
    dm.go_to(2);
    struct Case {
        int32_t rec;
        const char* text;
    };
    const Case cases[] = {
        {1, "01,02,03,15,16,"}, // the first draw stands for its own previous one
        {2, "04,14,26,"},       {3, "03,15,21,25,28,"}, {4, ""}, {0, ""}, {5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(neighbour_text(dm, c.rec, k_qlc), c.text) << "record " << c.rec;
        EXPECT_EQ(dm.rec_no(), 2);
    }
}

TEST(number_text, CountsNonOverlappingOccurrences) {
    struct Case {
        const char* pattern;
        const char* text;
        int32_t count;
    };
    // Matches are counted left to right without overlap, so "1111" holds two and "111" one. An
    // empty pattern counts 0. Multi-byte text matches byte for byte.
    const Case cases[] = {
        {"11", "111", 1}, {"11", "1111", 2}, {"ab", "xabyab", 2}, {"", "abc", 0},
        {"abc", "ab", 0}, {"a", "", 0},      {"冷", "冷热冷", 2}, {"01,", "01,02,01,", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count_occurrences(c.pattern, c.text), c.count) << c.pattern << " in " << c.text;
}

TEST(number_text, PeriodChoiceReadsTheShownDraws) {
    struct Case {
        const char* text;
        int32_t draws;
    };
    // Only five exact texts map to a draw count. A missing suffix, a leading space or any other
    // number gives 0.
    const Case cases[] = {
        {"显示36期", 36}, {"显示45期", 45}, {"显示54期", 54}, {"显示60期", 60}, {"显示66期", 66},
        {"", 0},          {"显示45", 0},    {" 显示45期", 0}, {"显示46期", 0},  {"显示30期", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(period_choice(c.text), c.draws) << c.text;
}

} // namespace
} // namespace rz
