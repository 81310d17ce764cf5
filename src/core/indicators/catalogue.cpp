/*
 * Holds the indicator catalogue as one constant table and answers lookups on it. Each row pairs a
 * code with a display name and, for most rows, two range bounds. The helpers c, mc, mm, sm and mt
 * build those bounds, and RangeBound::value turns them into numbers only once a LotteryShape is
 * given, so one table serves every lottery type. catalogue exposes the rows in order, and
 * find_catalogue_row scans them by code. catalogue_name names the one unnamed row from the
 * special-number label. lookup_indicator combines these to fill the descriptor of the indicator
 * shown, writing only the fields it can resolve.
 */
#include "indicators/catalogue.h"

#include <array>

namespace rz {
namespace {

// A fixed bound: c(65) is 65 for every shape.
constexpr RangeBound c(int32_t v) { return {RangeBound::Kind::constant, v}; }
// main_count plus offset: mc(-1) with 7 main numbers gives 6.
constexpr RangeBound mc(int32_t offset) { return {RangeBound::Kind::main_count, offset}; }
// main_max plus offset: mm(-3) with main numbers up to 35 gives 32, the z_aver maximum.
constexpr RangeBound mm(int32_t offset) { return {RangeBound::Kind::main_max, offset}; }
// spec_max plus offset; in the table only f_num1 and f_num1zf use it.
constexpr RangeBound sm(int32_t offset) { return {RangeBound::Kind::spec_max, offset}; }
// main_max times main_count plus offset: mt(0) with 7 numbers up to 35 gives 245, the maximum of
// the z_xjhe..z_dhhe sums.
constexpr RangeBound mt(int32_t offset) { return {RangeBound::Kind::main_total, offset}; }

// The rows in the catalogue's own order. The ranges are display defaults, not the extremes of every
// shape; the line sums and differences of the seventh number have none.
constexpr CatalogueRow k_rows[] = {
    {"xh21", "线和2_1", true, c(3), c(65)},
    {"xh32", "线和3_2", true, c(3), c(65)},
    {"xh43", "线和4_3", true, c(3), c(65)},
    {"xh54", "线和5_4", true, c(3), c(65)},
    {"xh65", "线和6_5", true, c(3), c(65)},
    {"xh76", "线和7_6", false, {}, {}},
    {"xh31", "线和3_1", true, c(3), c(65)},
    {"xh42", "线和4_2", true, c(3), c(65)},
    {"xh53", "线和5_3", true, c(3), c(65)},
    {"xh64", "线和6_4", true, c(3), c(65)},
    {"xh75", "线和7_5", false, {}, {}},
    {"xh41", "线和4_1", true, c(3), c(65)},
    {"xh52", "线和5_2", true, c(3), c(65)},
    {"xh63", "线和6_3", true, c(3), c(65)},
    {"xh74", "线和7_4", false, {}, {}},
    {"xh51", "线和5_1", true, c(3), c(65)},
    {"xh62", "线和6_2", true, c(3), c(65)},
    {"xh61", "线和6_1", true, c(3), c(65)},
    {"xh73", "线和7_3", false, {}, {}},
    {"xh72", "线和7_2", false, {}, {}},
    {"xh71", "线和7_1", false, {}, {}},
    {"xc21", "线差2_1", true, c(1), c(32)},
    {"xc32", "线差3_2", true, c(1), c(32)},
    {"xc43", "线差4_3", true, c(1), c(32)},
    {"xc54", "线差5_4", true, c(1), c(32)},
    {"xc65", "线差6_5", true, c(1), c(32)},
    {"xc76", "线差7_6", false, {}, {}},
    {"xc31", "线差3_1", true, c(1), c(32)},
    {"xc42", "线差4_2", true, c(1), c(32)},
    {"xc53", "线差5_3", true, c(1), c(32)},
    {"xc64", "线差6_4", true, c(1), c(32)},
    {"xc75", "线差7_5", false, {}, {}},
    {"xc41", "线差4_1", true, c(1), c(32)},
    {"xc52", "线差5_2", true, c(1), c(32)},
    {"xc63", "线差6_3", true, c(1), c(32)},
    {"xc74", "线差7_4", false, {}, {}},
    {"xc51", "线差5_1", true, c(1), c(32)},
    {"xc62", "线差6_2", true, c(1), c(32)},
    {"xc61", "线差6_1", true, c(1), c(32)},
    {"xc73", "线差7_3", false, {}, {}},
    {"xc72", "线差7_2", false, {}, {}},
    {"xc71", "线差7_1", false, {}, {}},
    {"f_hz", "副区和值", true, c(3), c(23)},
    {"f_cz", "副区差值", true, c(1), c(11)},
    {"xh21zf", "线和2_1振幅", true, c(0), c(65)},
    {"xh32zf", "线和3_2振幅", true, c(0), c(65)},
    {"xh43zf", "线和4_3振幅", true, c(0), c(65)},
    {"xh54zf", "线和5_4振幅", true, c(0), c(65)},
    {"xh65zf", "线和6_5振幅", true, c(0), c(65)},
    {"xh31zf", "线和3_1振幅", true, c(0), c(65)},
    {"xh42zf", "线和4_2振幅", true, c(0), c(65)},
    {"xh53zf", "线和5_3振幅", true, c(0), c(65)},
    {"xh64zf", "线和6_4振幅", true, c(0), c(65)},
    {"xh41zf", "线和4_1振幅", true, c(0), c(65)},
    {"xh52zf", "线和5_2振幅", true, c(0), c(65)},
    {"xh63zf", "线和6_3振幅", true, c(0), c(65)},
    {"xh51zf", "线和5_1振幅", true, c(0), c(65)},
    {"xh62zf", "线和6_2振幅", true, c(0), c(65)},
    {"xh61zf", "线和6_1(极和)振幅", true, c(0), c(65)},
    {"xc21zf", "线差2_1振幅", true, c(0), c(32)},
    {"xc32zf", "线差3_2振幅", true, c(0), c(32)},
    {"xc43zf", "线差4_3振幅", true, c(0), c(32)},
    {"xc54zf", "线差5_4振幅", true, c(0), c(32)},
    {"xc65zf", "线差6_5振幅", true, c(0), c(32)},
    {"xc31zf", "线差3_1振幅", true, c(0), c(32)},
    {"xc42zf", "线差4_2振幅", true, c(0), c(32)},
    {"xc53zf", "线差5_3振幅", true, c(0), c(32)},
    {"xc64zf", "线差6_4振幅", true, c(0), c(32)},
    {"xc41zf", "线差4_1振幅", true, c(0), c(32)},
    {"xc52zf", "线差5_2振幅", true, c(0), c(32)},
    {"xc63zf", "线差6_3振幅", true, c(0), c(32)},
    {"xc51zf", "线差5_1振幅", true, c(0), c(32)},
    {"xc62zf", "线差6_2振幅", true, c(0), c(32)},
    {"xc61zf", "线差6_1(极差)振幅", true, c(0), c(32)},
    {"f_hzzf", "副区和值振幅", true, c(0), c(23)},
    {"f_czzf", "副区差值振幅", true, c(0), c(11)},
    {"z_hz", "主区和值", true, c(30), c(180)},
    {"z_hw", "主区和尾", true, c(0), c(9)},
    {"z_wh", "主区尾和", true, c(5), c(60)},
    {"z_jshe", "主区奇数和", true, c(0), c(150)},
    {"z_oshe", "主区偶数和", true, c(0), c(140)},
    {"z_zshe", "主区质数和", true, c(0), c(150)},
    {"z_hshe", "主区合数和", true, c(0), c(160)},
    {"z_dxqdshe", "主区大小区大数和", true, c(0), c(150)},
    {"z_dxqxshe", "主区大小区小数和", true, c(0), c(80)},
    {"z_dzxqdshe", "主区大中小区大数和", true, c(0), c(150)},
    {"z_dzxqzshe", "主区大中小区中数和", true, c(0), c(120)},
    {"z_dzxqxshe", "主区大中小区小数和", true, c(0), c(80)},
    {"z_c3yshe", "主区除三余数和", true, c(0), c(14)},
    {"z_c4yshe", "主区除四余数和", true, c(0), c(21)},
    {"z_c5yshe", "主区除五余数和", true, c(0), c(28)},
    {"z_0lhe", "主区0路和", true, c(0), c(160)},
    {"z_1lhe", "主区1路和", true, c(0), c(160)},
    {"z_2lhe", "主区2路和", true, c(0), c(160)},
    {"z_gwhe", "高尾和", true, c(0), c(50)},
    {"z_xjhe", "小奇数和值", true, c(0), mt(0)},
    {"z_djhe", "大奇数和值", true, c(0), mt(0)},
    {"z_xohe", "小偶数和值", true, c(0), mt(0)},
    {"z_dohe", "大偶数和值", true, c(0), mt(0)},
    {"z_xzhe", "小质数和值", true, c(0), mt(0)},
    {"z_dzhe", "大质数和值", true, c(0), mt(0)},
    {"z_xhhe", "小合数和值", true, c(0), mt(0)},
    {"z_dhhe", "大合数和值", true, c(0), mt(0)},
    {"z_hzzf", "主区和值振幅", true, c(0), c(180)},
    {"z_hwzf", "主区和尾振幅", true, c(0), c(9)},
    {"z_gwgszf", "主区高尾个数振幅", true, c(0), c(6)},
    {"z_whzf", "主区尾和振幅", true, c(0), c(60)},
    {"z_jshezf", "主区奇数和振幅", true, c(0), c(150)},
    {"z_oshezf", "主区偶数和振幅", true, c(0), c(140)},
    {"z_zshezf", "主区质数和振幅", true, c(0), c(150)},
    {"z_hshezf", "主区合数和振幅", true, c(0), c(160)},
    {"z_dxqdshezf", "主区大小区大数和振幅", true, c(0), c(150)},
    {"z_dxqxshezf", "主区大小区小数和振幅", true, c(0), c(80)},
    {"z_dzxqdshezf", "主区大中小区大数和振幅", true, c(0), c(150)},
    {"z_dzxqzshezf", "主区大中小区中数和振幅", true, c(0), c(120)},
    {"z_dzxqxshezf", "主区大中小区小数和振幅", true, c(0), c(80)},
    {"z_c3yshezf", "主区除三余数和振幅", true, c(0), c(14)},
    {"z_c4yshezf", "主区除四余数和振幅", true, c(0), c(21)},
    {"z_c5yshezf", "主区除五余数和振幅", true, c(0), c(28)},
    {"z_0lhezf", "主区0路和振幅", true, c(0), c(160)},
    {"z_1lhezf", "主区1路和振幅", true, c(0), c(160)},
    {"z_2lhezf", "主区2路和振幅", true, c(0), c(160)},
    {"z_num1", "红号一", true, c(1), mm(0)},
    {"z_num2", "红号二", true, c(1), mm(0)},
    {"z_num3", "红号三", true, c(1), mm(0)},
    {"z_num4", "红号四", true, c(1), mm(0)},
    {"z_num5", "红号五", true, c(1), mm(0)},
    {"z_num6", "红号六", true, c(1), mm(0)},
    {"z_num7", "红号七", true, c(1), mm(0)},
    {"z_num1_w", "红号一尾数", true, c(0), c(9)},
    {"z_num2_w", "红号二尾数", true, c(0), c(9)},
    {"z_num3_w", "红号三尾数", true, c(0), c(9)},
    {"z_num4_w", "红号四尾数", true, c(0), c(9)},
    {"z_num5_w", "红号五尾数", true, c(0), c(9)},
    {"z_num6_w", "红号六尾数", true, c(0), c(9)},
    {"z_num7_w", "红号七尾数", true, c(0), c(9)},
    {"f_num1", nullptr, true, c(1), sm(0)},
    {"f_num2", "副号二", true, c(2), c(12)},
    {"z_pd", "主区偏度", true, c(0), c(24)},
    {"z_sd", "主区散度", true, c(0), c(25)},
    {"z_aver", "主区平均值", true, c(3), mm(-3)},
    {"z_dsgs", "主区大数个数", true, c(0), mc(0)},
    {"z_jsgs", "主区奇数个数", true, c(0), mc(0)},
    {"z_zsgs", "主区质数个数", true, c(0), mc(0)},
    {"z_cmgs", "主区重码个数", true, c(0), mc(0)},
    {"z_wzgs", "主区尾组个数", true, c(2), mc(0)},
    {"z_lmzs", "主区连码组数", true, c(0), mc(-1)},
    {"z_nmzs", "主区邻码组数", true, c(0), mc(0)},
    {"z_ac", "主区AC值", true, c(0), c(14)},
    {"z_zdjj", "主区最大邻位间距", true, c(1), mm(-1)},
    {"z_zxjj", "主区最小邻位间距", true, c(1), c(5)},
    {"z_jjgs", "主区邻位间距个数", true, c(1), mc(-1)},
    {"z_gwgs", "高尾个数", true, c(0), mc(0)},
    {"z_jhlx", "奇号连续", true, c(0), mc(-1)},
    {"z_ohlx", "偶号连续", true, c(0), mc(-1)},
    {"z_zhlx", "质号连续", true, c(0), mc(-1)},
    {"z_hhlx", "合号连续", true, c(0), mc(-1)},
    {"z_maxlh", "最大升序连号", true, c(1), mc(0)},
    {"z_c3y0", "除3余0个数", true, c(0), mc(0)},
    {"z_c3y1", "除3余1个数", true, c(0), mc(0)},
    {"z_c3y2", "除3余2个数", true, c(0), mc(0)},
    {"z_c4y0", "除4余0个数", true, c(0), mc(0)},
    {"z_c4y1", "除4余1个数", true, c(0), mc(0)},
    {"z_c4y2", "除4余2个数", true, c(0), mc(0)},
    {"z_c4y3", "除4余3个数", true, c(0), mc(0)},
    {"z_c5y0", "除5余0个数", true, c(0), mc(0)},
    {"z_c5y1", "除5余1个数", true, c(0), mc(0)},
    {"z_c5y2", "除5余2个数", true, c(0), mc(0)},
    {"z_c5y3", "除5余3个数", true, c(0), mc(0)},
    {"z_c5y4", "除5余4个数", true, c(0), mc(0)},
    {"z_3fq_1qgs", "三分区的一区个数", true, c(0), mc(0)},
    {"z_3fq_2qgs", "三分区的二区个数", true, c(0), mc(0)},
    {"z_3fq_3qgs", "三分区的三区个数", true, c(0), mc(0)},
    {"z_lwr_lmgs", "冷码个数", true, c(0), mc(0)},
    {"z_lwr_wmgs", "温码个数", true, c(0), mc(0)},
    {"z_lwr_rmgs", "热码个数", true, c(0), mc(0)},
    {"f_aver", "副区平均值", true, c(1), c(12)},
    {"f_pd", "副区偏度", true, c(0), c(15)},
    {"f_sd", "副区散度", true, c(0), c(16)},
    {"z_num1zf", "红号一振幅", true, c(0), mm(0)},
    {"z_num2zf", "红号二振幅", true, c(0), mm(0)},
    {"z_num3zf", "红号三振幅", true, c(0), mm(0)},
    {"z_num4zf", "红号四振幅", true, c(0), mm(0)},
    {"z_num5zf", "红号五振幅", true, c(0), mm(0)},
    {"z_num6zf", "红号六振幅", true, c(0), mm(0)},
    {"z_num7zf", "红号七振幅", true, c(0), mm(0)},
    {"f_num1zf", "蓝号振幅", true, c(0), sm(0)},
    {"f_num2zf", "副号二振幅", true, c(0), c(12)},
    {"z_pdzf", "主区偏度振幅", true, c(0), c(24)},
    {"z_sdzf", "主区散度振幅", true, c(0), c(25)},
    {"z_averzf", "主区平均值振幅", true, c(0), c(33)},
    {"z_dsgszf", "主区大数个数振幅", true, c(0), mc(0)},
    {"z_jsgszf", "主区奇数个数振幅", true, c(0), mc(0)},
    {"z_zsgszf", "主区质数个数振幅", true, c(0), mc(0)},
    {"z_cmgszf", "主区重码个数振幅", true, c(0), mc(0)},
    {"z_wzgszf", "主区尾组个数振幅", true, c(0), mc(0)},
    {"z_lmzszf", "主区连码组数振幅", true, c(0), mc(-1)},
    {"z_nmzszf", "主区邻码组数振幅", true, c(0), mc(0)},
    {"z_aczf", "主区AC值振幅", true, c(0), c(6)},
    {"f_averzf", "副区平均值振幅", true, c(0), c(12)},
    {"f_pdzf", "副区偏度振幅", true, c(0), c(15)},
    {"f_sdzf", "副区散度振幅", true, c(0), c(16)},
    {"z_num1yl", "红号一遗漏", true, c(0), c(150)},
    {"z_num2yl", "红号二遗漏", true, c(0), c(150)},
    {"z_num3yl", "红号三遗漏", true, c(0), c(150)},
    {"z_num4yl", "红号四遗漏", true, c(0), c(150)},
    {"z_num5yl", "红号五遗漏", true, c(0), c(150)},
    {"z_num6yl", "红号六遗漏", true, c(0), c(150)},
    {"z_num7yl", "红号七遗漏", true, c(0), c(150)},
    {"z_num1yl_toall", "红号一全局遗漏", true, c(0), c(150)},
    {"z_num2yl_toall", "红号二全局遗漏", true, c(0), c(150)},
    {"z_num3yl_toall", "红号三全局遗漏", true, c(0), c(150)},
    {"z_num4yl_toall", "红号四全局遗漏", true, c(0), c(150)},
    {"z_num5yl_toall", "红号五全局遗漏", true, c(0), c(150)},
    {"z_num6yl_toall", "红号六全局遗漏", true, c(0), c(150)},
    {"z_num7yl_toall", "红号七全局遗漏", true, c(0), c(150)},
    {"z_pdyl", "主区偏度遗漏", true, c(0), c(150)},
    {"z_sdyl", "主区散度遗漏", true, c(0), c(150)},
    {"z_averyl", "主区均值遗漏", true, c(0), c(150)},
    {"z_hzyl", "主区和值遗漏", true, c(0), c(500)},
    {"z_whyl", "主区尾和遗漏", true, c(0), c(150)},
    {"z_hwyl", "主区和尾遗漏", true, c(0), c(50)},
    {"z_ylhz", "主区遗漏和值", true, c(0), c(100)},
    {"f_num1yl", "蓝号遗漏", true, c(0), c(150)},
    {"f_num2yl", "副号二遗漏", true, c(0), c(150)},
    {"z_num1ylzf", "红号一遗漏振幅", true, c(0), c(150)},
    {"z_num2ylzf", "红号二遗漏振幅", true, c(0), c(150)},
    {"z_num3ylzf", "红号三遗漏振幅", true, c(0), c(150)},
    {"z_num4ylzf", "红号四遗漏振幅", true, c(0), c(150)},
    {"z_num5ylzf", "红号五遗漏振幅", true, c(0), c(150)},
    {"z_pdylzf", "主区偏度遗漏振幅", true, c(0), c(150)},
    {"z_sdylzf", "主区散度遗漏振幅", true, c(0), c(150)},
    {"z_averylzf", "主区均值遗漏振幅", true, c(0), c(150)},
    {"z_hzylzf", "主区和值遗漏振幅", true, c(0), c(500)},
    {"z_whylzf", "主区尾和遗漏振幅", true, c(0), c(150)},
    {"z_hwylzf", "主区和尾遗漏振幅", true, c(0), c(50)},
    {"z_ylhzzf", "遗漏和值振幅", true, c(0), c(100)},
    {"f_num1ylzf", "蓝号遗漏振幅", true, c(0), c(150)},
    {"f_num2ylzf", "副号二遗漏振幅", true, c(0), c(150)},
};

} // namespace

// Resolves the bound against the shape at each call; nothing is stored, so the same row yields
// different numbers for different lottery types.
int32_t RangeBound::value(const LotteryShape& shape) const {
    switch (kind) {
    case Kind::constant:
        // A constant ignores the shape, and its offset is the value itself.
        return offset;
    case Kind::main_count:
        // z_dsgs uses mc(0), so its default maximum equals main_count.
        return shape.main_count + offset;
    case Kind::main_max:
        return shape.main_max + offset;
    case Kind::spec_max:
        // f_num1 with sm(0) ranges from 1 to spec_max.
        return shape.spec_max + offset;
    case Kind::main_total:
        // The product comes first, then the offset: with 35 × 7 and an offset of -5 the result is
        // 240.
        return shape.main_max * shape.main_count + offset;
    case Kind::twice_main_max:
        // With main_max 35 and offset 0 this gives 70.
        return 2 * shape.main_max + offset;
    case Kind::main_max_less_count:
        // With main_max 35, 7 main numbers and offset 0 this gives 28.
        return shape.main_max - shape.main_count + offset;
    }
    // Reached only for a Kind value outside the listed enumerators, which then reads as a constant
    // equal to its offset.
    return offset;
}

std::span<const CatalogueRow> catalogue() {
    // The span views the static table, so it stays valid for the whole run. It keeps the table's
    // order, which catalogue_run in the assist lists walks through.
    return k_rows;
}

const CatalogueRow* find_catalogue_row(std::string_view code) {
    // A linear scan in table order, where the first row whose code matches byte for byte wins.
    // Composed formulas such as z_num1%3 or getzf(z_hz) match no row and get nullptr.
    for (const CatalogueRow& row : k_rows)
        if (code == row.code)
            return &row;
    return nullptr;
}

std::string catalogue_name(const CatalogueRow& row, std::string_view spec_label) {
    // Only f_num1 has a null name, so its name comes from the lottery type's label. The label 副号
    // becomes 副号一 so that it pairs with f_num2's 副号二; any other label is used as it stands.
    if (row.name)
        return row.name;
    return spec_label == "副号" ? "副号一" : std::string(spec_label);
}

void lookup_indicator(std::string_view code, const LotteryShape& shape, std::string_view spec_label,
                      tsetaccostr& cur) {
    // The code is stored before the lookup. An unknown code therefore still replaces the old one,
    // while name, min and max keep the previous indicator's values.
    cur.code = std::string(code);
    const CatalogueRow* row = find_catalogue_row(code);
    if (!row)
        return;
    // Named through catalogue_name, so f_num1 shows the spec label of the current lottery type.
    cur.name = catalogue_name(*row, spec_label);
    // Rows without a range, the seventh-number line sums and differences such as xh76, update the
    // name but leave min and max as they were.
    if (row->has_range) {
        // Both bounds resolve against the same shape: z_aver with main numbers up to 35 gives
        // 3..32.
        cur.min = row->min.value(shape);
        cur.max = row->max.value(shape);
    }
}

} // namespace rz
