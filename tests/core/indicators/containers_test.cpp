/*
 * Tests the fixed-capacity containers. tseqlist is a 1-based int list that reads -1 outside its
 * count. tsortseqlist holds entries of seq, value and tag and has a stable sort. tmystack is an
 * 11-deep stack. thash is a table probed from a caller-given start slot, where find reports 0 for
 * absent, 1 for present, 2 for done and -1 when a full table holds no match. Each call refused
 * past a capacity runs under EXPECT_DEBUG_DEATH: debug builds must die with the assert's message,
 * and release builds run the call and check its return value and the unchanged state.
 */
#include "indicators/containers.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

namespace rz {
namespace {

// A refused call past a capacity dies on its assert in debug builds; release builds run it and
// check what it reports.
#ifdef NDEBUG
constexpr bool k_asserts = false;
#else
constexpr bool k_asserts = true;
#endif

// In release builds the refused call ran in this process and must have reported the refusal.
void expect_refused(bool accepted) {
    // In debug builds EXPECT_DEBUG_DEATH ran the call in a child process, so the assignment to
    // accepted never reaches this process and it still holds true; only release builds have a
    // result to check.
    if (!k_asserts) {
        EXPECT_FALSE(accepted);
    }
}

// Positions are 1-based, so this walks 1..count and yields the original insertion numbers in their
// current order, which is how the sort tests read the order a sort left.
std::vector<int32_t> seqs_of(const tsortseqlist& list) {
    std::vector<int32_t> seqs;
    for (int32_t i = 1; i <= list.count(); ++i)
        seqs.push_back(list.get(i).seq);
    return seqs;
}

TEST(tseqlist, NewListIsEmptyAndPositionsPastTheCountReadMinusOne) {
    tseqlist list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.get(1), -1);
    EXPECT_TRUE(list.add(5));
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(1), 5);
    EXPECT_EQ(list.get(2), -1);
    EXPECT_EQ(list.get(0), -1);
}

TEST(tseqlist, ClearMakesTheNextAddWritePositionOneAgain) {
    tseqlist list;
    list.add(5);
    list.add(7);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.get(1), -1);
    list.add(6);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(1), 6);
    EXPECT_EQ(list.get(2), -1);
    EXPECT_EQ(std::vector<int32_t>(list.items().begin(), list.items().end()), std::vector<int32_t>{6});
}

TEST(tseqlist, HoldsItsCapacityAndRefusesOneMore) {
    auto list = std::make_unique<tseqlist>();
    for (int32_t i = 1; i <= tseqlist::k_capacity; ++i)
        ASSERT_TRUE(list->add(i * 3)) << i;
    // The count shows k_capacity is 2001, and the last value stored is 2001 * 3 = 6003.
    EXPECT_EQ(list->count(), 2001);
    EXPECT_EQ(list->get(2001), 6003);
    EXPECT_EQ(list->get(2002), -1);

    bool accepted = true;
    EXPECT_DEBUG_DEATH(accepted = list->add(99), "tseqlist is full");
    expect_refused(accepted);
    EXPECT_EQ(list->count(), 2001);
    EXPECT_EQ(list->get(2001), 6003);
}

