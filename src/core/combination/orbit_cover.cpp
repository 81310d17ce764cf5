#include "combination/orbit_cover.h"

#include "combination/binomials.h"
#include "combination/place_sets.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>

namespace rz {
namespace {

using namespace place_sets;

// The search keeps a byte per ticket and a number per draw: beyond this many (six of 49 are 14
// million) the other searches serve.
constexpr uint64_t k_max_listed = 200000;
// A larger group has orbits larger than the wheels it could give.
constexpr size_t k_max_group = 2000;

bool is_prime(int n) {
    if (n < 2)
        return false;
    for (int d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

// A number whose powers modulo the prime p give every nonzero residue.
int primitive_root(int p) {
    for (int g = 2; g < p; ++g) {
        int x = 1;
        int order = 0;
        do {
            x = x * g % p;
            ++order;
        } while (x != 1);
        if (order == p - 1)
            return g;
    }
    return 1;
}

} // namespace

std::vector<PlacePerm> group_elements(int v, const std::vector<std::vector<int>>& generators) {
    PlacePerm identity{};
    for (int i = 0; i < v; ++i)
        identity[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    std::vector<PlacePerm> elements{identity};
    std::set<PlacePerm> seen{identity};
    for (size_t at = 0; at < elements.size() && elements.size() <= k_max_group; ++at)
        for (const std::vector<int>& g : generators) {
            PlacePerm next{};
            for (size_t i = 0; i < static_cast<size_t>(v); ++i)
                next[i] = static_cast<uint8_t>(g[elements[at][i]]);
            if (seen.insert(next).second)
                elements.push_back(next);
        }
    return elements;
}

uint64_t image_of(uint64_t set, const PlacePerm& perm) {
    uint64_t out = 0;
    for (uint64_t m = set; m != 0; m &= m - 1)
        out |= uint64_t(1) << perm[static_cast<size_t>(std::countr_zero(m))];
    return out;
}

std::vector<uint64_t> orbits_of_sets(int v, int size, const std::vector<PlacePerm>& elements,
                                     std::vector<uint32_t>& orbit) {
    constexpr uint32_t none = ~uint32_t(0);
    orbit.assign(binomial(v, size), none);
    std::vector<uint64_t> reps;
    for (uint32_t r = 0; r < orbit.size(); ++r) {
        if (orbit[r] != none)
            continue;
        const uint64_t set = set_of_rank(r, size);
        for (const PlacePerm& e : elements)
            orbit[rank_of(image_of(set, e))] = static_cast<uint32_t>(reps.size());
        reps.push_back(set);
    }
    return reps;
}

bool OrbitCover::fits(int v, int t, WheelPromise promise) {
    return v <= Binomials::max_n && t <= Binomials::max_r && promise.drawn <= Binomials::max_r &&
           binomial(v, t) <= k_max_listed && binomial(v, promise.drawn) <= k_max_listed;
}

OrbitCover::OrbitCover(int v, int t, WheelPromise promise, const std::vector<std::vector<int>>& generators,
                       uint64_t seed)
    : elements_(group_elements(v, generators)), random_(seed) {
    const uint64_t all = all_places(v);
    std::vector<uint32_t> draw_orbit;
    const auto draw_orbits = static_cast<uint32_t>(orbits_of_sets(v, promise.drawn, elements_, draw_orbit).size());
    std::vector<uint8_t> seen(binomial(v, t), 0);
    std::vector<uint32_t> met;
    first_.push_back(0);
    for (uint32_t r = 0; r < seen.size(); ++r) {
        if (seen[r] != 0)
            continue;
        const uint64_t ticket = set_of_rank(r, t);
        int64_t size = 0;
        for (const PlacePerm& e : elements_) {
            uint8_t& s = seen[rank_of(image_of(ticket, e))];
            size += s == 0;
            s = 1;
        }
        met.clear();
        each_draw_met(ticket, all, promise.drawn, promise.kept,
                      [&](uint64_t d) { met.push_back(draw_orbit[rank_of(d)]); });
        std::sort(met.begin(), met.end());
        met.erase(std::unique(met.begin(), met.end()), met.end());
        rep_.push_back(ticket);
        size_.push_back(size);
        covers_.insert(covers_.end(), met.begin(), met.end());
        first_.push_back(static_cast<uint32_t>(covers_.size()));
    }
    // The transpose: per orbit of draws, the orbits of tickets through it.
    first_by_.assign(draw_orbits + 1, 0);
    for (const uint32_t c : covers_)
        ++first_by_[c + 1];
    for (size_t c = 0; c < draw_orbits; ++c)
        first_by_[c + 1] += first_by_[c];
    covered_by_.resize(covers_.size());
    std::vector<uint32_t> next(first_by_.begin(), first_by_.end() - 1);
    for (uint32_t s = 0; s < rep_.size(); ++s)
        for (uint32_t i = first_[s]; i < first_[s + 1]; ++i)
            covered_by_[next[covers_[i]]++] = s;
    count_.assign(draw_orbits, 0);
    weight_.assign(draw_orbits, 1);
    where_.resize(draw_orbits);
    for (uint32_t c = 0; c < draw_orbits; ++c) {
        where_[c] = static_cast<int32_t>(c);
        uncovered_.push_back(c);
    }
    chosen_flag_.assign(rep_.size(), 0);
    rest_until_.assign(rep_.size(), 0);
}

void OrbitCover::add(uint32_t s) {
    chosen_flag_[s] = 1;
    chosen_.push_back(s);
    cost_ += size_[s];
    for (uint32_t i = first_[s]; i < first_[s + 1]; ++i)
        count_cover(count_, where_, uncovered_, covers_[i]);
}

void OrbitCover::remove(uint32_t s) {
    chosen_flag_[s] = 0;
    chosen_.erase(std::find(chosen_.begin(), chosen_.end(), s));
    cost_ -= size_[s];
    for (uint32_t i = first_[s]; i < first_[s + 1]; ++i)
        count_uncover(count_, where_, uncovered_, covers_[i]);
}

double OrbitCover::gain(uint32_t s) const {
    int64_t gained = 0;
    for (uint32_t i = first_[s]; i < first_[s + 1]; ++i)
        if (count_[covers_[i]] == 0)
            gained += weight_[covers_[i]];
    return static_cast<double>(gained) / static_cast<double>(size_[s]);
}

double OrbitCover::loss(uint32_t s) const {
    int64_t lost = 0;
    for (uint32_t i = first_[s]; i < first_[s + 1]; ++i)
        if (count_[covers_[i]] == 1)
            lost += weight_[covers_[i]];
    return static_cast<double>(lost) / static_cast<double>(size_[s]);
}

uint32_t OrbitCover::cheapest_to_lose(uint32_t keep, int64_t now) {
    uint32_t chosen = k_none;
    double least = 0;
    int ties = 0;
    for (const uint32_t s : chosen_) {
        if (s == keep || rest_until_[s] > now)
            continue;
        const double l = loss(s);
        if (chosen == k_none || l < least) {
            least = l;
            chosen = s;
            ties = 1;
        } else if (l == least && pick(static_cast<size_t>(++ties)) == 0) {
            chosen = s;
        }
    }
    return chosen;
}

std::vector<uint64_t> OrbitCover::wheel() const {
    std::vector<uint64_t> out;
    for (const uint32_t s : chosen_)
        for (const PlacePerm& e : elements_)
            out.push_back(image_of(rep_[s], e));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

void OrbitCover::search(int64_t floor, const std::function<bool(int64_t)>& done,
                        const std::function<void(const std::vector<uint64_t>&)>& found) {
    // Measured: a rest of two moves keeps the search from undoing its last step at once, longer
    // rests slow it.
    constexpr int64_t k_rest = 2;
    if (elements_.size() > k_max_group)
        return;
    // The start: the orbit that covers the most uncovered orbits of draws for its cost (every
    // weight is still 1), until all are.
    while (!uncovered_.empty()) {
        uint32_t best = k_none;
        double most = -1;
        for (uint32_t s = 0; s < rep_.size(); ++s) {
            if (chosen_flag_[s] != 0)
                continue;
            const double q = gain(s);
            if (q > most) {
                most = q;
                best = s;
            }
        }
        if (best == k_none)
            return;
        add(best);
    }
    int64_t best_cost = cost_;
    found(wheel());
    int64_t target = best_cost - 1;
    for (int64_t moves = 0; best_cost > floor && !done(++moves);) {
        if (uncovered_.empty()) {
            if (cost_ < best_cost) {
                best_cost = cost_;
                found(wheel());
                if (best_cost <= floor)
                    return;
            }
            target = best_cost - 1;
            while (cost_ > target) {
                const uint32_t s = cheapest_to_lose(k_none, std::numeric_limits<int64_t>::max());
                if (s == k_none)
                    return;
                remove(s);
                rest_until_[s] = moves + k_rest;
            }
            continue;
        }
        const uint32_t c = uncovered_[pick(uncovered_.size())];
        uint32_t in = k_none;
        double most = 0;
        int ties = 0;
        for (uint32_t i = first_by_[c]; i < first_by_[c + 1]; ++i) {
            const uint32_t s = covered_by_[i];
            if (chosen_flag_[s] != 0 || rest_until_[s] > moves || size_[s] > target)
                continue;
            const double q = gain(s);
            if (in == k_none || q > most) {
                most = q;
                in = s;
                ties = 1;
            } else if (q == most && pick(static_cast<size_t>(++ties)) == 0) {
                in = s;
            }
        }
        if (in == k_none)
            continue;
        add(in);
        rest_until_[in] = moves + k_rest;
        while (cost_ > target) {
            const uint32_t out = cheapest_to_lose(in, moves);
            if (out == k_none)
                break;
            remove(out);
            rest_until_[out] = moves + k_rest;
        }
        for (const uint32_t u : uncovered_)
            ++weight_[u];
    }
}

std::vector<std::vector<std::vector<int>>> grid_groups(int v) {
    std::vector<std::vector<std::vector<int>>> groups;
    for (int p = 5; p <= v / 2; ++p) {
        if (v % p != 0 || !is_prime(p))
            continue;
        const int rows = v / p;
        const int root = primitive_root(p);
        std::vector<int> turn(static_cast<size_t>(v));
        std::vector<int> shift(static_cast<size_t>(v));
        std::vector<int> scale(static_cast<size_t>(v));
        for (int r = 0; r < rows; ++r)
            for (int x = 0; x < p; ++x) {
                const auto at = static_cast<size_t>(r * p + x);
                turn[at] = (r + 1) % rows * p + x;
                shift[at] = r * p + (x + 1) % p;
                scale[at] = r * p + x * root % p;
            }
        groups.push_back({turn, shift, scale});
    }
    return groups;
}

} // namespace rz
