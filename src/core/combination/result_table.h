#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rz {

// The tickets a filter run kept, in the order it visited them: main_count numbers ascending per
// result, the "中奖号个数" a prize check fills, and the tolerance mark a wheel sets. A result takes
// main_count bytes until a hit count or a mark other than 0 is set; only then does the table keep
// a byte of each for every result, so that a run that keeps millions of tickets stays small.
class ResultTable {
public:
    explicit ResultTable(int main_count = 7) : main_count_(main_count > 0 ? main_count : 0) {}

    int main_count() const { return main_count_; }
    int64_t count() const { return count_; }
    void clear() {
        numbers_.clear();
        hits_.clear();
        marks_.clear();
        count_ = 0;
    }
    void reserve(int64_t n) { numbers_.reserve(static_cast<size_t>(n * main_count_)); }

    // Appends a result; ascending holds main_count numbers in ascending order.
    void add(const uint8_t* ascending, uint8_t mark = 0) {
        numbers_.insert(numbers_.end(), ascending, ascending + main_count_);
        ++count_;
        if (!hits_.empty())
            hits_.push_back(0);
        if (mark != 0 || !marks_.empty()) {
            marks_.resize(static_cast<size_t>(count_ - 1), 0); // the first mark: zeros for those before
            marks_.push_back(mark);
        }
    }
    // Appends every result of another table with the same shape.
    void append(const ResultTable& other) {
        const int64_t before = count_;
        numbers_.insert(numbers_.end(), other.numbers_.begin(), other.numbers_.end());
        count_ += other.count_;
        extend(hits_, other.hits_, before, other.count_);
        extend(marks_, other.marks_, before, other.count_);
    }

    // Appends n results given as main_count bytes each, back to back, with no hit count or mark.
    void append_rows(const uint8_t* rows, int64_t n) {
        numbers_.insert(numbers_.end(), rows, rows + n * main_count_);
        count_ += n;
        if (!hits_.empty())
            hits_.resize(static_cast<size_t>(count_), 0);
        if (!marks_.empty())
            marks_.resize(static_cast<size_t>(count_), 0);
    }

    // Result i, 0-based.
    const uint8_t* numbers(int64_t i) const { return numbers_.data() + i * main_count_; }
    uint8_t hits(int64_t i) const { return hits_.empty() ? 0 : hits_[static_cast<size_t>(i)]; }
    uint8_t mark(int64_t i) const { return marks_.empty() ? 0 : marks_[static_cast<size_t>(i)]; }
    void set_hits(int64_t i, uint8_t h) {
        if (hits_.empty()) {
            if (h == 0)
                return;
            hits_.assign(static_cast<size_t>(count_), 0);
        }
        hits_[static_cast<size_t>(i)] = h;
    }

    // Replaces the numbers of result i (hit count and mark stay).
    void set_numbers(int64_t i, const uint8_t* numbers) {
        std::copy(numbers, numbers + main_count_, numbers_.begin() + i * main_count_);
    }
    // Removes result i; the later results and their marks move up by one.
    void erase(int64_t i) {
        numbers_.erase(numbers_.begin() + i * main_count_, numbers_.begin() + (i + 1) * main_count_);
        if (!hits_.empty())
            hits_.erase(hits_.begin() + i);
        if (!marks_.empty())
            marks_.erase(marks_.begin() + i);
        --count_;
    }
    // Clears every hit count.
    void clear_hits() { std::vector<uint8_t>().swap(hits_); }

    // Exchanges results i and j with their hit counts and marks.
    void swap(int64_t i, int64_t j) {
        std::swap_ranges(numbers_.begin() + i * main_count_, numbers_.begin() + (i + 1) * main_count_,
                         numbers_.begin() + j * main_count_);
        if (!hits_.empty())
            std::swap(hits_[static_cast<size_t>(i)], hits_[static_cast<size_t>(j)]);
        if (!marks_.empty())
            std::swap(marks_[static_cast<size_t>(i)], marks_[static_cast<size_t>(j)]);
    }
    // Keeps the first n results.
    void truncate(int64_t n) {
        numbers_.resize(static_cast<size_t>(n * main_count_));
        if (!hits_.empty())
            hits_.resize(static_cast<size_t>(n));
        if (!marks_.empty())
            marks_.resize(static_cast<size_t>(n));
        count_ = n;
    }

    // Equal results, hit counts and marks, however each table keeps them.
    bool operator==(const ResultTable& other) const {
        if (main_count_ != other.main_count_ || count_ != other.count_ || numbers_ != other.numbers_)
            return false;
        for (int64_t i = 0; i < count_; ++i)
            if (hits(i) != other.hits(i) || mark(i) != other.mark(i))
                return false;
        return true;
    }

private:
    // Appends the bytes of another table's column to this table's, either of them possibly not kept.
    static void extend(std::vector<uint8_t>& mine, const std::vector<uint8_t>& theirs, int64_t before, int64_t added) {
        if (mine.empty() && theirs.empty())
            return;
        mine.resize(static_cast<size_t>(before), 0);
        if (theirs.empty())
            mine.resize(static_cast<size_t>(before + added), 0);
        else
            mine.insert(mine.end(), theirs.begin(), theirs.end());
    }

    int main_count_;
    int64_t count_ = 0;
    std::vector<uint8_t> numbers_;
    std::vector<uint8_t> hits_;  // empty while every hit count is 0
    std::vector<uint8_t> marks_; // empty while every mark is 0
};

} // namespace rz
