// Every catalogue code as a series over the real history: what the analysis pages pay to show an
// indicator, and the base of the ticket filter's history context.
#include "bench_support.h"
#include "indicators/catalogue.h"
#include "indicators/indicator_engine.h"

#include <benchmark/benchmark.h>

namespace {

using rz::bench::k_qlc;
using rz::bench::real_history;

std::vector<rz::CodeRef> all_codes() {
    std::vector<rz::CodeRef> refs;
    for (const rz::CatalogueRow& row : rz::catalogue())
        if (auto ref = rz::resolve_code(row.code))
            refs.push_back(*ref);
    return refs;
}

void BM_all_series(benchmark::State& state) {
    const rz::ZoneTables zones = rz::build_zone_tables(30);
    const rz::ColdHotSettings cold_hot;
    const rz::IndicatorEngine engine(real_history(), k_qlc, zones, cold_hot);
    const std::vector<rz::CodeRef> codes = all_codes();
    for (auto _ : state)
        for (const rz::CodeRef& ref : codes)
            benchmark::DoNotOptimize(engine.series(ref));
    state.counters["codes"] = static_cast<double>(codes.size());
    state.counters["draws"] = real_history().record_count();
}
BENCHMARK(BM_all_series)->Unit(benchmark::kMillisecond);

// The walk-back path at the last draw, as a page asks for one value.
void BM_all_codes_at_last_draw(benchmark::State& state) {
    const rz::ZoneTables zones = rz::build_zone_tables(30);
    const rz::ColdHotSettings cold_hot;
    const rz::IndicatorEngine engine(real_history(), k_qlc, zones, cold_hot);
    const std::vector<rz::CodeRef> codes = all_codes();
    const int32_t last = real_history().record_count();
    for (auto _ : state)
        for (const rz::CodeRef& ref : codes)
            benchmark::DoNotOptimize(engine.value_at(ref, last));
}
BENCHMARK(BM_all_codes_at_last_draw)->Unit(benchmark::kMicrosecond);

} // namespace
