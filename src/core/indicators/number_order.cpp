#include "indicators/number_order.h"

#include "indicators/number_class.h"

namespace rz {

void NumberOrder::clear() {
    members_.clear();
    group_end_.fill(0);
    group_count_ = 0;
}

bool NumberOrder::number_order(int32_t mode, int32_t lo, int32_t hi) {
    clear();
    int32_t groups = 0;
    if (mode == 0)
        groups = 1;
    else if (mode == 1)
        groups = 2;
    else if (mode >= 2 && mode <= k_max_groups)
        groups = mode;
    else
        return true;

    // More numbers than all groups can hold: refuse before walking a huge range.
    const int64_t span = int64_t(hi) - lo + 1;
    if (span > int64_t(groups) * k_group_capacity)
        return false;

    auto belongs = [&](int32_t n, int32_t g) {
        if (mode == 0)
            return true;
        if (mode == 1)
            return is_prime(n) == (g == 0);
        return n % mode == g;
    };
    for (int32_t g = 0; g < groups; ++g) {
        const size_t group_start = members_.size();
        for (int64_t n = lo; n <= hi; ++n)
            if (belongs(static_cast<int32_t>(n), g))
                members_.push_back(static_cast<int32_t>(n));
        if (members_.size() - group_start > static_cast<size_t>(k_group_capacity)) {
            clear();
            return false;
        }
        group_end_[static_cast<size_t>(g)] = static_cast<int32_t>(members_.size());
    }
    group_count_ = groups;
    return true;
}

int32_t NumberOrder::order_at(int32_t pos) const {
    if (group_count_ == 0 || pos < 1 || pos > size())
        return 1;
    return members_[static_cast<size_t>(pos - 1)];
}

int32_t NumberOrder::group_end(int32_t j) const {
    if (j < 0 || j >= group_count_)
        return 0;
    return group_end_[static_cast<size_t>(j)];
}

std::span<const int32_t> NumberOrder::group(int32_t j) const {
    if (j < 0 || j >= group_count_)
        return {};
    const int32_t begin = j == 0 ? 0 : group_end_[static_cast<size_t>(j - 1)];
    return std::span<const int32_t>(members_).subspan(static_cast<size_t>(begin),
                                                      static_cast<size_t>(group_end_[static_cast<size_t>(j)] - begin));
}

} // namespace rz
