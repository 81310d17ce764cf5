#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace rz {

// Fixed-capacity containers shared by the indicator engine, the ticket filter and the banker pages.
// Storage is allocated once (inline, or by thash's constructor); nothing allocates afterwards, so
// callers create them once and reuse them through clear().
//
// Capacities are contracts. A call that would break one is a programming error: it fails an assert
// in debug builds; in release builds it is refused without writing anything and reports it through
// its result (add/push return false, pop returns 0). tmystack::try_pop is the checked way to pop.

// A list of integers at positions 1..count() (chosen numbers, value sets, cold/warm/hot lists).
class tseqlist {
public:
    static constexpr int32_t k_capacity = 2001;

    // Appends v at position count() + 1. Refused (false) when the list already holds k_capacity items.
    bool add(int32_t v);
    // Forgets the items; the storage is reused by the next add.
    void clear() { count_ = 0; }
    int32_t count() const { return count_; }
    // The item at position i (1-based); -1 for a position outside 1..count().
    int32_t get(int32_t i) const;
    // The items in use when called, position 1 first; the view lives as long as the list.
    std::span<const int32_t> items() const { return {items_.data(), static_cast<size_t>(count_)}; }

private:
    std::array<int32_t, k_capacity> items_{};
    int32_t count_ = 0;
};

// One entry of a tsortseqlist: seq is the position at which it was added (1 for the first).
struct SortEntry {
    int32_t seq = 0;
    float value = 0.0f;
    int32_t tag = 0;
};

// A list of entries that can be sorted by value, carrying their original position and a tag
// (rankings on the banker and plan pages).
class tsortseqlist {
public:
    static constexpr int32_t k_capacity = 2001;

    // Appends an entry with seq = new count and the value. The tag is not written: the entry keeps
    // whatever tag its position held before a clear (0 in a new list). Refused (false) when full.
    bool add(float value);
    // As add, and sets the tag.
    bool add_tagged(int32_t tag, float value);
    void clear() { count_ = 0; }
    int32_t count() const { return count_; }
    // Stable bubble sort by value, ascending or descending; seq and tag travel with their entry.
    void sort(bool descending);
    // The entry at position i (1-based); {seq -1, value -1.0, tag -1} outside 1..count().
    SortEntry get(int32_t i) const;

private:
    std::array<SortEntry, k_capacity> entries_{};
    int32_t count_ = 0;
};

// The operand stack of the formula evaluator: at most 11 items.
class tmystack {
public:
    static constexpr int32_t k_capacity = 11;

    // Refused (false) when the stack already holds k_capacity items.
    bool push(int32_t v);
    // Removes and returns the top item. Popping an empty stack breaks the contract: 0 is returned
    // and nothing changes. Use try_pop where emptiness is an expected outcome.
    int32_t pop();
    // Removes the top item into v and returns true; false on an empty stack, v untouched. Never asserts.
    bool try_pop(int32_t& v);
    int32_t count() const { return top_ + 1; }
    void clear() { top_ = -1; }

private:
    std::array<int32_t, k_capacity> items_{};
    int32_t top_ = -1;
};

// An open-addressing set of integer keys over 2^20 slots with linear probing, each key marked
// present (1) or done (2); used to build wheels. Every operation takes a start slot s, which may
// be any integer and is taken modulo 2^20, and a key k. The key -1 marks empty slots and cannot be
// stored: insert refuses it (assert in debug), find never reports it present, mark_done gives false.
// The two arrays (about 5 MB) are allocated by the constructor, so the object itself is small and
// may live on the stack; it cannot be copied or moved.
class thash {
public:
    static constexpr int32_t k_slots = 1 << 20;
    static constexpr int32_t k_empty_key = -1;

    thash();
    thash(const thash&) = delete;
    thash& operator=(const thash&) = delete;

    // Probes from s: the mark of k (1 or 2) when present, 0 when an empty slot comes first, -1 when
    // all 2^20 slots were probed without finding either (the table is full).
    int32_t find(int32_t s, int32_t k) const;
    // Stores k as present in the empty slot find stopped at. False, nothing changed, when k is
    // already there (present or done). A full table or the key -1 break the contract: refused too.
    bool insert(int32_t s, int32_t k);
    // Marks a present k as done. False when k is absent or already done, or the table is full.
    bool mark_done(int32_t s, int32_t k);
    // Empties every slot.
    void clear();

private:
    // The slot where the probe from s stopped: the slot holding k or the first empty one; -1 when full.
    int32_t probe(int32_t s, int32_t k) const;

    std::unique_ptr<int32_t[]> keys_;
    std::unique_ptr<uint8_t[]> marks_;
};

} // namespace rz
