#include "views/signal_chart.h"

#include "fixed_measure.h"
#include "indicators/indicator_test_support.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

using test::add_draw;
using test::FixedMeasure;
using test::ops_of;

t_s_dm values_store(std::initializer_list<int32_t> values, int32_t first_issue = 2020001) {
    t_s_dm dm;
    int32_t issue = first_issue;
    for (int32_t v : values) {
        add_draw(dm, {issue++, 1, 2, 3, 4, 5, 6, 7, 8});
        EXPECT_TRUE(dm.set_field(10, v).is_ok());
    }
    return dm;
}

TEST(SignalSeries, SixKindsFromTheValues) {
    const t_s_dm dm = values_store({4, 7, 7, 2, 4, 12});
    struct Case {
        SeriesKind kind;
        int32_t divisor;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {SeriesKind::regular, 0, {4, 7, 7, 2, 4, 12}},
        {SeriesKind::tail, 0, {4, 7, 7, 2, 4, 2}},
        {SeriesKind::remainder, 3, {1, 1, 1, 2, 1, 0}},
        // The first against 0.
        {SeriesKind::amplitude, 0, {4, 3, 0, 5, 2, 8}},
        // Draws stepped over back to the same value; a value not seen before counts every earlier draw.
        {SeriesKind::omission, 0, {0, 1, 0, 3, 3, 5}},
        {SeriesKind::omission_amplitude, 0, {0, 1, 1, 3, 0, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(signal_series(dm, c.kind, c.divisor), c.expected) << int(c.kind);
}

TEST(SignalSeries, RangeAxisTitleAndThreshold) {
    EXPECT_EQ(series_range({6, 6, 6}, 7).smallest, 6);
    EXPECT_EQ(series_range({6, 6, 6}, 7).largest, 12) << "a constant series gets main_count values";
    EXPECT_EQ(series_range({3, 9, -1}, 7).smallest, -1);
    EXPECT_EQ(series_range({3, 9, -1}, 7).largest, 9);

    const SeriesRange own{2, 40};
    EXPECT_EQ(series_axis(SeriesKind::tail, 0, 1, 30, own).largest, 9);
    EXPECT_EQ(series_axis(SeriesKind::remainder, 4, 1, 30, own).largest, 3);
    EXPECT_EQ(series_axis(SeriesKind::regular, 0, 1, 30, own).smallest, 1);
    EXPECT_EQ(series_axis(SeriesKind::regular, 0, 1, 30, own).largest, 30);
    EXPECT_EQ(series_axis(SeriesKind::omission, 0, 1, 30, own).largest, 40);

    EXPECT_EQ(series_title("和值", SeriesKind::remainder, 4), "和值除4余数图");
    EXPECT_EQ(series_title("和值", SeriesKind::omission_amplitude, 0), "和值遗漏振幅图");

    struct Case {
        SeriesKind kind;
        int32_t divisor, low, high, expected;
    };
    const Case cases[] = {
        {SeriesKind::regular, 0, 1, 30, 16},
        {SeriesKind::regular, 0, 0, 10, 5},
        {SeriesKind::tail, 0, 1, 30, 5},
        {SeriesKind::remainder, 4, 1, 30, 2},
        {SeriesKind::remainder, 5, 1, 30, 2},
        {SeriesKind::amplitude, 0, 0, 9, 5},
        {SeriesKind::amplitude, 0, 0, 10, 5},
        {SeriesKind::omission, 0, 0, 10, 20},
        {SeriesKind::omission_amplitude, 0, 0, 10, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(default_threshold(c.kind, c.divisor, c.low, c.high), c.expected) << int(c.kind) << " " << c.high;
}

TEST(SignalSeries, FilterFormulaWrapsTheIndicatorByKind) {
    EXPECT_EQ(series_formula("z_hz", SeriesKind::regular, 0), "z_hz");
    EXPECT_EQ(series_formula("z_hz", SeriesKind::tail, 0), "z_hz%10");
    EXPECT_EQ(series_formula("z_hz", SeriesKind::remainder, 7), "z_hz%7");
    EXPECT_EQ(series_formula("z_hz", SeriesKind::amplitude, 0), "getzf(z_hz)");
    EXPECT_EQ(series_formula("z_hz", SeriesKind::omission, 0), "getylz(z_hz)");
    EXPECT_EQ(series_formula("z_hz", SeriesKind::omission_amplitude, 0), "getylzzf(z_hz)");
}

// The table as text: per column its issue and the signals top down.
std::vector<std::string> columns_of(const SignalTable& t) {
    std::vector<std::string> out;
    for (const SignalColumn& c : t.columns) {
        std::string s = std::to_string(c.issue) + ":";
        for (int row = 1; row <= 5; ++row)
            s += c.rows[static_cast<size_t>(row)] == 1 ? "O" : c.rows[static_cast<size_t>(row)] == 2 ? "X" : ".";
        out.push_back(s);
    }
    return out;
}

TEST(SignalTable, EqualSignalsStackInColumnsOfFive) {
    // Up/down: the first draw compares with itself, so it is O (down); six downs, then an up.
    const t_s_dm dm = values_store({5, 5, 4, 4, 3, 3, 6, 7, 2}, 1);
    const std::vector<int32_t> series = signal_series(dm, SeriesKind::regular, 0);
    EXPECT_EQ(columns_of(signal_table(dm, series, SignalKind::up_down, 0)),
              (std::vector<std::string>{"1:OOOOO", "6:O....", "7:XX...", "9:O...."}));
    // Odd/even: a first O continues the starting O in column 1.
    EXPECT_EQ(columns_of(signal_table(dm, series, SignalKind::odd_even, 0)),
              (std::vector<std::string>{"1:OO...", "3:XX...", "5:OO...", "7:X....", "8:O....", "9:X...."}));
}

TEST(SignalTable, PrimeAndBigSmallSignals) {
    const t_s_dm dm = values_store({1, 0, 4, 7, 16, 15}, 1);
    const std::vector<int32_t> series = signal_series(dm, SeriesKind::regular, 0);
    EXPECT_EQ(columns_of(signal_table(dm, series, SignalKind::prime_composite, 0)),
              (std::vector<std::string>{"1:O....", "2:XX...", "4:O....", "5:XX..."}));
    // A first X leaves column 1 empty.
    EXPECT_EQ(columns_of(signal_table(dm, series, SignalKind::big_small, 16)),
              (std::vector<std::string>{"0:.....", "1:XXXX.", "5:O....", "6:X...."}));
    EXPECT_TRUE(signal_is_o(SignalKind::up_down, 5, 5, 0)) << "an equal value counts as down";
    EXPECT_EQ(signal_text(SignalKind::up_down, true, true), "降");
    EXPECT_EQ(signal_text(SignalKind::up_down, false, true), "升");
    EXPECT_EQ(signal_text(SignalKind::big_small, false, true), "小");
    EXPECT_EQ(signal_text(SignalKind::prime_composite, false, false), "X");
}

TEST(SignalFilter, AdmittedValuesPassEveryTickedOption) {
    struct Case {
        const char* what;
        SignalFilter f;
        std::vector<int32_t> expected;
    };
    SignalFilter up;
    up.trend = true;
    SignalFilter down_odd;
    down_odd.trend = true;
    down_odd.up = false;
    down_odd.parity = true;
    SignalFilter primes;
    primes.prime = true;
    SignalFilter composite_even;
    composite_even.prime = true;
    composite_even.primes = false;
    composite_even.parity = true;
    composite_even.odd = false;
    const Case cases[] = {
        {"none", SignalFilter{}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"up", up, {6, 7, 8, 9, 10}},
        {"down odd", down_odd, {1, 3, 5}},
        {"primes", primes, {1, 2, 3, 5, 7}},
        {"composite even", composite_even, {4, 6, 8, 10}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(admitted_values(1, 10, 5, c.f), c.expected) << c.what;
    EXPECT_TRUE(admitted_values(5, 4, 0, SignalFilter{}).empty());
}

TEST(ValueLineChart, PlotsTheWindowFromTheFirstRecord) {
    t_s_dm dm;
    for (int32_t i = 0; i < 60; ++i) {
        add_draw(dm, {2020001 + i, 1, 2, 3, 4, 5, 6, 7, 8});
        EXPECT_TRUE(dm.set_field(10, i % 12).is_ok());
    }
    const std::vector<int32_t> series = signal_series(dm, SeriesKind::regular, 0);
    const FixedMeasure m;
    LineChartSpec spec;
    spec.minimum = 0;
    spec.maximum = 11;
    spec.title = "和值常规图";
    struct Case {
        int32_t first;
        size_t points;
    };
    for (const Case& c : {Case{1, 45}, Case{20, 41}, Case{60, 1}}) {
        spec.first_record = c.first;
        const DrawList chart = value_line_chart(dm, series, spec, 900, 400, m);
        const std::vector<DrawOp> points = ops_of(chart, DrawKind::ellipse);
        ASSERT_EQ(points.size(), c.points) << c.first;
        // The first point sits at the origin's x with radius 5.
        EXPECT_EQ(points.front().rect.left + 5, 30) << c.first;
        const std::vector<DrawOp> texts = ops_of(chart, DrawKind::text);
        EXPECT_EQ(texts.front().text, "和值常规图");
        // The issue of every third draw after the first labels the x axis.
        const auto label = std::find_if(texts.begin(), texts.end(), [&](const DrawOp& op) {
            return op.text == std::to_string(2020001 + c.first - 1 + 3);
        });
        EXPECT_EQ(label != texts.end(), c.first + 3 <= 60) << c.first;
    }
    // d = 11 >= 10: ten labels in steps of 2, from minimum + 2.
    spec.first_record = 1;
    const DrawList chart = value_line_chart(dm, series, spec, 900, 400, m);
    const std::vector<DrawOp> texts = ops_of(chart, DrawKind::text);
    for (const char* y : {"2", "20"})
        EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                               [&](const DrawOp& op) { return op.text == y && op.rect.left < 30; }),
                  texts.end())
            << y;
}

} // namespace
} // namespace rz
