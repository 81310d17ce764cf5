#pragma once

#include "combination/filter_engine.h"
#include "indicators/indicator_test_support.h"

#include <string>

namespace rz::test {

// The numbers of result i, blank-separated: "2 4 5 6 7 8 9".
inline std::string result_text(const ResultTable& t, int64_t i) {
    std::string s;
    for (int j = 0; j < t.main_count(); ++j)
        s += (j ? " " : "") + std::to_string(t.numbers(i)[j]);
    return s;
}

// What a filter run needs, around a copy of the real history.
struct RealHistoryFilter {
    t_s_dm hist = real_history();
    t_s_dm held;
    LotteryShape shape = k_qlc_shape;
    ZoneTables zones = build_zone_tables(30);
    ColdHotSettings cold_hot;
    NumberMatrix matrix;
    FilterContext ctx{hist, held, shape, zones, cold_hot, matrix};
};

} // namespace rz::test
