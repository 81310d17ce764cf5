#include "views/stats_tally.h"

#include "fixed_measure.h"
#include "history/draw_text.h"
#include "indicators/indicator_test_support.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace rz {
namespace {

using test::add_draw;
using test::FixedMeasure;
using test::k_qlc_shape;
using test::ops_of;

std::vector<int32_t> numbers_of(const std::vector<NumberTally>& v) {
    std::vector<int32_t> out;
    for (const NumberTally& e : v)
        out.push_back(e.number);
    return out;
}

std::vector<std::string> texts(const StatGroup& g) {
    std::vector<std::string> out;
    for (const StatLine& l : g.lines)
        out.push_back(l.text);
    return out;
}

const StatGroup& group(const std::vector<StatGroup>& groups, const std::string& title) {
    const auto it = std::find_if(groups.begin(), groups.end(), [&](const StatGroup& g) { return g.title == title; });
    EXPECT_NE(it, groups.end()) << title;
    return *it;
}

// Four draws of a seven-from-thirty game with one special number.
class StatsTallyTest : public ::testing::Test {
protected:
    void SetUp() override {
        add_draw(dm, {2026001, 1, 2, 3, 10, 11, 20, 30, 5});
        add_draw(dm, {2026002, 2, 3, 4, 15, 16, 25, 29, 5});
        add_draw(dm, {2026003, 1, 5, 9, 13, 17, 21, 25, 12});
        add_draw(dm, {2026004, 6, 7, 8, 9, 10, 28, 30, 1});
        dm.go_to(2);
    }

    StatsTally run(const StatsRange& range, StatsOptions options = {}) {
        StatsTally t;
        EXPECT_TRUE(compute_stats(dm, k_qlc_shape, zones, range, options, t));
        return t;
    }

    static StatsRange last(int32_t n) {
        StatsRange r;
        r.last_n = n;
        return r;
    }
    static StatsRange custom(int32_t from, int32_t to) {
        StatsRange r;
        r.custom = true;
        r.from_issue = from;
        r.to_issue = to;
        return r;
    }

