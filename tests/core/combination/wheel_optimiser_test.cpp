#include "combination/wheel_optimiser.h"

#include "combination/design_search.h"
#include "combination/orbit_cover.h"
#include "combination/wheel.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace rz {
namespace {

std::vector<int32_t> numbers(int from, int to) {
    std::vector<int32_t> out;
    for (int n = from; n <= to; ++n)
        out.push_back(n);
    return out;
}

ResultTable table(int size, std::initializer_list<std::vector<int>> tickets) {
    ResultTable t(size);
    for (const std::vector<int>& ticket : tickets) {
        std::vector<uint8_t> bytes(ticket.begin(), ticket.end());
        t.add(bytes.data());
    }
    return t;
}

// The promise checked by brute force: every `drawn` of the candidates against every ticket.
bool keeps_by_brute_force(const std::vector<int32_t>& candidates, const ResultTable& tickets, int drawn, int kept) {
    const int v = static_cast<int>(candidates.size());
    std::vector<uint64_t> masks;
    for (int64_t i = 0; i < tickets.count(); ++i) {
        uint64_t m = 0;
        for (int j = 0; j < tickets.main_count(); ++j)
            m |= uint64_t(1) << tickets.numbers(i)[j];
        masks.push_back(m);
    }
    for (uint64_t pick = 0; pick < (uint64_t(1) << v); ++pick) {
        if (std::popcount(pick) != drawn)
            continue;
        uint64_t draw = 0;
        for (int p = 0; p < v; ++p)
            if (pick >> p & 1)
                draw |= uint64_t(1) << candidates[static_cast<size_t>(p)];
        bool hit = false;
        for (uint64_t m : masks)
            hit = hit || std::popcount(m & draw) >= kept;
        if (!hit)
            return false;
    }
    return true;
}

const char* name_of(WheelKind kind) {
    switch (kind) {
    case WheelKind::six_five:
        return "中六保五";
    case WheelKind::five_five:
        return "中五保五";
    case WheelKind::five_four:
        return "中五保四";
    case WheelKind::six_four:
        return "中六保四";
    case WheelKind::four_four:
        break;
    }
    return "中四保四";
}

constexpr WheelKind k_kinds[] = {WheelKind::six_five, WheelKind::five_five, WheelKind::five_four, WheelKind::six_four,
                                 WheelKind::four_four};

// Drawn and kept numbers of each kind, written from the kinds' names.
struct Promise {
    WheelKind kind;
    int drawn;
    int kept;
};
constexpr Promise k_promises[] = {{WheelKind::six_five, 6, 5},
                                  {WheelKind::five_five, 5, 5},
                                  {WheelKind::five_four, 5, 4},
                                  {WheelKind::six_four, 6, 4},
                                  {WheelKind::four_four, 4, 4}};

TEST(wheel_keeps_promise, HandWrittenWheels) {
    struct Case {
        const char* what;
        WheelKind kind;
        std::vector<int32_t> candidates;
        ResultTable tickets;
        bool keeps;
    };
    const std::vector<Case> cases = {
        // Six of the 6-sets of seven candidates hold every 5-set; five do not (the two left out
        // are both missing from the 5-set without them).
        {"five of seven missing", WheelKind::five_five, numbers(1, 7),
         table(6, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 7}, {1, 2, 3, 4, 6, 7}, {1, 2, 3, 5, 6, 7}, {1, 2, 4, 5, 6, 7}}),
         false},
        {"six of seven", WheelKind::five_five, numbers(1, 7),
         table(6, {{1, 2, 3, 4, 5, 6},
                   {1, 2, 3, 4, 5, 7},
                   {1, 2, 3, 4, 6, 7},
                   {1, 2, 3, 5, 6, 7},
                   {1, 2, 4, 5, 6, 7},
                   {1, 3, 4, 5, 6, 7}}),
         true},
        // Any six of seven share five with any 6-set of them.
        {"one ticket, six of seven", WheelKind::six_five, numbers(1, 7), table(6, {{1, 2, 3, 4, 5, 6}}), true},
        {"one ticket, eight candidates", WheelKind::six_five, numbers(1, 8), table(6, {{1, 2, 3, 4, 5, 6}}), false},
        {"number outside the candidates", WheelKind::six_five, numbers(1, 7), table(7, {{1, 2, 3, 4, 5, 6, 30}}), true},
        {"outside number does not count", WheelKind::four_four, numbers(1, 7), table(7, {{1, 2, 3, 4, 5, 6, 30}}),
         false},
        {"one ticket of six candidates", WheelKind::four_four, numbers(3, 8), table(6, {{3, 4, 5, 6, 7, 8}}), true},
        {"fewer candidates than drawn", WheelKind::five_five, numbers(1, 4), ResultTable(6), true},
        {"no tickets", WheelKind::four_four, numbers(1, 8), ResultTable(6), false},
        {"ticket not ascending", WheelKind::six_five, numbers(1, 7), table(6, {{1, 2, 3, 4, 6, 5}}), false},
        {"ticket repeats a number", WheelKind::six_five, numbers(1, 7), table(6, {{1, 2, 3, 4, 5, 5}}), false},
        {"ticket holds 0", WheelKind::six_five, numbers(1, 7), table(6, {{0, 1, 2, 3, 4, 5}}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheel_keeps_promise(c.kind, c.candidates, c.tickets), c.keeps) << c.what;
}

// Random sets of tickets near the edge of the promise, checked against brute force.
TEST(wheel_keeps_promise, AgreesWithBruteForce) {
    std::mt19937_64 random(7);
    int kept = 0;
    int broken = 0;
    for (int round = 0; round < 300; ++round) {
        const Promise& p = k_promises[round % 5];
        const int v = 8 + round % 5;
        const int size = 6 + round % 2;
        const std::vector<int32_t> candidates = numbers(3, 2 + v);
        ResultTable tickets(size);
        const int count = 2 + static_cast<int>(random() % 20);
        for (int i = 0; i < count; ++i) {
            std::vector<int32_t> deck = candidates;
            std::shuffle(deck.begin(), deck.end(), random);
            deck.resize(static_cast<size_t>(size));
            std::sort(deck.begin(), deck.end());
            std::vector<uint8_t> bytes(deck.begin(), deck.end());
            tickets.add(bytes.data());
        }
        const bool expected = keeps_by_brute_force(candidates, tickets, p.drawn, p.kept);
        EXPECT_EQ(wheel_keeps_promise(p.kind, candidates, tickets), expected) << name_of(p.kind) << " v=" << v;
        (expected ? kept : broken) += 1;
    }
    // Both answers must have come up often enough to mean something.
    EXPECT_GT(kept, 30);
    EXPECT_GT(broken, 30);
}

TEST(wheel_keeps_promise, AcceptsThePlainWheels) {
    for (const Promise& p : k_promises)
        for (int size : {6, 7})
            EXPECT_TRUE(wheel_keeps_promise(p.kind, numbers(1, 10), build_wheel(p.kind, numbers(1, 10), size, 30)))
                << name_of(p.kind) << size;
}

WheelSearch moves(int64_t n, uint64_t seed = 1) {
    WheelSearch s;
    s.moves = n;
    s.seed = seed;
    return s;
}

// Every ticket holds size distinct candidates, ascending.
void expect_tickets_of_candidates(const ResultTable& wheel, const std::vector<int32_t>& candidates, int size,
                                  const std::string& what) {
    ASSERT_EQ(wheel.main_count(), size) << what;
    for (int64_t i = 0; i < wheel.count(); ++i)
        for (int j = 0; j < size; ++j) {
            const int n = wheel.numbers(i)[j];
            EXPECT_TRUE(std::find(candidates.begin(), candidates.end(), n) != candidates.end()) << what;
            if (j > 0) {
                EXPECT_LT(wheel.numbers(i)[j - 1], n) << what;
            }
        }
}

// Every kind, both ticket sizes, 8 to 14 candidates (not starting at 1, with a gap): the promise
// holds over every draw, checked by brute force too, and the wheel is no larger than the plain one.
TEST(optimise_wheel, KeepsThePromiseExhaustively) {
    for (const Promise& p : k_promises)
        for (int size : {6, 7})
            for (int v : {8, 9, 10, 11, 12, 13, 14}) {
                // The odd counts for the kinds that search on two threads, to spare the time.
                if (v % 2 == 1 && p.drawn != p.kept)
                    continue;
                std::vector<int32_t> candidates = numbers(2, 1 + v);
                candidates.back() = 30;
                const std::string what =
                    std::string(name_of(p.kind)) + " size " + std::to_string(size) + " v " + std::to_string(v);
                ResultTable wheel;
                ASSERT_TRUE(optimise_wheel(p.kind, candidates, size, 30, moves(3000), wheel)) << what;
                EXPECT_TRUE(keeps_by_brute_force(candidates, wheel, p.drawn, p.kept)) << what;
                EXPECT_TRUE(wheel_keeps_promise(p.kind, candidates, wheel)) << what;
                expect_tickets_of_candidates(wheel, candidates, size, what);
                EXPECT_LE(wheel.count(), build_wheel(p.kind, candidates, size, 30).count()) << what;
            }
}

// The counts a direct greedy of seven-number tickets reaches at 12 candidates, and for six-number
// tickets the best published (132 for 中五保五 is the perfect design: every five in one ticket).
TEST(optimise_wheel, ReachesTheGoalsAtTwelve) {
    struct Goal {
        WheelKind kind;
        int size;
        int64_t most;
    };
    const Goal goals[] = {
        {WheelKind::six_five, 7, 18},  {WheelKind::five_five, 7, 70}, {WheelKind::five_four, 7, 9},
        {WheelKind::six_four, 7, 4},   {WheelKind::four_four, 7, 28}, {WheelKind::five_five, 6, 132},
        {WheelKind::five_four, 6, 14}, {WheelKind::six_four, 6, 6},
    };
    for (const Goal& g : goals) {
        ResultTable wheel;
        ASSERT_TRUE(optimise_wheel(g.kind, numbers(1, 12), g.size, 30, moves(20000), wheel));
        EXPECT_LE(wheel.count(), g.most) << name_of(g.kind) << " size " << g.size;
        EXPECT_TRUE(wheel_keeps_promise(g.kind, numbers(1, 12), wheel));
    }
}

// Small budgets end the search early, so that the wheels the first phases build are the ones
// returned: those that every draw must lie in whole, from 7 to 14 candidates, both ticket sizes.
TEST(optimise_wheel, EarlyWheelsKeepThePromise) {
    for (const Promise& p : {k_promises[1], k_promises[4]})
        for (int size : {6, 7})
            for (int v = 7; v <= 14; ++v)
                for (int64_t budget : {1, 40, 700}) {
                    const std::vector<int32_t> candidates = numbers(11, 10 + v);
                    const std::string what = std::string(name_of(p.kind)) + " size " + std::to_string(size) + " v " +
                                             std::to_string(v) + " moves " + std::to_string(budget);
                    ResultTable wheel;
                    ASSERT_TRUE(optimise_wheel(p.kind, candidates, size, 30, moves(budget, 5), wheel)) << what;
                    EXPECT_TRUE(keeps_by_brute_force(candidates, wheel, p.drawn, p.kept)) << what;
                    expect_tickets_of_candidates(wheel, candidates, size, what);
                }
}

// Bounds worked out by hand. Every four of seven candidates must lie in a six-number ticket, which
// leaves out one candidate: the left-out ones must not all fit in one four, so five tickets, and
// Schönheim's recursion gives 5 too. 132 at twelve is the perfect design of every five once.
TEST(wheel_lower_bound, KnownValues) {
    struct Case {
        WheelKind kind;
        int v;
        int size;
        int64_t bound;
    };
    const Case cases[] = {
        {WheelKind::four_four, 7, 6, 5},
        {WheelKind::five_five, 12, 6, 132},
        // ceil(16/6 * ceil(15/5 * ceil(14/4 * ceil(13/3)))) = ceil(16/6 * 54)
        {WheelKind::four_four, 16, 6, 144},
        // ceil(8/7 * ceil(7/6 * ceil(6/5 * ceil(5/4)))); as at seven: five left-out candidates.
        {WheelKind::four_four, 8, 7, 5},
        // 28 six-sets of eight, each ticket meets 1 + 6 * 2 of them in five or more.
        {WheelKind::six_five, 8, 6, 3},
        // 210 draws, one ticket keeps 90 + 24 + 1; the smaller promises give no more.
        {WheelKind::six_four, 10, 6, 2},
        // 252 five-sets of ten, one ticket keeps 15 * 4 + 6 = 66 of them.
        {WheelKind::five_four, 10, 6, 4},
        {WheelKind::five_five, 4, 6, 0},
        {WheelKind::six_four, 6, 6, 1},
        {WheelKind::six_five, 7, 7, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wheel_lower_bound(c.kind, c.v, c.size), c.bound)
            << name_of(c.kind) << " v " << c.v << " size " << c.size;
}

// Where the bound is reached the search stops early with a wheel of that size.
TEST(optimise_wheel, ReachesTheBoundOnSmallCases) {
    struct Case {
        WheelKind kind;
        int v;
        int size;
        int64_t count;
    };
    const Case cases[] = {
        {WheelKind::four_four, 7, 6, 5},
        {WheelKind::four_four, 8, 7, 5},
        {WheelKind::five_five, 7, 6, 6},
    };
    for (const Case& c : cases) {
        ResultTable wheel;
        ASSERT_TRUE(optimise_wheel(c.kind, numbers(1, c.v), c.size, 30, moves(20000), wheel));
        EXPECT_EQ(wheel.count(), c.count) << name_of(c.kind) << " v " << c.v;
        EXPECT_TRUE(keeps_by_brute_force(numbers(1, c.v), wheel, c.kind == WheelKind::four_four ? 4 : 5,
                                         c.kind == WheelKind::four_four ? 4 : 5));
    }
}

TEST(optimise_wheel, SameSeedSameWheel) {
    for (WheelKind kind : {WheelKind::six_five, WheelKind::four_four, WheelKind::five_five}) {
        ResultTable a;
        ResultTable b;
        ASSERT_TRUE(optimise_wheel(kind, numbers(1, 13), 7, 30, moves(4000, 42), a));
        ASSERT_TRUE(optimise_wheel(kind, numbers(1, 13), 7, 30, moves(4000, 42), b));
        EXPECT_EQ(a, b) << name_of(kind);
        bool differs = false;
        for (uint64_t seed : {1, 2, 3, 4}) {
            ResultTable c;
            ASSERT_TRUE(optimise_wheel(kind, numbers(1, 13), 7, 30, moves(4000, seed), c));
            differs = differs || !(c == a);
        }
        EXPECT_TRUE(differs) << name_of(kind) << ": the seed changes nothing";
    }
}

TEST(optimise_wheel, StopKeepsTheBestWheel) {
    // Stopped at once: the greedy start, complete.
    std::atomic<bool> stop{true};
    WheelSearch search;
    search.time_ms = 60000;
    search.stop = &stop;
    ResultTable wheel;
    ASSERT_TRUE(optimise_wheel(WheelKind::five_five, numbers(1, 14), 6, 30, search, wheel));
    EXPECT_GT(wheel.count(), 0);
    EXPECT_TRUE(wheel_keeps_promise(WheelKind::five_five, numbers(1, 14), wheel));

    // Stopped after the third smaller wheel: that one is returned.
    stop = false;
    std::vector<int64_t> sizes;
    search.on_size = [&](int64_t size) {
        sizes.push_back(size);
        if (sizes.size() == 3)
            stop = true;
    };
    ASSERT_TRUE(optimise_wheel(WheelKind::six_five, numbers(1, 14), 7, 30, search, wheel));
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_GT(sizes[0], sizes[1]);
    EXPECT_GT(sizes[1], sizes[2]);
    EXPECT_EQ(wheel.count(), sizes[2]);
    EXPECT_TRUE(wheel_keeps_promise(WheelKind::six_five, numbers(1, 14), wheel));
}

TEST(optimise_wheel, StopCutsThePlainWheelShort) {
    // Thirty candidates: the plain wheel scans C(30, 6) tickets a round for hundreds of rounds.
    std::atomic<bool> stop{true};
    WheelSearch search;
    search.time_ms = 600000;
    search.stop = &stop;
    ResultTable wheel;
    int64_t plain = 0;
    ASSERT_TRUE(optimise_wheel(WheelKind::four_four, numbers(1, 30), 6, 30, search, wheel, &plain));
    EXPECT_EQ(plain, -1) << "the plain wheel ran to its end after the stop";
    EXPECT_GT(wheel.count(), 0);
    EXPECT_TRUE(wheel_keeps_promise(WheelKind::four_four, numbers(1, 30), wheel));
    // Sixteen candidates, where the second thread would start from the plain wheel's count: without
    // it, it searches as for more candidates, and the call still comes back.
    ASSERT_TRUE(optimise_wheel(WheelKind::four_four, numbers(1, 16), 7, 30, search, wheel, &plain));
    EXPECT_EQ(plain, -1);
    EXPECT_TRUE(wheel_keeps_promise(WheelKind::four_four, numbers(1, 16), wheel));

    // Under a budget of moves the clock cuts nothing, so that the seed alone decides.
    WheelSearch by_moves = moves(200);
    by_moves.time_ms = 0;
    ASSERT_TRUE(optimise_wheel(WheelKind::six_four, numbers(1, 12), 7, 30, by_moves, wheel, &plain));
    EXPECT_EQ(plain, build_wheel(WheelKind::six_four, numbers(1, 12), 7, 30).count());
    EXPECT_LE(wheel.count(), plain);
}

TEST(optimise_wheel, FewCandidates) {
    ResultTable wheel;
    // Six candidates in a seven-number game: their one ticket, completed with the smallest number
    // of the game it lacks.
    ASSERT_TRUE(optimise_wheel(WheelKind::six_five, numbers(5, 10), 7, 30, moves(100), wheel));
    EXPECT_EQ(wheel, table(7, {{1, 5, 6, 7, 8, 9, 10}}));
    ASSERT_TRUE(optimise_wheel(WheelKind::four_four, {4, 9, 12, 20, 30, 33}, 6, 33, moves(100), wheel));
    EXPECT_EQ(wheel, table(6, {{4, 9, 12, 20, 30, 33}}));
    // Fewer candidates than drawn numbers: nothing to promise, no ticket.
    ASSERT_TRUE(optimise_wheel(WheelKind::six_four, numbers(1, 5), 7, 30, moves(100), wheel));
    EXPECT_EQ(wheel.count(), 0);
    // A game whose tickets are not six or seven numbers.
    EXPECT_FALSE(optimise_wheel(WheelKind::six_four, numbers(1, 10), 5, 30, moves(100), wheel));
    EXPECT_EQ(wheel.count(), 0);
}

// Tickets as masks of places 0..v-1 and back, place p standing for number p + 1.
std::vector<uint64_t> masks_of(const ResultTable& tickets) {
    std::vector<uint64_t> out;
    for (int64_t i = 0; i < tickets.count(); ++i) {
        uint64_t m = 0;
        for (int j = 0; j < tickets.main_count(); ++j)
            m |= uint64_t(1) << (tickets.numbers(i)[j] - 1);
        out.push_back(m);
    }
    return out;
}

ResultTable table_of(const std::vector<uint64_t>& masks, int size) {
    ResultTable t(size);
    for (uint64_t m : masks) {
        std::vector<uint8_t> bytes;
        for (int p = 0; p < 64; ++p)
            if (m >> p & 1)
                bytes.push_back(static_cast<uint8_t>(p + 1));
        bytes.resize(static_cast<size_t>(size));
        t.add(bytes.data());
    }
    return t;
}

// Each wheel is smaller than the one before, its tickets hold `size` of the v places, and it keeps
// the promise (checked over every draw).
void expect_smaller_wheels_keeping(const std::vector<std::vector<uint64_t>>& wheels, const Promise& p, int v, int size,
                                   const std::string& what) {
    for (size_t i = 0; i < wheels.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(wheels[i].size(), wheels[i - 1].size()) << what;
        }
        for (uint64_t m : wheels[i]) {
            EXPECT_EQ(std::popcount(m), size) << what;
            EXPECT_EQ(m >> v, 0u) << what;
        }
        EXPECT_TRUE(keeps_by_brute_force(numbers(1, v), table_of(wheels[i], size), p.drawn, p.kept))
            << what << " wheel of " << wheels[i].size();
    }
}

// Every wheel the annealing hands on holds every draw whole (checked over all of them), keeps its
// tickets' size and places, and is smaller than the one before: from the plain wheel, and from the
// smallest wheel found with one of its tickets moved a place off, which must be repaired first.
TEST(DesignSearch, EveryWheelItFindsKeepsThePromise) {
    int shrunk = 0;
    for (const Promise& p : {k_promises[1], k_promises[4]})
        for (int size : {6, 7})
            for (int v : {10, 13}) {
                const std::vector<uint64_t> plain = masks_of(build_wheel(p.kind, numbers(1, v), size, 30));
                std::vector<uint64_t> start = plain;
                for (bool moved : {false, true}) {
                    const std::string what = std::string(name_of(p.kind)) + " size " + std::to_string(size) + " v " +
                                             std::to_string(v) + (moved ? " moved" : "");
                    if (moved) {
                        // Its lowest place goes, the lowest one it lacks comes in.
                        uint64_t& t = start[start.size() / 2];
                        const uint64_t in = ~t & (t + 1);
                        ASSERT_EQ(in >> v, 0u) << what;
                        t = (t & ~(t & (~t + 1))) | in;
                    }
                    DesignSearch search(v, p.kept, start, 3);
                    std::vector<std::vector<uint64_t>> wheels;
                    search.search(
                        1, [&](int64_t moves) { return moves > (moved ? 200000 : 40000); },
                        [&](const std::vector<uint64_t>& w) { wheels.push_back(w); });
                    ASSERT_FALSE(wheels.empty()) << what;
                    EXPECT_LE(wheels.back().size(), start.size()) << what;
                    if (!moved)
                        shrunk += wheels.back().size() < plain.size();
                    expect_smaller_wheels_keeping(wheels, p, v, size, what);
                    start = wheels.back();
                }
            }
    // The plain wheels of seven-number tickets are six-number ones padded, far from the smallest.
    EXPECT_GE(shrunk, 2);
}

// From random tickets, started again from random ones every few thousand moves, every wheel handed
// on still holds every draw whole: a restart leaves no count or ticket list of the tickets before.
// (The searches take random starts for draws of four only.)
TEST(DesignSearch, RandomStartsAndRestartsKeepThePromise) {
    // Cooled fast, so that it completes wheels between restarts.
    const DesignSearch::Schedule often{0.6, 0.1, 0.9, 200, 5000};
    const Promise& p = k_promises[4];
    for (int size : {6, 7})
        for (int v : {11, 13}) {
            const std::string what = "size " + std::to_string(size) + " v " + std::to_string(v);
            const std::vector<uint64_t> plain = masks_of(build_wheel(p.kind, numbers(1, v), size, 30));
            DesignSearch search(v, p.kept, plain, 5, often);
            search.start_random(plain.size() - 1, size);
            std::vector<std::vector<uint64_t>> wheels;
            search.search(
                1, [&](int64_t moves) { return moves > 100000; },
                [&](const std::vector<uint64_t>& w) { wheels.push_back(w); });
            ASSERT_FALSE(wheels.empty()) << what;
            EXPECT_LT(wheels.front().size(), plain.size()) << what;
            expect_smaller_wheels_keeping(wheels, p, v, size, what);
        }
}

// At the bound the search ends: every four of seven candidates in five six-number tickets.
TEST(DesignSearch, EndsAtTheFloor) {
    // All seven six-sets of the seven places.
    std::vector<uint64_t> start;
    for (int left_out = 0; left_out < 7; ++left_out)
        start.push_back(0x7f & ~(uint64_t(1) << left_out));
    DesignSearch search(7, 4, start, 1);
    int64_t moves_made = 0;
    std::vector<uint64_t> last;
    search.search(
        5,
        [&](int64_t moves) {
            moves_made = moves;
            return moves > 100000;
        },
        [&](const std::vector<uint64_t>& w) { last = w; });
    EXPECT_EQ(last.size(), 5u);
    EXPECT_LT(moves_made, 100000);
    EXPECT_TRUE(keeps_by_brute_force(numbers(1, 7), table_of(last, 6), 4, 4));
}

// The same seed gives the same wheels in the same order; some other seed gives others.
template <typename Run> void expect_the_seed_decides(Run&& run) {
    const std::vector<std::vector<uint64_t>> first = run(11);
    ASSERT_GT(first.size(), 1u);
    EXPECT_EQ(run(11), first);
    bool differs = false;
    for (uint64_t seed : {12, 13, 14})
        differs = differs || run(seed) != first;
    EXPECT_TRUE(differs);
}

TEST(DesignSearch, SameSeedSameWheels) {
    const std::vector<uint64_t> start = masks_of(build_wheel(WheelKind::four_four, numbers(1, 13), 7, 30));
    auto run = [&](uint64_t seed) {
        std::vector<std::vector<uint64_t>> wheels;
        DesignSearch search(13, 4, start, seed);
        search.search(
            1, [](int64_t moves) { return moves > 5000; },
            [&](const std::vector<uint64_t>& w) { wheels.push_back(w); });
        return wheels;
    };
    expect_the_seed_decides(run);
}

// The grids of rows by a prime of at least 5 columns, every way v can be written so.
TEST(grid_groups, OneGroupPerGrid) {
    const struct {
        int v;
        size_t groups;
    } cases[] = {{7, 0}, {10, 1}, {12, 0}, {16, 0}, {20, 1}, {30, 1}, {35, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(grid_groups(c.v).size(), c.groups) << c.v;
}

// Every wheel the grid search hands on keeps its kind's promise (checked over every draw), is
// smaller than the one before, and is mapped onto itself by each generator of the group: for
// every kind, both ticket sizes and the grids of 2 by 5, 2 by 7 and 3 by 5.
TEST(OrbitCover, EveryWheelItFindsKeepsThePromiseAndItsGroup) {
    for (const Promise& p : k_promises)
        for (int size : {6, 7})
            for (int v : {10, 14, 15}) {
                const std::string what =
                    std::string(name_of(p.kind)) + " size " + std::to_string(size) + " v " + std::to_string(v);
                const std::vector<std::vector<std::vector<int>>> groups = grid_groups(v);
                ASSERT_EQ(groups.size(), 1u) << what;
                ASSERT_TRUE(OrbitCover::fits(v, size, wheel_promise(p.kind))) << what;
                OrbitCover search(v, size, wheel_promise(p.kind), groups[0], 7);
                std::vector<std::vector<uint64_t>> wheels;
                search.search(
                    1, [](int64_t moves) { return moves > 3000; },
                    [&](const std::vector<uint64_t>& w) { wheels.push_back(w); });
                ASSERT_FALSE(wheels.empty()) << what;
                expect_smaller_wheels_keeping(wheels, p, v, size, what);
                const std::vector<uint64_t>& last = wheels.back();
                for (const std::vector<int>& g : groups[0])
                    for (uint64_t m : last) {
                        uint64_t image = 0;
                        for (int place = 0; place < v; ++place)
                            if (m >> place & 1)
                                image |= uint64_t(1) << g[static_cast<size_t>(place)];
                        EXPECT_TRUE(std::find(last.begin(), last.end(), image) != last.end()) << what;
                    }
            }
}

// The grid of 4 by 5 holds a wheel of 420 six-number tickets for draws of four among 20 candidates,
// 10% above the best known (382), where the searches over single tickets and cycles end near 456.
TEST(OrbitCover, FindsTheWheelOfFourHundredTwentyAtTwenty) {
    const std::vector<std::vector<std::vector<int>>> groups = grid_groups(20);
    ASSERT_EQ(groups.size(), 1u);
    OrbitCover search(20, 6, wheel_promise(WheelKind::four_four), groups[0], 1);
    std::vector<uint64_t> last;
    search.search(
        420, [](int64_t moves) { return moves > 200000; }, [&](const std::vector<uint64_t>& w) { last = w; });
    EXPECT_LE(last.size(), 420u);
    EXPECT_TRUE(wheel_keeps_promise(WheelKind::four_four, numbers(1, 20), table_of(last, 6)));
}

TEST(OrbitCover, SameSeedSameWheels) {
    const std::vector<std::vector<int>> group = grid_groups(15)[0];
    auto run = [&](uint64_t seed) {
        std::vector<std::vector<uint64_t>> wheels;
        OrbitCover search(15, 6, wheel_promise(WheelKind::four_four), group, seed);
        search.search(
            1, [](int64_t moves) { return moves > 3000; },
            [&](const std::vector<uint64_t>& w) { wheels.push_back(w); });
        return wheels;
    };
    expect_the_seed_decides(run);
}

} // namespace
} // namespace rz
