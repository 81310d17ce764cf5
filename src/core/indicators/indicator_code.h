#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rz {

// The base indicators that have a computation. Parameterised bases carry their numbers in CodeRef.
enum class BaseKind : uint8_t {
    z_num,    // a: position
    z_num_w,  // a: position
    xh,       // a > b: positions
    xc,       // a > b: positions
    z_hz,
    z_hw,
    z_wh,
    z_jshe,
    z_oshe,
    z_zshe,
    z_hshe,
    z_dxqdshe,
    z_dxqxshe,
    z_dzxqdshe,
    z_dzxqzshe,
    z_dzxqxshe,
    z_c3yshe,
    z_c4yshe,
    z_c5yshe,
    z_0lhe,
    z_1lhe,
    z_2lhe,
    z_gwhe,
    z_aver,
    z_dsgs,
    z_jsgs,
    z_zsgs,
    z_cmgs,
    z_wzgs,
    z_lmzs,
    z_nmzs,
    z_ac,
    z_zdjj,
    z_zxjj,
    z_jjgs,
    z_gwgs,
    z_jhlx,
    z_ohlx,
    z_zhlx,
    z_hhlx,
    z_maxlh,
    z_cmyr,   // a: divisor, b: remainder
    z_3fq,    // a: zone 1..3
    z_pd,
    z_sd,
    z_lwr_lmgs,
    z_lwr_wmgs,
    z_lwr_rmgs,
    z_ylhz,
    f_num,    // a: 1 or 2
    f_hz,
    f_cz,
    f_aver,
    f_pd,
    test,     // the working value, field 10
};

// What is taken of the base: its value, its amplitude, its omission, the amplitude of its
// omission, or (for a position) the position-free omission of its number.
enum class Family : uint8_t { value, zf, yl, ylzf, yl_toall };

struct CodeRef {
    BaseKind base = BaseKind::z_hz;
    Family family = Family::value;
    int8_t a = 0;
    int8_t b = 0;
    bool operator==(const CodeRef&) const = default;
};

// Resolves an indicator code (exact, case-sensitive): every catalogue code that has a computation,
// and "test". Nothing for any other text, including the class sums z_xjhe..z_dhhe, f_sd and f_sdzf.
std::optional<CodeRef> resolve_code(std::string_view code);

} // namespace rz
