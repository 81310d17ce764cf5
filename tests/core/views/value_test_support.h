#pragma once

#include "indicators/indicator_test_support.h"

#include <vector>

namespace rz::test {

// A history whose draws carry the given working values (field 10), issues 2024001 on; the numbers
// are 01..07 with special 08.
inline t_s_dm history_of_values(const std::vector<int32_t>& values) {
    t_s_dm dm;
    int32_t issue = 2024001;
    for (int32_t v : values) {
        add_draw(dm, {issue++, 1, 2, 3, 4, 5, 6, 7, 8});
        EXPECT_TRUE(dm.set_field(10, v).is_ok());
    }
    return dm;
}

// The real history with the sum of the main numbers as the working value.
inline const t_s_dm& real_history_of_sums() {
    static const t_s_dm dm = [] {
        const t_s_dm& real = real_history();
        t_s_dm store;
        for (int32_t r = 1; r <= real.record_count(); ++r) {
            DrawRecord rec = real.record(r);
            rec[10] = rec[1] + rec[2] + rec[3] + rec[4] + rec[5] + rec[6] + rec[7];
            store.append_record(rec);
        }
        return store;
    }();
    return dm;
}

} // namespace rz::test
