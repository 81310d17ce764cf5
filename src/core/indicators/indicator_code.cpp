/*
 * Maps catalogue code strings to CodeRef values naming a base kind, a family and up to two small
 * parameters. make_bases builds every base name from fixed patterns and a plain list; parse
 * accepts a base alone or a base plus one family suffix. make_codes keeps only catalogue rows that
 * parse, plus "test", and resolve_code builds that table on its first call and afterwards only
 * looks codes up in it.
 */
#include "indicators/indicator_code.h"

#include "indicators/catalogue.h"

#include <string>
#include <unordered_map>

namespace rz {
namespace {

// With is_transparent and std::equal_to<>, lookups take a string_view without building a
// std::string.
struct TransparentHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

using BaseTable = std::unordered_map<std::string, CodeRef, TransparentHash, std::equal_to<>>;

BaseTable make_bases() {
    BaseTable t;
    // Every base starts in Family::value; a and b are stored as int8_t, which holds all the small
    // parameters used below, and assigning through [] keeps the last entry if a name repeats.
    auto add = [&t](const std::string& name, BaseKind kind, int a = 0, int b = 0) {
        t[name] = CodeRef{kind, Family::value, static_cast<int8_t>(a), static_cast<int8_t>(b)};
    };
    for (int i = 1; i <= 7; ++i) {
        // z_num1 to z_num7 carry their index in a, each with a _w variant.
        add("z_num" + std::to_string(i), BaseKind::z_num, i);
        add("z_num" + std::to_string(i) + "_w", BaseKind::z_num_w, i);
    }
    for (int a = 2; a <= 7; ++a)
        for (int b = 1; b < a; ++b) {
            // The two digits are a then b with b below a, so 15 pairs from "21" to "76" each give
            // an xh and an xc base.
            const std::string ab{static_cast<char>('0' + a), static_cast<char>('0' + b)};
            add("xh" + ab, BaseKind::xh, a, b);
            add("xc" + ab, BaseKind::xc, a, b);
        }
    for (int m = 3; m <= 5; ++m)
        for (int r = 0; r < m; ++r)
            add("z_c" + std::to_string(m) + "y" + std::to_string(r), BaseKind::z_cmyr, m, r);
    for (int e = 1; e <= 3; ++e)
        add("z_3fq_" + std::to_string(e) + "qgs", BaseKind::z_3fq, e);
    add("f_num1", BaseKind::f_num, 1);
    add("f_num2", BaseKind::f_num, 2);
    const std::pair<const char*, BaseKind> plain[] = {
        {"z_hz", BaseKind::z_hz},
        {"z_hw", BaseKind::z_hw},
        {"z_wh", BaseKind::z_wh},
        {"z_jshe", BaseKind::z_jshe},
        {"z_oshe", BaseKind::z_oshe},
        {"z_zshe", BaseKind::z_zshe},
        {"z_hshe", BaseKind::z_hshe},
        {"z_dxqdshe", BaseKind::z_dxqdshe},
        {"z_dxqxshe", BaseKind::z_dxqxshe},
        {"z_dzxqdshe", BaseKind::z_dzxqdshe},
        {"z_dzxqzshe", BaseKind::z_dzxqzshe},
        {"z_dzxqxshe", BaseKind::z_dzxqxshe},
        {"z_c3yshe", BaseKind::z_c3yshe},
        {"z_c4yshe", BaseKind::z_c4yshe},
        {"z_c5yshe", BaseKind::z_c5yshe},
        {"z_0lhe", BaseKind::z_0lhe},
        {"z_1lhe", BaseKind::z_1lhe},
        {"z_2lhe", BaseKind::z_2lhe},
        {"z_gwhe", BaseKind::z_gwhe},
        {"z_aver", BaseKind::z_aver},
        {"z_dsgs", BaseKind::z_dsgs},
        {"z_jsgs", BaseKind::z_jsgs},
        {"z_zsgs", BaseKind::z_zsgs},
        {"z_cmgs", BaseKind::z_cmgs},
        {"z_wzgs", BaseKind::z_wzgs},
        {"z_lmzs", BaseKind::z_lmzs},
        {"z_nmzs", BaseKind::z_nmzs},
        {"z_ac", BaseKind::z_ac},
        {"z_zdjj", BaseKind::z_zdjj},
        {"z_zxjj", BaseKind::z_zxjj},
        {"z_jjgs", BaseKind::z_jjgs},
        {"z_gwgs", BaseKind::z_gwgs},
        {"z_jhlx", BaseKind::z_jhlx},
        {"z_ohlx", BaseKind::z_ohlx},
        {"z_zhlx", BaseKind::z_zhlx},
        {"z_hhlx", BaseKind::z_hhlx},
        {"z_maxlh", BaseKind::z_maxlh},
        {"z_pd", BaseKind::z_pd},
        {"z_sd", BaseKind::z_sd},
        {"z_lwr_lmgs", BaseKind::z_lwr_lmgs},
        {"z_lwr_wmgs", BaseKind::z_lwr_wmgs},
        {"z_lwr_rmgs", BaseKind::z_lwr_rmgs},
        {"z_ylhz", BaseKind::z_ylhz},
        {"f_hz", BaseKind::f_hz},
        {"f_cz", BaseKind::f_cz},
        {"f_aver", BaseKind::f_aver},
        {"f_pd", BaseKind::f_pd},
    };
    for (const auto& [name, kind] : plain)
        add(name, kind);
    return t;
}

bool ends_with(std::string_view s, std::string_view suffix) {
    // The strict > means a string equal to the suffix does not match, so the base left after
    // removing it is never empty.
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// A catalogue code is a base, or a base followed by a family suffix. The longer suffixes are tried
// first: "ylzf" before "zf", "yl_toall" before "yl".
std::optional<CodeRef> parse(std::string_view code, const BaseTable& bases) {
    // An exact base wins before any suffix is tried.
    if (auto it = bases.find(code); it != bases.end())
        return it->second;
    const std::pair<std::string_view, Family> suffixes[] = {
        {"yl_toall", Family::yl_toall}, {"ylzf", Family::ylzf}, {"zf", Family::zf}, {"yl", Family::yl}};
    for (const auto& [suffix, family] : suffixes) {
        if (!ends_with(code, suffix))
            continue;
        auto it = bases.find(code.substr(0, code.size() - suffix.size()));
        // When the text before a suffix is no base, the next suffix is tried; "z_hzzf" does not
        // end in "ylzf", then matches "zf" with base z_hz.
        if (it == bases.end())
            continue;
        // yl_toall is only for z_num bases; on any other base the code is rejected outright
        // instead of trying the remaining suffixes.
        if (family == Family::yl_toall && it->second.base != BaseKind::z_num)
            return std::nullopt;
        CodeRef ref = it->second;
        // Only the family changes; the base's kind and parameters carry over.
        ref.family = family;
        return ref;
    }
    return std::nullopt;
}

BaseTable make_codes() {
    const BaseTable bases = make_bases();
    BaseTable codes;
    // Catalogue rows whose code does not parse are left out, so they resolve to nothing.
    for (const CatalogueRow& row : catalogue())
        if (auto ref = parse(row.code, bases))
            codes[row.code] = *ref;
    // "test" is added after the catalogue rows and overrides any row of that name.
    codes["test"] = CodeRef{BaseKind::test, Family::value, 0, 0};
    return codes;
}

} // namespace

std::optional<CodeRef> resolve_code(std::string_view code) {
    // The table is built once, on the first call; a function-local static is initialised exactly
    // once even with concurrent callers.
    static const BaseTable codes = make_codes();
    if (auto it = codes.find(code); it != codes.end())
        return it->second;
    return std::nullopt;
}

} // namespace rz
