#include "views/value_omission_stats.h"

#include "util/rounding.h"

#include <algorithm>

namespace rz {

const ValueOmission* ValueOmissionStats::of_value(int32_t v) const {
    if (v < low || v > high)
        return nullptr;
    for (const ValueOmission& e : entries)
        if (e.value == v)
            return &e;
    return nullptr;
}

Status resolve_issue_range(const t_s_dm& store, int32_t from_issue, int32_t to_issue, int32_t& from_record,
                           int32_t& to_record) {
    if (store.is_empty())
        return Status::error("没有开奖数据");
    const int32_t first = store.find_issue(from_issue);
    if (first == 0)
        return Status::error("没有第 " + std::to_string(from_issue) + " 期的开奖数据");
    const int32_t last = store.find_issue(to_issue);
    if (last == 0)
        return Status::error("没有第 " + std::to_string(to_issue) + " 期的开奖数据");
    if (first > last)
        return Status::error("起始期号不能在结束期号之后");
    from_record = first;
    to_record = last;
    return Status::ok();
}

Status compute_value_omissions(const t_s_dm& store, int32_t low, int32_t high, int32_t from_issue, int32_t to_issue,
                               ValueOmissionStats& out) {
    if (low > high)
        return Status::error("指标取值范围有误");
    int32_t s = 0;
    int32_t e = 0;
    if (Status st = resolve_issue_range(store, from_issue, to_issue, s, e); !st)
        return st;

    ValueOmissionStats t;
    t.low = low;
    t.high = high;
    t.from_record = s;
    t.to_record = e;
    t.draws = e - s + 1;
    const size_t n = static_cast<size_t>(int64_t{high} - low + 1);
    t.entries.resize(n);
    std::vector<int64_t> sums(n, 0);
    // The latest record of the range seen with each value so far; s - 1 stands for "none", so a gap
    // never reaches back past the range start.
    std::vector<int32_t> latest(n, s - 1);
    for (size_t i = 0; i < n; ++i)
        t.entries[i].value = low + static_cast<int32_t>(i);

    for (int32_t d = s; d <= e; ++d) {
        const int32_t v = store.record(d)[10];
        if (v < low || v > high)
            continue;
        const size_t i = static_cast<size_t>(v - low);
        ValueOmission& x = t.entries[i];
        const int32_t gap = d - latest[i] - 1;
        ++x.occurrences;
        x.longest = std::max(x.longest, gap);
        x.shortest = std::min(x.shortest, gap);
        sums[i] += gap;
        x.previous = gap;
        latest[i] = d;
    }
    for (size_t i = 0; i < n; ++i) {
        ValueOmission& x = t.entries[i];
        x.current = e - latest[i];
        if (x.occurrences == 0) {
            x.longest = x.shortest = x.average = x.previous = k_value_never_seen;
            continue;
        }
        x.average = round_half_even(static_cast<double>(sums[i]) / x.occurrences);
    }
    out = std::move(t);
    return Status::ok();
}

void sort_value_omissions(ValueOmissionStats& stats, ValueOrder order) {
    auto& v = stats.entries;
    switch (order) {
    case ValueOrder::by_value:
        std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.value < b.value; });
        break;
    case ValueOrder::ascending:
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.current < b.current; });
        break;
    case ValueOrder::descending:
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.current > b.current; });
        break;
    }
}

Colour overdue_colour(const ValueOmission& v) {
    if (v.current <= v.average)
        return k_black;
    if (v.current <= v.previous)
        return rgb(237, 160, 18);
    if (v.current <= v.longest)
        return rgb(236, 84, 19);
    return k_red;
}

int32_t move_window(int32_t first, int32_t low, int32_t high, int32_t delta) {
    const int64_t moved = int64_t{first} + delta;
    return moved < low || moved > high ? first : static_cast<int32_t>(moved);
}

} // namespace rz