    t_s_dm dm;
    ZoneTables zones = build_zone_tables(30);
};

TEST_F(StatsTallyTest, CountsAppearancesInTheRangeAndOmissionsBackToTheFirstDraw) {
    const StatsTally t = run(last(3));
    EXPECT_EQ(t.scanned, 3);
    EXPECT_EQ(t.end_issue, 2026004);
    ASSERT_EQ(t.main.by_number.size(), 30u);
    struct Case {
        int32_t n, appearances, omission;
    };
    const Case cases[] = {
        {9, 2, 0},  {25, 2, 1}, {29, 1, 2},
        {1, 1, 1},  {11, 0, 3}, // drawn only before the range: its omission still counts
        {20, 0, 3}, {12, 0, 0}, // never drawn
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.main.by_number[static_cast<size_t>(c.n - 1)], (NumberTally{c.n, c.appearances, c.omission}));
    EXPECT_EQ(t.spec.by_number[4], (NumberTally{5, 1, 2}));
    EXPECT_EQ(t.spec.by_number[11], (NumberTally{12, 1, 1}));
    EXPECT_EQ(t.spec.by_number[0], (NumberTally{1, 1, 0}));
    EXPECT_EQ(t.spec.by_number[2], (NumberTally{3, 0, 0}));
    // The cursor is not moved.
    EXPECT_EQ(dm.rec_no(), 2);
}

TEST_F(StatsTallyTest, SortedOrdersAreStableSoTiesKeepNumberOrder) {
    const StatsTally t = run(last(3));
    const std::vector<int32_t> by_count = numbers_of(t.main.by_appearances);
    const std::vector<int32_t> none = {11, 12, 14, 18, 19, 20, 22, 23, 24, 26, 27};
    EXPECT_TRUE(std::equal(none.begin(), none.end(), by_count.begin()));
    EXPECT_EQ(by_count[11], 1);
    EXPECT_EQ(by_count[12], 2);
    EXPECT_EQ(by_count[28], 9);
    EXPECT_EQ(by_count[29], 25);
    const std::vector<int32_t> by_omission = numbers_of(t.main.by_omission);
    const std::vector<int32_t> expected = {6,  7, 8, 9,  10, 12, 14, 18, 19, 22, 23, 24, 26, 27, 28,
                                           30, 1, 5, 13, 17, 21, 25, 2,  3,  4,  15, 16, 29, 11, 20};
    EXPECT_EQ(by_omission, expected);
    EXPECT_EQ(numbers_of(t.main.in_order(TallyOrder::by_number)).front(), 1);
}

TEST_F(StatsTallyTest, RangesScanWhatTheHistoryHolds) {
    EXPECT_EQ(run(last(100)).scanned, 4);
    StatsRange all = last(5);
    all.all = true;
    EXPECT_EQ(run(all).scanned, 4);
    const StatsTally middle = run(custom(2026002, 2026003));
    EXPECT_EQ(middle.scanned, 2);
    EXPECT_EQ(middle.end_issue, 2026003);
    EXPECT_EQ(middle.main.by_number[24], (NumberTally{25, 2, 0}));
    EXPECT_EQ(run(custom(2026003, 2026003)).scanned, 1);
}

TEST_F(StatsTallyTest, UnknownIssueOrEmptyHistoryFailsAndKeepsTheResult) {
    StatsTally t = run(last(2));
    StatsOptions options;
    Status s = compute_stats(dm, k_qlc_shape, zones, custom(2026001, 2025999), options, t);
    EXPECT_EQ(s.message(), "没有第 2025999 期的开奖数据");
    s = compute_stats(dm, k_qlc_shape, zones, custom(1999001, 2026002), options, t);
    EXPECT_EQ(s.message(), "没有第 1999001 期的开奖数据");
    EXPECT_EQ(t.scanned, 2);
    t_s_dm empty;
    s = compute_stats(empty, k_qlc_shape, zones, last(10), options, t);
    EXPECT_EQ(s.message(), "没有开奖数据");
    EXPECT_EQ(t.end_issue, 2026004);
}

TEST_F(StatsTallyTest, BackwardRangeScansNothingAndShowsNoNonsense) {
    const StatsTally t = run(custom(2026004, 2026002));
    EXPECT_EQ(t.scanned, 0);
    EXPECT_EQ(t.main.by_number[1], (NumberTally{2, 0, 0})); // omissions as of 2026002
    EXPECT_EQ(t.main.by_number[10], (NumberTally{11, 0, 1}));
    const std::vector<StatGroup> groups = main_stat_groups(t);
    EXPECT_EQ(group(groups, "奇偶").lines[0], (StatLine{"奇数个数:0", 0, "0%"}));
    EXPECT_EQ(group(groups, "奇偶").lines[1], (StatLine{"偶数个数:0", 0, "0%"}));
    EXPECT_EQ(texts(group(groups, "和值")), (std::vector<std::string>{"和值平均值:0", "最大和值:0", "最小和值:0"}));
    EXPECT_EQ(group(groups, "尾数").lines.back().text, "平均每期尾数个数:0个");
}

TEST_F(StatsTallyTest, MainSummaryOverTheLastThreeDraws) {
    const std::vector<StatGroup> g = main_stat_groups(run(last(3)));
    std::vector<std::string> titles;
    for (const StatGroup& x : g)
        titles.push_back(x.title);
    EXPECT_EQ(titles, (std::vector<std::string>{"奇偶", "大小", "三区", "尾数", "质数", "重号", "连号", "偏度", "散度",
                                                "余数", "间距", "和值", "七区"}));

    EXPECT_EQ(group(g, "奇偶").lines,
              (std::vector<StatLine>{{"奇数个数:13", 43, "61.9%"}, {"偶数个数:8", 27, "38.1%"}, {"个数差:5", -1, ""}}));
    EXPECT_EQ(group(g, "大小").lines,
              (std::vector<StatLine>{{"大数个数:8", 27, "38.1%"}, {"小数个数:13", 43, "61.9%"}, {"个数差:5", -1, ""}}));
    EXPECT_EQ(
        group(g, "三区").lines,
        (std::vector<StatLine>{{"一区球数:11", 37, "52.4%"}, {"二区球数:4", 13, "19%"}, {"三区球数:6", 20, "28.6%"}}));
    EXPECT_EQ(group(g, "尾数").lines, (std::vector<StatLine>{{"2个尾数:0期", 0, "0%"},
                                                             {"3个尾数:0期", 0, "0%"},
                                                             {"4个尾数:0期", 0, "0%"},
                                                             {"5个尾数:2期", 47, "66.7%"},
                                                             {"6个尾数:1期", 23, "33.3%"},
                                                             {"平均每期尾数个数:5.3个", -1, ""}}));
    EXPECT_EQ(texts(group(g, "质数")),
              (std::vector<std::string>{"0个质数:0期", "1个质数:1期", "2个质数:0期", "3个质数:1期", "4个质数:1期",
                                        "5个质数:0期", "6个质数:0期", "平均每期质数个数:2.7个"}));
    EXPECT_EQ(texts(group(g, "重号")),
              (std::vector<std::string>{"0个重号:0期", "1个重号:2期", "2个重号:1期", "3个重号:0期", "4个重号:0期",
                                        "5个重号:0期", "6个重号:0期", "平均每期重号个数:1.3个"}));
    EXPECT_EQ(group(g, "重号").lines[1], (StatLine{"1个重号:2期", 47, "66.7%"}));
    EXPECT_EQ(texts(group(g, "连号")),
              (std::vector<std::string>{"0组连号:1期", "1组连号:0期", "2组连号:0期", "3组连号:1期", "4组连号:1期",
                                        "5组连号:0期", "平均每期连号组数:2.3组"}));
    EXPECT_EQ(texts(group(g, "偏度")), (std::vector<std::string>{"平均偏度值:5", "最大偏度值:5", "最小偏度值:5"}));
    EXPECT_EQ(texts(group(g, "散度")), (std::vector<std::string>{"平均散度值:3.33", "最大散度值:4", "最小散度值:2"}));
    EXPECT_EQ(group(g, "余数").lines,
              (std::vector<StatLine>{
                  {"除三余零数:7", 23, "33.3%"}, {"除三余一数:9", 30, "42.9%"}, {"除三余二数:5", 17, "23.8%"}}));
    EXPECT_EQ(texts(group(g, "间距")), (std::vector<std::string>{"间距平均值:4.17", "最大间距:18", "最小间距:1"}));
    EXPECT_EQ(texts(group(g, "和值")), (std::vector<std::string>{"和值平均值:94.33", "最大和值:98", "最小和值:91"}));
    EXPECT_EQ(texts(group(g, "七区")), (std::vector<std::string>{"4", "4", "3", "3", "1", "3", "3"}));
}

TEST_F(StatsTallyTest, RemainderRowsFollowTheDivisor) {
    const StatsTally t = run(last(3), StatsOptions{4, 5});
    EXPECT_EQ(texts(group(main_stat_groups(t), "余数")),
              (std::vector<std::string>{"除四余零数:4", "除四余一数:10", "除四余二数:4", "除四余三数:3"}));
    EXPECT_EQ(
        texts(group(spec_stat_groups(t), "余数")),
        (std::vector<std::string>{"除五余零数:1", "除五余一数:1", "除五余二数:1", "除五余三数:0", "除五余四数:0"}));
}

TEST_F(StatsTallyTest, SpecialSummaryAndItsHalfLengthRemainderBars) {
    const StatsTally t = run(last(3));
    const std::vector<StatGroup> g = spec_stat_groups(t);
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0].lines,
              (std::vector<StatLine>{{"奇数个数:2", 47, "66.7%"}, {"偶数个数:1", 23, "33.3%"}, {"个数差:1", -1, ""}}));
    EXPECT_EQ(g[1].lines,
              (std::vector<StatLine>{{"大数个数:0", 0, "0%"}, {"小数个数:3", 70, "100%"}, {"个数差:3", -1, ""}}));
    EXPECT_EQ(g[2].title, "质合");
    EXPECT_EQ(g[2].lines,
              (std::vector<StatLine>{{"质数个数:2", 47, "66.7%"}, {"合数个数:1", 23, "33.3%"}, {"个数差:1", -1, ""}}));
    // A third of the draws: 70 x 1 / 6 rounds to 12, where a main-number third gets 23.
    EXPECT_EQ(g[3].lines,
              (std::vector<StatLine>{
                  {"除三余零数:1", 12, "33.3%"}, {"除三余一数:1", 12, "33.3%"}, {"除三余二数:1", 12, "33.3%"}}));
}

