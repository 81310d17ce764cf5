#pragma once

#include "combination/wheel_optimiser.h"

#include "util/random.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace rz {

// A permutation of the places: place p goes to perm[p] (unused places 0).
using PlacePerm = std::array<uint8_t, 64>;

// Every element of the group that the generators make (generator[p] is the place p goes to), the
// identity first, then in the order they are first reached; a group of more than a few thousand
// elements is cut short (too large for a wheel of its orbits).
std::vector<PlacePerm> group_elements(int v, const std::vector<std::vector<int>>& generators);

// The set of the places the permutation takes the set's places to.
uint64_t image_of(uint64_t set, const PlacePerm& perm);

// Numbers the orbits of the sets of `size` places among v under the group's elements: orbit[rank]
// for every set, by its colex rank. Returns one set of each orbit, the one of smallest rank, in
// the order of their numbers.
std::vector<uint64_t> orbits_of_sets(int v, int size, const std::vector<PlacePerm>& elements,
                                     std::vector<uint32_t>& orbit);

// The wheels that a group of permutations of the places maps onto themselves, searched as the
// cheapest cover of the draws' orbits by the tickets' orbits, a ticket's orbit costing its size.
// Unlike the base tickets of the orbit search, orbits of every size take part: the best wheels of
// a group are often made mostly of short orbits (420 tickets of six at 20 candidates, draws of
// four, for the group of the grid of 4 by 5 below, 11 orbits of 20 to 80 tickets). The search is
// a local search with weights on the orbits of draws: while the wheel is complete the orbit that
// loses the least weight for its cost goes; otherwise the orbit of tickets that gains the most
// weight for its cost through a random uncovered orbit of draws comes in, and the cheapest to lose
// go until the cost is below the best wheel's again; the orbits of draws left uncovered weigh more
// after every move.
class OrbitCover {
public:
    // Whether the search may list every ticket of t places among v and every draw (up to a few
    // hundred thousand of each).
    static bool fits(int v, int t, WheelPromise promise);

    // The group is the one the generators make (generator[p] is the place that p goes to); the
    // tickets have t places among v. Lists the orbits: call only when fits().
    OrbitCover(int v, int t, WheelPromise promise, const std::vector<std::vector<int>>& generators, uint64_t seed);

    // Searches until done(moves so far) says so or a wheel has at most `floor` tickets; found
    // receives every complete wheel (every ticket of the chosen orbits), each smaller than the one
    // before.
    void search(int64_t floor, const std::function<bool(int64_t)>& done,
                const std::function<void(const std::vector<uint64_t>&)>& found);

private:
    size_t pick(size_t n) { return static_cast<size_t>(random_.below(static_cast<int64_t>(n))); }
    void add(uint32_t s);
    void remove(uint32_t s);
    // The weight of the uncovered orbits of draws that orbit s covers, per ticket of its cost.
    double gain(uint32_t s) const;
    // The weight of the orbits of draws that only orbit s covers, per ticket of its cost.
    double loss(uint32_t s) const;
    // The chosen orbit that loses the least weight for its cost, but `keep`, not resting; none
    // when every other rests.
    uint32_t cheapest_to_lose(uint32_t keep, int64_t now);
    std::vector<uint64_t> wheel() const;

    static constexpr uint32_t k_none = ~uint32_t(0);
    std::vector<PlacePerm> elements_;
    // Per orbit of tickets: a ticket of it, its size, and the orbits of draws it covers (at
    // covers_[first_[s]] up to first_[s + 1]).
    std::vector<uint64_t> rep_;
    std::vector<int64_t> size_;
    std::vector<uint32_t> first_;
    std::vector<uint32_t> covers_;
    // Per orbit of draws, the orbits of tickets that cover it, the same way.
    std::vector<uint32_t> first_by_;
    std::vector<uint32_t> covered_by_;
    std::vector<uint32_t> count_;
    std::vector<int64_t> weight_;
    std::vector<int32_t> where_;
    std::vector<uint32_t> uncovered_;
    std::vector<uint8_t> chosen_flag_;
    std::vector<uint32_t> chosen_;
    std::vector<int64_t> rest_until_;
    int64_t cost_ = 0;
    RandomGenerator random_;
};

// The groups of the grid searches: when v is a rows by p columns, p a prime of at least 5 and
// at least two rows, the rows turned cyclically and the columns moved by x -> a x + b modulo p
// (one group for each such way of writing v).
std::vector<std::vector<std::vector<int>>> grid_groups(int v);

} // namespace rz
