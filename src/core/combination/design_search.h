#pragma once

#include "util/random.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace rz {

// The annealing of a fixed number of tickets for the wheels whose draws must lie whole in a ticket,
// the cost being the draws left uncovered. A move puts the one missing place of a random uncovered
// draw into a ticket that holds all its other places, in exchange for one of the ticket's own, so
// that every move covers that draw; it costs the draws through the two places alone. When every
// draw is held, the ticket that alone holds the fewest goes and the search goes on with one less.
// Tickets are masks of places among v candidates; k is the size of the draws, 4 or 5.
class DesignSearch {
public:
    // Starts from these tickets of equal size, which need not hold every draw.
    DesignSearch(int v, int k, const std::vector<uint64_t>& tickets, uint64_t seed);

    // Searches until out_of_time(moves so far) says so or the wheel has `floor` tickets (at least
    // one); found receives every complete wheel, each smaller than the one before.
    void search(int64_t floor, const std::function<bool(int64_t)>& out_of_time,
                const std::function<void(const std::vector<uint64_t>&)>& found);

private:
    size_t pick(size_t n);
    uint64_t take_one(uint64_t& from);
    void cover(uint32_t r);
    void uncover(uint32_t r);
    int64_t delta(uint64_t ticket, uint64_t x, uint64_t y) const;
    void move(double temperature);
    void swap(size_t i, uint64_t x, uint64_t y);
    void unlist(uint32_t sub, uint32_t i);
    void drop();

    int k_;
    std::vector<uint32_t> cover_;
    std::vector<int32_t> where_;
    std::vector<uint32_t> uncovered_;
    std::vector<uint64_t> tickets_;
    // The tickets that hold each (k - 1)-set of places.
    std::vector<std::vector<uint32_t>> holders_;
    RandomGenerator random_;
};

} // namespace rz
