#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace rz {

// Every k-number combination of the candidates, bankers included, in the ticket filter's order:
// candidates from the largest down, the branch that includes a candidate first.
class Enumerator {
public:
    // banker: numbers already in every combination, so never chosen (nullptr: none).
    Enumerator(std::vector<int32_t> candidates, const std::array<bool, 50>* banker, int k)
        : candidates_(std::move(candidates)), banker_(banker), k_(k) {}

    // Visits every combination starting from the bankers; f receives each in ascending order.
    template <typename F> void visit_all(const std::vector<int32_t>& bankers, F&& f) const {
        for (const Branch& b : branches(bankers, 0))
            visit(b, f);
    }

    // A subtree of the enumeration: the combination so far and the candidates still to decide.
    struct Branch {
        std::vector<int32_t> work;
        int p;
    };

    // Splits the enumeration into branches in visiting order, deciding the top `depth` candidates.
    std::vector<Branch> branches(const std::vector<int32_t>& bankers, int depth) const {
        std::vector<Branch> out;
        std::vector<int32_t> work = bankers;
        split(work, static_cast<int>(candidates_.size()) + 1, depth, out);
        return out;
    }

    // Visits a branch; f receives each complete combination in ascending order.
    template <typename F> void visit(Branch b, F&& f) const { visit(b.work, b.p, f); }

private:
    bool dead(const std::vector<int32_t>& work, int p) const {
        const int c = static_cast<int>(work.size());
        return c > k_ || c + (p - 1) < k_;
    }

    void split(std::vector<int32_t>& work, int p, int depth, std::vector<Branch>& out) const {
        if (dead(work, p))
            return;
        const int c = static_cast<int>(work.size());
        if (depth == 0 || c == k_ || p == 1) {
            out.push_back(Branch{work, p});
            return;
        }
        const int32_t x = candidates_[static_cast<size_t>(p - 2)];
        if (!is_banker(x)) {
            work.push_back(x);
            split(work, p - 1, depth - 1, out);
            work.pop_back();
        }
        split(work, p - 1, depth - 1, out);
    }

    template <typename F> void visit(std::vector<int32_t>& work, int p, F& f) const {
        if (dead(work, p))
            return;
        if (static_cast<int>(work.size()) == k_) {
            // Candidates are taken from the largest down, so without bankers the numbers come
            // in descending order already.
            std::array<int32_t, 64> a;
            if (std::is_sorted(work.begin(), work.end(), std::greater<>())) {
                std::reverse_copy(work.begin(), work.end(), a.begin());
            } else {
                std::copy(work.begin(), work.end(), a.begin());
                std::sort(a.begin(), a.begin() + k_);
            }
            f(a.data());
            return;
        }
        if (p == 1)
            return;
        const int32_t x = candidates_[static_cast<size_t>(p - 2)];
        if (!is_banker(x)) {
            work.push_back(x);
            visit(work, p - 1, f);
            work.pop_back();
        }
        visit(work, p - 1, f);
    }

    bool is_banker(int32_t x) const {
        return banker_ && x >= 0 && x < static_cast<int32_t>(banker_->size()) && (*banker_)[static_cast<size_t>(x)];
    }

    std::vector<int32_t> candidates_;
    const std::array<bool, 50>* banker_;
    int k_;
};

} // namespace rz