TEST(stats_tally, ColdHotTextListsEachClassWithTwoBlanksAfterEachNumber) {
    ColdHotLists l;
    l.cold_main.add(3);
    l.cold_main.add(19);
    l.hot_main.add(12);
    l.warm_spec.add(7);
    EXPECT_EQ(cold_hot_text(l, false), "主号冷号:3  19  ;  主号温号:;  主号热号:12  ");
    EXPECT_EQ(cold_hot_text(l, true), "特别码冷号:;  特别码温号:7  ;  特别码热号:");
}

TEST_F(StatsTallyTest, ChartDrawsLegendBarsCountsAndAxes) {
    FixedMeasure m;
    const StatsTally t = run(last(3));
    const DrawList list = tally_chart(t, TallyChartOptions{}, 640, 300, m);
    const std::vector<DrawOp> boxes = ops_of(list, DrawKind::rectangle);
    ASSERT_EQ(boxes.size(), 2u + 60);
    EXPECT_EQ(boxes[0].rect, (Rect{10, 280, 20, 290}));
    EXPECT_EQ(boxes[0].brush, k_red);
    EXPECT_EQ(boxes[1].rect, (Rect{60, 280, 80, 290}));
    EXPECT_EQ(boxes[1].brush, k_blue);
    // Number 9: 580 / 30 pixels a number, 240 / 10 pixels a count (the largest figure is 3).
    const DrawOp& red = boxes[2 + 2 * 8];
    EXPECT_EQ(red.rect, (Rect{198, 212, 204, 260}));
    EXPECT_EQ(red.pen, (t_s_pen{k_black, 1, 0}));
    const DrawOp& blue = boxes[3 + 2 * 8];
    EXPECT_EQ(blue.rect, (Rect{204, 260, 210, 260}));
    // Number 11 has omission 3.
    EXPECT_EQ(boxes[3 + 2 * 10].rect, (Rect{243, 188, 249, 260}));

    const std::vector<DrawOp> text_ops = ops_of(list, DrawKind::text);
    ASSERT_GE(text_ops.size(), 2u);
    EXPECT_EQ(text_ops[0].text, "出现次数");
    EXPECT_EQ(text_ops[0].rect, (Rect{20, 280, 20, 280}));
    EXPECT_EQ(text_ops[1].text, "遗漏次数");
    const auto count_of_9 = std::find_if(text_ops.begin(), text_ops.end(), [](const DrawOp& op) {
        return op.text == "2" && op.rect.left == 198 && op.rect.top == 199; // right-aligned above its bar
    });
    EXPECT_NE(count_of_9, text_ops.end());
}

