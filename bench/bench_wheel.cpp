// The wheels over 12, 16 and 20 candidates.
#include "combination/wheel.h"

#include <benchmark/benchmark.h>

namespace {

void wheel(benchmark::State& state, rz::WheelKind kind) {
    std::vector<int32_t> candidates;
    for (int n = 1; n <= state.range(0); ++n)
        candidates.push_back(n);
    int64_t tickets = 0;
    for (auto _ : state)
        tickets = rz::build_wheel(kind, candidates, 7, 30).count();
    state.counters["tickets"] = static_cast<double>(tickets);
}

void BM_six_five(benchmark::State& s) {
    wheel(s, rz::WheelKind::six_five);
}
void BM_five_five(benchmark::State& s) {
    wheel(s, rz::WheelKind::five_five);
}
void BM_five_four(benchmark::State& s) {
    wheel(s, rz::WheelKind::five_four);
}
void BM_six_four(benchmark::State& s) {
    wheel(s, rz::WheelKind::six_four);
}
void BM_four_four(benchmark::State& s) {
    wheel(s, rz::WheelKind::four_four);
}

BENCHMARK(BM_six_five)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_five_five)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_five_four)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_six_four)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_four_four)->Arg(12)->Arg(16)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
