/*
 * Checks the indicator engine against known values. A fixture holds a draw store, the k_qlc_shape
 * shape, zone tables for 1..30 and cold/hot settings, and it reads one indicator code at one
 * record through getzb. The cases cover a single draw, the first-record rules, comparisons with
 * earlier draws, texts that are not codes, fixed results for a one-number shape, the cold/warm/hot
 * window and the store cursor. Two tests over the real history check that the one-pass series
 * equals value_at at every record. A second fixture covers segment statistics, moving averages and
 * number omissions, which read the value in field 10.
 */
#include "indicator_test_support.h"
#include "indicators/catalogue.h"
#include "indicators/indicator_engine.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rz;
using rz::test::add_draw;
using rz::test::k_qlc_shape;

namespace {

class indicator_engine : public ::testing::Test {
protected:
    LotteryShape shape = k_qlc_shape;
    ZoneTables zones = build_zone_tables(30);
    ColdHotSettings cold_hot;
    t_s_dm dm;

    // A fresh IndicatorEngine is built on every call. A test body can therefore change shape,
    // zones, cold_hot or dm before calling at(), and the change takes effect, as
    // SingleMainNumberSentinels does with shape.
    IndicatorEngine engine() const { return IndicatorEngine(dm, shape, zones, cold_hot); }
    // Reads one code at a 1-based record number, without moving the store cursor.
    int32_t at(const char* code, int32_t rec) const { return engine().getzb(code, rec); }
};

// The expected values follow from the draw. For example, 81 is 1+2+3+8+15+22+30, 21 is the sum of
// the last digits 1+2+3+8+5+2+0, 8 and 1 are the widest (22 to 30) and narrowest gaps, and 4
// counts the distinct gaps 1, 5, 7 and 8. 11 is the special number.
TEST_F(indicator_engine, ValuesOfOneDraw) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    struct Case {
        const char* code;
        int32_t value;
    } cases[] = {
        {"z_hz", 81},       {"z_hw", 1},        {"z_wh", 21},       {"z_jsgs", 3},     {"z_zsgs", 3},
        {"z_dsgs", 2},      {"z_gwgs", 2},      {"z_wzgs", 6},      {"z_lmzs", 2},     {"z_maxlh", 3},
        {"z_zdjj", 8},      {"z_zxjj", 1},      {"z_jjgs", 4},      {"z_ac", 11},      {"z_3fq_1qgs", 4},
        {"z_3fq_2qgs", 1},  {"z_3fq_3qgs", 2},  {"xh21", 3},        {"xc71", 29},      {"z_jshe", 19},
        {"z_oshe", 62},     {"z_zshe", 6},      {"z_hshe", 75},     {"z_dxqdshe", 52}, {"z_dxqxshe", 29},
        {"z_dzxqdshe", 52}, {"z_dzxqzshe", 15}, {"z_dzxqxshe", 14}, {"z_c3yshe", 6},   {"z_c4yshe", 13},
        {"z_c5yshe", 11},   {"z_0lhe", 48},     {"z_1lhe", 23},     {"z_2lhe", 10},    {"z_gwhe", 13},
        {"z_aver", 12},     {"z_jhlx", 0},      {"z_ohlx", 1},      {"z_zhlx", 2},     {"z_hhlx", 3},
        {"z_c3y0", 3},      {"z_c3y1", 2},      {"z_c3y2", 2},      {"z_c5y0", 2},     {"z_sd", 8},
        {"z_num4", 8},      {"z_num5_w", 5},    {"f_num1", 11},     {"f_hz", 11},      {"f_aver", 11},
        {"xh75", 45},       {"z_num7", 30},
    };
    // Streaming the code makes a failing case name its code.
    for (const Case& c : cases)
        EXPECT_EQ(at(c.code, 1), c.value) << c.code;
}

