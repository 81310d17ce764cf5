/*
 * Back-tests a condition set over the latest draws of the history and formats the outcome.
 * run_set_backtest walks the chosen draws oldest first. For each draw, draw_kept tells whether a
 * run as of that draw keeps the drawn main numbers, the failed condition_verdicts are collected,
 * and a full run's tickets are counted when asked. summarize then folds the draws into totals and
 * a failure ranking. The line, summary, row and report functions only format a finished
 * SetBacktestResult.
 */
#include "combination/condition_backtest.h"

#include "combination/shown_conditions.h"
#include "util/num_text.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace rz {
namespace {

// D's main numbers ascending, or nothing when one lies outside the game (no run could make it).
std::optional<std::vector<int32_t>> main_numbers(const DrawRecord& draw, const LotteryShape& shape) {
    // Takes the main_count numbers after the issue at index 0 and sorts them. Any number outside
    // 1..main_max means this draw cannot be tested.
    std::vector<int32_t> numbers(draw.begin() + 1, draw.begin() + 1 + shape.main_count);
    std::sort(numbers.begin(), numbers.end());
    for (int32_t n : numbers)
        if (n < 1 || n > shape.main_max)
            return std::nullopt;
    return numbers;
}

// Whether a run as of the draw's issue keeps its numbers. A run makes every combination of the
// bankers and the other candidates, a banker whose candidate flag is off included; the continued run
// asks for candidates only and exactly the bankers, so the bankers count as candidates here. For a
// single combination the plain model is far quicker than compiling the set over the history.
Status draw_kept(FilterContext& ctx, const ConditionSet& as_run, int32_t issue, const std::vector<int32_t>& numbers,
                 bool& kept) {
    // A table holding the single combination: the continued run drops it when it fails, so a count
    // of 1 afterwards means it was kept.
    ResultTable one(ctx.shape.main_count);
    std::vector<uint8_t> bytes(numbers.begin(), numbers.end());
    one.add(bytes.data());
    FilterRequest request;
    request.filter_issue = issue;
    request.threads = 1;
    request.path = FilterPath::reference;
    if (Status s = continue_filter(ctx, as_run, request, one); !s)
        return s;
    kept = one.count() == 1;
    return Status::ok();
}

void summarize(SetBacktestResult& out, const std::vector<std::string>& captions, const std::vector<int>& failures) {
    SetBacktestSummary& s = out.summary;
    s.draws = static_cast<int>(out.draws.size());
    s.kept = static_cast<int>(
        std::count_if(out.draws.begin(), out.draws.end(), [](const SetBacktestDraw& d) { return d.kept; }));
    std::vector<int64_t> counts;
    for (const SetBacktestDraw& d : out.draws)
        if (d.kept_count)
            counts.push_back(*d.kept_count);
    // Only draws with a count take part. With counts off, or no draws, counted is false and min,
    // max and average stay 0. For example, counts 10, 20 and 40 give min 10, max 40 and average 70
    // / 3 = 23.33.
    s.counted = !counts.empty();
    if (s.counted) {
        s.min_count = *std::min_element(counts.begin(), counts.end());
        s.max_count = *std::max_element(counts.begin(), counts.end());
        s.average_count = static_cast<double>(std::accumulate(counts.begin(), counts.end(), int64_t(0))) /
                          static_cast<double>(counts.size());
    }
    s.weakest.clear();
    for (size_t i = 0; i < captions.size(); ++i)
        s.weakest.push_back({captions[i], failures[i]});
    // A stable sort on descending failures keeps tied settings in the verdict order of the set.
    std::stable_sort(s.weakest.begin(), s.weakest.end(),
                     [](const SettingFailures& a, const SettingFailures& b) { return a.failed > b.failed; });
}

} // namespace

