#pragma once

#include "history/t_s_dm.h"
#include "util/status.h"
#include "views/drawing.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// The omission statistics of the analysed indicator's values (the working value, field 10) over a
// range of draws: every value of the page range treated like a lottery number. Built once per
// change of range; the chart and the value omission table read it.

// One value's figures. A value that never occurs in the range has 9999 as longest, shortest,
// average and previous.
struct ValueOmission {
    int32_t value = 0;
    int32_t occurrences = 0;
    int32_t longest = -1;
    int32_t shortest = 99999;
    int32_t average = 0;
    int32_t previous = 0;
    int32_t current = 0; // draws since the value last occurred as of the end draw; 0 when drawn there
    bool operator==(const ValueOmission&) const = default;
};

struct ValueOmissionStats {
    int32_t low = 0;
    int32_t high = 0;
    int32_t from_record = 0;
    int32_t to_record = 0;
    int32_t draws = 0;                  // draws in the range
    std::vector<ValueOmission> entries; // low..high, in value order until sorted

    // The entry of a value in value order (before any sort); nullptr outside low..high.
    const ValueOmission* of_value(int32_t v) const;
};

inline constexpr int32_t k_value_never_seen = 9999;

// Scans the draws from the record of from_issue to the record of to_issue for the values low..high.
// The store's cursor is not moved. Fails, leaving out unchanged, with "没有开奖数据" on an empty
// history, "没有第 N 期的开奖数据" for an issue it does not hold, when the range runs backwards, and
// when low exceeds high.
Status compute_value_omissions(const t_s_dm& store, int32_t low, int32_t high, int32_t from_issue, int32_t to_issue,
                               ValueOmissionStats& out);

// The record numbers of a range of issues, checked as compute_value_omissions checks them.
Status resolve_issue_range(const t_s_dm& store, int32_t from_issue, int32_t to_issue, int32_t& from_record,
                           int32_t& to_record);

enum class ValueOrder : uint8_t { by_value, ascending, descending };

// Reorders the entries by current omission ("升序显示", "降序显示"; equal omissions keep their
// order) or back into value order ("常规显示").
void sort_value_omissions(ValueOmissionStats& stats, ValueOrder order);

// The font colour of a value's figures: black, RGB(237,160,18) when the current omission exceeds
// the average, RGB(236,84,19) when it also exceeds the previous, red when it also exceeds the longest.
Colour overdue_colour(const ValueOmission& v);

// The first shown entry of a window over low..high moved by the paging buttons ("上一页" -29,
// "下一页" +29, "上一条" -1, "下一条" +1): the move is taken only when it stays within low..high.
int32_t move_window(int32_t first, int32_t low, int32_t high, int32_t delta);

} // namespace rz
