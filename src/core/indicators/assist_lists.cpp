/*
 * Builds the word lists of the formula assist dialog, where each line pairs a code or formula with
 * a Chinese explanation. Builder makes Base values in two ways: from catalogue rows, named through
 * catalogue_name, or by composing positions, remainders, suffixes and history functions. It also
 * groups them into the reusable sequences S, R, L, W and M. assist_tabs wraps those sequences in
 * one form per tab, collects them with Tab into AssistItem lists and returns the eleven tabs in a
 * fixed order. The omission-amplitude tab copies index ranges of the omission tab, so the two must
 * change together.
 */
#include "indicators/assist_lists.h"

#include "indicators/catalogue.h"
#include "indicators/custom_indicators.h"

#include <algorithm>
#include <array>

namespace rz {
namespace {

// A code or formula with the name its explanations are built from. Explanations of remainders
// ("除3余0的号码个数", "主号一除3余数", a value taken %10) put "的" before the word of a form.
struct Base {
    std::string code;
    std::string name;
    // Only pos_remainder, remainder_count and tail set this; results of fn and suffix clear it, so
    // 的 is added only on the first wrap. For example, fn("getzf", pos_remainder(1, 3)) is
    // explained as 主号一除3余数的振幅.
    bool remainder = false;
};

using Seq = std::vector<Base>;

// Indexed by position minus one, so pos and everything built on it take positions 1..7 only.
constexpr std::array<const char*, 7> k_cn_digits = {"一", "二", "三", "四", "五", "六", "七"};

std::string n(int i) {
    return std::to_string(i);
}

class Builder {
public:
    explicit Builder(std::string_view spec_label) : spec_label_(spec_label) {}

    // A code missing from the catalogue becomes its own explanation. f_num1, whose row has no
    // name, takes the spec label.
    Base cat(const std::string& code) const {
        const CatalogueRow* row = find_catalogue_row(code);
        return {code, row ? catalogue_name(*row, spec_label_) : code, false};
    }

    // Positions are worded 主号一..主号七 in these lists, not as the catalogue's 红号.
    static Base pos(int i) { return {"z_num" + n(i), std::string("主号") + k_cn_digits[static_cast<size_t>(i - 1)]}; }
    static Base pos_tail(int i) { return {pos(i).code + "_w", pos(i).name + "尾数"}; }
    // pos_remainder(2, 4) gives code z_num2%4, explained as 主号二除4余数.
    static Base pos_remainder(int i, int m) {
        return {pos(i).code + "%" + n(m), pos(i).name + "除" + n(m) + "余数", true};
    }
    // remainder_count(3, 0) gives code z_c3y0, explained as 除3余0的号码个数.
    static Base remainder_count(int m, int r) {
        return {"z_c" + n(m) + "y" + n(r), "除" + n(m) + "余" + n(r) + "的号码个数", true};
    }

    // A catalogue code made of a base and a suffix: zf, yl, ylzf, yl_toall.
    static Base suffix(const Base& b, const char* sfx) {
        const std::string s = sfx;
        // Any suffix other than zf, yl and ylzf is explained as 全局遗漏. The callers pass yl_toall
        // for this, giving z_num1yl_toall with the explanation 主号一全局遗漏.
        const std::string word = s == "zf" ? "振幅" : s == "yl" ? "遗漏" : s == "ylzf" ? "遗漏振幅" : "全局遗漏";
        return {b.code + s, b.name + word};
    }

    // A history function applied to a code or formula.
    static Base fn(const char* f, const Base& b) {
        const std::string name = f;
        // Any other function name is explained as 振幅遗漏; the callers pass getzfylz for this.
        const std::string word = name == "getzf"      ? "振幅"
                                 : name == "getylz"   ? "遗漏"
                                 : name == "getylzzf" ? "遗漏振幅"
                                                      : "振幅遗漏";
        return {name + "(" + b.code + ")", b.name + (b.remainder ? "的" : "") + word};
    }

    // tail(cat("xh21")) gives xh21%10, explained as 线和2_1尾数. The result counts as a remainder, so
    // a later fn adds 的.
    static Base tail(const Base& b) { return {b.code + "%10", b.name + (b.remainder ? "的" : "") + "尾数", true}; }