// Record 1 has no earlier draw. Change-style codes give the value itself: 81, the third number 3,
// and the special number 11. Omission and comparison codes give 0. All seven numbers count as
// never seen in the empty window, hence 7.
TEST_F(indicator_engine, FirstRecordRules) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    struct Case {
        const char* code;
        int32_t value;
    } cases[] =
        {
            {"z_hzzf", 81},        {"z_num3zf", 3},   {"f_num1zf", 11},  {"z_hzyl", 0},
            {"z_num1yl_toall", 0}, {"z_ylhz", 0},     {"z_pd", 0},       {"z_cmgs", 0},
            {"f_pd", 0},           {"z_hzylzf", 0},   {"z_nmzs", 3}, // 1, 2 and 3 have a neighbour in the draw itself
            {"z_lwr_lmgs", 7},     {"z_lwr_wmgs", 0}, {"z_lwr_rmgs", 0},
        };
    for (const Case& c : cases)
        EXPECT_EQ(at(c.code, 1), c.value) << c.code;
}

TEST_F(indicator_engine, ValuesAgainstThePreviousDraw) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    add_draw(dm, {2026002, 2, 4, 9, 16, 21, 23, 29, 5});
    add_draw(dm, {2026003, 1, 2, 3, 8, 15, 22, 30, 20});
    // Record 2 (2, 4, 9, 16, 21, 23, 29 + 5) shares only the number 2 with record 1. Each of its
    // seven numbers lies one away from a record-1 number: 2 by 1 and 3, 4 by 3, 9 by 8, 16 by 15,
    // 21 and 23 by 22, and 29 by 30.
    EXPECT_EQ(at("z_cmgs", 2), 1);
    EXPECT_EQ(at("z_nmzs", 2), 7);
    EXPECT_EQ(at("z_pd", 2), 1);
    // The specials are 5 and 11, and they differ by 6.
    EXPECT_EQ(at("f_pd", 2), 6);
    // 104 is 2+4+9+16+21+23+29, the sum of record 2.
    EXPECT_EQ(at("z_hzzf", 2), 104 - 81);
    // The same sum two draws later: one draw stepped over. A sum never seen: all earlier draws.
    EXPECT_EQ(at("z_hzyl", 3), 1);
    EXPECT_EQ(at("z_hzyl", 2), 1);
    // z_hzyl is 1 at both records 2 and 3, so their difference is 0.
    EXPECT_EQ(at("z_hzylzf", 3), 0);
    // Position-free: 30 was last drawn in record 1, so one draw was stepped over.
    EXPECT_EQ(at("z_num7yl_toall", 3), 1);
    // 4, at position 2 of record 2, was never drawn before: all earlier draws count.
    EXPECT_EQ(at("z_num2yl_toall", 2), 1);
    // 2, at position 1 of record 2, was in the draw just before.
    EXPECT_EQ(at("z_num1yl_toall", 2), 0);
}

// Codes are matched exactly. Upper case, an empty text, an inner space and an unlisted suffix all
// give k_not_an_indicator, while z_num4 still resolves.
TEST_F(indicator_engine, UnknownTextsAreNotIndicators) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    for (const char* code : {"f_sd", "z_xjhe", "f_sdzf", "Z_NUM4", "", "z_num8", "z_hz zf"})
        EXPECT_EQ(at(code, 1), k_not_an_indicator) << code;
    EXPECT_EQ(at("z_num4", 1), 8);
}

TEST_F(indicator_engine, WorkingValueIsTest) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    // The draw fills fields 0..8; field 10 holds the working value that the code "test" returns.
    ASSERT_TRUE(dm.set_field(10, 42));
    EXPECT_EQ(at("test", 1), 42);
}

TEST_F(indicator_engine, SingleMainNumberSentinels) {
    // This shape has one main number, so no pair or gap exists. The gap and spread codes return
    // the fixed values asserted below instead of values computed from pairs.
    shape = LotteryShape{1, 1, 30, 1, 1, 30, true};
    add_draw(dm, {2026001, 7, 9});
    EXPECT_EQ(at("z_sd", 1), 255);
    EXPECT_EQ(at("z_zxjj", 1), 999);
    EXPECT_EQ(at("z_zdjj", 1), 1);
    EXPECT_EQ(at("z_jjgs", 1), 1);
    EXPECT_EQ(at("z_maxlh", 1), 1);
    EXPECT_EQ(at("z_ac", 1), 0);
}

