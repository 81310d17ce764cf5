#pragma once

#include "history/t_s_dm.h"

#include <algorithm>
#include <vector>

namespace rz {

// A draw as tests write it: field 0 (the issue) onwards.
using Draw = std::vector<int32_t>;

// The first fields of every record of a store.
inline std::vector<Draw> draws_of(const t_s_dm& dm, int fields = 9) {
    std::vector<Draw> out;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        out.emplace_back(dm.record(r).begin(), dm.record(r).begin() + fields);
    return out;
}

// A record holding a draw's fields, the rest 0.
inline DrawRecord record_of(const Draw& draw) {
    DrawRecord r{};
    std::copy(draw.begin(), draw.begin() + std::min<size_t>(draw.size(), r.size()), r.begin());
    return r;
}

} // namespace rz