TEST_F(StatsTallyTest, LegendMakesRoomForAWideCaption) {
    struct Wide : FixedMeasure {
        int32_t width(const std::string& text, const t_s_font& f) const override {
            return 2 * FixedMeasure::width(text, f);
        }
    } wide; // "出现次数" is 48 pixels: it would reach past x 60
    const DrawList list = tally_chart(run(last(3)), TallyChartOptions{}, 640, 300, wide);
    const std::vector<DrawOp> boxes = ops_of(list, DrawKind::rectangle);
    EXPECT_EQ(boxes[1].rect, (Rect{76, 280, 96, 290}));
    EXPECT_EQ(ops_of(list, DrawKind::text)[1].rect.left, 96);
}

TEST_F(StatsTallyTest, ChartOrderPutsTheSortedNumbersUnderTheBars) {
    FixedMeasure m;
    const StatsTally t = run(last(3));
    TallyChartOptions o;
    o.order = TallyOrder::by_appearances;
    o.omissions = false;
    const DrawList list = tally_chart(t, o, 640, 300, m);
    EXPECT_EQ(ops_of(list, DrawKind::rectangle).size(), 2u + 30);
    std::vector<std::string> x_labels;
    for (const DrawOp& op : ops_of(list, DrawKind::text))
        if (op.rect.top == 265) // 5 pixels under the axis
            x_labels.push_back(op.text);
    ASSERT_EQ(x_labels.size(), 30u);
    EXPECT_EQ(x_labels.front(), "11");
    EXPECT_EQ(x_labels[11], "1");
    EXPECT_EQ(x_labels.back(), "25");

    o.special = true;
    o.appearances = false;
    o.omissions = true;
    o.order = TallyOrder::by_omission;
    const DrawList spec = tally_chart(t, o, 640, 300, m);
    const std::vector<DrawOp> bars = ops_of(spec, DrawKind::rectangle);
    ASSERT_EQ(bars.size(), 2u + 30);
    // The largest special figure is 2 (number 5's omission): the last bar reaches 2 of 10 steps.
    EXPECT_EQ(bars.back().rect.top, 260 - 48);
}

