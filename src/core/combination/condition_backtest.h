#pragma once

#include "combination/condition_set.h"
#include "combination/filter_engine.h"
#include "util/status.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rz {

// What a back-test of a condition set over past draws is asked for.
struct SetBacktestRequest {
    int draws = 50;     // the last draws of the history to test, 1 or more; more than there are: all
    bool counts = true; // also run the set as of each draw and count the tickets it keeps
    int threads = 0;    // worker threads of the counting runs, 0 = one per core
    // Told after each draw, on the calling thread: draws done, draws to do.
    std::function<void(int done, int total)> progress;
    // When set, the back-test ends before the next draw and keeps what it has.
    const std::atomic<bool>* stop = nullptr;
};

// One past draw D judged by the set as of the draw before it.
struct SetBacktestDraw {
    int32_t issue = 0;
    std::vector<int32_t> numbers;      // D's main numbers, ascending
    bool kept = false;                 // a run as of D would have kept D's main numbers
    std::vector<std::string> failed;   // the settings "条件对错" marks 错误 on D, by caption
    std::optional<int64_t> kept_count; // tickets a run as of D keeps, when counted
};

// How often the winning numbers failed one setting.
struct SettingFailures {
    std::string caption;
    int failed = 0;
};

struct SetBacktestSummary {
    int draws = 0; // draws tested
    int kept = 0;  // of them, draws whose numbers the set kept
    bool counted = false;
    double average_count = 0;
    int64_t min_count = 0;
    int64_t max_count = 0;
    // Every setting with a verdict, the most often failed first (ties in the order of the set).
    std::vector<SettingFailures> weakest;
};

struct SetBacktestResult {
    std::vector<SetBacktestDraw> draws; // oldest first
    SetBacktestSummary summary;
    bool stopped = false; // the stop flag ended it early; draws and summary cover what was done
};

inline constexpr const char* k_msg_backtest_forecast_row = "预测区存在，请先清除预测区再回测。";

// Tests the set on each of the last request.draws draws D of ctx.hist with the history cut before
// D as a filter run for D's issue cuts it: whether D passes the set with its tolerances (a
// continued run over D's numbers alone, candidates and bankers as a run enumerates them), which
// settings D fails (the 条件对错 verdicts), and, when counts are asked, how many tickets a full run
// keeps. Fails with the message above when the forecast row is in the history, "回测期数必须大于0"
// when draws < 1, or a run's message; out is then cleared. The history ends as it started, its cursor included; nothing
// else may use it meanwhile.
Status run_set_backtest(FilterContext& ctx, const ConditionSet& set, const SetBacktestRequest& request,
                        SetBacktestResult& out);

// "<issue> <kept 1|0> <kept count or -> <failed captions separated by ,>", without the last blank
// when nothing failed.
std::string set_backtest_line(const SetBacktestDraw& draw);

// "survived=<kept>/<draws> average=<a> min=<m> max=<M> weakest=<caption>:<failed>,...", the count
// figures "-" when not counted, the weakest list holding the settings failed at least once.
std::string set_backtest_summary_line(const SetBacktestSummary& summary);

// The summary as the page shows it: "共回测<draws>期，开奖号通过<kept>期" with, when counted,
// "；保留注数平均<a>，最少<m>，最多<M>", then a line "最常错的条件：" listing "<caption>错<n>期"
// joined by "，" for the settings failed at least once ("无" when none).
std::string set_backtest_summary_text(const SetBacktestSummary& summary);

// The cells of a draw's row on the page: 期号, 开奖号 (two-digit numbers), 是否保留 ("是"/"否"),
// 失败的条件 (captions joined by "，"), 保留注数 (the count, "-" when not counted).
std::vector<std::string> set_backtest_row(const SetBacktestDraw& draw);

// The back-test as exported text: the summary, an empty line, the header row and one row per draw,
// cells separated by tabs, lines by "\n".
std::string set_backtest_report(const SetBacktestResult& result);

} // namespace rz
