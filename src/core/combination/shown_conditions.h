#pragma once

#include "combination/condition_set.h"
#include "combination/filter_engine.h"
#include "history/tcpstyle.h"
#include "util/status.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// "显示条件": every active setting of the set as the lines of the shown-conditions file (without
// line ends): candidates, bankers, the indicator conditions by slot, the custom, self and tail
// blocks, then the exclusions and the total tolerance.
std::vector<std::string> shown_conditions(const ConditionSet& set, const LotteryShape& shape);

// "条件对错": the same lines, each setting line prefixed "正确 " or "错误 " by checking it against
// the draw at record rec of ctx.hist (1-based; indicators look back from there). mode 1 keeps every
// setting line, 2 only the right ones, 3 (and any other mode, 0 included) only the wrong ones.
// Headers, empty lines, the exclusions and the total tolerance carry no verdict and are always
// kept. A rec outside the history makes every verdict wrong. The history is only read.
std::vector<std::string> checked_conditions(const ConditionSet& set, FilterContext& ctx, int32_t rec, int mode);

// One setting of the set judged against a draw, as "条件对错" judges it: its name without values
// (the check-box caption of an indicator condition, "自定义指标2", "胆码"), the line 条件对错
// shows for it, and the verdict.
struct ConditionVerdict {
    std::string caption;
    std::string line;
    bool right = false;
};

// The verdicts of every setting that carries one, in the order of the 条件对错 lines, on the draw
// at record rec of ctx.hist (as checked_conditions). The history is only read.
std::vector<ConditionVerdict> condition_verdicts(const ConditionSet& set, FilterContext& ctx, int32_t rec);

// Writes the lines as GBK text with CR LF line ends to app_dir + "database/showcond.txt", replacing
// it atomically; path receives the file name. Fails with the writer's message (the old file kept).
Status write_shown_conditions(const std::string& app_dir, const std::vector<std::string>& lines,
                              std::string* path = nullptr);

} // namespace rz
