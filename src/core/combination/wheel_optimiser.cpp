#include "combination/wheel_optimiser.h"

#include "combination/binomials.h"
#include "combination/design_search.h"
#include "combination/orbit_cover.h"
#include "combination/place_sets.h"

#include "util/random.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <future>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace rz {
namespace {

using namespace place_sets;

constexpr int k_max_places = Binomials::max_n;

// each_draw_met for the kind's promise.
template <typename F> void each_draw_kept(uint64_t ticket, uint64_t all, WheelPromise p, F&& f) {
    each_draw_met(ticket, all, p.drawn, p.kept, f);
}

// Calls f(lost, gained) for the draws that ticket stops and starts covering when place x leaves
// it for place y: those meeting it in exactly kept places, x (or y) among them.
template <typename F> void each_changed(uint64_t ticket, uint64_t x, uint64_t y, uint64_t all, WheelPromise p, F&& f) {
    each_subset(ticket & ~x, p.kept - 1, [&](uint64_t in) {
        each_subset(all & ~ticket & ~y, p.drawn - p.kept, [&](uint64_t out) { f(in | out | x, in | out | y); });
    });
}

// Schönheim's lower bound on the tickets of size t that hold every k-set of v places.
int64_t schoenheim(int v, int t, int k) {
    if (k <= 0)
        return 1;
    const int64_t inner = schoenheim(v - 1, t - 1, k - 1);
    return (v * inner + t - 1) / t;
}

// How many drawn-sets of v places one ticket of t places meets in at least kept places.
int64_t kept_by_one(int v, int t, int drawn, int kept) {
    int64_t n = 0;
    for (int i = kept; i <= std::min(t, drawn); ++i)
        if (drawn - i <= v - t)
            n += static_cast<int64_t>(binomial(t, i) * binomial(v - t, drawn - i));
    return n;
}

// The groups whose wheels the orbit search tries, each by its one generator: a cycle of all the
// places but the last, a cycle of them all, and two cycles of half of them each (the last place
// fixed when their count is odd).
std::vector<std::vector<std::vector<int>>> orbit_groups(int v) {
    auto cycles = [v](std::initializer_list<int> lengths) {
        std::vector<int> perm(static_cast<size_t>(v));
        for (int i = 0; i < v; ++i)
            perm[static_cast<size_t>(i)] = i;
        int at = 0;
        for (const int length : lengths) {
            for (int i = 0; i < length; ++i)
                perm[static_cast<size_t>(at + i)] = at + (i + 1) % length;
            at += length;
        }
        return std::vector<std::vector<int>>{perm};
    };
    return {cycles({v - 1}), cycles({v}), cycles({v / 2, v / 2})};
}

// The 132 blocks of six among twelve points that hold every five exactly once: the orbit of
// {inf, 1, 3, 4, 5, 9} (infinity and the squares mod 11) under x -> x + 1 and x -> -1/x on the
// projective line over GF(11), point 11 standing for infinity.
std::vector<uint64_t> twelve_point_design() {
    auto inverse = [](int x) {
        for (int y = 1; y < 11; ++y)
            if (x * y % 11 == 1)
                return y;
        return 0;
    };
    auto map = [](uint64_t block, auto&& f) {
        uint64_t out = 0;
        for (int p = 0; p < 12; ++p)
            if (block >> p & 1)
                out |= uint64_t(1) << f(p);
        return out;
    };
    auto shift = [](int p) { return p == 11 ? 11 : (p + 1) % 11; };
    auto flip = [&](int p) { return p == 11 ? 0 : p == 0 ? 11 : (11 - inverse(p)) % 11; };
    std::vector<uint64_t> blocks = {uint64_t(1) << 11 | 1 << 1 | 1 << 3 | 1 << 4 | 1 << 5 | 1 << 9};
    for (size_t i = 0; i < blocks.size(); ++i)
        for (const uint64_t next : {map(blocks[i], shift), map(blocks[i], flip)})
            if (std::find(blocks.begin(), blocks.end(), next) == blocks.end())
                blocks.push_back(next);
    return blocks;
}

// The search over tickets of t places among v. Every draw (a drawn-set of places) keeps how many
// tickets cover it, and the uncovered draws sit in a list with their positions, so that a move (one
// place of one ticket swapped for another) costs only the draws whose cover it changes.
class CoverSearch {
public:
    CoverSearch(int v, int t, WheelPromise promise, uint64_t seed)
        : v_(v), t_(t), p_(promise), all_(all_places(v)), cover_(binomial(v, promise.drawn), 0), where_(cover_.size()),
          random_(seed) {
        uncovered_.resize(cover_.size());
        for (size_t i = 0; i < cover_.size(); ++i) {
            uncovered_[i] = static_cast<uint32_t>(i);
            where_[i] = static_cast<int32_t>(i);
        }
        if (indexed())
            holders_.resize(binomial(v, promise.kept - 1));
    }