TEST_F(indicator_engine, ColdWarmHotCountTheDrawsBefore) {
    // A window of two earlier draws, with cold at 0 occurrences and hot at 2. A number seen once
    // in the window counts as warm.
    cold_hot.qs = 2;
    cold_hot.coldcs = 0;
    cold_hot.hotcs = 2;
    add_draw(dm, {2026001, 1, 2, 3, 4, 5, 6, 7, 8});
    add_draw(dm, {2026002, 1, 2, 3, 11, 12, 13, 14, 8});
    add_draw(dm, {2026003, 1, 2, 3, 4, 12, 20, 21, 8});
    add_draw(dm, {2026004, 1, 4, 11, 20, 25, 26, 27, 8});
    // Record 3 looks at records 1 and 2: 1, 2, 3 twice (hot), 4 and 12 once (warm), 20 and 21 never.
    EXPECT_EQ(at("z_lwr_lmgs", 3), 2);
    EXPECT_EQ(at("z_lwr_wmgs", 3), 2);
    EXPECT_EQ(at("z_lwr_rmgs", 3), 3);
    // Record 4 looks at records 2 and 3 only: record 1 has left the window.
    EXPECT_EQ(at("z_lwr_rmgs", 4), 1);
    EXPECT_EQ(at("z_lwr_wmgs", 4), 3);
    EXPECT_EQ(at("z_lwr_lmgs", 4), 3);
}

TEST_F(indicator_engine, CursorIsNeverMoved) {
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    add_draw(dm, {2026002, 2, 4, 9, 16, 21, 23, 29, 5});
    add_draw(dm, {2026003, 1, 2, 3, 8, 15, 22, 30, 20});
    // The free getzb(engine, code) reads at the store's current record, here record 2, whose
    // second number is 4.
    dm.go_to(2);
    EXPECT_EQ(getzb(engine(), "z_num2"), 4);
    EXPECT_EQ(getzb(engine(), "z_hzyl"), 1);
    EXPECT_EQ(dm.rec_no(), 2);
    // series yields one value per record, three here. Computing it must leave the cursor where
    // go_to put it.
    EXPECT_EQ(engine().series(*resolve_code("z_ylhz")).size(), 3u);
    EXPECT_EQ(dm.rec_no(), 2);
}

// Every computable code at every draw of the real history: the one-pass series must equal the
// record-by-record walk back.
TEST(indicator_series, EqualsTheWalkBackOverTheRealHistory) {
    const t_s_dm& dm = test::real_history();
    // The record count pins the history file. A changed file changes every expected count below.
    ASSERT_EQ(dm.record_count(), 2995);
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const IndicatorEngine engine(dm, k_qlc_shape, zones, cold_hot);
    int codes = 0;
    for (const CatalogueRow& row : catalogue()) {
        const auto ref = resolve_code(row.code);
        // Catalogue rows that resolve_code rejects are skipped and are not counted.
        if (!ref)
            continue;
        ++codes;
        const std::vector<int32_t> series = engine.series(*ref);
        ASSERT_EQ(series.size(), 2995u);
        int mismatches = 0;
        // Reporting stops after three mismatches for a code, so one broken code does not flood the
        // output.
        for (int32_t r = 1; r <= dm.record_count() && mismatches < 3; ++r)
            if (series[static_cast<size_t>(r - 1)] != engine.value_at(*ref, r)) {
                ++mismatches;
                ADD_FAILURE() << row.code << " at record " << r << ": series " << series[static_cast<size_t>(r - 1)]
                              << ", walk back " << engine.value_at(*ref, r);
            }
    }
    // The number of catalogue rows that resolve to a computable code.
    EXPECT_EQ(codes, 229);
}