    // The catalogue rows from `first` to `last`, both included, in catalogue order.
    Seq catalogue_run(std::string_view first, std::string_view last) const {
        Seq out;
        // in turns true at `first` and stays true, and the break after `last` ends the run
        // inclusively. If `first` is not a code, or `last` comes before it in the table, the
        // result is empty.
        bool in = false;
        for (const CatalogueRow& row : catalogue()) {
            in = in || row.code == first;
            if (in)
                out.push_back(cat(row.code));
            if (row.code == last)
                break;
        }
        return out;
    }

    // The sequences the long tabs are built from.
    Seq S() const {
        Seq s;
        for (const char* c : {"z_dsgs", "z_jsgs", "z_zsgs", "z_cmgs", "z_wzgs", "z_lmzs", "z_nmzs", "z_3fq_1qgs",
                              "z_3fq_2qgs", "z_3fq_3qgs", "z_ac", "z_zdjj", "z_zxjj", "z_jjgs"})
            s.push_back(cat(c));
        return s;
    }
    // Ordered modulus first: 3 + 4 + 5 = 12 items, z_c3y0 through z_c5y4.
    static Seq remainder_counts() {
        Seq s;
        for (int m = 3; m <= 5; ++m)
            for (int r = 0; r < m; ++r)
                s.push_back(remainder_count(m, r));
        return s;
    }
    // The 12 remainder counts come first. Then come 21 position remainders grouped by modulus
    // (z_num1%3..z_num7%3, then %4, then %5), for 33 items in all.
    static Seq R() {
        Seq s = remainder_counts();
        for (int m = 3; m <= 5; ++m)
            for (int i = 1; i <= 7; ++i)
                s.push_back(pos_remainder(i, m));
        return s;
    }
    // Each run holds 21 rows, seventh-number rows included, so L has 42 items.
    Seq line_sums() const { return catalogue_run("xh21", "xh71"); }
    Seq line_differences() const { return catalogue_run("xc21", "xc71"); }
    Seq L() const { return cat_seq(line_sums(), line_differences()); }
    static Seq W() {
        Seq s;
        for (int i = 1; i <= 7; ++i)
            s.push_back(pos_tail(i));
        return s;
    }
    Seq M() const {
        Seq s;
        for (const char* c : {"z_jshe", "z_oshe", "z_zshe", "z_hshe", "z_dxqdshe", "z_dxqxshe", "z_c3yshe", "z_c4yshe",
                              "z_c5yshe", "z_0lhe", "z_1lhe", "z_2lhe"})
            s.push_back(cat(c));
        return s;
    }

