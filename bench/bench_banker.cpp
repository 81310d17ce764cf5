// The banker and kill page: the back-test of a full plan of kill formulas over 50 draws, and the
// optimizer's candidates, each back-tested over 50 draws. The floor is one evaluation of a simple
// formula at the last draw.
#include "banker/backtest.h"
#include "banker/plan_search.h"
#include "history/draw_text.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "workspace.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

rz::Workspace& workspace() {
    static rz::Workspace ws = [] {
        rz::Workspace w;
        w.shape = rz::LotteryShape{7, 1, 30, 1, 1, 30, true};
        w.zones = rz::build_zone_tables(30);
        if (!rz::read_draw_file(RORIREZ_SOURCE_DATA "/qlc_draws.txt", 8, w.hist_dm))
            throw std::runtime_error("cannot read the real history");
        return w;
    }();
    return ws;
}

int32_t issue_from_end(int back) {
    const rz::t_s_dm& dm = workspace().hist_dm;
    return dm.record(dm.record_count() - back)[0];
}

// Sixty formulas of the kinds users write: offsets, sums, omissions, functions.
std::vector<std::string> sixty_formulas() {
    std::vector<std::string> out;
    for (int i = 0; i < 10; ++i) {
        const std::string k = std::to_string(i + 1);
        out.push_back("[-1]z_hw+" + k);
        out.push_back("([-1]z_hz+" + k + ")%30+1");
        out.push_back("[-2]z_num" + std::to_string(i % 7 + 1));
        out.push_back("abs([-1]z_num1-[-2]z_num1)+" + k);
        out.push_back("([-1]z_hzyl+" + k + ")%30+1");
        out.push_back("max([-1]z_ac,[-3]z_jsgs)+" + k);
    }
    return out;
}

void BM_floor_one_evaluation(benchmark::State& state) {
    rz::Workspace& ws = workspace();
    const rz::IndicatorEngine engine = ws.indicators();
    const rz::FormulaEngine formulas(engine, ws.number_matrix);
    const int32_t last = ws.hist_dm.record_count();
    for (auto _ : state)
        benchmark::DoNotOptimize(formulas.evaluate_at("[-1]z_hw", last));
}
BENCHMARK(BM_floor_one_evaluation);

void BM_backtest_60_formulas_50_draws(benchmark::State& state) {
    rz::BacktestRequest request;
    request.formulas = sixty_formulas();
    request.start_issue = issue_from_end(49);
    for (auto _ : state) {
        const rz::BacktestResult r = rz::run_backtest(workspace(), request);
        if (r.real_rows() != 50 || !r.error_report().empty())
            state.SkipWithError("unexpected back-test");
        benchmark::DoNotOptimize(rz::backtest_grid(r));
    }
}
BENCHMARK(BM_backtest_60_formulas_50_draws)->Unit(benchmark::kMillisecond);

// Candidates that are never kept, so the search never ends; each is back-tested over 50 draws.
void optimizer(benchmark::State& state, bool fast) {
    rz::PlanSearchSettings s;
    s.kind = "hmsh";
    s.wanted = 5;
    s.indicator = "z_hz";
    s.lookback = 6;
    s.lo = 1;
    s.hi = 30;
    s.from_issue = issue_from_end(49);
    s.to_issue = issue_from_end(0);
    s.accuracy_from = 101;
    s.accuracy_to = 101;
    s.fast = fast;
    std::unique_ptr<rz::PlanSearch> search;
    if (!rz::PlanSearch::prepare(workspace(), s, search))
        throw std::runtime_error("cannot prepare the search");
    rz::RandomGenerator random(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(search->step(random));
    state.SetItemsProcessed(state.iterations());
}

void BM_optimizer_candidate_fast(benchmark::State& state) {
    optimizer(state, true);
}
BENCHMARK(BM_optimizer_candidate_fast);

void BM_optimizer_candidate_formula_text(benchmark::State& state) {
    optimizer(state, false);
}
BENCHMARK(BM_optimizer_candidate_formula_text);

} // namespace
