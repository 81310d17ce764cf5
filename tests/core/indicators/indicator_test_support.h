#pragma once

#include "history/draw_text.h"
#include "history/t_s_dm.h"
#include "indicators/number_class.h"
#include "util/atomic_file.h"
#include "workspace.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace rz::test {

inline const LotteryShape k_qlc_shape{7, 1, 30, 1, 1, 30, true};

// Appends a draw (issue, numbers...) to a store without saving.
inline void add_draw(t_s_dm& dm, std::initializer_list<int32_t> fields) {
    dm.append();
    int f = 0;
    for (int32_t v : fields)
        EXPECT_TRUE(dm.set_field(f++, v).is_ok());
}

// The real 七乐彩 history in memory.
inline const t_s_dm& real_history() {
    static const t_s_dm dm = [] {
        t_s_dm store;
        EXPECT_TRUE(read_draw_file(RORIREZ_SOURCE_DATA "/qlc_draws.txt", 8, store));
        return store;
    }();
    return dm;
}

} // namespace rz::test
