// Loading, saving and looking up the real history: the store operations every page starts from.
#include "history/draw_text.h"
#include "history/t_s_dm.h"
#include "history/tcpstyle.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const rz::LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

std::string temp_file(const char* name) {
    return (std::filesystem::temp_directory_path() / name).string();
}

// A record file holding the real history, made once.
const std::string& history_file() {
    static const std::string path = [] {
        std::string p = temp_file("rorirez_bench_history.rec");
        std::filesystem::remove(p);
        rz::t_s_dm dm;
        dm.set_file_name(p);
        rz::ImportResult r;
        rz::Status s = rz::import_draws(dm, k_qlc, RORIREZ_SOURCE_DATA "/qlc_draws.txt", {true, true}, &r);
        if (!s)
            throw std::runtime_error(s.message());
        return p;
    }();
    return path;
}

void BM_open(benchmark::State& state) {
    for (auto _ : state) {
        rz::t_s_dm dm;
        dm.set_file_name(history_file());
        benchmark::DoNotOptimize(dm.open());
    }
}
BENCHMARK(BM_open)->Unit(benchmark::kMicrosecond);

void BM_save_with_new_draw(benchmark::State& state) {
    rz::t_s_dm dm;
    dm.set_file_name(history_file());
    dm.open();
    dm.set_file_name(temp_file("rorirez_bench_save.rec"));
    for (auto _ : state) {
        dm.append();
        (void)dm.set_field(0, 2026999);
        if (const rz::Status s = dm.save(); !s) {
            state.SkipWithError(s.message().c_str());
            break;
        }
        (void)dm.remove(false);
    }
}
BENCHMARK(BM_save_with_new_draw)->Unit(benchmark::kMicrosecond);

void BM_goto_key_every_issue(benchmark::State& state) {
    rz::t_s_dm dm;
    dm.set_file_name(history_file());
    dm.open();
    std::vector<int32_t> issues;
    for (int32_t r = 1; r <= dm.record_count(); ++r)
        issues.push_back(dm.record(r)[0]);
    for (auto _ : state) {
        dm.set_key();
        for (int32_t issue : issues) {
            (void)dm.set_field(0, issue);
            benchmark::DoNotOptimize(dm.goto_key());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(issues.size()));
}
BENCHMARK(BM_goto_key_every_issue);

void BM_import_real_history(benchmark::State& state) {
    const std::string path = temp_file("rorirez_bench_import.rec");
    for (auto _ : state) {
        std::filesystem::remove(path);
        rz::t_s_dm dm;
        dm.set_file_name(path);
        if (const rz::Status s = rz::import_draws(dm, k_qlc, RORIREZ_SOURCE_DATA "/qlc_draws.txt", {true, true}); !s) {
            state.SkipWithError(s.message().c_str());
            break;
        }
    }
}
BENCHMARK(BM_import_real_history)->Unit(benchmark::kMillisecond);

} // namespace