// A record file can hold anything; its values are read as they are and must not make the value
// code misbehave (a sanitizer build stops on any signed overflow or stray index).
TEST(indicator_series, NumbersOutsideTheShapeGiveValuesWithoutOverflow) {
    constexpr int32_t max = std::numeric_limits<int32_t>::max();
    constexpr int32_t min = std::numeric_limits<int32_t>::min();
    t_s_dm dm;
    add_draw(dm, {2026001, 1, 2, 3, 8, 15, 22, 30, 11});
    // The draws use int32 extremes, negatives, zero and numbers above 30. Every code must still
    // give the same value from the series as from value_at.
    add_draw(dm, {2026002, max, 1, min, -1, 0, max, min, max});
    add_draw(dm, {2026003, min, max, 31, -30, 1000, 0, 0, min});
    add_draw(dm, {2026004, max, max, max, max, max, max, max, max});
    add_draw(dm, {2026005, min, min, min, min, min, min, min, min});
    add_draw(dm, {2026006, 1, 2, 3, 8, 15, 22, 30, 11});
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const IndicatorEngine engine(dm, k_qlc_shape, zones, cold_hot);
    for (const CatalogueRow& row : catalogue()) {
        const auto ref = resolve_code(row.code);
        if (!ref)
            continue;
        const std::vector<int32_t> series = engine.series(*ref);
        ASSERT_EQ(series.size(), 6u) << row.code;
        for (int32_t r = 1; r <= dm.record_count(); ++r)
            EXPECT_EQ(series[static_cast<size_t>(r - 1)], engine.value_at(*ref, r)) << row.code << " at " << r;
    }
    // Sums are 32-bit and wrap like the record's own integers: 7 x (2^31 - 1) is 2^31 - 7 modulo 2^32.
    EXPECT_EQ(engine.getzb("z_hz", 4), 2147483641);
    // 7 × -2^31 is -2^31 minus 3 × 2^32, so the sum wraps to min.
    EXPECT_EQ(engine.getzb("z_hz", 5), min);
    // The last draw is an ordinary one again.
    EXPECT_EQ(engine.getzb("z_hz", 6), 81);
}

TEST(indicator_series, RealHistoryValuesAreSane) {
    const t_s_dm& dm = test::real_history();
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const IndicatorEngine engine(dm, k_qlc_shape, zones, cold_hot);
    // 2026115: 01 04 05 13 24 28 30 + 02
    const int32_t last = dm.record_count();
    EXPECT_EQ(engine.getzb("z_hz", last), 105);
    EXPECT_EQ(engine.getzb("f_num1", last), 2);
    // The cold, warm and hot counts together cover all seven main numbers of the last draw.
    const auto cwh = engine.cold_warm_hot(last);
    EXPECT_EQ(cwh[0] + cwh[1] + cwh[2], 7);
    // Omission counts are never negative across the whole history.
    for (int32_t v : engine.series(*resolve_code("z_num1yl_toall")))
        EXPECT_GE(v, 0);
}

class history_functions : public ::testing::Test {
protected:
    t_s_dm dm;
    // Each value gets its own draw, with issues counting up from 2026001. The value goes into
    // field 10, which the history functions read.
    void add_values(std::initializer_list<int32_t> values) {
        int32_t issue = 2026001;
        for (int32_t v : values) {
            add_draw(dm, {issue++, 1, 2, 3, 4, 5, 6, 7, 8});
            EXPECT_TRUE(dm.set_field(10, v));
        }
    }
};

TEST_F(history_functions, SameCountCountsDrawsWhoseValueRepeats) {
    struct Case {
        std::vector<int32_t> values;
        int32_t same;
    } cases[] = {{{5, 5, 5}, 3}, {{5, 7, 5, 7}, 4}, {{1, 2, 3}, 0}, {{4, 4, 9, 4, 9, 1}, 5}, {{6}, 0}};
    for (const Case& c : cases) {
        t_s_dm store;
        int32_t issue = 2026001;
        for (int32_t v : c.values) {
            add_draw(store, {issue++, 1});
            ASSERT_TRUE(store.set_field(10, v));
        }
        EXPECT_EQ(segment_stat(store, "相同个数", 2026001, issue - 1), c.same);
    }
}

