/*
 * Tests for the indicator catalogue and for resolve_code. They check that catalogue() lists 239
 * unique codes, and that lookup_indicator fills a tsetaccostr's name and range from a lottery
 * shape and a special-number label. They also check which fields a lookup leaves untouched, and
 * that resolve_code maps each catalogue code to a base kind, a family and its numeric parameters
 * while rejecting codes outside the catalogue.
 */
#include "indicators/catalogue.h"
#include "indicators/indicator_code.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace rz;

namespace {

// 7 main numbers from 1..30 plus one special number from 1..30.
const LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

TEST(catalogue, HasTheListedRowsOnceEach) {
    std::set<std::string> codes;
    for (const CatalogueRow& row : catalogue())
        codes.insert(row.code);
    EXPECT_EQ(catalogue().size(), 239u);
    // The number of distinct codes equals the number of rows, so no code appears twice.
    EXPECT_EQ(codes.size(), catalogue().size());
    EXPECT_STREQ(catalogue().front().code, "xh21");
    EXPECT_STREQ(catalogue().back().code, "f_num2ylzf");
}

TEST(catalogue, RangesFollowTheShape) {
    struct Case {
        const char* code;
        const char* name;
        int32_t min, max;
    } cases[] = {
        {"z_num3", "红号三", 1, 30},
        {"z_aver", "主区平均值", 3, 27},
        {"z_xjhe", "小奇数和值", 0, 210},
        {"z_lmzs", "主区连码组数", 0, 6},
        {"z_zdjj", "主区最大邻位间距", 1, 29},
        {"f_num1zf", "蓝号振幅", 0, 30},
        {"z_wzgs", "主区尾组个数", 2, 7},
        {"xh61zf", "线和6_1(极和)振幅", 0, 65},
        {"z_hzylzf", "主区和值遗漏振幅", 0, 500},
    };
    // Each lookup overwrites the code, name, min and max that the earlier case left in cur.
    for (const Case& c : cases) {
        tsetaccostr cur;
        lookup_indicator(c.code, k_qlc, "特别号", cur);
        EXPECT_EQ(cur.code, c.code);
        EXPECT_EQ(cur.name, c.name) << c.code;
        EXPECT_EQ(cur.min, c.min) << c.code;
        EXPECT_EQ(cur.max, c.max) << c.code;
    }
    // Another shape moves the shape-bound ranges only.
    const LotteryShape ssq{6, 1, 33, 1, 1, 16, true};
    tsetaccostr cur;
    lookup_indicator("z_xjhe", ssq, "蓝号", cur);
    EXPECT_EQ(cur.max, 198);
    lookup_indicator("f_num1", ssq, "蓝号", cur);
    EXPECT_EQ(cur.name, "蓝号");
    EXPECT_EQ(cur.max, 16);
}

TEST(catalogue, LookupKeepsWhatItDoesNotWrite) {
    tsetaccostr cur;
    lookup_indicator("z_hz", k_qlc, "特别号", cur);
    EXPECT_EQ(cur.name, "主区和值");
    EXPECT_EQ(cur.min, 30);
    EXPECT_EQ(cur.max, 180);

    // xh76 writes only its code and name; min and max still hold the 30..180 from z_hz.
    lookup_indicator("xh76", k_qlc, "特别号", cur);
    EXPECT_EQ(cur.code, "xh76");
    EXPECT_EQ(cur.name, "线和7_6");
    EXPECT_EQ(cur.min, 30);
    EXPECT_EQ(cur.max, 180);

    lookup_indicator("z_hz", k_qlc, "特别号", cur);
    // Matching is exact, with no case folding or trimming. An unknown code is copied into cur.code
    // and every other field is kept.
    for (const char* not_a_code : {"abc", "Z_HZ", "z_hz ", ""}) {
        lookup_indicator(not_a_code, k_qlc, "特别号", cur);
        EXPECT_EQ(cur.code, not_a_code);
        EXPECT_EQ(cur.name, "主区和值");
        EXPECT_EQ(cur.min, 30);
        EXPECT_EQ(cur.max, 180);
    }
}

TEST(catalogue, SpecialNumberTakesTheLabel) {
    tsetaccostr cur;
    // With one special number, the label 特别号 is used as the name unchanged, while 副号 gets 一
    // appended.
    lookup_indicator("f_num1", k_qlc, "特别号", cur);
    EXPECT_EQ(cur.name, "特别号");
    lookup_indicator("f_num1", k_qlc, "副号", cur);
    EXPECT_EQ(cur.name, "副号一");
}

TEST(indicator_code, EveryComputableCatalogueCodeResolves) {
    // These ten catalogue codes have no resolution rule; every other catalogue code must resolve.
    const std::set<std::string> without_rule = {"z_xjhe", "z_djhe", "z_xohe", "z_dohe", "z_xzhe",
                                                "z_dzhe", "z_xhhe", "z_dhhe", "f_sd",   "f_sdzf"};
    for (const CatalogueRow& row : catalogue())
        EXPECT_EQ(resolve_code(row.code).has_value(), !without_rule.contains(row.code)) << row.code;
}

TEST(indicator_code, SuffixesPickTheFamily) {
    struct Case {
        const char* code;
        // Each case gives the base kind and family, followed by any numbers parsed from the code,
        // such as 7 and 1 for xc71.
        CodeRef ref;
    } cases[] = {
        {"z_hz", {BaseKind::z_hz, Family::value}},
        {"z_hzzf", {BaseKind::z_hz, Family::zf}},
        {"z_hzyl", {BaseKind::z_hz, Family::yl}},
        {"z_hzylzf", {BaseKind::z_hz, Family::ylzf}},
        {"z_ylhz", {BaseKind::z_ylhz, Family::value}},
        {"z_ylhzzf", {BaseKind::z_ylhz, Family::zf}},
        {"z_num4yl_toall", {BaseKind::z_num, Family::yl_toall, 4}},
        {"z_num2_w", {BaseKind::z_num_w, Family::value, 2}},
        {"xc71", {BaseKind::xc, Family::value, 7, 1}},
        {"xh62zf", {BaseKind::xh, Family::zf, 6, 2}},
        {"z_c5y3", {BaseKind::z_cmyr, Family::value, 5, 3}},
        {"z_3fq_2qgs", {BaseKind::z_3fq, Family::value, 2}},
        {"f_num2ylzf", {BaseKind::f_num, Family::ylzf, 2}},
        {"test", {BaseKind::test, Family::value}},
    };
    for (const Case& c : cases) {
        auto ref = resolve_code(c.code);
        ASSERT_TRUE(ref) << c.code;
        EXPECT_TRUE(*ref == c.ref) << c.code;
    }
    // Only catalogue codes: a family the catalogue does not list is not an indicator.
    for (const char* code : {"z_num6ylzf", "z_ylhzyl", "z_hzyl_toall", "xh76zf", "Z_HZ", "c_x"})
        EXPECT_FALSE(resolve_code(code)) << code;
}

} // namespace
