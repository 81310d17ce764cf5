#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "indicators/containers.h"

#include <cstdint>

namespace rz {

// Windows of the cold/hot classification of main and special numbers, kept in the settings store.
struct ColdHotSettings {
    int32_t qs = 30;
    int32_t coldcs = 4;
    int32_t hotcs = 10;
    int32_t f_qs = 30;
    int32_t f_coldcs = 0;
    int32_t f_hotcs = 2;
    bool operator==(const ColdHotSettings&) const = default;
};

// The numbers classified cold, warm and hot as of one draw, each list in ascending order.
struct ColdHotLists {
    tseqlist cold_main;
    tseqlist warm_main;
    tseqlist hot_main;
    tseqlist cold_spec;
    tseqlist warm_spec;
    tseqlist hot_spec;
};

// Refills the six lists as of the draw with the given issue. Each main number 1..main_max is
// counted over the main fields of the last qs draws up to and including that draw (fewer when
// the history starts earlier): a count <= coldcs is cold, else a count < hotcs is warm, else hot
// (so with hotcs <= coldcs no number is warm). The special numbers 1..spec_max are classified the
// same way over the special fields with f_qs, f_coldcs, f_hotcs. Field values outside 1..max are
// not counted; numbers above 2001 are not classified.
// The window length is kept in one byte: only the low byte of qs (and f_qs) counts, so 256 or 0
// counts no draw at all (every count is 0) and 300 counts 44 draws.
// Returns false and leaves the lists unchanged when the issue is not in the store. The store's
// cursor is not moved.
bool classify_cold_hot(const t_s_dm& store, int32_t issue, const LotteryShape& shape, const ColdHotSettings& settings,
                       ColdHotLists& lists);

} // namespace rz
