/*
 * Checks the helpers that classify a number: primality, big or small against the shape's main
 * range, last digit, digit class, remainder of three and parity. It also checks zone bounds made
 * by make_zones, the per-count tables of build_zone_tables and the lookup of zone_of.
 */
#include "indicators/number_class.h"

#include <gtest/gtest.h>

#include <vector>

namespace rz {
namespace {

constexpr LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

TEST(number_class, PrimeCountsOneButNotZeroOrNegatives) {
    struct Case {
        int32_t n;
        bool prime;
    };
    // 1 counts as prime here, while 0 and negative numbers do not.
    const Case cases[] = {{-7, false}, {-1, false}, {0, false},  {1, true},  {2, true},   {3, true},   {4, false},
                          {9, false},  {25, false}, {27, false}, {29, true}, {30, false}, {49, false}, {97, true}};
    for (const Case& c : cases)
        EXPECT_EQ(is_prime(c.n), c.prime) << c.n;
}

TEST(number_class, BigNumbersAreAboveHalfTheRange) {
    constexpr LotteryShape k_ssq{6, 1, 33, 1, 1, 16, true};
    struct Case {
        const LotteryShape* shape;
        int32_t n;
        bool big;
    };
    // Big means above half of main_max in integer division. With 30 the cut is 15, so 16 is big.
    // With 33 it is 16, so only 17 and up are big.
    const Case cases[] = {{&k_qlc, 1, false}, {&k_qlc, 15, false}, {&k_qlc, 16, true},
                          {&k_qlc, 30, true}, {&k_ssq, 16, false}, {&k_ssq, 17, true}};
    for (const Case& c : cases)
        EXPECT_EQ(is_big(c.n, *c.shape), c.big) << c.n << " of 1.." << c.shape->main_max;
}

TEST(number_class, TailsRoadsAndParity) {
    struct Case {
        int32_t n;
        int32_t tail;
        int32_t tail_class;
        bool high_tail;
        int32_t road;
        bool odd;
    };
    // tail is n mod 10. tail_class is 0 for tails 0..2, 1 for 3..5 and 2 for 6..9. High tails are
    // 5..9. road is n mod 3, as 30 → 0 and 10 → 1 show.
    const Case cases[] = {
        {1, 1, 0, false, 1, true},  {2, 2, 0, false, 2, false},  {3, 3, 1, false, 0, true},
        {4, 4, 1, false, 1, false}, {5, 5, 1, true, 2, true},    {6, 6, 2, true, 0, false},
        {9, 9, 2, true, 0, true},   {10, 0, 0, false, 1, false}, {23, 3, 1, false, 2, true},
        {26, 6, 2, true, 2, false}, {30, 0, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(tail(c.n), c.tail);
        EXPECT_EQ(tail_class(c.n), c.tail_class);
        EXPECT_EQ(is_high_tail(c.n), c.high_tail);
        EXPECT_EQ(road(c.n), c.road);
        EXPECT_EQ(is_odd(c.n), c.odd);
    }
}

TEST(number_class, ZonesGiveTheLastZonesTheExtraNumbers) {
    struct Case {
        int32_t k;
        int32_t lo;
        int32_t hi;
        std::vector<int32_t> bounds;
    };
    // The bounds start at lo-1 and end at hi, and the leftover numbers go to the last zones. 30 in
    // 4 zones is 7 rem 2, so the sizes are 7, 7, 8, 8. 10 numbers in 15 zones leave the first five
    // zones empty.
    const Case cases[] = {
        {2, 1, 30, {0, 15, 30}},
        {3, 1, 30, {0, 10, 20, 30}},
        {4, 1, 30, {0, 7, 14, 22, 30}},
        {7, 1, 30, {0, 4, 8, 12, 16, 20, 25, 30}},
        {15, 1, 10, {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {2, 1, 33, {0, 16, 33}},
        {3, 11, 20, {10, 13, 16, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.k << " zones over " << c.lo << ".." << c.hi);
        std::vector<int32_t> bounds(static_cast<size_t>(c.k) + 1, -99);
        make_zones(c.k, c.lo, c.hi, bounds.data());
        EXPECT_EQ(bounds, c.bounds);
    }
}

TEST(number_class, ZoneTablesCoverOneToMainMax) {
    const ZoneTables z = build_zone_tables(30);
    const int32_t* four = z.table(4);
    // table(k) of build_zone_tables(30) equals make_zones(k, 1, 30).
    EXPECT_EQ(std::vector<int32_t>(four, four + 5), (std::vector<int32_t>{0, 7, 14, 22, 30}));
    for (int k = ZoneTables::k_min_zones; k <= ZoneTables::k_max_zones; ++k) {
        EXPECT_EQ(z.table(k)[0], 0) << k;
        EXPECT_EQ(z.table(k)[k], 30) << k;
    }
}

TEST(number_class, ZoneOfFindsTheZoneHoldingTheNumber) {
    const ZoneTables z30 = build_zone_tables(30);
    const ZoneTables z10 = build_zone_tables(10);
    struct Case {
        const ZoneTables* zones;
        int32_t n;
        int k;
        int32_t zone;
    };
    // zone_of returns the 1-based zone i with bound[i-1] < n <= bound[i], and 0 outside
    // 1..main_max. With z10 and 15 zones, 1 falls in zone 6 because zones 1..5 are empty.
    const Case cases[] = {
        {&z30, 1, 2, 1},  {&z30, 15, 2, 1}, {&z30, 16, 2, 2}, {&z30, 30, 2, 2}, {&z30, 10, 3, 1}, {&z30, 11, 3, 2},
        {&z30, 21, 3, 3}, {&z30, 7, 4, 1},  {&z30, 8, 4, 2},  {&z30, 22, 4, 3}, {&z30, 23, 4, 4}, {&z30, 25, 7, 6},
        {&z30, 26, 7, 7}, {&z30, 0, 2, 0},  {&z30, 31, 2, 0}, {&z10, 1, 15, 6}, {&z10, 2, 15, 7}, {&z10, 10, 15, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zone_of(*c.zones, c.n, c.k), c.zone) << c.n << " in " << c.k << " zones";
}

} // namespace
} // namespace rz