    void start_with(const std::vector<uint64_t>& tickets) {
        for (uint64_t b : tickets)
            add(b);
    }

    // Each step takes the best of a few random tickets that cover one uncovered draw; once hurry()
    // says so (asked every few steps: with many candidates the start alone can take a minute), the
    // first ticket tried, which finishes a wheel many times faster.
    void greedy(const std::function<bool()>& hurry) {
        constexpr int k_tries = 16;
        constexpr int k_ask_every = 64;
        int tries = k_tries;
        for (int64_t step = 0; !uncovered_.empty(); ++step) {
            if (tries > 1 && step % k_ask_every == 0 && hurry())
                tries = 1;
            const uint64_t draw = set_of(uncovered_[pick(uncovered_.size())]);
            uint64_t best = 0;
            int64_t best_gain = -1;
            for (int n = 0; n < tries; ++n) {
                uint64_t ticket = 0;
                uint64_t from = draw;
                for (int i = 0; i < p_.kept; ++i)
                    ticket |= take_one(from);
                from = all_ & ~ticket;
                while (std::popcount(ticket) < t_)
                    ticket |= take_one(from);
                if (tries == 1) {
                    best = ticket;
                    break;
                }
                int64_t gain = 0;
                each_draw_kept(ticket, all_, p_, [&](uint64_t d) { gain += cover_[rank_of(d)] == 0; });
                if (gain > best_gain) {
                    best_gain = gain;
                    best = ticket;
                }
            }
            add(best);
        }
    }

    // Searches until out_of_time(moves so far) says so or the wheel has `floor` tickets; found
    // receives every complete wheel, also after each move that completes one.
    template <typename Done, typename Found> void anneal(int64_t floor, Done&& out_of_time, Found&& found) {
        // Measured: the wheels that hold every draw whole search best cooler than the others.
        const double k_hot = indexed() ? 0.3 : 0.6;
        const double k_cold = indexed() ? 0.02 : 0.05;
        constexpr double k_cooling = 0.98;
        constexpr int64_t k_step = 200;
        double temperature = k_hot;
        int64_t moves = 0;
        int64_t since_complete = 0;
        while (true) {
            if (uncovered_.empty()) {
                found(tickets_);
                if (static_cast<int64_t>(tickets_.size()) <= floor || out_of_time(moves))
                    return;
                // A dropped ticket that covered nothing alone leaves the wheel complete: the loop
                // comes back here before any move.
                drop();
                temperature = k_hot;
                since_complete = 0;
                continue;
            }
            if (out_of_time(++moves))
                return;
            move(temperature);
            if (++since_complete % k_step == 0) {
                temperature *= k_cooling;
                // A long cold spell without a complete wheel: warm up again.
                if (temperature < k_cold)
                    temperature = k_hot;
            }
        }
    }

    const std::vector<uint64_t>& tickets() const { return tickets_; }

private:
    uint64_t set_of(uint32_t rank) const { return set_of_rank(rank, p_.drawn); }

    size_t pick(size_t n) { return static_cast<size_t>(random_.below(static_cast<int64_t>(n))); }

    uint64_t take_one(uint64_t& from) { return take_random_place(from, random_); }

    void cover(uint32_t r) { count_cover(cover_, where_, uncovered_, r); }
    void uncover(uint32_t r) { count_uncover(cover_, where_, uncovered_, r); }

    void add(uint64_t ticket) {
        tickets_.push_back(ticket);
        index(ticket, 0, static_cast<uint32_t>(tickets_.size() - 1), k_no_ticket);
        each_draw_kept(ticket, all_, p_, [&](uint64_t d) { cover(rank_of(d)); });
    }

    // When every draw must lie inside a ticket, the tickets holding each (kept - 1)-set are listed,
    // so that a move finds the tickets one swap away from an uncovered draw without a scan.
    static constexpr uint32_t k_no_ticket = ~uint32_t(0);
    bool indexed() const { return p_.drawn == p_.kept; }
    // In the lists of the (kept - 1)-subsets of `ticket` that hold `through` (0 or one place),
    // replaces ticket `from` by `to` (k_no_ticket for none: a new entry, or a removal).
    void index(uint64_t ticket, uint64_t through, uint32_t to, uint32_t from) {
        if (!indexed())
            return;
        each_subset(ticket & ~through, p_.kept - 1 - std::popcount(through), [&](uint64_t sub) {
            std::vector<uint32_t>& list = holders_[rank_of(sub | through)];
            if (from == k_no_ticket) {
                list.push_back(to);
                return;
            }
            const auto at = std::find(list.begin(), list.end(), from);
            if (to != k_no_ticket) {
                *at = to;
                return;
            }
            *at = list.back();
            list.pop_back();
        });
    }

