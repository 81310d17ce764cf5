#pragma once

#include "banker/banker_members.h"
#include "history/t_s_dm.h"
#include "indicators/formula_types.h"
#include "indicators/indicator_code.h"
#include "indicators/number_class.h"
#include "util/random.h"
#include "util/status.h"
#include "workspace.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz {

class FormulaEngine;
class IndicatorEngine;

// One of the optional limits of a search: its box is ticked, its value, and (for the limits that
// look at the formulas collected so far) how many formulas it applies to: it is checked only while
// fewer than `below` formulas are collected.
struct SearchLimit {
    bool on = false;
    int32_t value = 0;
    int32_t below = 5;
};

struct PlanSearchSettings {
    // "hmsh", "lmsh", "hmtd", "fqtd", "hmsw", or the formula whose value the custom kill kills.
    std::string kind = "hmsh";
    bool plan_mode = true; // "优化方案"; otherwise "单个公式搜索"
    int32_t wanted = 1;
    std::string indicator = "z_hw"; // the indicator the formulas sum
    int32_t lookback = 6;
    int32_t lo = 1;
    int32_t hi = 10;
    int32_t from_issue = 0;
    int32_t to_issue = 0;
    bool random_mode = false; // keep every candidate without testing it
    int32_t accuracy_from = 80;
    int32_t accuracy_to = 100;
    bool fast = true;        // "加速": sum the indicator's values instead of evaluating the formula text
    SearchLimit formula_run; // "方案中公式允许最大连错<=": the longest run of misses of a candidate
    SearchLimit plan_run;    // "方案允许最大连错<=": consecutive draws missed by some formula (plan mode)
    SearchLimit last_run;    // "方案中公式最后连错的期数>=": misses that end the range
    SearchLimit row_misses;  // "每一期同时发生错误的公式数<=": formulas missing one draw (plan mode)
};

// A random formula: the weighted sum of an indicator over the draws before, reduced into lo..hi.
struct Candidate {
    std::vector<int32_t> weights; // c1..cn: weight k belongs to the k-th draw before
    int32_t constant = 0;         // c0
    std::string text;
};

// The text of a candidate: "(" + "(" + ck + "*[-" + k + "]" + z + ")+" for each weight, then
// c0 + ")%" + (hi - lo + 1) + "+" + lo.
std::string candidate_text(const std::vector<int32_t>& weights, int32_t constant, std::string_view indicator,
                           int32_t lo, int32_t hi);

// Draws n + 1 numbers 0..99 (c1..cn, then c0) and writes the candidate's text.
Candidate make_candidate(RandomGenerator& random, std::string_view indicator, int32_t lookback, int32_t lo, int32_t hi);

// The search of the plan optimizer: tries one random candidate a step, tests it over the draws of
// the search range and keeps it when its accuracy lies in the target band and the limits hold,
// until it has collected the wanted number of formulas. It works on its own copy of the history
// (without the program's temporary rows), so steps may run on another thread while the program
// goes on.
class PlanSearch {
public:
    static constexpr int32_t k_no_owner = 9999;

    // Checks the settings against ws's history and computes the indicator's values once. Fails with
    // the message to show: a range whose upper end lies below its lower end, a search range that
    // does not run forwards through the history, an indicator that is no system code, a custom
    // kill formula that does not evaluate ("公式有误:" + message).
    static Status prepare(const Workspace& ws, const PlanSearchSettings& settings, std::unique_ptr<PlanSearch>& out);
    ~PlanSearch();

    enum class Step : uint8_t { kept, rejected, failed };
    // Tries one candidate; once the search is finished or has failed it does nothing.
    Step step(RandomGenerator& random);
    // Tries a candidate whose misses on the rows of the range are known (misses[i] for row i):
    // keeps it when the accuracy band and the limits hold, otherwise leaves the state as it was.
    Step offer(std::string text, const std::vector<uint8_t>& misses);

    bool finished() const { return static_cast<int32_t>(collected_.size()) >= settings_.wanted; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::vector<std::string>& collected() const { return collected_; }
    int64_t tried() const { return tried_; }
    int32_t rows() const { return static_cast<int32_t>(held_.size()); }
    const PlanSearchSettings& settings() const { return settings_; }

    // The candidate's values on the draws of the range, or nothing when its text does not evaluate
    // (error() then tells why).
    std::optional<std::vector<int32_t>> values(const Candidate& candidate);
    // Whether a value held on row i (0-based) of the range.
    bool held(size_t row, int32_t value) const;
    // Per row, the owner: the number of the first collected formula that missed it, or k_no_owner.
    const std::vector<int32_t>& owners() const { return owner_; }
    // Per row, how many collected formulas missed it.
    const std::vector<int32_t>& row_miss_counts() const { return miss_count_; }

private:
    PlanSearch() = default;
    bool accept(const std::vector<uint8_t>& miss);
    int32_t stretch(size_t row) const;

    PlanSearchSettings settings_;
    t_s_dm history_;
    LotteryShape shape_;
    ZoneTables zones_;
    ColdHotSettings cold_hot_;
    NumberMatrix matrix_;
    std::unique_ptr<IndicatorEngine> engine_;
    std::unique_ptr<FormulaEngine> formulas_;
    CodeRef code_;
    std::vector<int32_t> series_; // the indicator at every record of the copy
    int32_t first_record_ = 0;
    BankerMember member_ = BankerMember::hmsh;
    bool custom_ = false;
    // held_[row][value - table_low_] when the range is small enough to tabulate.
    std::vector<std::vector<uint8_t>> held_;
    int32_t table_low_ = 0;
    std::vector<DrawRecord> draws_;
    std::vector<int32_t> custom_values_;

    std::vector<int32_t> owner_;
    std::vector<int32_t> miss_count_;
    std::vector<size_t> owned_;       // scratch: rows the current candidate became the owner of
    std::vector<size_t> incremented_; // scratch: rows whose miss count it raised
    std::vector<std::string> collected_;
    int64_t tried_ = 0;
    std::string error_;
};

} // namespace rz
