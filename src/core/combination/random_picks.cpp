#include "combination/random_picks.h"

#include <algorithm>
#include <array>

namespace rz {

ResultTable random_tickets(int64_t count, const LotteryShape& shape, RandomGenerator& random, RandomTicketDeck& deck) {
    const int k = shape.main_count;
    ResultTable out(k);
    const int32_t max = std::clamp(shape.main_max, 0, 255);
    if (static_cast<int32_t>(deck.numbers.size()) != max) {
        deck.numbers.resize(static_cast<size_t>(max));
        for (int32_t n = 0; n < max; ++n)
            deck.numbers[static_cast<size_t>(n)] = n + 1;
    }
    if (k < 1 || k > max || k > 64)
        return out;
    out.reserve(count);
    for (int64_t t = 0; t < count; ++t) {
        for (size_t p = 0; p < deck.numbers.size(); ++p)
            std::swap(deck.numbers[p], deck.numbers[static_cast<size_t>(random.below(max))]);
        std::array<uint8_t, 64> ticket{};
        std::copy(deck.numbers.end() - k, deck.numbers.end(), ticket.begin());
        std::sort(ticket.begin(), ticket.begin() + k);
        out.add(ticket.data());
    }
    return out;
}

void pick_random_results(ResultTable& results, int64_t keep, RandomGenerator& random) {
    const int64_t n = results.count();
    for (int64_t i = 0; i < n; ++i)
        results.swap(i, random.below(n));
    if (keep >= 0 && keep < n)
        results.truncate(keep);
}

} // namespace rz