TEST(tsortseqlist, SortIsStableInBothDirections) {
    struct Case {
        std::vector<float> values;
        bool descending;
        std::vector<int32_t> seqs;
    };
    // Ascending {3,1,3,2} gives value order 1 (seq 2), 2 (seq 4), 3 (seq 1), 3 (seq 3), so
    // {2,4,1,3}. Descending keeps equal values in insertion order, so 3 (seq 1) still precedes 3
    // (seq 3), giving {1,3,4,2}.
    const Case cases[] = {
        {{3, 1, 3, 2}, false, {2, 4, 1, 3}},
        {{3, 1, 3, 2}, true, {1, 3, 4, 2}},
        {{2, 1, 2, 1}, false, {2, 4, 1, 3}},
        {{2, 1, 2, 1}, true, {1, 3, 2, 4}},
        {{5, 4, 3, 2, 1}, false, {5, 4, 3, 2, 1}},
        {{1, 2, 3, 4, 5}, false, {1, 2, 3, 4, 5}},
        {{1, 2, 3, 4, 5}, true, {5, 4, 3, 2, 1}},
        {{7, 7, 7}, false, {1, 2, 3}},
        {{7, 7, 7}, true, {1, 2, 3}},
        {{0.5f, -1.5f, 0.25f}, false, {2, 3, 1}},
        {{4}, true, {1}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "values " << ::testing::PrintToString(c.values) << " descending " << c.descending);
        tsortseqlist list;
        for (float v : c.values)
            ASSERT_TRUE(list.add_tagged(static_cast<int32_t>(100 + list.count() + 1), v));
        list.sort(c.descending);
        EXPECT_EQ(seqs_of(list), c.seqs);
        for (int32_t i = 1; i <= list.count(); ++i) {
            const SortEntry e = list.get(i);
            EXPECT_EQ(e.tag, 100 + e.seq) << "tag travels with its entry";
            // Indexing c.values by seq - 1 proves the value moved together with its seq rather
            // than staying at its old position.
            EXPECT_EQ(e.value, c.values[static_cast<size_t>(e.seq - 1)]) << "value travels with its entry";
        }
    }
}

TEST(tsortseqlist, AddNumbersEntriesAndLeavesTheTagOfThePosition) {
    tsortseqlist list;
    EXPECT_TRUE(list.add(2.5f));
    EXPECT_EQ(list.get(1).seq, 1);
    EXPECT_EQ(list.get(1).value, 2.5f);
    EXPECT_EQ(list.get(1).tag, 0);

    list.clear();
    list.add_tagged(7, 1.0f);
    list.add_tagged(8, 2.0f);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    list.add(3.0f);
    list.add_tagged(9, 4.0f);
    EXPECT_EQ(list.get(1).seq, 1);
    EXPECT_EQ(list.get(1).value, 3.0f);
    // clear resets only the count, and add without a tag leaves the slot's old tag, so tag 7,
    // written before the clear, reappears at position 1.
    EXPECT_EQ(list.get(1).tag, 7);
    EXPECT_EQ(list.get(2).seq, 2);
    EXPECT_EQ(list.get(2).tag, 9);
}

TEST(tsortseqlist, PositionsOutsideTheCountReadSeqAndValueMinusOne) {
    tsortseqlist list;
    list.add_tagged(4, 8.0f);
    // Position 2001 is within capacity but past the count, and it reads -1 just like 0 and 2002,
    // which lie outside the capacity.
    for (int32_t i : {0, 2, 2001, 2002}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.get(i).seq, -1);
        EXPECT_EQ(list.get(i).value, -1.0f);
    }
}

TEST(tsortseqlist, HoldsItsCapacityAndRefusesOneMore) {
    auto list = std::make_unique<tsortseqlist>();
    for (int32_t i = 1; i <= tsortseqlist::k_capacity; ++i)
        ASSERT_TRUE(list->add_tagged(i, static_cast<float>(-i))) << i;
    // Values are -i, so an ascending sort reverses the list: seq 2001, with value -2001, comes
    // first and seq 1 comes last.
    list->sort(false);
    EXPECT_EQ(list->get(1).seq, 2001);
    EXPECT_EQ(list->get(2001).seq, 1);

    bool accepted = true;
    EXPECT_DEBUG_DEATH(accepted = list->add(1.0f), "tsortseqlist is full");
    expect_refused(accepted);
    accepted = true;
    // Both add forms must refuse independently, so accepted is reset to true before the second
    // attempt.
    EXPECT_DEBUG_DEATH(accepted = list->add_tagged(5, 1.0f), "tsortseqlist is full");
    expect_refused(accepted);
    EXPECT_EQ(list->count(), 2001);
    EXPECT_EQ(list->get(2001).seq, 1);
    EXPECT_EQ(list->get(2001).tag, 1);
}

