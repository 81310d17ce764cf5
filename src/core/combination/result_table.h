#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rz {

// The tickets a filter run kept, in the order it visited them: main_count numbers ascending per
// result, the "中奖号个数" a prize check fills, and the tolerance mark a wheel sets.
class ResultTable {
public:
    explicit ResultTable(int main_count = 7) : main_count_(main_count) {}

    int main_count() const { return main_count_; }
    int64_t count() const { return static_cast<int64_t>(hits_.size()); }
    void clear() {
        numbers_.clear();
        hits_.clear();
        marks_.clear();
    }
    void reserve(int64_t n) {
        numbers_.reserve(static_cast<size_t>(n * main_count_));
        hits_.reserve(static_cast<size_t>(n));
        marks_.reserve(static_cast<size_t>(n));
    }

    // Appends a result; ascending holds main_count numbers in ascending order.
    void add(const uint8_t* ascending, uint8_t mark = 0) {
        numbers_.insert(numbers_.end(), ascending, ascending + main_count_);
        hits_.push_back(0);
        marks_.push_back(mark);
    }
    // Appends every result of another table with the same shape.
    void append(const ResultTable& other) {
        numbers_.insert(numbers_.end(), other.numbers_.begin(), other.numbers_.end());
        hits_.insert(hits_.end(), other.hits_.begin(), other.hits_.end());
        marks_.insert(marks_.end(), other.marks_.begin(), other.marks_.end());
    }

    // Result i, 0-based.
    const uint8_t* numbers(int64_t i) const { return numbers_.data() + i * main_count_; }
    uint8_t hits(int64_t i) const { return hits_[static_cast<size_t>(i)]; }
    uint8_t mark(int64_t i) const { return marks_[static_cast<size_t>(i)]; }
    void set_hits(int64_t i, uint8_t h) { hits_[static_cast<size_t>(i)] = h; }

    // Replaces the numbers of result i (hit count and mark stay).
    void set_numbers(int64_t i, const uint8_t* numbers) {
        std::copy(numbers, numbers + main_count_, numbers_.begin() + i * main_count_);
    }
    // Removes result i; the later results and their marks move up by one.
    void erase(int64_t i) {
        numbers_.erase(numbers_.begin() + i * main_count_, numbers_.begin() + (i + 1) * main_count_);
        hits_.erase(hits_.begin() + i);
        marks_.erase(marks_.begin() + i);
    }
    // Clears every hit count.
    void clear_hits() { std::fill(hits_.begin(), hits_.end(), 0); }

    // Exchanges results i and j with their hit counts and marks.
    void swap(int64_t i, int64_t j) {
        std::swap_ranges(numbers_.begin() + i * main_count_, numbers_.begin() + (i + 1) * main_count_,
                         numbers_.begin() + j * main_count_);
        std::swap(hits_[static_cast<size_t>(i)], hits_[static_cast<size_t>(j)]);
        std::swap(marks_[static_cast<size_t>(i)], marks_[static_cast<size_t>(j)]);
    }
    // Keeps the first n results.
    void truncate(int64_t n) {
        numbers_.resize(static_cast<size_t>(n * main_count_));
        hits_.resize(static_cast<size_t>(n));
        marks_.resize(static_cast<size_t>(n));
    }

    bool operator==(const ResultTable&) const = default;

private:
    int main_count_;
    std::vector<uint8_t> numbers_;
    std::vector<uint8_t> hits_;
    std::vector<uint8_t> marks_;
};

} // namespace rz