    // Drops the ticket that alone covers the fewest draws (the first of them after a random start).
    void drop() {
        const size_t n = tickets_.size();
        const size_t chosen = fewest_alone(tickets_, pick(n), [&](uint64_t t) {
            int64_t alone = 0;
            each_draw_kept(t, all_, p_, [&](uint64_t d) { alone += cover_[rank_of(d)] == 1; });
            return alone;
        });
        const uint64_t ticket = tickets_[chosen];
        const uint32_t last = static_cast<uint32_t>(n - 1);
        index(ticket, 0, k_no_ticket, static_cast<uint32_t>(chosen));
        if (chosen != last)
            index(tickets_[last], 0, static_cast<uint32_t>(chosen), last);
        tickets_[chosen] = tickets_.back();
        tickets_.pop_back();
        each_draw_kept(ticket, all_, p_, [&](uint64_t d) { uncover(rank_of(d)); });
    }

    // A ticket that holds all but one place of the draw, uniformly among them; n when none.
    size_t one_swap_away(uint64_t draw) {
        std::array<const std::vector<uint32_t>*, k_max_drawn> lists{};
        size_t total = 0;
        int count = 0;
        for (uint64_t m = draw; m != 0; m &= m - 1) {
            const std::vector<uint32_t>& list = holders_[rank_of(draw & ~(m & -m))];
            lists[static_cast<size_t>(count++)] = &list;
            total += list.size();
        }
        if (total == 0)
            return tickets_.size();
        size_t r = pick(total);
        for (int i = 0;; ++i) {
            const std::vector<uint32_t>& list = *lists[static_cast<size_t>(i)];
            if (r < list.size())
                return list[r];
            r -= list.size();
        }
    }

    template <typename F> void each_changed(uint64_t ticket, uint64_t x, uint64_t y, F&& f) const {
        rz::each_changed(ticket, x, y, all_, p_, f);
    }

    // Picks a random uncovered draw, a ticket that meets it most (the first after a random start),
    // and swaps one of the ticket's other places for one of the draw's, so that the ticket comes
    // closer to it; taken when it leaves no more draws uncovered, or by chance at a temperature.
    void move(double temperature) {
        const uint64_t draw = set_of(uncovered_[pick(uncovered_.size())]);
        const size_t n = tickets_.size();
        size_t chosen = indexed() ? one_swap_away(draw) : n;
        if (chosen == n) {
            const size_t first = pick(n);
            chosen = first;
            int best = -1;
            for (size_t step = 0; step < n; ++step) {
                const size_t i = first + step < n ? first + step : first + step - n;
                const int meet = std::popcount(tickets_[i] & draw);
                if (meet > best) {
                    best = meet;
                    chosen = i;
                }
            }
        }
        const uint64_t ticket = tickets_[chosen];
        const uint64_t outside = ticket & ~draw;
        const uint64_t missing = draw & ~ticket;
        const uint64_t x =
            uint64_t(1) << nth_place(outside, static_cast<int>(pick(static_cast<size_t>(std::popcount(outside)))));
        const uint64_t y =
            uint64_t(1) << nth_place(missing, static_cast<int>(pick(static_cast<size_t>(std::popcount(missing)))));
        int64_t delta = 0;
        each_changed(ticket, x, y, [&](uint64_t lost, uint64_t gained) {
            delta += cover_[rank_of(lost)] == 1;
            delta -= cover_[rank_of(gained)] == 0;
        });
        if (delta > 0) {
            const double chance = std::exp(-static_cast<double>(delta) / temperature);
            if (static_cast<double>(random_.below(1 << 30)) >= chance * (1 << 30))
                return;
        }
        swap(chosen, x, y);
    }

    // Place x of ticket i leaves it for place y.
    void swap(size_t i, uint64_t x, uint64_t y) {
        const uint64_t ticket = tickets_[i];
        each_changed(ticket, x, y, [&](uint64_t lost, uint64_t gained) {
            uncover(rank_of(lost));
            cover(rank_of(gained));
        });
        tickets_[i] = (ticket & ~x) | y;
        index(ticket, x, k_no_ticket, static_cast<uint32_t>(i));
        index(tickets_[i], y, static_cast<uint32_t>(i), k_no_ticket);
    }

