/*
 * Builds the two texts of the intersection window from per-number counts. One pass writes the
 * numbers in order and fills a sorted list tagged with each number, and the list's sorted order
 * then gives the count ranking.
 */
#include "banker/intersection_stats.h"

#include "indicators/containers.h"

#include <algorithm>

namespace rz {
namespace {

std::string entry(int32_t number, int32_t count) {
    return std::to_string(number) + "（" + std::to_string(count) + "）；";
}

} // namespace

IntersectionTexts intersection_texts(int32_t first_value, std::span<const int32_t> counts) {
    IntersectionTexts out;
    // Counts beyond the sorted list's capacity are left out of both texts.
    const auto n = std::min(counts.size(), static_cast<size_t>(tsortseqlist::k_capacity));
    // The stable sort of the sorted list is what keeps ties in number order.
    tsortseqlist ranking;
    for (size_t i = 0; i < n; ++i) {
        const int32_t number = first_value + static_cast<int32_t>(i);
        out.by_number += entry(number, counts[i]);
        ranking.add_tagged(number, static_cast<float>(counts[i]));
    }
    ranking.sort(true);
    for (int32_t i = 1; i <= ranking.count(); ++i) {
        const SortEntry e = ranking.get(i);
        // The tag minus first_value gives back the count's index.
        out.by_count += entry(e.tag, counts[static_cast<size_t>(e.tag - first_value)]);
    }
    return out;
}

std::string intersection_caption(std::string_view issue) {
    return "第" + std::string(issue) + "期　　　　多公式运算结果交集统计";
}

} // namespace rz
