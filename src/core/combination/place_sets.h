#pragma once

#include "combination/binomials.h"
#include "util/random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

// Sets of places in a list of candidates, as bit masks, for the wheel searches.
namespace rz::place_sets {

constexpr int k_max_drawn = Binomials::max_r;

// Sets are masks of places in the candidate list. The colex rank gives every r-set of v places its
// own index below C(v, r), so the coverage counters need no hashing.
inline uint32_t rank_of(uint64_t set) {
    uint64_t r = 0;
    for (int i = 1; set != 0; set &= set - 1, ++i)
        r += binomial(std::countr_zero(set), i);
    return static_cast<uint32_t>(r);
}

// The set of `size` places whose colex rank is `rank`: the largest place first.
inline uint64_t set_of_rank(uint32_t rank, int size) {
    uint64_t s = 0;
    uint64_t r = rank;
    for (int i = size; i >= 1; --i) {
        int place = i - 1;
        while (binomial(place + 1, i) <= r)
            ++place;
        s |= uint64_t(1) << place;
        r -= binomial(place, i);
    }
    return s;
}

// Calls f(subset) for every r-subset of the places in `from`.
template <typename F> void each_subset(uint64_t from, int r, F&& f) {
    if (r == 0) {
        f(uint64_t(0));
        return;
    }
    std::array<int, 64> places;
    int n = 0;
    for (uint64_t m = from; m != 0; m &= m - 1)
        places[static_cast<size_t>(n++)] = std::countr_zero(m);
    if (r > n || r < 0)
        return;
    std::array<int, k_max_drawn + 1> idx{};
    for (int i = 0; i < r; ++i)
        idx[static_cast<size_t>(i)] = i;
    while (true) {
        uint64_t s = 0;
        for (int i = 0; i < r; ++i)
            s |= uint64_t(1) << places[static_cast<size_t>(idx[static_cast<size_t>(i)])];
        f(s);
        int i = r - 1;
        while (i >= 0 && idx[static_cast<size_t>(i)] == n - r + i)
            --i;
        if (i < 0)
            return;
        ++idx[static_cast<size_t>(i)];
        for (int j = i + 1; j < r; ++j)
            idx[static_cast<size_t>(j)] = idx[static_cast<size_t>(j - 1)] + 1;
    }
}

// Calls f(draw) for every drawn-set of the places in `all` that meets the ticket in at least kept
// places.
template <typename F> void each_draw_met(uint64_t ticket, uint64_t all, int drawn, int kept, F&& f) {
    const int size = std::popcount(ticket);
    for (int j = kept; j <= std::min(drawn, size); ++j)
        each_subset(ticket, j,
                    [&](uint64_t in) { each_subset(all & ~ticket, drawn - j, [&](uint64_t out) { f(in | out); }); });
}

// The place of the n-th (0-based) set bit of a mask.
inline int nth_place(uint64_t m, int n) {
    for (; n > 0; --n)
        m &= m - 1;
    return std::countr_zero(m);
}

// The index of the ticket that alone holds the fewest draws, alone(ticket) counting them: the
// first of them going round from `first`.
template <typename F> size_t fewest_alone(const std::vector<uint64_t>& tickets, size_t first, F&& alone) {
    const size_t n = tickets.size();
    size_t chosen = first;
    int64_t fewest = -1;
    for (size_t step = 0; step < n; ++step) {
        const size_t i = (first + step) % n;
        const int64_t a = alone(tickets[i]);
        if (fewest < 0 || a < fewest) {
            fewest = a;
            chosen = i;
        }
    }
    return chosen;
}

// Removes one place of from, chosen at random, and returns it as a mask.
inline uint64_t take_random_place(uint64_t& from, RandomGenerator& random) {
    const uint64_t bit = uint64_t(1) << nth_place(from, static_cast<int>(random.below(std::popcount(from))));
    from &= ~bit;
    return bit;
}

inline uint64_t all_places(int v) {
    return v >= 64 ? ~uint64_t(0) : (uint64_t(1) << v) - 1;
}

// How many tickets hold each draw, by rank, with the uncovered draws listed (where[r] is the place
// of draw r in the list, -1 when covered): one more ticket holds draw r.
inline void count_cover(std::vector<uint32_t>& cover, std::vector<int32_t>& where, std::vector<uint32_t>& uncovered,
                        uint32_t r) {
    if (cover[r]++ != 0)
        return;
    const int32_t at = where[r];
    const uint32_t last = uncovered.back();
    uncovered[static_cast<size_t>(at)] = last;
    where[last] = at;
    uncovered.pop_back();
    where[r] = -1;
}

// One ticket less holds draw r.
inline void count_uncover(std::vector<uint32_t>& cover, std::vector<int32_t>& where, std::vector<uint32_t>& uncovered,
                          uint32_t r) {
    if (--cover[r] != 0)
        return;
    where[r] = static_cast<int32_t>(uncovered.size());
    uncovered.push_back(r);
}

} // namespace rz::place_sets
