#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "indicators/containers.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rz {

// Small computations and texts about numbers and draws for the analysis, banker and plan pages.
// Texts are UTF-8. The draw texts read one record of a store by number and never move its cursor.

// Rewrites values[0..n) with each distinct value 0..999 once, ordered by how often it occurs:
// choice 1 ascending ("按频率从低到高"), choice 2 descending ("按频率从高到低"); equal
// frequencies keep the smaller value first. Any other choice leaves the distinct values in
// ascending order. Values outside 0..999 are dropped. Returns the number of distinct values;
// the entries after them are left as they were.
int32_t order_by_frequency(std::span<int32_t> values, int32_t choice);
// The same on a list: afterwards it holds the distinct values in that order.
void order_by_frequency(tseqlist& list, int32_t choice);

struct MeanSd {
    float mean = 0.0f;
    float sd = 0.0f; // population standard deviation
};

// Mean and population standard deviation, in single precision, of the main numbers of one
// combination (the span holds the main_count numbers). {0, 0} for an empty span.
MeanSd mean_and_sd(std::span<const int32_t> numbers);

// Sets target to the Chinese numeral of n ("零" .. "十五") for n = 0..15; otherwise leaves it unchanged.
void cn_numeral(int32_t n, std::string& target);

// Decimal text of n padded on the left to width characters with '0' (or ' ' when space is set),
// then cut to its last width characters: (7, 2) gives "07", (123, 2) gives "23". Empty for width <= 0.
std::string pad_number(int32_t n, int32_t width, bool space);

// The runs of consecutive main numbers of record rec, field by field (each number one more than
// the one in the field before), two or more members each, as two-digit numbers joined by ",";
// runs joined by " | ": "01,02,03 | 15,16". Empty when there is none or rec is not a record.
std::string runs_text(const t_s_dm& store, int32_t rec, const LotteryShape& shape);

// Every main number of record rec that differs by exactly 1 from some main number of record
// rec - 1 (of rec itself for the first record), in field order, each as two-digit text followed
// by ",": "02,15,". Empty when there is none or rec is not a record.
std::string neighbour_text(const t_s_dm& store, int32_t rec, const LotteryShape& shape);

// The groups of main numbers of record rec that share a tail, two or more members each, in the
// order of their first field, members as two-digit numbers in field order joined by ","; groups
// joined by " | ": "01,11,21 | 05,15". Empty when there is none or rec is not a record.
std::string tail_groups_text(const t_s_dm& store, int32_t rec, const LotteryShape& shape);

// Non-overlapping occurrences of pattern in text, counted from the left; 0 for an empty pattern.
int32_t count_occurrences(std::string_view pattern, std::string_view text);

// The number of draws named by a choice-box text: 36, 45, 54, 60 or 66 for "显示36期" ..
// "显示66期"; 0 for any other text.
int32_t period_choice(std::string_view text);

} // namespace rz
