#include "combination/filter_session.h"

#include "util/atomic_file.h"

#include <chrono>

namespace rz {
namespace {

int64_t milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

Status FilterSession::record(FilterContext& ctx, const ConditionSet& set) {
    run_done_ = true;
    return ring_.push_set(image_, app_dir_, set, ctx.shape);
}

Status FilterSession::run(FilterContext& ctx, const ConditionSet& set, const FilterRequest& request,
                          int64_t* elapsed_ms) {
    const auto start = std::chrono::steady_clock::now();
    last_run_filtered_ = false;
    ResultTable fresh(ctx.shape.main_count);
    if (Status s = run_filter(ctx, set, request, fresh); !s)
        return s;
    results_ = std::move(fresh);
    last_run_filtered_ = true;
    if (elapsed_ms)
        *elapsed_ms = milliseconds_since(start);
    return record(ctx, set);
}

Status FilterSession::continue_run(FilterContext& ctx, const ConditionSet& set, const FilterRequest& request,
                                   int64_t* elapsed_ms) {
    const auto start = std::chrono::steady_clock::now();
    last_run_filtered_ = false;
    ResultTable kept = results_;
    if (Status s = continue_filter(ctx, set, request, kept); !s)
        return s;
    results_ = std::move(kept);
    last_run_filtered_ = true;
    if (elapsed_ms)
        *elapsed_ms = milliseconds_since(start);
    return record(ctx, set);
}

Status FilterSession::run_with(FilterContext& ctx, const ConditionSet& set,
                               const std::function<Status(ResultTable&)>& produce, int64_t* elapsed_ms) {
    const auto start = std::chrono::steady_clock::now();
    last_run_filtered_ = false;
    ResultTable fresh(ctx.shape.main_count);
    if (Status s = produce(fresh); !s)
        return s;
    results_ = std::move(fresh);
    last_run_filtered_ = true;
    if (elapsed_ms)
        *elapsed_ms = milliseconds_since(start);
    return record(ctx, set);
}

Status FilterSession::group_filter(FilterContext& ctx, const std::vector<std::string>& files,
                                   const FilterRequest& request, ConditionSet& set) {
    for (size_t i = 0; i < files.size(); ++i) {
        if (!file_exists(files[i]))
            continue;
        ConditionSet loaded;
        if (Status s = image_.read(files[i], ctx.shape, loaded); !s)
            return s;
        set = loaded;
        const Status s = i == 0 ? run(ctx, set, request) : continue_run(ctx, set, request);
        if (!s)
            return s;
    }
    return Status::ok();
}

} // namespace rz
