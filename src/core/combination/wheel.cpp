#include "combination/wheel.h"

#include "combination/enumeration.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace rz {
namespace {

using Set = std::array<int32_t, 7>; // ascending numbers, `size` of them in use

uint64_t mask_of(const int32_t* numbers, int n) {
    uint64_t m = 0;
    for (int i = 0; i < n; ++i)
        m |= uint64_t(1) << (numbers[i] & 63);
    return m;
}

// Every size-subset of the candidates in the filter's visiting order.
void subsets(const std::vector<int32_t>& candidates, int size, std::vector<Set>& out) {
    Enumerator(candidates, nullptr, size).visit_all({}, [&](const int32_t* ascending) {
        Set s{};
        std::copy(ascending, ascending + size, s.begin());
        out.push_back(s);
    });
}

// The k-subsets of a ticket as masks.
void ticket_subsets(const Set& ticket, int n, int k, std::vector<uint64_t>& out) {
    out.clear();
    std::array<int, 7> idx{};
    for (int i = 0; i < k; ++i)
        idx[static_cast<size_t>(i)] = i;
    while (true) {
        uint64_t m = 0;
        for (int i = 0; i < k; ++i)
            m |= uint64_t(1) << (ticket[static_cast<size_t>(idx[static_cast<size_t>(i)])] & 63);
        out.push_back(m);
        int i = k - 1;
        while (i >= 0 && idx[static_cast<size_t>(i)] == n - k + i)
            --i;
        if (i < 0)
            return;
        ++idx[static_cast<size_t>(i)];
        for (int j = i + 1; j < k; ++j)
            idx[static_cast<size_t>(j)] = idx[static_cast<size_t>(j - 1)] + 1;
    }
}

struct Stage {
    int ticket_size;
    int cover;
    bool packing;
    bool first_ticket;
    bool tested;
};

class Wheel {
public:
    Wheel(const std::vector<int32_t>& candidates, int main_count, int main_max, const TicketTest* test)
        : candidates_(candidates), main_count_(main_count), main_max_(main_max), test_(test) {}

    // One greedy stage; targets are the sets to cover (masks). Returns the chosen tickets.
    std::vector<Set> run(const Stage& st, const std::vector<uint64_t>& targets, std::vector<uint8_t>& marks) {
        std::vector<Set> pool;
        subsets(candidates_, st.ticket_size, pool);
        std::unordered_map<uint64_t, bool> covered; // target -> covered
        covered.reserve(targets.size() * 2);
        for (uint64_t t : targets)
            covered.emplace(t, false);
        size_t covered_count = 0;
        std::vector<Set> chosen;
        std::vector<uint64_t> subs;
        int64_t previous_best = 100000;

        auto remove = [&](size_t i) {
            pool[i] = pool.back();
            pool.pop_back();
        };
        auto take = [&](size_t i, uint8_t mark) {
            chosen.push_back(pool[i]);
            marks.push_back(mark);
            ticket_subsets(pool[i], st.ticket_size, st.cover, subs);
            for (uint64_t m : subs) {
                auto it = covered.find(m);
                if (it != covered.end() && !it->second) {
                    it->second = true;
                    ++covered_count;
                }
            }
            remove(i);
        };

        if (st.first_ticket) {
            while (!pool.empty()) {
                uint8_t mark = 0;
                if (!st.tested || passes(pool[0], st.ticket_size, mark)) {
                    previous_best = 6;
                    take(0, mark);
                    break;
                }
                remove(0);
            }
            if (chosen.empty())
                return chosen;
        }
        while (covered_count < targets.size() && !pool.empty()) {
            int64_t best = -1;
            size_t best_at = 0;
            uint8_t best_mark = 0;
            for (size_t i = 0; i < pool.size();) {
                ticket_subsets(pool[i], st.ticket_size, st.cover, subs);
                int64_t g = 0, c = 0;
                for (uint64_t m : subs) {
                    auto it = covered.find(m);
                    if (it == covered.end())
                        continue;
                    (it->second ? c : g) += 1;
                }
                if (g == 0 || (st.packing && c > 0)) {
                    remove(i);
                    continue;
                }
                if (g > best) {
                    uint8_t mark = 0;
                    if (st.tested && !passes(pool[i], st.ticket_size, mark)) {
                        remove(i);
                        continue;
                    }
                    best = g;
                    best_at = i;
                    best_mark = mark;
                    if (g == previous_best)
                        break;
                }
                ++i;
            }
            if (best < 0)
                break;
            previous_best = best;
            take(best_at, best_mark);
        }
        return chosen;
    }