    int v_;
    int t_;
    WheelPromise p_;
    uint64_t all_;
    std::vector<uint32_t> cover_;
    std::vector<int32_t> where_;
    std::vector<uint32_t> uncovered_;
    std::vector<uint64_t> tickets_;
    std::vector<std::vector<uint32_t>> holders_;
    RandomGenerator random_;
};

// The search for wheels that a group of permutations of the places maps onto themselves, for the
// kinds whose draws must lie whole in a ticket: a wheel is then a few base tickets, each standing
// for all its images, and it holds every draw when it holds one draw of each orbit. The smaller
// problem lets the focused search reach wheels that the search over single tickets does not find.
class OrbitSearch {
public:
    // The group is the one the generators make; generator[p] is the place that place p goes to.
    OrbitSearch(int v, int t, WheelPromise promise, const std::vector<std::vector<int>>& generators, uint64_t seed)
        : t_(t), p_(promise), all_(all_places(v)), random_(seed) {
        elements_ = group_elements(v, generators);
        std::map<PlacePerm, size_t> index;
        for (size_t k = 0; k < elements_.size(); ++k)
            index.emplace(elements_[k], k);
        for (const PlacePerm& e : elements_) {
            PlacePerm inverse{};
            for (int i = 0; i < v; ++i)
                inverse[e[static_cast<size_t>(i)]] = static_cast<uint8_t>(i);
            inverse_.push_back(index.at(inverse));
        }
        rep_ = orbits_of_sets(v, p_.drawn, elements_, orbit_);
        cover_.assign(rep_.size(), 0);
        weight_.assign(rep_.size(), 1);
        where_.resize(rep_.size());
        for (uint32_t c = 0; c < rep_.size(); ++c) {
            where_[c] = static_cast<int32_t>(c);
            uncovered_.push_back(c);
        }
    }

    // Each step adds the best of a few random tickets through one uncovered draw.
    void greedy() {
        constexpr int k_tries = 16;
        while (!uncovered_.empty()) {
            const uint64_t draw = rep_[uncovered_[pick(uncovered_.size())]];
            uint64_t best = 0;
            int64_t best_gain = -1;
            for (int n = 0; n < k_tries; ++n) {
                uint64_t from = all_ & ~draw;
                uint64_t ticket = draw;
                while (std::popcount(ticket) < t_)
                    ticket |= take_one(from);
                const int64_t gain = change(ticket, +1, true);
                change(ticket, -1, false);
                if (gain > best_gain) {
                    best_gain = gain;
                    best = ticket;
                }
            }
            bases_.push_back(best);
            rest_until_.push_back(0);
            images_.resize(images_.size() + elements_.size());
            set_base(bases_.size() - 1, best);
        }
    }

    // Like CoverSearch::focus, over the base tickets; found receives every complete wheel, all
    // images listed once.
    template <typename Done, typename Found> void focus(int64_t floor, Done&& out_of_time, Found&& found) {
        int64_t moves = 0;
        int64_t since = 0;
        std::vector<uint64_t> complete;
        while (true) {
            if (uncovered_.empty()) {
                const std::vector<uint64_t> complete_wheel = wheel();
                found(complete_wheel);
                if (bases_.size() <= 1 || static_cast<int64_t>(complete_wheel.size()) <= floor || out_of_time(moves))
                    return;
                complete = bases_;
                since = 0;
                drop(false);
                continue;
            }
            if (out_of_time(++moves))
                return;
            if (++since > k_stuck) {
                // Stuck: back to the last complete wheel, without another of its bases.
                load(complete);
                drop(true);
                since = 0;
                continue;
            }
            focused_move(moves);
        }
    }

