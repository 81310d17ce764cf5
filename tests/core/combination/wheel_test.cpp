#include "combination/wheel.h"

#include <gtest/gtest.h>
#include <functional>
#include <set>
#include <string>

namespace rz {
namespace {

std::vector<int32_t> range(int from, int to) {
    std::vector<int32_t> v;
    for (int n = from; n <= to; ++n)
        v.push_back(n);
    return v;
}

std::vector<std::vector<int32_t>> tickets_of(const ResultTable& t) {
    std::vector<std::vector<int32_t>> out;
    for (int64_t i = 0; i < t.count(); ++i)
        out.emplace_back(t.numbers(i), t.numbers(i) + t.main_count());
    return out;
}

// Calls f for every size-subset of the candidates.
void each_subset(const std::vector<int32_t>& c, int size, const std::function<void(const std::vector<int32_t>&)>& f) {
    std::vector<int32_t> pick;
    std::function<void(size_t)> go = [&](size_t from) {
        if (static_cast<int>(pick.size()) == size) {
            f(pick);
            return;
        }
        for (size_t i = from; i < c.size(); ++i) {
            pick.push_back(c[i]);
            go(i + 1);
            pick.pop_back();
        }
    };
    go(0);
}

int common(const std::vector<int32_t>& a, const std::vector<int32_t>& ticket) {
    int n = 0;
    for (int32_t x : a)
        n += std::find(ticket.begin(), ticket.end(), x) != ticket.end();
    return n;
}

// The promise of a kind: any `drawn` candidates meet some ticket in at least `kept` numbers.
bool keeps_promise(const std::vector<std::vector<int32_t>>& tickets, const std::vector<int32_t>& c, int drawn, int kept) {
    bool ok = true;
    each_subset(c, drawn, [&](const std::vector<int32_t>& winning) {
        bool met = false;
        for (const auto& t : tickets)
            met = met || common(winning, t) >= kept;
        ok = ok && met;
    });
    return ok;
}

TEST(wheel, EveryKindKeepsItsPromise) {
    struct Kind {
        const char* name;
        int drawn, kept;
    } kinds[] = {{"中六保五", 6, 5}, {"中五保五", 5, 5}, {"中五保四", 5, 4}, {"中六保四", 6, 4}, {"中四保四", 4, 4}};
    for (const Kind& k : kinds)
        for (int n = 6; n <= 12; ++n)
            for (int main_count : {6, 7}) {
                const std::vector<int32_t> c = range(1, n);
                const ResultTable t = build_wheel(*wheel_kind(k.name), c, main_count, 30);
                ASSERT_GT(t.count(), 0) << k.name << " " << n;
                EXPECT_TRUE(keeps_promise(tickets_of(t), c, std::min(k.drawn, n), std::min(k.kept, n)))
                    << k.name << " over " << n << " candidates, " << main_count << " numbers";
            }
}

TEST(wheel, FiveOfFiveOverSixteenCandidates) {
    const std::vector<int32_t> c = range(3, 18);
    const ResultTable t = build_wheel(WheelKind::five_five, c, 6, 33);
    EXPECT_TRUE(keeps_promise(tickets_of(t), c, 5, 5));
}

TEST(wheel, FirstTicketAndSixCandidates) {
    const ResultTable t = build_wheel(WheelKind::six_five, range(1, 8), 6, 33);
    ASSERT_GT(t.count(), 1);
    EXPECT_EQ(tickets_of(t).front(), (std::vector<int32_t>{3, 4, 5, 6, 7, 8}));
    // Packed: no two tickets share five numbers.
    const auto all = tickets_of(t);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_LT(common(all[i], all[j]), 5);
    for (const char* name : {"中六保五", "中五保五", "中五保四", "中六保四", "中四保四"}) {
        const ResultTable six = build_wheel(*wheel_kind(name), range(5, 10), 6, 33);
        ASSERT_EQ(six.count(), 1) << name;
        EXPECT_EQ(tickets_of(six).front(), range(5, 10)) << name;
    }
}

TEST(wheel, SevenNumberTicketsAreCompletedAndTested) {
    // Completion takes the smallest candidate the six-number ticket lacks.
    const ResultTable t = build_wheel(WheelKind::six_five, range(1, 8), 7, 30);
    EXPECT_EQ(tickets_of(t).front(), (std::vector<int32_t>{1, 3, 4, 5, 6, 7, 8}));
    // With exactly six candidates the smallest number of the game comes in.
    EXPECT_EQ(tickets_of(build_wheel(WheelKind::five_five, range(5, 10), 7, 30)).front(),
              (std::vector<int32_t>{1, 5, 6, 7, 8, 9, 10}));

    // The test sees the completed ticket; tickets kept by tolerance go last.
    int seen_size = 0;
    const TicketTest test = [&](const int32_t* a, int n, uint8_t& mark) {
        seen_size = n;
        mark = a[n - 1] == 8 ? 0 : 25; // tickets without 8 pass only by tolerance
        return a[0] != 2;               // never a ticket starting with 2
    };
    const ResultTable tested = build_wheel(WheelKind::five_five, range(1, 8), 7, 30, &test);
    EXPECT_EQ(seen_size, 7);
    bool tolerated = false;
    for (int64_t i = 0; i < tested.count(); ++i) {
        EXPECT_NE(tested.numbers(i)[0], 2);
        if (tested.mark(i) != 0)
            tolerated = true;
        else
            EXPECT_FALSE(tolerated) << "a ticket without a mark after one with a mark";
    }
}

TEST(wheel, UnknownNamesAreNoKind) {
    EXPECT_FALSE(wheel_kind("中七保七"));
    EXPECT_EQ(wheel_kind("中五保四"), WheelKind::five_four);
}

} // namespace
} // namespace rz
