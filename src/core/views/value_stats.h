#pragma once

#include "history/t_s_dm.h"
#include "util/status.h"
#include "views/drawing.h"
#include "views/stats_tally.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// The value statistics of the indicator analysis page: field 10 of every draw holds the analysed
// value. Tallies count the values 0 .. 1000; other values are counted as draws but land in no pair
// or class.

inline constexpr int32_t k_tally_last_value = 1000;
inline constexpr int32_t k_tally_slots = 36; // bar slots of the appearance chart; 35 bars drawn

struct ValueCount {
    int32_t value = 0;
    int32_t count = 0;
    bool operator==(const ValueCount&) const = default;
};

// The 1001 pairs (value, count), in value order until sorted, and how many draws were counted.
struct ValueTally {
    std::array<ValueCount, k_tally_last_value + 1> pairs{};
    int32_t counted = 0;
};

// The records a range covers, oldest first: "近" N back from the last draw (stopping at the first),
// or from one issue to another. Fails as resolve_range does (no draws, unknown issue); a custom range
// running backwards covers nothing.
struct RecordSpan {
    int32_t first = 1;
    int32_t last = 0;
    int32_t count() const { return last >= first ? last - first + 1 : 0; }
};
Status resolve_span(const t_s_dm& store, const StatsRange& range, RecordSpan& out);

// Counts the field-10 values of the span. The store's cursor is not moved.
ValueTally tally_values(const t_s_dm& store, const RecordSpan& span);

enum class TallySort { by_value, ascending, descending };

// Reorders the pairs at the positions low .. high (clamped to 0 .. 1000) by count, equal counts
// keeping their order; by_value puts every pair back in value order.
void sort_tally(ValueTally& tally, int32_t low, int32_t high, TallySort sort);

// The first shown pair after a paging button, within the page range [low, high].
enum class TallyPage { previous_page, next_page, previous_item, next_item };
int32_t page_tally(int32_t first, int32_t low, int32_t high, TallyPage step);

// A count as the charts write it: the number, or RoundTo(count / draws, -3) x 100 followed by "%".
std::string count_text(int32_t count, int32_t draws, bool percent);

// The appearance chart i_tjt: bars of the pairs first .. first + 34, not past position high.
DrawList appearance_chart(const ValueTally& tally, int32_t first, int32_t high, bool percent, int32_t width,
                          int32_t height, const TextMeasure& measure, const t_s_font& font = t_s_font());

// The items of "分项统计".
enum class ValueItem { odd_even, prime_composite, zones, remainder };

// Classes of an item over a span, with their labels and counts in class order.
struct ItemCounts {
    std::vector<std::string> labels;
    std::vector<int32_t> counts;
    int32_t draws = 0;
};

// The class of value v (0-based), or -1 when it falls in none: 奇 0 / 偶 1, 质 0 (1 counts as prime)
// / 合 1, zone j - 1 of k zones over [low, high], v mod n for the remainder (n = parameter).
int32_t value_class(ValueItem item, int32_t v, int32_t parameter, int32_t low, int32_t high);

// parameter: the zone count (combo_fq) or the divisor (combo_ys); ignored by the other items.
ItemCounts count_items(const t_s_dm& store, const RecordSpan& span, ValueItem item, int32_t parameter, int32_t low,
                       int32_t high);

// The bar chart i_fxtj of the classes, framed like the appearance chart.
DrawList item_chart(const ItemCounts& items, bool percent, int32_t width, int32_t height, const TextMeasure& measure,
                    const t_s_font& font = t_s_font());

// Bounds 0..k of k zones over lo .. hi (the partition of make_zones, for any k >= 1).
std::vector<int32_t> zone_bounds(int32_t k, int32_t lo, int32_t hi);

// "第1分区<lo..b1>;  第2分区<b1+1..b2>;  ..." for k zones over lo .. hi.
std::string zone_text(int32_t k, int32_t lo, int32_t hi);

// The memo of Tf_fqfw: for each zone count k_from .. k_to the line "(k分区的分区设定)", the zone
// text and an empty line.
std::vector<std::string> zone_setting_lines(int32_t lo, int32_t hi, int32_t k_from, int32_t k_to);

} // namespace rz
