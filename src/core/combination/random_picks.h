#pragma once

#include "combination/result_table.h"
#include "history/tcpstyle.h"
#include "util/random.h"

#include <cstdint>
#include <vector>

namespace rz {

// The numbers 1..main_max that random tickets are drawn from; the order carries over from one
// ticket to the next, as the page keeps it.
struct RandomTicketDeck {
    std::vector<int32_t> numbers;
};

// "机选组号": count tickets of main_count distinct numbers from 1..main_max, each ascending. For each
// ticket every position of the deck is swapped with a uniformly drawn one, then its last
// main_count entries are the ticket. Candidates, bankers and conditions play no part.
ResultTable random_tickets(int64_t count, const LotteryShape& shape, RandomGenerator& random, RandomTicketDeck& deck);

// "过滤后机选": shuffles the results (each result i swapped with a uniformly drawn one, marks
// travelling with them) and keeps the first keep of them when there are more.
void pick_random_results(ResultTable& results, int64_t keep, RandomGenerator& random);

} // namespace rz
