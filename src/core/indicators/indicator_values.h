#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "indicators/indicator_code.h"
#include "indicators/number_class.h"

#include <cstdint>

namespace rz {

// One draw as the value functions see it: its fields, the fields of the draw before it (nullptr
// for the first draw of the history), the shape and the zone tables.
struct DrawView {
    const int32_t* fields;
    const int32_t* prev;
    const LotteryShape* shape;
    const ZoneTables* zones;

    int main_count() const { return shape->main_count; }
    int spec_count() const { return shape->spec_count; }
    int32_t x(int i) const { return fields[1 + i]; } // main number i, 0-based
};

// One value function per base indicator: the value at the draw of the view. They read only the
// draw and the one before it; the cold/warm/hot counts and z_ylhz need more history and are
// computed by IndicatorEngine.
namespace zb {
int32_t z_num(const DrawView& d, int position);
int32_t z_num_w(const DrawView& d, int position);
int32_t xh(const DrawView& d, int a, int b);
int32_t xc(const DrawView& d, int a, int b);
int32_t z_hz(const DrawView& d);
int32_t z_hw(const DrawView& d);
int32_t z_wh(const DrawView& d);
int32_t z_jshe(const DrawView& d);
int32_t z_oshe(const DrawView& d);
int32_t z_zshe(const DrawView& d);
int32_t z_hshe(const DrawView& d);
int32_t z_dxqdshe(const DrawView& d);
int32_t z_dxqxshe(const DrawView& d);
int32_t z_dzxqdshe(const DrawView& d);
int32_t z_dzxqzshe(const DrawView& d);
int32_t z_dzxqxshe(const DrawView& d);
int32_t z_cmyshe(const DrawView& d, int divisor); // z_c3yshe, z_c4yshe, z_c5yshe
int32_t z_lhe(const DrawView& d, int road);       // z_0lhe, z_1lhe, z_2lhe
int32_t z_gwhe(const DrawView& d);
int32_t z_aver(const DrawView& d);
int32_t z_dsgs(const DrawView& d);
int32_t z_jsgs(const DrawView& d);
int32_t z_zsgs(const DrawView& d);
int32_t z_cmgs(const DrawView& d);
int32_t z_wzgs(const DrawView& d);
int32_t z_lmzs(const DrawView& d);
int32_t z_nmzs(const DrawView& d);
int32_t z_ac(const DrawView& d);
int32_t z_zdjj(const DrawView& d);
int32_t z_zxjj(const DrawView& d);
int32_t z_jjgs(const DrawView& d);
int32_t z_gwgs(const DrawView& d);
int32_t z_jhlx(const DrawView& d);
int32_t z_ohlx(const DrawView& d);
int32_t z_zhlx(const DrawView& d);
int32_t z_hhlx(const DrawView& d);
int32_t z_maxlh(const DrawView& d);
int32_t z_cmyr(const DrawView& d, int divisor, int remainder);
int32_t z_3fq(const DrawView& d, int zone);
int32_t z_pd(const DrawView& d);
int32_t z_sd(const DrawView& d);
int32_t f_num(const DrawView& d, int n);
int32_t f_hz(const DrawView& d);
int32_t f_cz(const DrawView& d);
int32_t f_aver(const DrawView& d);
int32_t f_pd(const DrawView& d);
} // namespace zb

// The value of a base that needs no more than the draw and the one before it. Must not be called
// for the cold/warm/hot counts and z_ylhz.
int32_t draw_value(const CodeRef& ref, const DrawView& d);

// Whether a base needs the history before the previous draw.
constexpr bool needs_history(BaseKind base) {
    return base == BaseKind::z_lwr_lmgs || base == BaseKind::z_lwr_wmgs || base == BaseKind::z_lwr_rmgs ||
           base == BaseKind::z_ylhz;
}

} // namespace rz
