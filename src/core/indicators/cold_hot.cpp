/*
 * Sorts the numbers of a draw window into cold, warm and hot lists by how often each appeared in
 * the records up to a given issue. This is done once for the main numbers and once for the special
 * numbers.
 */
#include "indicators/cold_hot.h"

#include "workspace.h"

#include <algorithm>
#include <vector>

namespace rz {
namespace {

// Counts the numbers 1..max found in fields first..last of the window ending at record rec and
// sorts them into the three lists.
void classify(const t_s_dm& store, int32_t rec, int first, int last, int32_t max, int32_t window_setting,
              int32_t cold_limit, int32_t hot_limit, tseqlist& cold, tseqlist& warm, tseqlist& hot) {
    cold.clear();
    warm.clear();
    hot.clear();
    // Caps max at the list capacity and keeps the field range inside 1..k_field_count-1, so counts
    // and draw indexing stay in bounds.
    max = std::min(max, tseqlist::k_capacity);
    first = std::max(first, 1);
    last = std::min(last, k_field_count - 1);
    std::vector<int32_t> counts(static_cast<size_t>(std::max(max, 0)) + 1, 0);
    // The window length lives in a byte: values outside 1..255 wrap instead of being clamped.
    const int32_t window = window_setting & 0xff;
    // Walks back from rec, and the break at record 1 ends early when fewer records than the window
    // exist. A window of 0 counts nothing and leaves every count at 0.
    for (int32_t i = 0, r = rec; i < window; ++i, --r) {
        const DrawRecord& draw = store.record(r);
        for (int f = first; f <= last; ++f)
            if (draw[f] >= 1 && draw[f] <= max)
                ++counts[static_cast<size_t>(draw[f])];
        if (r == 1)
            break;
    }
    for (int32_t n = 1; n <= max; ++n) {
        const int32_t c = counts[static_cast<size_t>(n)];
        // With cold_limit 0 and hot_limit 3, a count of 0 is cold, 1 or 2 warm, and 3 or more hot.
        if (c <= cold_limit)
            cold.add(n);
        else if (c < hot_limit)
            warm.add(n);
        else
            hot.add(n);
    }
}

} // namespace

bool classify_cold_hot(const t_s_dm& store, int32_t issue, const LotteryShape& shape, const ColdHotSettings& settings,
                       ColdHotLists& lists) {
    const int32_t rec = store.find_issue(issue);
    // A find_issue result of 0 is treated as not found, and the lists keep their old contents.
    if (rec == 0)
        return false;
    const int main_last = std::clamp(shape.main_count, 0, k_field_count - 1);
    classify(store, rec, 1, main_last, shape.main_max, settings.qs, settings.coldcs, settings.hotcs, lists.cold_main,
             lists.warm_main, lists.hot_main);
    // Special fields follow the main ones: 7 main and 2 special numbers read fields 1..7 and 8..9.
    const int spec_last = main_last + std::clamp(shape.spec_count, 0, k_field_count - 1);
    classify(store, rec, main_last + 1, spec_last, shape.spec_max, settings.f_qs, settings.f_coldcs, settings.f_hotcs,
             lists.cold_spec, lists.warm_spec, lists.hot_spec);
    return true;
}

} // namespace rz
