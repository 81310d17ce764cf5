/*
 * Fixed-capacity containers. tseqlist is an append-only list read by 1-based position.
 * tsortseqlist holds entries with a value, an insertion number and a tag, and sorts them keeping
 * ties in insertion order. tmystack is a bounded stack. thash is a linear-probing table of keys,
 * each with a mark of 1 once inserted and 2 once marked done. Overflow trips an assert in debug
 * builds and otherwise returns false.
 */
#include "indicators/containers.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace rz {

bool tseqlist::add(int32_t v) {
    // With NDEBUG the assert vanishes and the check below returns false instead.
    assert(count_ < k_capacity && "tseqlist is full");
    if (count_ >= k_capacity)
        return false;
    items_[static_cast<size_t>(count_)] = v;
    ++count_;
    return true;
}

int32_t tseqlist::get(int32_t i) const {
    // A position outside 1..count gives -1, the same as a stored -1.
    if (i < 1 || i > count_)
        return -1;
    return items_[static_cast<size_t>(i - 1)];
}

bool tsortseqlist::add(float value) {
    assert(count_ < k_capacity && "tsortseqlist is full");
    if (count_ >= k_capacity)
        return false;
    SortEntry& e = entries_[static_cast<size_t>(count_)];
    ++count_;
    // seq is the 1-based insertion position; it travels with the entry through sort.
    e.seq = count_;
    e.value = value;
    return true;
}

bool tsortseqlist::add_tagged(int32_t tag, float value) {
    if (!add(value))
        return false;
    // The entry just added sits at count_ - 1.
    entries_[static_cast<size_t>(count_ - 1)].tag = tag;
    return true;
}

void tsortseqlist::sort(bool descending) {
    // Bubble sort on purpose: only strictly out-of-order neighbours are swapped, which keeps equal
    // values in the order they were added; the rankings rely on that tie order.
    for (int32_t pass = 1; pass <= count_ - 1; ++pass) {
        bool swapped = false;
        // Runs from the end down to pass, so after pass p the p-th smallest (or largest) value
        // sits at index p - 1. A pass without swaps ends the sort early.
        for (int32_t j = count_ - 1; j >= pass; --j) {
            SortEntry& lower = entries_[static_cast<size_t>(j - 1)];
            SortEntry& upper = entries_[static_cast<size_t>(j)];
            const bool out_of_order = descending ? upper.value > lower.value : upper.value < lower.value;
            if (out_of_order) {
                std::swap(lower, upper);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

SortEntry tsortseqlist::get(int32_t i) const {
    // Every field of the returned entry is -1 for a position outside 1..count.
    if (i < 1 || i > count_)
        return SortEntry{-1, -1.0f, -1};
    return entries_[static_cast<size_t>(i - 1)];
}

bool tmystack::push(int32_t v) {
    // top_ is the index of the top item and -1 when empty, so at most k_capacity items fit.
    assert(top_ + 1 < k_capacity && "tmystack is full");
    if (top_ + 1 >= k_capacity)
        return false;
    ++top_;
    items_[static_cast<size_t>(top_)] = v;
    return true;
}

int32_t tmystack::pop() {
    assert(top_ >= 0 && "pop on an empty tmystack");
    int32_t v = 0;
    // On an empty stack try_pop leaves v at 0, so pop returns 0 when asserts are off.
    try_pop(v);
    return v;
}

bool tmystack::try_pop(int32_t& v) {
    if (top_ < 0)
        return false;
    v = items_[static_cast<size_t>(top_)];
    --top_;
    return true;
}

namespace {

// Masking equals taking a remainder only when k_slots is a power of two. A negative hash wraps
// through uint64_t, so -1 maps to the last slot.
constexpr uint32_t k_slot_mask = thash::k_slots - 1;

int32_t slot_of(int64_t s) {
    return static_cast<int32_t>(static_cast<uint64_t>(s) & k_slot_mask);
}

} // namespace

// make_unique_for_overwrite leaves both arrays uninitialised; clear must fill them before any
// probe.
thash::thash()
    : keys_(std::make_unique_for_overwrite<int32_t[]>(k_slots)),
      marks_(std::make_unique_for_overwrite<uint8_t[]>(k_slots)) {
    clear();
}

// Probes linearly from the hash's slot and stops at the key or at the first empty slot. Keys are
// never removed, so an empty slot ends the search. Returns -1 only when every slot holds another
// key.
int32_t thash::probe(int32_t s, int32_t k) const {
    const int32_t start = slot_of(s);
    for (int32_t step = 0; step < k_slots; ++step) {
        const int32_t slot = slot_of(int64_t(start) + step);
        const int32_t key = keys_[static_cast<size_t>(slot)];
        if (key == k || key == k_empty_key)
            return slot;
    }
    return -1;
}

// -1 means the table is full and lacks the key, 0 means the key is absent, and otherwise the key's
// mark (1 or 2) is returned.
int32_t thash::find(int32_t s, int32_t k) const {
    const int32_t slot = probe(s, k);
    if (slot < 0)
        return -1;
    if (keys_[static_cast<size_t>(slot)] != k)
        return 0;
    return marks_[static_cast<size_t>(slot)];
}

bool thash::insert(int32_t s, int32_t k) {
    // -1 marks an empty slot, so it cannot be stored as a key.
    assert(k != k_empty_key && "thash cannot store the key -1");
    if (k == k_empty_key)
        return false;
    const int32_t slot = probe(s, k);
    assert(slot >= 0 && "thash is full");
    // A full table and a key that is already present both return false.
    if (slot < 0 || keys_[static_cast<size_t>(slot)] == k)
        return false;
    keys_[static_cast<size_t>(slot)] = k;
    marks_[static_cast<size_t>(slot)] = 1;
    return true;
}

bool thash::mark_done(int32_t s, int32_t k) {
    const int32_t slot = probe(s, k);
    // Only a key whose mark is 1 moves to 2, so a second call on the same key returns false.
    if (slot < 0 || keys_[static_cast<size_t>(slot)] != k || marks_[static_cast<size_t>(slot)] != 1)
        return false;
    marks_[static_cast<size_t>(slot)] = 2;
    return true;
}

void thash::clear() {
    std::fill_n(keys_.get(), k_slots, k_empty_key);
    std::fill_n(marks_.get(), k_slots, uint8_t{0});
}

} // namespace rz