TEST(tmystack, PopsInReverseOrderOfPush) {
    tmystack stack;
    EXPECT_EQ(stack.count(), 0);
    for (int32_t v = 1; v <= tmystack::k_capacity; ++v)
        ASSERT_TRUE(stack.push(v * 10));
    // Eleven pushes succeed, so tmystack::k_capacity is 11.
    EXPECT_EQ(stack.count(), 11);
    for (int32_t v = tmystack::k_capacity; v >= 1; --v)
        EXPECT_EQ(stack.pop(), v * 10);
    EXPECT_EQ(stack.count(), 0);

    stack.push(3);
    stack.push(4);
    stack.clear();
    EXPECT_EQ(stack.count(), 0);
    stack.push(5);
    EXPECT_EQ(stack.pop(), 5);
}

TEST(tmystack, RefusesTheTwelfthPush) {
    tmystack stack;
    for (int32_t v = 1; v <= 11; ++v)
        stack.push(v);
    bool accepted = true;
    EXPECT_DEBUG_DEATH(accepted = stack.push(12), "tmystack is full");
    expect_refused(accepted);
    EXPECT_EQ(stack.count(), 11);
    EXPECT_EQ(stack.pop(), 11);
}

TEST(tmystack, PopOnEmptyIsRefusedAndTryPopReportsIt) {
    tmystack stack;
    int32_t popped = 42;
    // In release builds a pop on an empty stack returns 0 and leaves count at 0.
    EXPECT_DEBUG_DEATH(popped = stack.pop(), "pop on an empty tmystack");
    if (!k_asserts) {
        EXPECT_EQ(popped, 0);
    }
    EXPECT_EQ(stack.count(), 0);

    int32_t v = 42;
    EXPECT_FALSE(stack.try_pop(v));
    // try_pop on an empty stack leaves its out parameter untouched, so v still holds 42.
    EXPECT_EQ(v, 42);
    EXPECT_EQ(stack.count(), 0);
    stack.push(-7);
    EXPECT_TRUE(stack.try_pop(v));
    EXPECT_EQ(v, -7);
    EXPECT_EQ(stack.count(), 0);
    stack.push(8);
    // Had the refused pop moved the top below zero, this push would have left the count at 0
    // instead of 1.
    EXPECT_EQ(stack.count(), 1) << "a refused pop must not have moved the top";
}

// The first argument is the start slot and the second the key. A key can be inserted only once and
// marked done only once, and a done key cannot be inserted again. Keys such as INT32_MAX and -2
// are storable; only -1 is refused, as the empty-marker test shows.
TEST(thash, KeyIsInsertedOnceAndMarkedDoneOnce) {
    thash hash;
    EXPECT_EQ(hash.find(17, 1234), 0);
    EXPECT_FALSE(hash.mark_done(17, 1234));
    EXPECT_EQ(hash.find(17, 1234), 0) << "mark_done of an absent key stores nothing";

    EXPECT_TRUE(hash.insert(17, 1234));
    EXPECT_FALSE(hash.insert(17, 1234));
    EXPECT_EQ(hash.find(17, 1234), 1);
    EXPECT_TRUE(hash.mark_done(17, 1234));
    EXPECT_FALSE(hash.mark_done(17, 1234));
    EXPECT_EQ(hash.find(17, 1234), 2);
    EXPECT_FALSE(hash.insert(17, 1234)) << "a done key cannot come back as present";
    EXPECT_EQ(hash.find(17, 1234), 2);

    EXPECT_TRUE(hash.insert(17, INT32_MAX));
    EXPECT_TRUE(hash.insert(17, -2));
    EXPECT_EQ(hash.find(17, -2), 1);
}

// Trace of the probe: 10 takes slot 5; 20 finds 5 taken and moves on to 6; 30 starts at 6, finds
// it taken and moves on to 7. A find walks forward from its start until it hits the key or an
// empty slot, so find(6, 10) checks 6, 7 and then the empty 8, and returns 0.
TEST(thash, KeysWithTheSameStartSlotProbeIntoTheNextSlots) {
    thash hash;
    ASSERT_TRUE(hash.insert(5, 10));
    ASSERT_TRUE(hash.insert(5, 20));
    ASSERT_TRUE(hash.insert(6, 30));

    EXPECT_EQ(hash.find(5, 20), 1) << "probes past 10 in slot 5";
    EXPECT_EQ(hash.find(6, 20), 1) << "20 sits in slot 6";
    EXPECT_EQ(hash.find(7, 30), 1) << "30 was pushed on to slot 7";
    EXPECT_EQ(hash.find(6, 10), 0) << "10 is not after slot 6";
    EXPECT_EQ(hash.find(8, 30), 0);
    EXPECT_EQ(hash.find(5, 30), 1) << "from the head of the cluster the probe walks through it";
    EXPECT_EQ(hash.find(4, 30), 0) << "the empty slot before the cluster stops the probe";

    EXPECT_TRUE(hash.mark_done(5, 20));
    EXPECT_EQ(hash.find(6, 20), 2);
    EXPECT_EQ(hash.find(5, 10), 1);
}