Status run_set_backtest(FilterContext& ctx, const ConditionSet& set, const SetBacktestRequest& request,
                        SetBacktestResult& out) {
    out = SetBacktestResult{};
    if (request.draws < 1)
        return Status::error("回测期数必须大于0");
    const int32_t last = ctx.hist.record_count();
    // The forecast row is no draw, and a run refuses to start beside it.
    for (int32_t r = 1; r <= last; ++r)
        if (ctx.hist.record(r)[0] == k_forecast_issue)
            return Status::error(k_msg_backtest_forecast_row);
    // Asking for more draws than the history holds tests all of them: 50 requested with 30 records
    // gives 30.
    const int total = static_cast<int>(std::min<int32_t>(request.draws, last));
    ConditionSet as_run = set;
    // Bankers become candidates only in this copy, which draw_kept uses; the verdicts and the
    // counting runs use the set as given.
    for (size_t n = 0; n < as_run.candidate.size() && n < as_run.banker.size(); ++n)
        as_run.candidate[n] = as_run.candidate[n] || as_run.banker[n];

    // The settings with a verdict are the same for every draw: they depend on the set alone.
    std::vector<std::string> captions;
    std::vector<int> failures;
    for (int i = 0; i < total; ++i) {
        // Checked before each draw, so a stop keeps every finished draw and still summarizes them.
        if (request.stop && request.stop->load()) {
            out.stopped = true;
            break;
        }
        // For example, last = 100 and total = 50 visit records 51 to 100, oldest first.
        const int32_t rec = last - total + 1 + i;
        const DrawRecord draw = ctx.hist.record(rec);
        SetBacktestDraw d;
        d.issue = draw[0];
        const std::optional<std::vector<int32_t>> numbers = main_numbers(draw, ctx.shape);
        if (numbers) {
            d.numbers = *numbers;
            if (Status s = draw_kept(ctx, as_run, d.issue, d.numbers, d.kept); !s) {
                // A run failure discards every finished draw, leaving out empty.
                out = SetBacktestResult{};
                return s;
            }
        } else {
            // Numbers outside the game are listed as drawn, unsorted, and kept stays false.
            d.numbers.assign(draw.begin() + 1, draw.begin() + 1 + ctx.shape.main_count);
        }
        const std::vector<ConditionVerdict> verdicts = condition_verdicts(set, ctx, rec);
        // Captions come from the first draw's verdicts and failures is sized to match. The index
        // is bounded by both lists, so a later draw with a different number of verdicts cannot
        // overrun them.
        if (captions.empty())
            for (const ConditionVerdict& v : verdicts)
                captions.push_back(v.caption);
        failures.resize(captions.size());
        for (size_t j = 0; j < verdicts.size() && j < failures.size(); ++j)
            if (!verdicts[j].right) {
                d.failed.push_back(verdicts[j].caption);
                ++failures[j];
            }
        if (request.counts) {
            ResultTable results(ctx.shape.main_count);
            FilterRequest run;
            run.filter_issue = d.issue;
            run.threads = request.threads;
            if (Status s = run_filter(ctx, set, run, results); !s) {
                out = SetBacktestResult{};
                return s;
            }
            d.kept_count = results.count();
        }
        out.draws.push_back(std::move(d));
        if (request.progress)
            request.progress(i + 1, total);
    }
    summarize(out, captions, failures);
    return Status::ok();
}

std::string set_backtest_line(const SetBacktestDraw& draw) {
    // Issue 105, kept with 12 tickets and failing captions A and B, gives "105 1 12 A,B". Without
    // a count the third field reads "-".
    std::string line = std::to_string(draw.issue) + (draw.kept ? " 1 " : " 0 ") +
                       (draw.kept_count ? std::to_string(*draw.kept_count) : std::string("-"));
    for (size_t i = 0; i < draw.failed.size(); ++i)
        line += (i ? "," : " ") + draw.failed[i];
    return line;
}

namespace {

std::string one_decimal(double x) {
    char text[32];
    // "%.1f" rounds to one decimal: 23.333 becomes "23.3".
    std::snprintf(text, sizeof text, "%.1f", x);
    return text;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i)
        s += (i ? separator : "") + parts[i];
    return s;
}

} // namespace

std::string set_backtest_summary_line(const SetBacktestSummary& summary) {
    std::string line = "survived=" + std::to_string(summary.kept) + "/" + std::to_string(summary.draws);
    if (summary.counted) {
        line += " average=" + one_decimal(summary.average_count) + " min=" + std::to_string(summary.min_count) +
                " max=" + std::to_string(summary.max_count);
    } else {
        line += " average=- min=- max=-";
    }
    line += " weakest=";
    bool first = true;
    for (const SettingFailures& f : summary.weakest) {
        // Settings never failed are skipped, and first keeps a comma from leading the list.
        if (f.failed == 0)
            continue;
        line += (first ? "" : ",") + f.caption + ":" + std::to_string(f.failed);
        first = false;
    }
    return line;
}

std::string set_backtest_summary_text(const SetBacktestSummary& summary) {
    std::string text =
        "共回测" + std::to_string(summary.draws) + "期，开奖号通过" + std::to_string(summary.kept) + "期";
    if (summary.counted)
        text += "；保留注数平均" + one_decimal(summary.average_count) + "，最少" + std::to_string(summary.min_count) +
                "，最多" + std::to_string(summary.max_count);
    std::vector<std::string> weak;
    for (const SettingFailures& f : summary.weakest)
        if (f.failed > 0)
            weak.push_back(f.caption + "错" + std::to_string(f.failed) + "期");
    return text + "\n最常错的条件：" + (weak.empty() ? std::string("无") : joined(weak, "，"));
}

std::vector<std::string> set_backtest_row(const SetBacktestDraw& draw) {
    std::vector<std::string> numbers;
    for (int32_t n : draw.numbers)
        numbers.push_back(two_digit(n));
    return {std::to_string(draw.issue), joined(numbers, " "), draw.kept ? "是" : "否", joined(draw.failed, "，"),
            draw.kept_count ? std::to_string(*draw.kept_count) : "-"};
}

std::string set_backtest_report(const SetBacktestResult& result) {
    // The header cells follow the order of the cells set_backtest_row returns.
    std::string text = set_backtest_summary_text(result.summary) + "\n\n期号\t开奖号\t是否保留\t失败的条件\t保留注数\n";
    for (const SetBacktestDraw& d : result.draws)
        text += joined(set_backtest_row(d), "\t") + "\n";
    return text;
}

} // namespace rz