    std::vector<uint64_t> wheel() const {
        std::vector<uint64_t> out;
        for (const uint64_t b : bases_)
            for (size_t j = 0; j < elements_.size(); ++j)
                out.push_back(image(b, j));
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

private:
    static constexpr int64_t k_rest = 3;
    // Measured: a repair that has not succeeded in this many moves rarely does.
    static constexpr int64_t k_stuck = 3000;

    // Starts again from these bases, every weight back to 1.
    void load(const std::vector<uint64_t>& bases) {
        std::fill(cover_.begin(), cover_.end(), 0);
        std::fill(weight_.begin(), weight_.end(), 1);
        uncovered_.clear();
        for (uint32_t c = 0; c < rep_.size(); ++c) {
            where_[c] = static_cast<int32_t>(c);
            uncovered_.push_back(c);
        }
        bases_ = bases;
        rest_until_.assign(bases.size(), 0);
        images_.assign(bases.size() * elements_.size(), 0);
        for (size_t i = 0; i < bases.size(); ++i)
            set_base(i, bases[i]);
    }

    uint64_t image(uint64_t set, size_t power) const { return image_of(set, elements_[power]); }

    size_t pick(size_t n) { return static_cast<size_t>(random_.below(static_cast<int64_t>(n))); }
    uint64_t take_one(uint64_t& from) { return take_random_place(from, random_); }

    void count(uint32_t c, int by) {
        if (by > 0)
            count_cover(cover_, where_, uncovered_, c);
        else
            count_uncover(cover_, where_, uncovered_, c);
    }

    // Adds (by +1) or takes away (-1) the draws of a base ticket; with `weigh`, returns the weight
    // of the orbits this covers or uncovers, the counts left changed.
    int64_t change(uint64_t ticket, int by, bool weigh) {
        int64_t w = 0;
        each_draw_kept(ticket, all_, p_, [&](uint64_t d) {
            const uint32_t c = orbit_[rank_of(d)];
            if (weigh && cover_[c] == (by > 0 ? 0u : 1u))
                w += weight_[c];
            count(c, by);
        });
        return w;
    }

    // Orbits covered by base i alone: it goes away and comes back.
    int64_t alone(size_t i) {
        const uint64_t b = bases_[i];
        each_draw_kept(b, all_, p_, [&](uint64_t d) { --cover_[orbit_[rank_of(d)]]; });
        int64_t n = 0;
        each_draw_kept(b, all_, p_, [&](uint64_t d) { n += cover_[orbit_[rank_of(d)]]++ == 0; });
        return n;
    }

    void drop(bool any) {
        const size_t n = bases_.size();
        const size_t first = pick(n);
        size_t chosen = first;
        int64_t fewest = -1;
        for (size_t step = 0; step < (any ? 0 : n); ++step) {
            const size_t i = (first + step) % n;
            const int64_t a = alone(i);
            if (fewest < 0 || a < fewest) {
                fewest = a;
                chosen = i;
            }
        }
        change(bases_[chosen], -1, false);
        bases_[chosen] = bases_.back();
        bases_.pop_back();
        rest_until_[chosen] = rest_until_.back();
        rest_until_.pop_back();
        const size_t m = elements_.size();
        std::copy(images_.end() - static_cast<std::ptrdiff_t>(m), images_.end(),
                  images_.begin() + static_cast<std::ptrdiff_t>(chosen * m));
        images_.resize(images_.size() - m);
    }

    // Base i becomes b, its draws counted.
    void set_base(size_t i, uint64_t b) {
        bases_[i] = b;
        for (size_t j = 0; j < elements_.size(); ++j)
            images_[i * elements_.size() + j] = image(b, j);
        change(b, +1, false);
    }

    // The weight gained less the weight lost when place x of a base leaves for place y: the counts
    // change and change back, as two changed draws may share an orbit.
    int64_t score(uint64_t base, uint64_t x, uint64_t y) {
        changed_.clear();
        each_changed(base, x, y, all_, p_, [&](uint64_t lost, uint64_t gained) {
            changed_.push_back({orbit_[rank_of(lost)], orbit_[rank_of(gained)]});
        });
        int64_t s = 0;
        for (const auto& [lost, gained] : changed_)
            if (--cover_[lost] == 0)
                s -= weight_[lost];
        for (const auto& [lost, gained] : changed_)
            if (cover_[gained]++ == 0)
                s += weight_[gained];
        for (const auto& [lost, gained] : changed_) {
            --cover_[gained];
            ++cover_[lost];
        }
        return s;
    }

    void focused_move(int64_t step) {
        const uint64_t draw = rep_[uncovered_[pick(uncovered_.size())]];
        int64_t best = 0;
        int ties = 0;
        size_t chosen = 0;
        uint64_t chosen_x = 0;
        uint64_t chosen_y = 0;
        for (size_t i = 0; i < bases_.size(); ++i) {
            if (rest_until_[i] > step)
                continue;
            for (size_t j = 0; j < elements_.size(); ++j) {
                const uint64_t img = images_[i * elements_.size() + j];
                if (std::popcount(img & draw) != p_.kept - 1)
                    continue;
                // The swap made on the image is made on the base by the inverse power.
                const size_t back = inverse_[j];
                for (uint64_t ys = draw & ~img; ys != 0; ys &= ys - 1)
                    for (uint64_t xs = img & ~draw; xs != 0; xs &= xs - 1) {
                        const uint64_t x = image(xs & -xs, back);
                        const uint64_t y = image(ys & -ys, back);
                        const int64_t s = score(bases_[i], x, y);
                        if (ties == 0 || s > best) {
                            best = s;
                            ties = 1;
                        } else if (s < best || pick(static_cast<size_t>(++ties)) != 0) {
                            continue;
                        }
                        chosen = i;
                        chosen_x = x;
                        chosen_y = y;
                    }
            }
        }
        if (ties == 0) {
            chosen = pick(bases_.size());
            uint64_t outside = bases_[chosen];
            uint64_t missing = all_ & ~bases_[chosen];
            chosen_x = take_one(outside);
            chosen_y = take_one(missing);
        }
        change(bases_[chosen], -1, false);
        set_base(chosen, (bases_[chosen] & ~chosen_x) | chosen_y);
        rest_until_[chosen] = step + k_rest;
        if (ties == 0 || best <= 0)
            for (const uint32_t c : uncovered_)
                ++weight_[c];
    }

    int t_;
    WheelPromise p_;
    uint64_t all_;
    std::vector<PlacePerm> elements_;
    std::vector<size_t> inverse_;
    std::vector<uint32_t> orbit_;
    std::vector<uint64_t> rep_;
    std::vector<uint32_t> cover_;
    std::vector<uint32_t> weight_;
    std::vector<int32_t> where_;
    std::vector<uint32_t> uncovered_;
    std::vector<uint64_t> bases_;
    // The images of base i at i * powers + power.
    std::vector<uint64_t> images_;
    std::vector<int64_t> rest_until_;
    std::vector<std::pair<uint32_t, uint32_t>> changed_;
    RandomGenerator random_;
};

// Seeds of the searches that run beside the main one, apart from the user's seed.
constexpr uint64_t k_seed_step = 0x9E3779B97F4A7C15;

// The ticket as numbers: its candidates, completed with the smallest numbers of the game it lacks
// when there are fewer candidates than a ticket holds.
std::array<uint8_t, 7> numbers_of(uint64_t ticket, const std::vector<int32_t>& candidates, int size) {
    std::vector<int32_t> numbers;
    for (uint64_t m = ticket; m != 0; m &= m - 1)
        numbers.push_back(candidates[static_cast<size_t>(std::countr_zero(m))]);
    for (int32_t n = 1; static_cast<int>(numbers.size()) < size; ++n)
        if (std::find(numbers.begin(), numbers.end(), n) == numbers.end())
            numbers.push_back(n);
    std::sort(numbers.begin(), numbers.end());
    std::array<uint8_t, 7> out{};
    for (size_t i = 0; i < numbers.size(); ++i)
        out[i] = static_cast<uint8_t>(numbers[i]);
    return out;
}

} // namespace

WheelPromise wheel_promise(WheelKind kind) {
    switch (kind) {
    case WheelKind::six_five:
        return {6, 5};
    case WheelKind::five_five:
        return {5, 5};
    case WheelKind::five_four:
        return {5, 4};
    case WheelKind::six_four:
        return {6, 4};
    case WheelKind::four_four:
        break;
    }
    return {4, 4};
}

bool wheel_keeps_promise(WheelKind kind, const std::vector<int32_t>& candidates, const ResultTable& tickets) {
    const WheelPromise p = wheel_promise(kind);
    std::array<int, k_max_places + 1> place{};
    place.fill(-1);
    const int v = static_cast<int>(candidates.size());
    if (v > k_max_places)
        return false;
    for (int i = 0; i < v; ++i) {
        const int32_t n = candidates[static_cast<size_t>(i)];
        if (n < 1 || n > k_max_places || place[static_cast<size_t>(n)] >= 0)
            return false;
        place[static_cast<size_t>(n)] = i;
    }
    std::vector<uint64_t> masks;
    for (int64_t i = 0; i < tickets.count(); ++i) {
        const uint8_t* t = tickets.numbers(i);
        uint64_t mask = 0;
        for (int j = 0; j < tickets.main_count(); ++j) {
            if (t[j] < 1 || t[j] > k_max_places || (j > 0 && t[j] <= t[j - 1]))
                return false;
            if (place[t[j]] >= 0)
                mask |= uint64_t(1) << place[t[j]];
        }
        masks.push_back(mask);
    }
    if (v < p.drawn)
        return true;
    std::vector<uint8_t> kept(binomial(v, p.drawn), 0);
    for (uint64_t m : masks)
        each_draw_kept(m, all_places(v), p, [&](uint64_t d) { kept[rank_of(d)] = 1; });
    return std::find(kept.begin(), kept.end(), 0) == kept.end();
}

int64_t wheel_lower_bound(WheelKind kind, int v, int main_count) {
    const WheelPromise p = wheel_promise(kind);
    if (v < p.drawn)
        return 0;
    if (v <= main_count)
        return 1;
    if (p.drawn == p.kept)
        return schoenheim(v, main_count, p.kept);
    // Adding a candidate to a draw of fewer numbers shows that the wheel keeps the smaller
    // promises too: some ticket meets the larger draw in kept, so the smaller one in kept - 1.
    int64_t bound = 1;
    for (int j = 0; j < p.kept; ++j) {
        const int64_t draws = static_cast<int64_t>(binomial(v, p.drawn - j));
        const int64_t each = kept_by_one(v, main_count, p.drawn - j, p.kept - j);
        bound = std::max(bound, (draws + each - 1) / each);
    }
    return bound;
}

Status optimise_wheel(WheelKind kind, const std::vector<int32_t>& candidates, int main_count, int main_max,
                      const WheelSearch& search, ResultTable& out, int64_t* plain_count) {
    out = ResultTable(main_count);
    const int v = static_cast<int>(candidates.size());
    if (main_count < 6 || main_count > 7 || main_max < main_count || v > 49)
        return Status::error("号码设置无法组号");
    // The budget holds the plain wheel and the greedy start too.
    const auto started = std::chrono::steady_clock::now();
    const WheelPromise p = wheel_promise(kind);
    const auto deadline = started + std::chrono::milliseconds(search.time_ms);
    auto stopped = [&] { return search.stop && search.stop->load(std::memory_order_relaxed); };
    // With many candidates the plain wheel alone can take minutes: a stop or the end of the
    // budget cuts it short (not the clock under a budget of moves, which must not depend on it),
    // and its count is then unknown (-1).
    const std::function<bool()> past_deadline = [&] {
        return stopped() || (search.moves == 0 && std::chrono::steady_clock::now() >= deadline);
    };
    const std::optional<ResultTable> plain = build_wheel_until(kind, candidates, main_count, main_max, past_deadline);
    if (plain_count)
        *plain_count = plain ? plain->count() : -1;
    std::vector<uint64_t> best;
    bool searched = false;
    if (v <= main_count) {
        if (v >= p.drawn)
            best.push_back(all_places(v));
    } else if (kind == WheelKind::five_five && main_count == 6 && v == 12) {
        best = twelve_point_design();
    } else {
        searched = true;
        const int64_t floor = wheel_lower_bound(kind, v, main_count);
        // Set when a wheel reaches the bound, so that the other thread ends too. Under a budget of
        // moves each thread makes all its moves, so that the seed alone decides the wheel.
        std::atomic<bool> at_floor{false};
        // The search ends at the phase's share of the moves or of the time.
        auto out_of = [&](int64_t moves, int64_t moves_until, std::chrono::steady_clock::time_point until) {
            if (stopped())
                return true;
            if (search.moves > 0)
                return moves > moves_until;
            if (at_floor.load(std::memory_order_relaxed))
                return true;
            if ((moves & 255) != 0)
                return false;
            return std::chrono::steady_clock::now() >= until;
        };
        // Both threads report their wheels: only ever smaller sizes are passed on.
        std::mutex reporting;
        size_t reported = 0;
        auto report = [&](size_t size) {
            if (static_cast<int64_t>(size) <= floor && search.moves == 0)
                at_floor = true;
            const std::lock_guard lock(reporting);
            if (reported != 0 && size >= reported)
                return;
            reported = size;
            if (search.on_size)
                search.on_size(static_cast<int64_t>(size));
        };
        auto found = [&](const std::vector<uint64_t>& tickets) {
            if (!best.empty() && tickets.size() >= best.size())
                return;
            best = tickets;
            report(best.size());
        };
        // With few draws of four, annealing from random tickets beats annealing the best wheel
        // (measured up to 16 candidates; above, it falls behind): the second thread does only that,
        // the first after a quarter of the budget on the wheels of the groups, which still give the
        // best six-number wheels there (160 at 16 candidates).
        constexpr int k_random_starts_upto = 16;
        const bool few_fours = p.drawn == 4 && p.kept == 4 && v <= k_random_starts_upto;
        const int64_t orbit_parts = few_fours ? 4 : 2;
        // A share of the budget (half, or a quarter) goes to wheels that a permutation maps onto
        // themselves, shared by a few permutations; own_found receives them, own holds the best.
        auto orbit_phase = [&](const std::vector<uint64_t>& own, auto&& own_found, uint64_t seed) {
            const std::vector<std::vector<std::vector<int>>> groups = orbit_groups(v);
            const auto n = static_cast<int64_t>(groups.size());
            const int64_t moves_until = search.moves / orbit_parts / n;
            for (int64_t g = 0; g < n && (own.empty() || static_cast<int64_t>(own.size()) > floor); ++g) {
                const auto until = started + (deadline - started) * (g + 1) / (orbit_parts * n);
                // Many candidates make the orbits slow to list: a spent share is skipped.
                if (!own.empty() && out_of(0, moves_until, until))
                    continue;
                OrbitSearch orbits(v, main_count, p, groups[static_cast<size_t>(g)], seed + static_cast<uint64_t>(g));
                orbits.greedy();
                orbits.focus(
                    floor, [&](int64_t moves) { return out_of(moves, moves_until, until); }, own_found);
            }
        };
        // When every draw must lie whole in a ticket, the second core searches too: wheels of the
        // same groups from seeds of its own, then from half the budget on the annealing of a fixed
        // number of tickets, from the better of its wheel and the first thread's (draws of five) or
        // from random tickets one fewer (draws of four), while the first thread anneals on as
        // before. With few draws of four the second thread anneals from random tickets from the
        // start. The better of the two threads' wheels is kept (the first thread's on a tie).
        // The annealing of `count` random tickets of the game's size, one thread's own search.
        auto anneal_from_random = [&](size_t count, uint64_t seed, const std::function<bool(int64_t)>& done,
                                      const std::function<void(const std::vector<uint64_t>&)>& own_found) {
            DesignSearch design(v, p.kept, {}, seed, DesignSearch::from_random());
            design.start_random(count, main_count);
            design.search(floor, done, own_found);
        };
        std::promise<std::vector<uint64_t>> half_way;
        std::vector<uint64_t> side_best;
        auto side = [&] {
            auto side_found = [&](const std::vector<uint64_t>& tickets) {
                if (!side_best.empty() && tickets.size() >= side_best.size())
                    return;
                side_best = tickets;
                report(side_best.size());
            };
            if (few_fours && plain) {
                // The whole budget from random tickets, one fewer than the plain wheel's.
                if (plain->count() <= floor)
                    return;
                anneal_from_random(
                    static_cast<size_t>(plain->count() - 1), search.seed + 2 * k_seed_step,
                    [&](int64_t moves) { return out_of(moves, search.moves, deadline); }, side_found);
                return;
            }
            orbit_phase(side_best, side_found, search.seed + k_seed_step);
            std::vector<uint64_t> start = half_way.get_future().get();
            if (start.empty() || (!side_best.empty() && side_best.size() < start.size()))
                start = side_best;
            if (static_cast<int64_t>(start.size()) <= floor)
                return;
            const auto side_done = [&](int64_t moves) {
                return out_of(moves, search.moves - search.moves / 2, deadline);
            };
            if (p.kept == 4) {
                anneal_from_random(start.size() - 1, search.seed + 2 * k_seed_step, side_done, side_found);
                return;
            }
            DesignSearch design(v, p.kept, start, search.seed + 2 * k_seed_step);
            design.search(floor, side_done, side_found);
        };
        std::thread helper;
        bool side_later = false;
        if (p.drawn == p.kept) {
            try {
                helper = std::thread(side);
            } catch (const std::system_error&) {
                side_later = true;
            }
        }
        CoverSearch cover(v, main_count, p, search.seed);
        cover.greedy(past_deadline);
        // The plain wheel's tickets are tickets of the candidates too (a seventh number of a
        // seven-number ticket is a candidate when there are more than seven); the smaller start wins.
        if (plain && plain->count() < static_cast<int64_t>(cover.tickets().size())) {
            cover = CoverSearch(v, main_count, p, search.seed);
            std::vector<uint64_t> masks;
            for (int64_t i = 0; i < plain->count(); ++i) {
                uint64_t m = 0;
                for (int j = 0; j < main_count; ++j) {
                    const auto at = std::lower_bound(candidates.begin(), candidates.end(), plain->numbers(i)[j]);
                    m |= uint64_t(1) << (at - candidates.begin());
                }
                masks.push_back(m);
            }
            cover.start_with(masks);
        }
        // The grid groups' wheels, from orbits of every size, take a tenth of the budget: when
        // they are good they come within a few milliseconds (420 six-number tickets at 20
        // candidates, draws of four, against 456 from the other searches in the whole budget).
        if (OrbitCover::fits(v, main_count, p)) {
            constexpr int64_t k_grid_parts = 10;
            const std::vector<std::vector<std::vector<int>>> groups = grid_groups(v);
            const auto n = static_cast<int64_t>(groups.size());
            const auto grid_started = std::chrono::steady_clock::now();
            for (int64_t g = 0; g < n && (best.empty() || static_cast<int64_t>(best.size()) > floor); ++g) {
                const auto until =
                    std::min(deadline, grid_started + (deadline - started) * (g + 1) / (k_grid_parts * n));
                const int64_t moves_until = search.moves / k_grid_parts / n;
                OrbitCover grid(v, main_count, p, groups[static_cast<size_t>(g)],
                                search.seed + 5 * k_seed_step + static_cast<uint64_t>(g));
                grid.search(
                    floor, [&](int64_t moves) { return out_of(moves, moves_until, until); }, found);
            }
        }
        if (p.drawn == p.kept) {
            orbit_phase(best, found, search.seed);
            half_way.set_value(best);
            // For the other kinds the annealing does better from its own start (23 seven-number
            // tickets at 15 candidates for 中五保四 against 30 from the grid's wheel).
            if (!best.empty() && best.size() < cover.tickets().size()) {
                cover = CoverSearch(v, main_count, p, search.seed);
                cover.start_with(best);
            }
        }
        const int64_t moves_left = search.moves - search.moves / orbit_parts;
        auto out_of_time = [&](int64_t moves) { return out_of(moves, moves_left, deadline); };
        if (few_fours) {
            // The start is a wheel too; below the best so far, random tickets.
            found(cover.tickets());
            if (static_cast<int64_t>(best.size()) > floor)
                anneal_from_random(best.size() - 1, search.seed + 4 * k_seed_step, out_of_time, found);
        } else {
            cover.anneal(floor, out_of_time, found);
        }
        if (helper.joinable())
            helper.join();
        if (side_later)
            side();
        if (!side_best.empty() && side_best.size() < best.size())
            best = side_best;
    }
    std::vector<std::array<uint8_t, 7>> rows;
    for (uint64_t b : best)
        rows.push_back(numbers_of(b, candidates, main_count));
    std::sort(rows.begin(), rows.end());
    ResultTable wheel(main_count);
    for (const auto& r : rows)
        wheel.add(r.data());
    if (!wheel_keeps_promise(kind, candidates, wheel))
        return Status::error("优化组合未能保证中奖条件，已放弃");
    if (search.on_size && !searched)
        search.on_size(wheel.count());
    out = std::move(wheel);
    return Status::ok();
}

} // namespace rz