TEST_F(history_functions, SegmentStatistics) {
    add_values({3, 8, 1, 6, 7});
    // From 2026002 to 2026005: 8, 1, 6, 7 walked backwards 7, 6, 1, 8.
    struct Case {
        const char* kind;
        int32_t value;
    } cases[] = {
        {"区段总和", 22},  {"区段平均值", 6},                      // 5.5 rounds to the even 6
        {"区段最大值", 8}, {"区段最小值", 1}, {"区段平均振幅", 4}, // (1 + 5 + 7) / 3 = 4.33
        {"相同个数", 0},   {"别的", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(segment_stat(dm, c.kind, 2026002, 2026005), c.value) << c.kind;
    // A from-issue that is not there: the walk runs to the first record.
    EXPECT_EQ(segment_stat(dm, "区段总和", 1999001, 2026005), 25);
    EXPECT_EQ(segment_stat(dm, "区段平均值", 2026003, 2026004), 4); // 3.5 rounds to the even 4
    // A single draw has no step between values, so the average amplitude is 0.
    EXPECT_EQ(segment_stat(dm, "区段平均振幅", 2026004, 2026004), 0);
    // No value enters the result here, so each statistic keeps its starting value: -1 for the
    // maximum, 999999 for the minimum and 0 for the average.
    EXPECT_EQ(segment_stat(dm, "区段最大值", 2026001, 1999001), -1);
    EXPECT_EQ(segment_stat(dm, "区段最小值", 2026001, 1999001), 999999);
    EXPECT_EQ(segment_stat(dm, "区段平均值", 2026001, 1999001), 0);
}

TEST_F(history_functions, MovingAveragesKeepTheirDivisors) {
    add_values({6});
    // The five averages, scaled by ten, cover the last 2, 3, 4, 5 and 10 draws. Each is divided by
    // its full window even when fewer draws exist. The single value 6 gives 60/2, 60/3, 60/4, 60/5
    // and 60/10.
    const std::array<int32_t, 5> expected = {30, 20, 15, 12, 6};
    EXPECT_EQ(moving_averages(dm, 1), expected);

    t_s_dm longer;
    int32_t issue = 2026001;
    for (int32_t v : {10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        add_draw(longer, {issue++, 1});
        ASSERT_TRUE(longer.set_field(10, v));
    }
    // Last values 11, 10, 9, 8, 7, 6, 5, 4, 3, 2: averages 10.5, 10, 9.5, 9, 6.5.
    const std::array<int32_t, 5> expected_long = {105, 100, 95, 90, 65};
    EXPECT_EQ(moving_averages(longer, longer.record_count()), expected_long);
    // Thirds: 2/3 = 0.67 -> 6.7 -> 7.
    t_s_dm thirds;
    for (int32_t v : {0, 1, 1}) {
        add_draw(thirds, {issue++, 1});
        ASSERT_TRUE(thirds.set_field(10, v));
    }
    EXPECT_EQ(moving_averages(thirds, 3)[1], 7);
}

TEST_F(history_functions, NumberOmissionsCountBackFromTheDraw) {
    // The shape has three main numbers from 1..6 and a special from 1..4. In each result vector,
    // index 0 is unused.
    const LotteryShape shape{3, 1, 6, 1, 1, 4, true};
    add_draw(dm, {2026001, 1, 2, 3, 4});
    add_draw(dm, {2026002, 2, 4, 5, 1});
    add_draw(dm, {2026003, 1, 2, 4, 2});
    const std::vector<int32_t> main = number_omissions(dm, shape, NumberKind::main, 3);
    // At record 3, number 3 was last drawn at record 1, which gives 2, and 5 was last drawn at
    // record 2, which gives 1. Numbers drawn in record 3 itself give 0.
    const std::vector<int32_t> expected_main = {0, 0, 0, 2, 0, 1, 0}; // 6 never met keeps 0
    EXPECT_EQ(main, expected_main);
    const std::vector<int32_t> spec = number_omissions(dm, shape, NumberKind::special, 3);
    // Specials 4, 1 and 2 were drawn at records 1..3. At record 3 this gives 4 → 2 and 1 → 1, and
    // 3 stays 0 because it was never drawn.
    const std::vector<int32_t> expected_spec = {0, 1, 0, 0, 2};
    EXPECT_EQ(spec, expected_spec);
    // At record 1, number 3 is in the draw itself.
    EXPECT_EQ(number_omissions(dm, shape, NumberKind::main, 1)[3], 0);
}

} // namespace
