#pragma once

#include "combination/condition_set.h"
#include "combination/result_table.h"
#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "indicators/formula_types.h"
#include "indicators/number_class.h"
#include "util/status.h"
#include "workspace.h"

#include <cstdint>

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

struct FilterRequest {
    int32_t filter_issue = 0; // the draw as of which the history is taken; 0: the whole history
    FilterPath path = FilterPath::production;
    int threads = 0; // production: worker threads, 0 = one per core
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

} // namespace rz