TEST(stats_tally, RealHistoryAgreesWithCountsTakenFromTheDrawText) {
    const t_s_dm& dm = test::real_history();
    std::vector<DrawLine> draws;
    ASSERT_TRUE(parse_draw_text(read_bytes(std::string(RORIREZ_SOURCE_DATA) + "/qlc_draws.txt"), 8, draws));
    ASSERT_EQ(draws.size(), 2995u);
    std::map<int32_t, int32_t> count, last_seen;
    for (size_t i = 0; i < draws.size(); ++i)
        for (size_t f = 0; f < 7; ++f) {
            ++count[draws[i].numbers[f]];
            last_seen[draws[i].numbers[f]] = static_cast<int32_t>(i);
        }

    StatsRange all;
    all.all = true;
    StatsTally t;
    ASSERT_TRUE(compute_stats(dm, k_qlc_shape, build_zone_tables(30), all, StatsOptions{}, t));
    EXPECT_EQ(t.scanned, 2995);
    EXPECT_EQ(t.end_issue, 2026115);
    int64_t total = 0;
    for (const NumberTally& e : t.main.by_number) {
        EXPECT_EQ(e.appearances, count[e.number]) << e.number;
        EXPECT_EQ(e.omission, 2994 - last_seen[e.number]) << e.number;
        total += e.appearances;
    }
    EXPECT_EQ(total, 2995 * 7);
    // The last draw is 01 04 05 13 24 28 30.
    for (int32_t n : {1, 4, 5, 13, 24, 28, 30})
        EXPECT_EQ(t.main.by_number[static_cast<size_t>(n - 1)].omission, 0);

    // Only 10 y labels, whatever the largest count.
    FixedMeasure m;
    const DrawList chart = tally_chart(t, TallyChartOptions{}, 900, 400, m);
    int32_t biggest = 0;
    for (const NumberTally& e : t.main.by_number)
        biggest = std::max({biggest, e.appearances, e.omission});
    const int32_t v = biggest / 10 + 1;
    std::vector<std::string> y_labels;
    for (const DrawOp& op : ops_of(chart, DrawKind::text))
        if (op.rect.left == 30 - m.width(std::to_string(10 * v), t_s_font()) - 7)
            y_labels.push_back(op.text);
    ASSERT_EQ(y_labels.size(), 10u);
    EXPECT_EQ(y_labels.front(), std::to_string(v));
    EXPECT_EQ(y_labels.back(), std::to_string(10 * v));
}

} // namespace
} // namespace rz
