// Formula evaluation: one evaluation of a typical formula, compiled and scanned, and the series of
// a history operator over the real history.
#include "history/draw_text.h"
#include "indicators/dissection.h"
#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "indicators/tgs.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

struct History {
    rz::t_s_dm store;
    rz::LotteryShape shape{7, 1, 30, 1, 1, 30, true};
    rz::ZoneTables zones = rz::build_zone_tables(30);
    rz::ColdHotSettings cold_hot;
    rz::NumberMatrix matrix;
    History() {
        if (!rz::read_draw_file(RORIREZ_SOURCE_DATA "/qlc_draws.txt", 8, store))
            throw std::runtime_error("cannot read the real history");
    }
};

History& history() {
    static History h;
    return h;
}

constexpr const char* k_typical = "abs(z_num1-[-1]z_num1)+(z_hz>100)&(z_jsgs=3)*max(z_num7,f_num1)";

void BM_typical_formula_compiled(benchmark::State& state) {
    History& h = history();
    const rz::IndicatorEngine engine(h.store, h.shape, h.zones, h.cold_hot);
    const rz::FormulaEngine formulas(engine, h.matrix);
    const int32_t last = h.store.record_count();
    for (auto _ : state)
        benchmark::DoNotOptimize(formulas.evaluate_at(k_typical, last));
}
BENCHMARK(BM_typical_formula_compiled);

void BM_typical_formula_scanned(benchmark::State& state) {
    History& h = history();
    const rz::IndicatorEngine engine(h.store, h.shape, h.zones, h.cold_hot);
    const rz::LiteralFormulaEvaluator literal(engine, h.matrix);
    const int32_t last = h.store.record_count();
    for (auto _ : state)
        benchmark::DoNotOptimize(literal.evaluate_at(k_typical, last));
}
BENCHMARK(BM_typical_formula_scanned);

void BM_getylz_series(benchmark::State& state) {
    History& h = history();
    const rz::IndicatorEngine engine(h.store, h.shape, h.zones, h.cold_hot);
    const rz::FormulaEngine formulas(engine, h.matrix);
    for (auto _ : state)
        benchmark::DoNotOptimize(formulas.series("getylz(z_hz%10)"));
}
BENCHMARK(BM_getylz_series)->Unit(benchmark::kMillisecond);

void BM_getylz_point_by_point(benchmark::State& state) {
    History& h = history();
    const rz::IndicatorEngine engine(h.store, h.shape, h.zones, h.cold_hot);
    const rz::FormulaEngine formulas(engine, h.matrix);
    for (auto _ : state)
        for (int32_t r = 1; r <= h.store.record_count(); ++r)
            benchmark::DoNotOptimize(formulas.getylz("z_hz%10", r).value);
}
BENCHMARK(BM_getylz_point_by_point)->Unit(benchmark::kMillisecond);

// Nested history operators: one pass over the history per level, at one draw and over all of them.
constexpr const char* k_nested = "getylz(getylz(getylz(getylz(z_hz))))";

void BM_nested_getylz_at_last_draw(benchmark::State& state) {
    History& h = history();
    const rz::IndicatorEngine engine(h.store, h.shape, h.zones, h.cold_hot);
    const rz::FormulaEngine formulas(engine, h.matrix);
    const int32_t last = h.store.record_count();
    for (auto _ : state)
        benchmark::DoNotOptimize(formulas.evaluate_at(k_nested, last));
}
BENCHMARK(BM_nested_getylz_at_last_draw)->Unit(benchmark::kMillisecond);

void BM_nested_getylz_series(benchmark::State& state) {
    History& h = history();
    const rz::IndicatorEngine engine(h.store, h.shape, h.zones, h.cold_hot);
    const rz::FormulaEngine formulas(engine, h.matrix);
    for (auto _ : state)
        benchmark::DoNotOptimize(formulas.series(k_nested));
}
BENCHMARK(BM_nested_getylz_series)->Unit(benchmark::kMillisecond);

// A history operator over a formula that takes a value never seen before: the longest walk back.
void BM_getylz_of_new_value_at_last_draw(benchmark::State& state) {
    History& h = history();
    const rz::IndicatorEngine engine(h.store, h.shape, h.zones, h.cold_hot);
    const rz::FormulaEngine formulas(engine, h.matrix);
    const int32_t last = h.store.record_count();
    for (auto _ : state)
        benchmark::DoNotOptimize(formulas.evaluate_at("getylz(z_hz*1000+z_num1)", last));
}
BENCHMARK(BM_getylz_of_new_value_at_last_draw)->Unit(benchmark::kMillisecond);

} // namespace

// "开始剖析" as the management page runs it: a fresh engine (nothing cached), the values of every
// draw, the range, and field 10 written into the history. Goals over 2,995 draws: a system code
// under 20 ms, a formula with getylz under 100 ms.
void dissect_and_store(benchmark::State& state, const char* text) {
    History& h = history();
    rz::t_s_dm store = h.store;
    for (auto _ : state) {
        const rz::IndicatorEngine engine(store, h.shape, h.zones, h.cold_hot);
        const rz::FormulaEngine formulas(engine, h.matrix);
        const rz::Dissection d = rz::dissect_indicator(formulas, text, "", "", 7);
        if (!d.status)
            state.SkipWithError(d.status.message().c_str());
        rz::store_dissection(store, d);
    }
    state.counters["draws"] = store.record_count();
}

void BM_dissect_code(benchmark::State& state) {
    dissect_and_store(state, "z_hz");
}
BENCHMARK(BM_dissect_code)->Unit(benchmark::kMillisecond);

void BM_dissect_getylz_formula(benchmark::State& state) {
    dissect_and_store(state, "getylz(z_hz%10)+z_num1");
}
BENCHMARK(BM_dissect_getylz_formula)->Unit(benchmark::kMillisecond);

// The floor the two above are read against: the main numbers of every draw summed by hand.
void BM_floor_sum_scan(benchmark::State& state) {
    const rz::t_s_dm& store = history().store;
    std::vector<int32_t> out(static_cast<size_t>(store.record_count()));
    for (auto _ : state) {
        for (int32_t r = 1; r <= store.record_count(); ++r) {
            const rz::DrawRecord& rec = store.record(r);
            out[static_cast<size_t>(r - 1)] = rec[1] + rec[2] + rec[3] + rec[4] + rec[5] + rec[6] + rec[7];
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_floor_sum_scan)->Unit(benchmark::kMicrosecond);
