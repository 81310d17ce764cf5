// The models behind the tabs of the indicator analysis page, over the whole real history with the
// sum of the main numbers as the analysed value (162 values, 28..189). BM_floor_scan reads the value
// of every draw once: read the other figures as multiples of it on this noisy shared machine.
#include "bench_support.h"
#include "views/field_layout.h"
#include "views/omission_table.h"
#include "views/property_table.h"
#include "views/value_omission_stats.h"
#include "views/value_series.h"

#include <benchmark/benchmark.h>

namespace {

using rz::bench::k_qlc;

const rz::t_s_dm& sums() {
    static const rz::t_s_dm dm = [] {
        const rz::t_s_dm& real = rz::bench::real_history();
        rz::t_s_dm store;
        for (int32_t r = 1; r <= real.record_count(); ++r) {
            rz::DrawRecord rec = real.record(r);
            rec[10] = 0;
            for (int f = 1; f <= 7; ++f)
                rec[10] += rec[static_cast<size_t>(f)];
            store.append_record(rec);
        }
        return store;
    }();
    return dm;
}

int32_t first_issue() {
    return sums().record(1)[0];
}
int32_t last_issue() {
    return sums().record(sums().record_count())[0];
}

void BM_floor_scan(benchmark::State& state) {
    const rz::t_s_dm& dm = sums();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t r = 1; r <= dm.record_count(); ++r)
            sum += dm.record(r)[10];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_floor_scan);

void BM_value_omission_stats(benchmark::State& state) {
    for (auto _ : state) {
        rz::ValueOmissionStats s;
        benchmark::DoNotOptimize(rz::compute_value_omissions(sums(), 28, 189, first_issue(), last_issue(), s));
        rz::sort_value_omissions(s, rz::ValueOrder::descending);
        benchmark::DoNotOptimize(s.entries.data());
    }
}
BENCHMARK(BM_value_omission_stats)->Unit(benchmark::kMicrosecond);

void BM_value_omission_table(benchmark::State& state) {
    for (auto _ : state) {
        rz::OmissionTable t;
        benchmark::DoNotOptimize(rz::build_value_omission_table(sums(), k_qlc, rz::OmissionTableOptions{}, 28, 189,
                                                                first_issue(), last_issue(), t));
        benchmark::DoNotOptimize(t.rows.data());
    }
}
BENCHMARK(BM_value_omission_table)->Unit(benchmark::kMillisecond);

void BM_value_series(benchmark::State& state) {
    for (auto _ : state) {
        const rz::OmissionSeries o = rz::value_omission_series(sums());
        const rz::SegmentTrend t = rz::value_omission_segments(sums(), 105);
        const std::vector<rz::PeriodSegment> p = rz::period_segments(sums(), 5, 1, "相同个数");
        const std::vector<rz::AverageRow> a = rz::average_rows(sums(), sums().record_count() - 65, 66);
        benchmark::DoNotOptimize(o.omission.data());
        benchmark::DoNotOptimize(t.segments.data());
        benchmark::DoNotOptimize(p.data());
        benchmark::DoNotOptimize(a.data());
    }
}
BENCHMARK(BM_value_series)->Unit(benchmark::kMicrosecond);

void BM_property_table(benchmark::State& state) {
    const rz::ComponentTable components = rz::ComponentTable::initial();
    for (auto _ : state) {
        rz::PropertyTable t;
        benchmark::DoNotOptimize(rz::build_property_table(sums(), components, 28, 189, first_issue(), last_issue(), t));
        benchmark::DoNotOptimize(t.rows.data());
    }
}
BENCHMARK(BM_property_table)->Unit(benchmark::kMicrosecond);

void BM_field_rows(benchmark::State& state) {
    const rz::FieldLayouts l = rz::default_field_layouts(10);
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t r = 1; r <= sums().record_count(); ++r)
            sum += rz::field_row_of(l.styles[0], sums().record(r)[10]);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_field_rows)->Unit(benchmark::kMicrosecond);

} // namespace