    // The ticket as stored: completed to seven numbers for a seven-number game.
    Set stored(const Set& six, int size) const {
        Set t = six;
        if (main_count_ == 7 && size == 6) {
            int32_t extra = 0;
            for (int32_t n : candidates_)
                if (!std::binary_search(six.begin(), six.begin() + 6, n)) {
                    extra = n;
                    break;
                }
            for (int32_t n = 1; extra == 0 && n <= main_max_; ++n)
                if (!std::binary_search(six.begin(), six.begin() + 6, n))
                    extra = n;
            int at = 6;
            for (; at > 0 && t[static_cast<size_t>(at - 1)] > extra; --at)
                t[static_cast<size_t>(at)] = t[static_cast<size_t>(at - 1)];
            t[static_cast<size_t>(at)] = extra;
        }
        return t;
    }

private:
    bool passes(const Set& ticket, int size, uint8_t& mark) const {
        const Set t = stored(ticket, size);
        return (*test_)(t.data(), main_count_, mark);
    }

    const std::vector<int32_t>& candidates_;
    int main_count_;
    int main_max_;
    const TicketTest* test_;
};

std::vector<uint64_t> all_subsets(const std::vector<int32_t>& candidates, int k) {
    std::vector<Set> sets;
    subsets(candidates, k, sets);
    std::vector<uint64_t> masks;
    masks.reserve(sets.size());
    for (const Set& s : sets)
        masks.push_back(mask_of(s.data(), k));
    return masks;
}

} // namespace

std::optional<WheelKind> wheel_kind(std::string_view name) {
    if (name == "中六保五")
        return WheelKind::six_five;
    if (name == "中五保五")
        return WheelKind::five_five;
    if (name == "中五保四")
        return WheelKind::five_four;
    if (name == "中六保四")
        return WheelKind::six_four;
    if (name == "中四保四")
        return WheelKind::four_four;
    return std::nullopt;
}

ResultTable build_wheel(WheelKind kind, const std::vector<int32_t>& candidates, int main_count, int main_max,
                        const TicketTest* test) {
    ResultTable out(main_count);
    if (main_count < 6 || main_count > 7 || candidates.size() > 49)
        return out;
    Wheel wheel(candidates, main_count, main_max, test);
    std::vector<uint8_t> marks;
    std::vector<Set> tickets;
    const bool tested = test != nullptr;
    switch (kind) {
    case WheelKind::five_four: {
        std::vector<uint8_t> first_marks;
        const std::vector<Set> fives =
            wheel.run(Stage{5, 4, true, true, false}, all_subsets(candidates, 4), first_marks);
        std::vector<uint64_t> targets;
        for (const Set& s : fives)
            targets.push_back(mask_of(s.data(), 5));
        tickets = wheel.run(Stage{6, 5, false, false, tested}, targets, marks);
        break;
    }
    case WheelKind::six_five:
        tickets = wheel.run(Stage{6, 5, true, true, tested}, all_subsets(candidates, 5), marks);
        break;
    case WheelKind::five_five:
        tickets = wheel.run(Stage{6, 5, false, true, tested}, all_subsets(candidates, 5), marks);
        break;
    case WheelKind::six_four:
        tickets = wheel.run(Stage{6, 4, true, true, tested}, all_subsets(candidates, 4), marks);
        break;
    case WheelKind::four_four:
        tickets = wheel.run(Stage{6, 4, false, true, tested}, all_subsets(candidates, 4), marks);
        break;
    }
    // Tickets that passed without tolerance first, each group in selection order.
    std::vector<size_t> order(tickets.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_partition(order.begin(), order.end(), [&](size_t i) { return marks[i] == 0; });
    for (size_t i : order) {
        const Set t = wheel.stored(tickets[i], 6);
        std::array<uint8_t, 7> bytes{};
        for (int j = 0; j < main_count; ++j)
            bytes[static_cast<size_t>(j)] = static_cast<uint8_t>(t[static_cast<size_t>(j)]);
        out.add(bytes.data(), marks[i]);
    }
    return out;
}

} // namespace rz
