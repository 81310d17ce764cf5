#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace rz {

// The order in which the analysis grids list the numbers lo..hi: the numbers split into groups
// (primes first, by remainder, ...), each group ascending, the groups one after another.
// One object holds one order; each number_order call replaces it.
class NumberOrder {
public:
    static constexpr int32_t k_max_groups = 20;
    static constexpr int32_t k_group_capacity = 2000;

    // Builds the groups for lo..hi:
    //   mode 0 ("常规顺序"): one group, lo..hi;
    //   mode 1 ("按质合"): the primes, then the others;
    //   mode m = 2..20 ("按奇偶", "按除3余数" .. "按除20余数"): group r holds the numbers with
    //   n % m == r (C++ remainder, so negative numbers with a non-zero remainder fall in no group);
    //   any other mode: no groups.
    // Returns false, leaving no groups, when a group would hold more than 2000 numbers.
    bool number_order(int32_t mode, int32_t lo, int32_t hi);

    // The pos-th number of the order, pos from 1. 1 when there are no groups or pos lies outside
    // 1..size().
    int32_t order_at(int32_t pos) const;

    int32_t group_count() const { return group_count_; }
    // Members of groups 0..j together; 0 outside 0..group_count()-1.
    int32_t group_end(int32_t j) const;
    // The members of group j in order; empty outside 0..group_count()-1.
    std::span<const int32_t> group(int32_t j) const;
    // All members of all groups; the last group_end entry.
    int32_t size() const { return static_cast<int32_t>(members_.size()); }

private:
    void clear();

    std::vector<int32_t> members_; // group after group
    std::array<int32_t, k_max_groups> group_end_{};
    int32_t group_count_ = 0;
};

} // namespace rz
