#include "indicators/number_class.h"

namespace rz {

ZoneTables build_zone_tables(int32_t main_max) {
    ZoneTables z;
    for (int k = ZoneTables::k_min_zones; k <= ZoneTables::k_max_zones; ++k)
        make_zones(k, 1, main_max, z.zone_bounds[static_cast<size_t>(k)].data());
    return z;
}

int32_t zone_of(const ZoneTables& zones, int32_t n, int k) {
    const int32_t* b = zones.table(k);
    for (int e = 1; e <= k; ++e)
        if (b[e - 1] < n && n <= b[e])
            return e;
    return 0;
}

} // namespace rz