TEST(thash, StartSlotsAreTakenModuloTheTableSizeAndProbesWrap) {
    thash hash;
    const int32_t last = thash::k_slots - 1;
    ASSERT_TRUE(hash.insert(last, 1));
    ASSERT_TRUE(hash.insert(last, 2)); // wraps into slot 0

    struct Case {
        int32_t start;
        int32_t key;
        int32_t mark;
    };
    // Start slots wrap to non-negative indices: -1 and 2 * k_slots - 1 both reach the last slot,
    // and k_slots and INT32_MIN both reach slot 0. From slot 0 key 1 is absent, because slot 1 is
    // empty before the probe could wrap around to it.
    const Case cases[] = {
        {last, 1, 1},      {last, 2, 1},
        {-1, 1, 1},        {2 * thash::k_slots - 1, 1, 1},
        {0, 2, 1},         {thash::k_slots, 2, 1},
        {INT32_MIN, 2, 1}, {0, 1, 0},
        {INT32_MIN, 1, 0}, {1, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hash.find(c.start, c.key), c.mark) << "start " << c.start << " key " << c.key;
}

// clear empties done slots as well, so key 50, marked done, reads 0 afterwards like the rest.
TEST(thash, ClearEmptiesEverySlot) {
    thash hash;
    for (int32_t k = 0; k < 100; ++k)
        ASSERT_TRUE(hash.insert(3, k));
    hash.mark_done(3, 50);
    hash.clear();
    for (int32_t k : {0, 50, 99})
        EXPECT_EQ(hash.find(3, k), 0) << k;
    EXPECT_TRUE(hash.insert(3, 99));
    EXPECT_EQ(hash.find(3, 99), 1);
    EXPECT_EQ(hash.find(4, 0), 0) << "slot 4 is empty again";
}

TEST(thash, TheEmptyMarkerCannotBeStored) {
    thash hash;
    bool accepted = true;
    EXPECT_DEBUG_DEATH(accepted = hash.insert(0, -1), "key -1");
    expect_refused(accepted);
    EXPECT_EQ(hash.find(0, -1), 0);
    EXPECT_FALSE(hash.mark_done(0, -1));
    EXPECT_TRUE(hash.insert(0, 0));
    EXPECT_EQ(hash.find(0, 0), 1) << "slot 0 was still empty";
}

TEST(thash, FullTableFindsMinusOneAndRefusesInserts) {
    thash hash;
    for (int32_t k = 0; k < thash::k_slots; ++k)
        ASSERT_TRUE(hash.insert(k, k)) << k;
    // With every slot filled and no match, the probe visits all slots and find returns -1 instead
    // of 0.
    EXPECT_EQ(hash.find(0, thash::k_slots), -1);
    EXPECT_EQ(hash.find(12345, -5), -1);
    EXPECT_FALSE(hash.mark_done(7, thash::k_slots));
    // Key 0 sits in slot 0, so a probe from the last slot must wrap around to find it.
    EXPECT_EQ(hash.find(thash::k_slots - 1, 0), 1) << "a present key is still found after wrapping";

    bool accepted = true;
    EXPECT_DEBUG_DEATH(accepted = hash.insert(0, thash::k_slots), "thash is full");
    expect_refused(accepted);
    EXPECT_EQ(hash.find(0, thash::k_slots), -1);
    // Inserting a key already present returns false without an assert, even when the table is
    // full.
    EXPECT_FALSE(hash.insert(9, 9)) << "a present key is refused without an assert";
    EXPECT_TRUE(hash.mark_done(9, 9));
}

} // namespace
} // namespace rz
