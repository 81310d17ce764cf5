#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "indicators/cold_hot.h"
#include "indicators/number_class.h"
#include "util/status.h"
#include "views/drawing.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rz {

// The statistics of the 统计区 page over a range of past draws: per number how often it was drawn
// and how many draws ago it was last drawn, and a summary of the draws' properties. Built from the
// history once per run; the page's chart and labels are drawn from it without rescanning.

// The draws a run covers: the last N draws (all of them with all set), or the draws from one issue
// to another.
struct StatsRange {
    bool custom = false;
    int32_t last_n = 100;
    bool all = false;
    int32_t from_issue = 0;
    int32_t to_issue = 0;
};

// Divisors (3, 4 or 5) of the remainder groups of main and special numbers.
struct StatsOptions {
    int32_t main_divisor = 3;
    int32_t spec_divisor = 3;
};

struct NumberTally {
    int32_t number = 0;
    int32_t appearances = 0;
    int32_t omission = 0; // draws since last drawn as of the end draw; 0 when never drawn
    bool operator==(const NumberTally&) const = default;
};

enum class TallyOrder : uint8_t { by_number, by_appearances, by_omission };

// One table per kind of number, in number order and in the two stable ascending sorts.
struct TallyTable {
    std::vector<NumberTally> by_number;
    std::vector<NumberTally> by_appearances;
    std::vector<NumberTally> by_omission;
    const std::vector<NumberTally>& in_order(TallyOrder order) const;
};

// The raw figures of the main-number summary over the scanned draws.
struct MainItems {
    int64_t odd = 0;
    int64_t big = 0;
    std::array<int64_t, 3> zone3{};
    std::array<int64_t, 11> distinct_tails{}; // draws by number of distinct last digits
    int64_t distinct_tails_sum = 0;
    std::array<int64_t, 51> primes{}; // draws by number of primes
    int64_t primes_sum = 0;
    std::array<int64_t, 51> repeats{}; // draws by numbers also in the previous draw
    int64_t repeats_sum = 0;
    std::array<int64_t, 51> consecutive{}; // draws by neighbouring fields one apart
    int64_t consecutive_sum = 0;
    int64_t skew_sum = 0; // per draw: farthest distance to the previous draw's nearest number
    int32_t skew_max = 0;
    int32_t skew_min = 999;
    int64_t spread_sum = 0; // per draw: farthest distance to the nearest other number of the draw
    int32_t spread_max = 0;
    int32_t spread_min = 999;
    std::array<int64_t, 5> remainders{}; // by remainder of the main divisor
    int64_t gap_sum = 0;                 // neighbouring fields' distances
    int32_t gap_max = 0;
    int32_t gap_min = 999;
    int64_t sum_sum = 0; // per draw: the sum of the main numbers
    int32_t sum_max = 0;
    int32_t sum_min = 999;
    std::array<int64_t, 7> zone7{};
};

struct SpecItems {
    int64_t odd = 0;
    int64_t big = 0;
    int64_t primes = 0;
    std::array<int64_t, 5> remainders{};
};

struct StatsTally {
    int32_t end_record = 0; // the draw the range ends at
    int32_t end_issue = 0;
    int32_t scanned = 0; // draws actually scanned (d)
    int32_t main_count = 0;
    int32_t spec_count = 0;
    StatsOptions options;
    TallyTable main;
    TallyTable spec;
    MainItems main_items;
    SpecItems spec_items;
};

// The record the range ends at and how many draws it asks for (before the start of the history
// cuts it short). Fails with "没有开奖数据" on an empty history or "没有第 N 期的开奖数据" for an issue
// the history does not hold.
struct RangeEnd {
    int32_t end_record = 0;
    int32_t draws = 0; // may be 0 or less for a custom range running backwards
};
Status resolve_range(const t_s_dm& store, const StatsRange& range, RangeEnd& out);

// Scans the range and fills the tallies and the summary. The store's cursor is not moved. Fails as
// resolve_range does, leaving out unchanged.
Status compute_stats(const t_s_dm& store, const LotteryShape& shape, const ZoneTables& zones, const StatsRange& range,
                     const StatsOptions& options, StatsTally& out);

// One line of a summary group: its text, the width of its bar in pixels (-1: no bar) and its share
// ("12.5%", empty: none).
struct StatLine {
    std::string text;
    int32_t bar = -1;
    std::string percent;
    bool operator==(const StatLine&) const = default;
};

struct StatGroup {
    std::string title;
    std::vector<StatLine> lines;
};

// The groups of "红号分项统计" in their order (奇偶 .. 和值; 七区 comes as seven counts) and of
// "蓝号分项统计" (奇偶, 大小, 质合, 余数).
std::vector<StatGroup> main_stat_groups(const StatsTally& tally);
std::vector<StatGroup> spec_stat_groups(const StatsTally& tally);

// "主号冷号:3  9  ;  主号温号:...;  主号热号:..." for main numbers, "特别码冷号:..." for special ones.
std::string cold_hot_text(const ColdHotLists& lists, bool special);

// What the bar chart shows.
struct TallyChartOptions {
    bool special = false; // "副号统计" instead of "主号统计"
    TallyOrder order = TallyOrder::by_number;
    bool appearances = true; // "出现次数"
    bool omissions = true;   // "遗漏次数"
};

// The bar chart of appearances (red) and omissions (blue) on a white picture of width x height.
DrawList tally_chart(const StatsTally& tally, const TallyChartOptions& options, int32_t width, int32_t height,
                     const TextMeasure& measure, const t_s_font& font = t_s_font());

} // namespace rz
