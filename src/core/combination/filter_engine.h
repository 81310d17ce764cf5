#pragma once

#include "combination/condition_set.h"
#include "combination/result_table.h"
#include "combination/wheel.h"
#include "combination/wheel_optimiser.h"
#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "indicators/formula_types.h"
#include "indicators/number_class.h"
#include "util/status.h"
#include "workspace.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

namespace rz {

// What a filter run works on: the history (a candidate row is appended to it while testing in the
// reference path, and the draws from the filter issue on are held in `held` during the run), the
// shape and the settings the indicators need.
struct FilterContext {
    t_s_dm& hist;
    t_s_dm& held;
    const LotteryShape& shape;
    const ZoneTables& zones;
    const ColdHotSettings& cold_hot;
    const NumberMatrix& matrix;
};

enum class FilterPath {
    reference,  // the plain model: each combination appended as a candidate row and evaluated there
    production, // the condition set compiled against the history once, enumeration on all cores
};

// Why a combination was rejected: the slot of its indicator condition (1..133), or one of the keys
// below. Each rejection is charged to the first condition that failed without tolerance, in the
// order the path tests them.
enum RejectKey : int {
    k_reject_custom = 134,         // a custom condition
    k_reject_self = 135,           // a self condition
    k_reject_tails = 136,          // a tail setting
    k_reject_not_history = 137,    // 不允许所有主号与历史完全相同
    k_reject_equal_distance = 138, // 去除等间距组合
    k_reject_special_runs = 139,   // 去除特殊连号
    k_reject_total_tolerance = 140,
    k_reject_not_candidate = 141, // continued runs: a number no longer a candidate, or the bankers differ
    k_reject_keys = 142,
};

// The caption of a rejection key as the page shows it.
std::string reject_key_caption(int key);

// How many combinations each condition rejected in the last run.
struct FilterStats {
    std::array<int64_t, k_reject_keys> rejected{};
    int64_t tested = 0;
    int64_t kept = 0;
    // Combinations on which a custom formula failed with an error that ends its evaluation
    // (division by zero and the like), by message; the custom tests stopped there.
    std::map<std::string, int64_t> formula_errors;
};

// What the status says of the run's formula errors: "指标输入有误:" + message + "（" + count +
// "个组合）" for each message, joined by "；"; empty when there were none.
std::string formula_error_note(const FilterStats& stats);

// Progress of a run for a window that shows it from another thread: combinations tested so far out
// of the total.
struct FilterProgress {
    std::atomic<int64_t> done{0};
    std::atomic<int64_t> total{0};
};

struct FilterRequest {
    int32_t filter_issue = 0; // the draw as of which the history is taken; 0: the whole history
    FilterPath path = FilterPath::production;
    int threads = 0;                    // production: worker threads, 0 = one per core
    FilterProgress* progress = nullptr; // optional, updated while the run goes on
    FilterStats* stats = nullptr;       // optional, filled when the run ends
};

inline constexpr const char* k_msg_forecast_row_present =
    "在过滤前，如果预测区存在，必须先清除预测区，否则条件设置可能存在错误。预测区已清除，请你重新设置条件。";

// Enumerates every combination of main_count numbers the candidate and banker flags allow, from the
// largest candidate down, and keeps those that meet the set, in visiting order. Fails with the
// message above when the forecast row is in the history (nothing else is done). The history ends
// as it started, its cursor included.
Status run_filter(FilterContext& ctx, const ConditionSet& set, const FilterRequest& request, ResultTable& out);

// Tests the results of an earlier run again against the set ("继续过滤"): a result must still hold
// candidates only and exactly the bankers set. Survivors stay; a failing result is replaced by the
// last one, which is tested next.
Status continue_filter(FilterContext& ctx, const ConditionSet& set, const FilterRequest& request, ResultTable& results);

// "旋转矩阵": a wheel over the set's candidates (bankers left out) as of the filter issue. With
// filtered ("过滤后旋转") every ticket must pass the set as a run would test it, and carries the
// slot of the last condition its tolerance excused. The history ends as it started.
Status run_wheel(FilterContext& ctx, const ConditionSet& set, const FilterRequest& request, WheelKind kind,
                 bool filtered, ResultTable& out);

// "优化组合": like run_wheel, with the optimised wheel of the candidates (see optimise_wheel, which
// checks its promise); filtered keeps the tickets that pass the set, those without tolerance first.
// plain_count, when given, receives the number of tickets run_wheel's wheel has over the same
// candidates. Fails with optimise_wheel's message, out unchanged.
Status run_optimised_wheel(FilterContext& ctx, const ConditionSet& set, const FilterRequest& request, WheelKind kind,
                           bool filtered, const WheelSearch& search, ResultTable& out, int64_t* plain_count = nullptr);

} // namespace rz
