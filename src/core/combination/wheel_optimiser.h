#pragma once

#include "combination/result_table.h"
#include "combination/wheel.h"
#include "util/status.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace rz {

// What a wheel kind promises: whenever `drawn` winning numbers are among the candidates, some ticket
// holds at least `kept` of them (中六保五: 6 and 5, 中五保四: 5 and 4, ...).
struct WheelPromise {
    int drawn;
    int kept;
};
WheelPromise wheel_promise(WheelKind kind);

// Whether the tickets keep the kind's promise over the candidates: every `drawn` of the candidates
// share at least `kept` numbers with some ticket (numbers outside the candidates count for nothing).
// A ticket whose numbers are not strictly ascending in 1..63 fails the check. With fewer candidates
// than `drawn` nothing is promised and any tickets pass. Checks every draw, so the cost grows as
// C(candidates, drawn).
bool wheel_keeps_promise(WheelKind kind, const std::vector<int32_t>& candidates, const ResultTable& tickets);

// A lower bound on the tickets of main_count numbers that keep the kind's promise over v
// candidates, so that a wheel of this size is known to be smallest: Schönheim's bound when every
// draw must lie whole in a ticket; otherwise the draws over the most draws one ticket keeps the
// promise for, taken also for the smaller promises the kind implies (6 drawn, 5 kept implies 5
// drawn, 4 kept, ...). 0 with fewer candidates than drawn, 1 with no more than a ticket holds.
int64_t wheel_lower_bound(WheelKind kind, int v, int main_count);

// How long and how the optimised wheel searches.
struct WheelSearch {
    int64_t time_ms = 10000;
    // When above 0, the search ends after this many moves and not by the clock, so that a seed
    // always gives the same wheel.
    int64_t moves = 0;
    uint64_t seed = 1;
    // Set from another thread to end the search early; the best wheel found so far is returned.
    const std::atomic<bool>* stop = nullptr;
    // Called with the size of every smaller wheel found, on one of the searching threads, one call
    // at a time.
    std::function<void(int64_t size)> on_size;
};

// "优化组合": the smallest wheel the search finds that keeps the kind's promise over the candidates
// (ascending, bankers left out), with tickets of main_count (6 or 7) numbers drawn from the
// candidates. A greedy start, then a local search that drops a ticket and repairs the draws left
// uncovered by swapping numbers of tickets, accepting worse states by a falling temperature.
// With no more candidates than a ticket holds, the one ticket of them all, completed with the
// smallest numbers of the game it lacks. Every wheel is checked against its promise before it is
// returned; on failure (or a shape it cannot serve) out is left empty and the status carries the
// message. The search starts from the smaller of its own greedy wheel and build_wheel's, whose
// count plain_count receives when given (-1 when a stop or the end of the budget came first: with
// many candidates build_wheel alone takes minutes). For the kinds whose draws must lie whole in a
// ticket a second thread searches beside it (DesignSearch), its seed derived from the given one; a
// budget of moves still gives the same wheel for the same seed. When the candidates make a grid of
// rows by a prime of at least five columns (10, 14, 15, 20, ...), a tenth of the budget first goes
// to the wheels the grid's group maps onto themselves (OrbitCover). Candidates must be ascending and
// distinct.
Status optimise_wheel(WheelKind kind, const std::vector<int32_t>& candidates, int main_count, int main_max,
                      const WheelSearch& search, ResultTable& out, int64_t* plain_count = nullptr);

} // namespace rz
