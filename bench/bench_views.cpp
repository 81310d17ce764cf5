// The models behind the analysis pages: the 统计区 tallies over the whole real history, the bar
// chart and a full 150-row grid laid out as pictures. BM_floor_scan reads every field of every draw
// once: the other figures are best read as multiples of it on this noisy shared machine.
#include "history/draw_text.h"
#include "views/grid_model.h"
#include "views/stats_tally.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

const rz::LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

const rz::t_s_dm& real_history() {
    static const rz::t_s_dm dm = [] {
        rz::t_s_dm store;
        if (!rz::read_draw_file(RORIREZ_SOURCE_DATA "/qlc_draws.txt", 8, store))
            throw std::runtime_error("cannot read the real history");
        return store;
    }();
    return dm;
}

// Text sizes without fonts, so the figures measure the models alone.
class FixedMeasure : public rz::TextMeasure {
public:
    int32_t width(const std::string& text, const rz::t_s_font&) const override {
        return 6 * static_cast<int32_t>(text.size());
    }
    int32_t height(const rz::t_s_font&) const override { return 13; }
};

rz::StatsRange all_draws() {
    rz::StatsRange r;
    r.all = true;
    return r;
}

void BM_floor_scan(benchmark::State& state) {
    const rz::t_s_dm& dm = real_history();
    for (auto _ : state) {
        int64_t sum = 0;
        for (int32_t r = 1; r <= dm.record_count(); ++r)
            for (int f = 1; f <= 8; ++f)
                sum += dm.record(r)[f];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_floor_scan);

void BM_tallies_all_draws(benchmark::State& state) {
    const rz::ZoneTables zones = rz::build_zone_tables(30);
    for (auto _ : state) {
        rz::StatsTally t;
        benchmark::DoNotOptimize(rz::compute_stats(real_history(), k_qlc, zones, all_draws(), rz::StatsOptions{}, t));
        benchmark::DoNotOptimize(t.scanned);
    }
}
BENCHMARK(BM_tallies_all_draws)->Unit(benchmark::kMicrosecond);

void BM_tally_chart_picture(benchmark::State& state) {
    rz::StatsTally t;
    if (!rz::compute_stats(real_history(), k_qlc, rz::build_zone_tables(30), all_draws(), rz::StatsOptions{}, t))
        throw std::runtime_error("no tallies");
    const FixedMeasure m;
    for (auto _ : state)
        benchmark::DoNotOptimize(rz::tally_chart(t, rz::TallyChartOptions{}, 1400, 600, m).ops().size());
}
BENCHMARK(BM_tally_chart_picture)->Unit(benchmark::kMicrosecond);

// The distribution chart's shape: 52 columns, 150 rows, a number or a ball in every cell and a link
// between drawn numbers of neighbouring rows.
void fill_grid(rz::t_s_grid& g) {
    g.clear_cells();
    g.used_columns = 52;
    g.set_col_width(0, 60);
    for (int c = 1; c < 52; ++c)
        g.set_col_width(c, 22);
    g.set_bounds(rz::Rect{10, 10, 1600, 10 + 150 * 20});
    g.record_count = 2995;
    g.top_record = 0;
    g.place_top_record(2995);
    for (int r = 1; r < g.used_rows; ++r) {
        g.set_text(0, r, std::to_string(2020000 + r));
        for (int c = 1; c < 52; ++c) {
            rz::t_s_cell& cell = g.cell(c, r);
            cell.text = std::to_string((c * 7 + r) % 30 + 1);
            if ((c + r) % 7 == 0) {
                cell.figure_kind = 1;
                cell.ball_index = static_cast<uint8_t>(c % 3);
                if (r + 1 < g.used_rows) {
                    cell.has_link = true;
                    cell.link_target = rz::CellRef{c + 1, r + 1};
                }
            }
        }
    }
}

void BM_grid_150_rows_picture(benchmark::State& state) {
    rz::t_s_grid g(52, 150);
    const FixedMeasure m;
    for (auto _ : state) {
        fill_grid(g);
        benchmark::DoNotOptimize(g.paint(m).drawing.ops().size());
    }
    state.counters["rows"] = g.used_rows;
}
BENCHMARK(BM_grid_150_rows_picture)->Unit(benchmark::kMicrosecond);

} // namespace
