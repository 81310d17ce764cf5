#pragma once

#include "combination/condition_file.h"
#include "combination/filter_engine.h"
#include "combination/restore_ring.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rz {

// What the ticket page keeps across runs: the results, the image of the condition-set file and the
// restore ring. Each run or continued run ends by pushing the ring and writing the set in force.
class FilterSession {
public:
    FilterSession(std::string app_dir, int main_count) : app_dir_(std::move(app_dir)), results_(main_count) {}

    // A run ("常规过滤"); elapsed_ms receives the time the filter took.
    Status run(FilterContext& ctx, const ConditionSet& set, const FilterRequest& request, int64_t* elapsed_ms = nullptr);
    // A continued run ("继续过滤") on the current results.
    Status continue_run(FilterContext& ctx, const ConditionSet& set, const FilterRequest& request,
                        int64_t* elapsed_ms = nullptr);

    // A run that makes its tickets another way (wheels, random tickets): produce fills a fresh
    // table, which replaces the results on success; then the run is recorded like a filter run.
    Status run_with(FilterContext& ctx, const ConditionSet& set, const std::function<Status(ResultTable&)>& produce,
                    int64_t* elapsed_ms = nullptr);

    // "批量过滤": loads each existing file of the list in turn into set and runs the first position
    // fully and the later ones as continued runs; positions whose file is missing are skipped.
    // Stops at the first failure, set holding the file then in force.
    Status group_filter(FilterContext& ctx, const std::vector<std::string>& files, const FilterRequest& request,
                        ConditionSet& set);

    const ResultTable& results() const { return results_; }
    ResultTable& results() { return results_; }
    bool run_done() const { return run_done_; }
    // Whether the last run or continued run changed the results (it may still have failed to
    // record its condition set afterwards).
    bool last_run_filtered() const { return last_run_filtered_; }
    tjlq& ring() { return ring_; }
    ConditionFileImage& image() { return image_; }

private:
    Status record(FilterContext& ctx, const ConditionSet& set);

    std::string app_dir_;
    ResultTable results_;
    ConditionFileImage image_;
    tjlq ring_;
    bool run_done_ = false;
    bool last_run_filtered_ = false;
};

} // namespace rz
