/*
 * Tests random ticket drawing and random picking among stored results. random_tickets fills a
 * ResultTable from a seeded RandomGenerator and a RandomTicketDeck that persists between calls, so
 * equal seeds with fresh decks give equal tickets. pick_random_results reorders a table in place
 * and cuts it to the requested count, keeping each mark with its numbers.
 */
#include "combination/random_picks.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>

namespace rz {
namespace {

TEST(random_picks, TicketsAreDistinctAscendingNumbersOfTheShape) {
    for (const LotteryShape& shape : {LotteryShape{7, 1, 30, 1, 1, 30, true}, LotteryShape{6, 1, 33, 1, 1, 16, true}}) {
        RandomGenerator random(42);
        RandomTicketDeck deck;
        const ResultTable t = random_tickets(10, shape, random, deck);
        ASSERT_EQ(t.count(), 10);
        std::set<std::vector<uint8_t>> distinct;
        for (int64_t i = 0; i < t.count(); ++i) {
            const uint8_t* n = t.numbers(i);
            for (int j = 0; j < shape.main_count; ++j) {
                EXPECT_GE(n[j], 1);
                EXPECT_LE(n[j], shape.main_max);
                if (j > 0) {
                    EXPECT_LT(n[j - 1], n[j]);
                }
            }
            distinct.insert(std::vector<uint8_t>(n, n + shape.main_count));
        }
        // Repeats are possible with a random source, so only a loose bound is asserted rather than
        // ten distinct tickets.
        EXPECT_GT(distinct.size(), 5u) << "ten draws should rarely repeat";
    }
}

TEST(random_picks, TheSameSeedGivesTheSameTicketsAndTheDeckCarriesOver) {
    const LotteryShape shape{7, 1, 30, 1, 1, 30, true};
    RandomGenerator a(7), b(7);
    RandomTicketDeck deck_a, deck_b;
    EXPECT_TRUE(random_tickets(5, shape, a, deck_a) == random_tickets(5, shape, b, deck_b));
    // The deck stays a shuffled 1..30 for the next ticket.
    std::vector<int32_t> sorted = deck_a.numbers;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int32_t> identity(30);
    for (int i = 0; i < 30; ++i)
        identity[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(sorted, identity);
    // A deck still in 1..30 order after five tickets would mean it was never shuffled.
    EXPECT_NE(deck_a.numbers, identity);
}

TEST(random_picks, PickingAmongResultsShufflesAndCuts) {
    ResultTable t(7);
    for (uint8_t i = 1; i <= 20; ++i) {
        // Row i holds i..i+6 with mark i, so its first number identifies it after reordering; for
        // i = 20 the row is 20..26.
        const uint8_t n[7] = {i, uint8_t(i + 1), uint8_t(i + 2), uint8_t(i + 3), uint8_t(i + 4), uint8_t(i + 5), uint8_t(i + 6)};
        t.add(n, i);
    }
    RandomGenerator random(3);
    ResultTable all = t;
    // Asking for 100 of 20 rows keeps all 20, only reordered.
    pick_random_results(all, 100, random);
    ASSERT_EQ(all.count(), 20);
    std::map<int, int> first_to_mark;
    for (int64_t i = 0; i < all.count(); ++i)
        first_to_mark[all.numbers(i)[0]] = all.mark(i);
    EXPECT_EQ(first_to_mark.size(), 20u);
    for (const auto& [first, mark] : first_to_mark)
        EXPECT_EQ(first, mark) << "marks travel with their results";
    EXPECT_FALSE(all == t) << "the order changes";

    // Asking for 10 of 20 cuts the table to exactly 10.
    pick_random_results(t, 10, random);
    EXPECT_EQ(t.count(), 10);
}

} // namespace
} // namespace rz
