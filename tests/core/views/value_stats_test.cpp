/*
 * Exercises value tallies over resolved draw ranges, their sorting, paging and count or percentage
 * text, the appearance bar chart, per-class item counts with their chart, and zone descriptions.
 * Each test stores draws whose field 10 holds the value under study, and resolves a StatsRange
 * (last n, all, or a custom issue span) into a RecordSpan with resolve_span. It then passes that
 * span to tally_values or count_items. Sorting and paging act on an existing tally within a page
 * range of values. The chart functions draw into a DrawList measured by a fixed text measure, and
 * the tests inspect its rectangle and text operations.
 */
#include "views/value_stats.h"

#include "fixed_measure.h"
#include "indicators/indicator_test_support.h"

#include <gtest/gtest.h>

#include <numeric>

namespace rz {
namespace {

using test::add_draw;
using test::FixedMeasure;
using test::ops_of;

// Draws 2020001.. whose working value (field 10) is the given one.
t_s_dm values_store(std::initializer_list<int32_t> values) {
    // set_field runs right after each add_draw, so each value lands on the draw just added.
    t_s_dm dm;
    int32_t issue = 2020001;
    for (int32_t v : values) {
        add_draw(dm, {issue++, 1, 2, 3, 4, 5, 6, 7, 8});
        EXPECT_TRUE(dm.set_field(10, v).is_ok());
    }
    return dm;
}

// Fails the test if the range cannot be resolved, and returns the span either way.
RecordSpan span_of(const t_s_dm& dm, const StatsRange& range) {
    RecordSpan s;
    EXPECT_TRUE(resolve_span(dm, range, s).is_ok());
    return s;
}

// Only last_n is set. The all and custom flags keep their defaults.
StatsRange last(int32_t n) {
    StatsRange r;
    r.last_n = n;
    return r;
}

// Values 3 5 3 1001 -2 3. The last four (3 1001 -2 3) give two threes and no five. Issues 2..4 (5
// 3 1001) give one of each. The 1001 and -2 still count as draws.
TEST(ValueTally, CountsTheRangeAndKeepsTheDrawCountForPercentages) {
    const t_s_dm dm = values_store({3, 5, 3, 1001, -2, 3});
    struct Case {
        const char* what;
        StatsRange range;
        int32_t counted;
        int32_t threes;
        int32_t fives;
    };
    StatsRange all;
    all.all = true;
    StatsRange custom;
    custom.custom = true;
    custom.from_issue = 2020002;
    custom.to_issue = 2020004;
    const Case cases[] = {
        {"last 4", last(4), 4, 2, 0},
        {"all", all, 6, 3, 1},
        {"more than the history", last(300), 6, 3, 1},
        {"custom 2..4", custom, 3, 1, 1},
    };
    for (const Case& c : cases) {
        const ValueTally t = tally_values(dm, span_of(dm, c.range));
        EXPECT_EQ(t.counted, c.counted) << c.what;
        EXPECT_EQ(t.pairs[3].count, c.threes) << c.what;
        EXPECT_EQ(t.pairs[5].count, c.fives) << c.what;
        // Values outside 0..1000 count as draws but in no pair.
        int32_t in_pairs = 0;
        for (const ValueCount& p : t.pairs)
            in_pairs += p.count;
        EXPECT_EQ(in_pairs, c.threes + c.fives) << c.what;
    }
    // After values_store the cursor sits on record 6, and tallying must not move it.
    EXPECT_EQ(dm.rec_no(), 6) << "the cursor stays where it was";
}

// A from issue after the to issue still resolves but counts no draws. An issue absent from the
// store fails.
TEST(ValueTally, BackwardCustomRangeCountsNothingAndUnknownIssueFails) {
    const t_s_dm dm = values_store({1, 2, 3});
    StatsRange back;
    back.custom = true;
    back.from_issue = 2020003;
    back.to_issue = 2020001;
    EXPECT_EQ(tally_values(dm, span_of(dm, back)).counted, 0);
    StatsRange unknown = back;
    unknown.from_issue = 2019001;
    RecordSpan s;
    EXPECT_EQ(resolve_span(dm, unknown, s).message(), "没有第 2019001 期的开奖数据");
}

// Ascending within 1..5 orders by count: 4(0), 2(1), then the tie 1 and 3 (both 2) in value order,
// then 5(3). Entries 0 and 6 stay put.
TEST(ValueTally, SortsOnlyThePageRangeAndKeepsEqualCountsInValueOrder) {
    // Counts of values 0..6: 0, 2, 1, 2, 0, 3, 9; the page range is 1..5.
    const t_s_dm dm = values_store({1, 1, 2, 3, 3, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6});
    ValueTally t = tally_values(dm, span_of(dm, last(100)));
    auto values = [&t](int from, int to) {
        std::vector<int32_t> out;
        for (int i = from; i <= to; ++i)
            out.push_back(t.pairs[static_cast<size_t>(i)].value);
        return out;
    };
    sort_tally(t, 1, 5, TallySort::ascending);
    EXPECT_EQ(values(0, 6), (std::vector<int32_t>{0, 4, 2, 1, 3, 5, 6}));
    sort_tally(t, 1, 5, TallySort::descending);
    EXPECT_EQ(values(0, 6), (std::vector<int32_t>{0, 5, 1, 3, 2, 4, 6}));
    sort_tally(t, 1, 5, TallySort::by_value);
    EXPECT_EQ(values(0, 6), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    // Counts travel with their values through every sort.
    EXPECT_EQ(t.pairs[6].count, 9);
}

// A page step is taken only if the whole step stays in range: 45 back by 35 reaches 10, but 44
// would reach 9 and stays. 65 forward reaches 100, but 66 would reach 101 and stays. Item steps
// stop at either end.
TEST(ValueTally, PagingStaysWithinThePageRange) {
    struct Case {
        int32_t first;
        TallyPage step;
        int32_t expected;
    };
    // Page range 10..100; a page is 35 values.
    const Case cases[] = {
        {10, TallyPage::previous_page, 10}, {44, TallyPage::previous_page, 44}, {45, TallyPage::previous_page, 10},
        {10, TallyPage::next_page, 45},     {65, TallyPage::next_page, 100},    {66, TallyPage::next_page, 66},
        {10, TallyPage::previous_item, 10}, {11, TallyPage::previous_item, 10}, {100, TallyPage::next_item, 100},
        {99, TallyPage::next_item, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page_tally(c.first, 10, 100, c.step), c.expected) << c.first << " step " << int(c.step);
}

// A zero total gives 0%. Whole percentages drop the decimal, as in 100% and 0%.
TEST(ValueTally, PercentagesRoundToATenthOfAPercent) {
    const std::pair<std::pair<int32_t, int32_t>, const char*> cases[] = {
        {{1, 3}, "33.3%"}, {{2, 3}, "66.7%"}, {{1, 8}, "12.5%"}, {{5, 5}, "100%"}, {{0, 7}, "0%"}, {{7, 0}, "0%"},
    };
    for (const auto& [in, text] : cases)
        EXPECT_EQ(count_text(in.first, in.second, true), text) << in.first << "/" << in.second;
    EXPECT_EQ(count_text(7, 9, false), "7");
}

// Values i % 40 over 50 draws, so 0..9 occur twice and 10..39 once. Bars start at first and stop
// at high or after 35: from 10 to 39 that is 30 bars, and from 0 to 5 it is 6.
TEST(AppearanceChart, ShowsThirtyFiveBarsAtMostAndNonePastHigh) {
    t_s_dm dm;
    for (int32_t i = 0; i < 50; ++i) {
        add_draw(dm, {2020001 + i, 1, 2, 3, 4, 5, 6, 7, 8});
        EXPECT_TRUE(dm.set_field(10, i % 40).is_ok());
    }
    const ValueTally t = tally_values(dm, span_of(dm, last(100)));
    const FixedMeasure m;
    struct Case {
        int32_t first;
        int32_t high;
        size_t bars;
        const char* first_label;
    };
    const Case cases[] = {{0, 39, 35, "0"}, {10, 39, 30, "10"}, {0, 5, 6, "0"}, {39, 39, 1, "39"}};
    for (const Case& c : cases) {
        const DrawList chart = appearance_chart(t, c.first, c.high, false, 800, 400, m);
        EXPECT_EQ(ops_of(chart, DrawKind::rectangle).size(), c.bars) << c.first << ".." << c.high;
        const std::vector<DrawOp> texts = ops_of(chart, DrawKind::text);
        // Bar labels come first: values 0..9 were drawn twice, the others once.
        EXPECT_EQ(texts.front().text, c.first < 10 ? "2" : "1");
        // The x labels follow the bars' counts and the y labels.
        const auto x_label = std::find_if(texts.begin(), texts.end(), [&](const DrawOp& op) {
            return op.rect.top == 400 - 40 + 5 && op.text == c.first_label;
        });
        EXPECT_NE(x_label, texts.end()) << c.first;
    }
    // Value 0 drew 2 of 50 draws: 4%.
    const DrawList percent = appearance_chart(t, 0, 39, true, 800, 400, m);
    EXPECT_EQ(ops_of(percent, DrawKind::text).front().text, "4%");
}

// Odd gives class 0 and even 1. Prime (1 included) gives 0 and composite (0, 9) gives 1. Zones
// outside low..high give -1. Remainder is v mod the parameter: 14 mod 4 = 2.
TEST(ItemisedStatistics, ClassesOfAValue) {
    struct Case {
        ValueItem item;
        int32_t v;
        int32_t parameter;
        int32_t expected;
    };
    // Zones of 0..10 in three: 11 values, 3 each and the last two zones one more: 0..2, 3..6, 7..10.
    const Case cases[] = {
        {ValueItem::odd_even, 7, 0, 0},        {ValueItem::odd_even, 0, 0, 1},
        {ValueItem::prime_composite, 1, 0, 0}, {ValueItem::prime_composite, 0, 0, 1},
        {ValueItem::prime_composite, 9, 0, 1}, {ValueItem::prime_composite, 13, 0, 0},
        {ValueItem::zones, 0, 3, 0},           {ValueItem::zones, 2, 3, 0},
        {ValueItem::zones, 3, 3, 1},           {ValueItem::zones, 6, 3, 1},
        {ValueItem::zones, 7, 3, 2},           {ValueItem::zones, 10, 3, 2},
        {ValueItem::zones, 11, 3, -1},         {ValueItem::zones, -1, 3, -1},
        {ValueItem::remainder, 14, 4, 2},      {ValueItem::remainder, 16, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(value_class(c.item, c.v, c.parameter, 0, 10), c.expected)
            << int(c.item) << " v=" << c.v << " p=" << c.parameter;
}

// Over 0..11, zones 0..2, 3..6 and 7..10 hold 3, 4 and 4. The remainder by 5 still counts 11 (as
// 1), giving 3 3 2 2 2.
TEST(ItemisedStatistics, CountsEveryDrawOfTheRangeIntoItsClass) {
    const t_s_dm dm = values_store({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    const RecordSpan all = span_of(dm, last(100));
    const ItemCounts zones = count_items(dm, all, ValueItem::zones, 3, 0, 10);
    EXPECT_EQ(zones.labels, (std::vector<std::string>{"第1区", "第2区", "第3区"}));
    EXPECT_EQ(zones.counts, (std::vector<int32_t>{3, 4, 4}));
    EXPECT_EQ(zones.draws, 12) << "11 lies above the range and falls in no zone";
    const ItemCounts parity = count_items(dm, all, ValueItem::odd_even, 0, 0, 10);
    EXPECT_EQ(parity.labels, (std::vector<std::string>{"奇", "偶"}));
    EXPECT_EQ(parity.counts, (std::vector<int32_t>{6, 6}));
    const ItemCounts primes = count_items(dm, span_of(dm, last(5)), ValueItem::prime_composite, 0, 0, 10);
    EXPECT_EQ(primes.counts, (std::vector<int32_t>{2, 3})) << "7, 11 against 8, 9, 10";
    const ItemCounts rests = count_items(dm, all, ValueItem::remainder, 5, 0, 10);
    EXPECT_EQ(rests.labels, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(rests.counts, (std::vector<int32_t>{3, 3, 2, 2, 2}));
}

// Values 1 2 3 5: three odd and one even, so 75% and 25%.
TEST(ItemisedStatistics, ChartHasABarPerClassInCountsOrPercentages) {
    const t_s_dm dm = values_store({1, 2, 3, 5});
    const ItemCounts parity = count_items(dm, span_of(dm, last(100)), ValueItem::odd_even, 0, 0, 10);
    const FixedMeasure m;
    const DrawList counts = item_chart(parity, false, 600, 300, m);
    ASSERT_EQ(ops_of(counts, DrawKind::rectangle).size(), 2u);
    EXPECT_EQ(ops_of(counts, DrawKind::text)[0].text, "3");
    EXPECT_EQ(ops_of(counts, DrawKind::text)[1].text, "1");
    const DrawList percent = item_chart(parity, true, 600, 300, m);
    EXPECT_EQ(ops_of(percent, DrawKind::text)[0].text, "75%");
    EXPECT_EQ(ops_of(percent, DrawKind::text)[1].text, "25%");
}

// Each zone gets the value count divided by the zone count, and the leftover values go one each to
// the last zones. With 1..30 in 4, that is 7 7 8 8. With one value in two zones, the first zone is
// empty and shows as 5..4.
TEST(ZoneText, ListsTheZonesWithTheUnevenOnesLast) {
    EXPECT_EQ(zone_text(3, 0, 10), "第1分区<0..2>;  第2分区<3..6>;  第3分区<7..10>;  ");
    EXPECT_EQ(zone_text(4, 1, 30), "第1分区<1..7>;  第2分区<8..14>;  第3分区<15..22>;  第4分区<23..30>;  ");
    EXPECT_EQ(zone_text(2, 5, 5), "第1分区<5..4>;  第2分区<5..5>;  ") << "fewer values than zones";
    const std::vector<std::string> lines = zone_setting_lines(1, 30, 2, 3);
    EXPECT_EQ(lines, (std::vector<std::string>{"(2分区的分区设定)", "第1分区<1..15>;  第2分区<16..30>;  ", "",
                                               "(3分区的分区设定)",
                                               "第1分区<1..10>;  第2分区<11..20>;  第3分区<21..30>;  ", ""}));
    // Far more zones than make_zones' own tables hold.
    EXPECT_EQ(zone_setting_lines(0, 999, 1000, 1000)[1].rfind("第1分区<0..0>;  第2分区<1..1>;  第3分区<2..2>;", 0), 0u);
}

// Each record is visited with go_to and edit before its field 10 is set to the sum of fields 1
// through 7.
TEST(ValueTally, RealHistorySumsCoverEveryDraw) {
    t_s_dm dm = test::real_history();
    ASSERT_GT(dm.record_count(), 100);
    for (int32_t r = 1; r <= dm.record_count(); ++r) {
        dm.go_to(r);
        dm.edit();
        const DrawRecord& rec = dm.record(r);
        ASSERT_TRUE(dm.set_field(10, std::accumulate(rec.begin() + 1, rec.begin() + 8, 0)).is_ok());
    }
    StatsRange all;
    all.all = true;
    const RecordSpan span = span_of(dm, all);
    const ValueTally t = tally_values(dm, span);
    EXPECT_EQ(t.counted, dm.record_count());
    // Seven distinct numbers of 1..30 sum to 28 .. 189.
    int32_t total = 0;
    for (const ValueCount& p : t.pairs) {
        if (p.value < 28 || p.value > 189) {
            EXPECT_EQ(p.count, 0) << p.value;
        }
        total += p.count;
    }
    EXPECT_EQ(total, dm.record_count());
    const ItemCounts zones = count_items(dm, span, ValueItem::zones, 7, 28, 189);
    EXPECT_EQ(std::accumulate(zones.counts.begin(), zones.counts.end(), 0), dm.record_count());
    const ItemCounts last100 = count_items(dm, span_of(dm, last(100)), ValueItem::odd_even, 0, 28, 189);
    EXPECT_EQ(last100.counts[0] + last100.counts[1], 100);
}

} // namespace
} // namespace rz