    static Seq cat_seq(Seq a, const Seq& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

private:
    // Kept as a copy, so a Builder does not depend on the lifetime of the view it was made from.
    std::string spec_label_;
};

// Collects the items of one tab.
class Tab {
public:
    // The remainder flag is dropped here, and the name becomes the explanation.
    Tab& add(const Base& b) {
        items_.push_back({b.code, b.name});
        return *this;
    }
    Tab& add(const Seq& s) {
        for (const Base& b : s)
            add(b);
        return *this;
    }
    template <typename F> Tab& each(const Seq& s, F f) {
        for (const Base& b : s)
            add(f(b));
        return *this;
    }
    // Takes a plain function pointer, so only captureless lambdas can be passed.
    Tab& positions(Base (*f)(int)) {
        for (int i = 1; i <= 7; ++i)
            add(f(i));
        return *this;
    }
    Tab& empty_item() {
        items_.push_back({});
        return *this;
    }
    // Moves the collected items out; each Tab in this file is taken exactly once.
    std::vector<AssistItem> take() { return std::move(items_); }

private:
    std::vector<AssistItem> items_;
};

Base on_pos(const char* f, int i) {
    return Builder::fn(f, Builder::pos(i));
}

// An omission item turned into the amplitude of that omission; the plain omission codes stay.
AssistItem to_omission_amplitude(const AssistItem& item) {
    // Only codes beginning with getylz( change. For example, getylz(z_zdjj) becomes
    // getylzzf(z_zdjj), and its explanation gets 振幅 appended after 遗漏. A trailing 值 after 遗漏 is
    // cut first, so 遗漏值 also ends as 遗漏振幅. Suffix codes such as z_num1yl pass through unchanged.
    const std::string from = "getylz(";
    if (!item.code.starts_with(from))
        return item;
    AssistItem out = item;
    out.code = "getylzzf(" + item.code.substr(from.size());
    const std::string word = "遗漏";
    if (out.explanation.ends_with(word + "值"))
        out.explanation.resize(out.explanation.size() - std::string("值").size());
    if (out.explanation.ends_with(word))
        out.explanation += "振幅";
    return out;
}

// Nineteen operator and function lines, kept in table order.
std::vector<AssistItem> operators() {
    const std::pair<const char*, const char*> ops[] = {
        {"+", "加"},
        {"-", "减"},
        {"*", "乘"},
        {"/", "取商"},
        {"%", "取余"},
        {"!", "截缩"},
        {">", "大于"},
        {"<", "小于"},
        {"=", "等于"},
        {"&", "与操作"},
        {"#", "或操作"},
        {"if", "条件函数"},
        {"abs", "取绝对值"},
        {"max", "取最大值"},
        {"mid", "取中间值"},
        {"min", "取最小值"},
        {"getzf", "取某指标的振幅"},
        {"getylz", "取某指标的遗漏值"},
        {"getylzzf", "取某指标的遗漏振幅"},
    };
    std::vector<AssistItem> out;
    for (const auto& [code, explanation] : ops)
        out.push_back({code, explanation});
    return out;
}

} // namespace

std::vector<AssistTab> assist_tabs(std::string_view spec_label) {
    using B = Builder;
    // A single Builder serves every tab. The five sequences are built once here and reused in each
    // tab's form.
    const Builder b(spec_label);
    const Seq S = b.S();
    const Seq R = B::R();
    const Seq L = b.L();
    const Seq W = B::W();
    const Seq M = b.M();
    auto getzf = [](const Base& x) { return B::fn("getzf", x); };
    auto getylz = [](const Base& x) { return B::fn("getylz", x); };
    auto getylzzf = [](const Base& x) { return B::fn("getylzzf", x); };
    auto getzfylz = [](const Base& x) { return B::fn("getzfylz", x); };

    std::vector<AssistTab> tabs;

    Tab t1;
    // The 常规 tab holds 7 positions, 26 catalogue codes and the 12 remainder counts. It ends with
    // 21 position remainders ordered position first, unlike R.
    t1.positions(&B::pos);
    for (const char* c : {"z_pd",       "z_sd",       "z_aver",     "z_dsgs",     "z_jsgs",    "z_zsgs",  "z_cmgs",
                          "z_wzgs",     "z_lmzs",     "z_nmzs",     "z_ac",       "z_zdjj",    "z_zxjj",  "z_jjgs",
                          "z_gwgs",     "z_jhlx",     "z_ohlx",     "z_zhlx",     "z_hhlx",    "z_maxlh", "z_lwr_lmgs",
                          "z_lwr_wmgs", "z_lwr_rmgs", "z_3fq_1qgs", "z_3fq_2qgs", "z_3fq_3qgs"})
        t1.add(b.cat(c));
    t1.add(B::remainder_counts());
    for (int i = 1; i <= 7; ++i)
        for (int m = 3; m <= 5; ++m)
            t1.add(B::pos_remainder(i, m));
    tabs.push_back({"常规", t1.take()});

    Tab t2;
    // Two catalogue runs: z_hz through z_gwhe (19 rows), then z_xjhe through z_dhhe (8 rows).
    t2.add(b.catalogue_run("z_hz", "z_gwhe")).add(b.catalogue_run("z_xjhe", "z_dhhe"));
    tabs.push_back({"和值系列", t2.take()});

    // The amplitude tab lists the zone counts right after z_wzgs.
    Seq s_zones_first;
    for (const Base& x : S)
        if (!x.code.starts_with("z_3fq_"))
            s_zones_first.push_back(x);
    const auto after_wzgs =
        std::find_if(s_zones_first.begin(), s_zones_first.end(), [](const Base& x) { return x.code == "z_wzgs"; }) + 1;
    // Without indices 7..9, S reads dsgs, jsgs, zsgs, cmgs, wzgs, lmzs and so on. Inserting
    // S[7..9] after z_wzgs puts 1qgs, 2qgs and 3qgs at positions 5..7. This needs z_wzgs to be in
    // S.
    s_zones_first.insert(after_wzgs, S.begin() + 7, S.begin() + 10);

    Tab t3;
    t3.positions([](int i) { return B::suffix(B::pos(i), "zf"); }).each(s_zones_first, getzf);
    for (const char* c : {"z_pd", "z_sd", "z_aver"})
        t3.add(B::suffix(b.cat(c), "zf"));
    t3.add(getzf(b.cat("z_gwgs"))).each(R, getzf).each(L, getzf).each(W, getzf);
    t3.add(B::suffix(b.cat("z_hz"), "zf"))
        .add(B::suffix(b.cat("z_wh"), "zf"))
        .add(B::suffix(b.cat("z_ylhz"), "zf"))
        .add(B::suffix(b.cat("z_hw"), "zf"));
    t3.each(M, getzf).empty_item();
    tabs.push_back({"振幅系列", t3.take()});

    Tab t4;
    // These counts fix the slices taken below: 14 position items, 14 from S, 3, 2 and 33 from R
    // (66 so far). Then come 42 from L (108), 7 from W, 4 sum items and 12 from M (131), with the
    // empty item at index 131.
    t4.positions([](int i) { return B::suffix(B::pos(i), "yl"); })
        .positions([](int i) { return B::suffix(B::pos(i), "yl_toall"); })
        .each(S, getylz);
    for (const char* c : {"z_pd", "z_sd", "z_aver"})
        t4.add(B::suffix(b.cat(c), "yl"));
    t4.add(getylz(b.cat("z_zdjj"))).add(getylz(b.cat("z_gwgs"))).each(R, getylz).each(L, getylz).each(W, getylz);
    t4.add(B::suffix(b.cat("z_hz"), "yl"))
        .add(B::suffix(b.cat("z_hw"), "yl"))
        .add(B::suffix(b.cat("z_wh"), "yl"))
        .add(b.cat("z_ylhz"));
    t4.each(M, getylz).empty_item();
    tabs.push_back({"遗漏系列", t4.take()});
    // Copied because the later push_back calls may reallocate tabs, which would invalidate a
    // reference into it.
    const std::vector<AssistItem> omissions = tabs.back().items;

    Tab t5;
    t5.add(L).empty_item();
    tabs.push_back({"线和线差", t5.take()});

    tabs.push_back({k_assist_operators_caption, operators()});
    tabs.push_back({k_assist_saved_caption, {}, true});

    // Omission amplitudes: the first 66 and the items 109..131 of the omission tab with getylz
    // turned into getylzzf, around a block of their own.
    std::vector<AssistItem> t8;
    // Indices 0..65 are the position omissions, S, z_pd/z_sd/z_aver, z_zdjj, z_gwgs and R of the
    // omission tab.
    for (size_t i = 0; i < 66; ++i)
        t8.push_back(to_omission_amplitude(omissions[i]));
    Tab t8b;
    t8b.positions([](int i) { return B::suffix(B::pos(i), "ylzf"); })
        .positions([](int i) { return B::fn("getzf", B::suffix(B::pos(i), "yl_toall")); })
        .each(S, getylzzf);
    for (const char* c : {"z_pd", "z_sd", "z_aver"})
        t8b.add(B::suffix(b.cat(c), "ylzf"));
    t8b.add(getylzzf(b.cat("z_zdjj")))
        .add(getylzzf(b.cat("z_gwgs")))
        .each(R, getylzzf)
        .each(L, getylzzf)
        .each(W, getylzzf);
    t8b.add(B::suffix(b.cat("z_hz"), "ylzf"))
        .add(B::suffix(b.cat("z_hw"), "ylzf"))
        .add(B::suffix(b.cat("z_wh"), "ylzf"))
        .add(B::suffix(b.cat("z_ylhz"), "zf"));
    t8b.each(M, getylzzf);
    for (AssistItem& item : t8b.take())
        t8.push_back(std::move(item));
    // Indices 108..130 are W, the four sum items and M. L (66..107) and the closing empty item
    // (131) are left out.
    for (size_t i = 108; i < 131; ++i)
        t8.push_back(to_omission_amplitude(omissions[i]));
    t8.push_back({});
    tabs.push_back({"遗漏振幅", std::move(t8)});

    Tab t9;
    t9.positions([](int i) { return on_pos("getzfylz", i); }).each(S, getzfylz);
    for (const char* c : {"z_pd", "z_sd", "z_aver", "z_zdjj", "z_gwgs"})
        t9.add(getzfylz(b.cat(c)));
    t9.each(R, getzfylz).each(L, getzfylz).each(W, getzfylz);
    for (const char* c : {"z_hz", "z_hw", "z_wh"})
        t9.add(getzfylz(b.cat(c)));
    t9.each(M, getzfylz).empty_item();
    tabs.push_back({"振幅遗漏", t9.take()});

    const Base f = b.cat("f_num1");
    // Built inline because f_num1 is not a position. f_rem(3) gives f_num1%3, explained as the
    // spec label plus 除3余数 and marked as a remainder.
    auto f_rem = [&f](int m) { return Base{f.code + "%" + n(m), f.name + "除" + n(m) + "余数", true}; };
    Tab t10;
    t10.add(f).add(B::suffix(f, "zf")).add(B::suffix(f, "yl")).add(getylzzf(f)).add(getzfylz(f));
    // The unary + turns each captureless lambda into a function pointer, so the list has one
    // element type. Three forms times three moduli give 9 items.
    for (auto form : {+[](const Base& x) { return x; }, +[](const Base& x) { return B::fn("getzf", x); },
                      +[](const Base& x) { return B::fn("getylz", x); }})
        for (int m = 3; m <= 5; ++m)
            t10.add(form(f_rem(m)));
    t10.add(B::tail(B::suffix(f, "yl"))).add(B::tail(getylzzf(f))).add(B::tail(getzfylz(f)));
    // With f_num1 this reads (f_num1,[-1]f_num1,[-2]f_num1) and is passed to both min and max.
    const std::string last3 = "(" + f.code + ",[-1]" + f.code + ",[-2]" + f.code + ")";
    t10.add(Base{"min" + last3, f.name + "近三期最小值"}).add(Base{"max" + last3, f.name + "近三期最大值"});
    // getylz(f) is not a remainder, so its tail is explained as the spec label plus 遗漏尾数. The
    // outer getylz then adds 的, giving …遗漏尾数的遗漏.
    t10.add(getylz(B::tail(getylz(f)))).add(getzf(B::tail(getylz(f)))).empty_item();
    tabs.push_back({"特别号系列", t10.take()});

    Tab t11;
    t11.add(W)
        .positions([](int i) { return B::tail(B::suffix(B::pos(i), "zf")); })
        .positions([](int i) { return B::tail(B::suffix(B::pos(i), "yl")); })
        .positions([](int i) { return B::tail(B::suffix(B::pos(i), "yl_toall")); })
        .positions([](int i) { return B::tail(on_pos("getylzzf", i)); })
        .positions([](int i) { return B::tail(B::fn("getzf", B::suffix(B::pos(i), "yl_toall"))); })
        .positions([](int i) { return B::tail(on_pos("getzfylz", i)); });
    for (const char* c : {"z_zdjj", "z_pd", "z_sd", "z_aver"})
        t11.add(B::tail(b.cat(c)));
    // Each line sum and line difference becomes its %10 form, for example xh21%10.
    t11.each(L, &B::tail).add(b.cat("z_hw"));
    for (const char* c : {"z_wh", "z_ylhz", "z_c3yshe", "z_c4yshe", "z_c5yshe", "z_0lhe", "z_1lhe", "z_2lhe"})
        t11.add(B::tail(b.cat(c)));
    t11.empty_item();
    tabs.push_back({"尾数系列", t11.take()});

    return tabs;
}

size_t assist_column(const std::vector<AssistItem>& items) {
    // Starts at 25 and grows to the longest code plus two, so a 30-byte code gives 32.
    size_t column = 25;
    for (const AssistItem& item : items)
        column = std::max(column, item.code.size() + 2);
    return column;
}

std::string assist_item_text(const AssistItem& item, size_t column) {
    // Only an item with both parts empty is a blank line. A code without an explanation still gets
    // its padding.
    if (item.code.empty() && item.explanation.empty())
        return {};
    // Pads so the explanation starts at `column`: z_hz (4 bytes) at column 25 gets 21 blanks. A
    // code within two bytes of the column, or past it, gets exactly two blanks.
    const size_t blanks = column > item.code.size() + 2 ? column - item.code.size() : 2;
    return item.code + std::string(blanks, ' ') + item.explanation;
}

std::string assist_insert_text(std::string_view line) {
    // Cuts the line with the saved-formula line parser and keeps only its formula part.
    return parse_selfzb_line(line).formula;
}

} // namespace rz
