#pragma once

#include "indicators/indicator_test_support.h"
#include "workspace.h"

namespace rz::test {

// Five draws of a seven-of-thirty game with one special number:
// 2024001 01 02 03 04 05 06 07 + 08, 2024002 05 10 15 20 25 28 30 + 03, 2024003 02 04 06 08 10 12 14 + 16,
// 2024004 11 13 17 19 23 29 30 + 01, 2024005 03 09 12 18 21 24 27 + 30.
inline void fill_banker_history(Workspace& ws) {
    ws.shape = k_qlc_shape;
    ws.zones = build_zone_tables(30);
    add_draw(ws.hist_dm, {2024001, 1, 2, 3, 4, 5, 6, 7, 8});
    add_draw(ws.hist_dm, {2024002, 5, 10, 15, 20, 25, 28, 30, 3});
    add_draw(ws.hist_dm, {2024003, 2, 4, 6, 8, 10, 12, 14, 16});
    add_draw(ws.hist_dm, {2024004, 11, 13, 17, 19, 23, 29, 30, 1});
    add_draw(ws.hist_dm, {2024005, 3, 9, 12, 18, 21, 24, 27, 30});
}

// The real 七乐彩 history in a workspace of its shape.
inline void fill_real_history(Workspace& ws) {
    ws.shape = k_qlc_shape;
    ws.zones = build_zone_tables(30);
    ws.hist_dm = real_history();
}

} // namespace rz::test
