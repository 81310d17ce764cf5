// The optimised wheels against the plain greedy ones, per kind and 10..20 candidates, for six- and
// seven-number tickets. Each case searches for RORIREZ_WHEEL_SECONDS seconds (10 when unset) with
// seed 1; a case that reaches its lower bound ends sooner. RORIREZ_WHEEL_MOVES=N searches for N moves
// instead, which gives the same wheels however busy the machine is. After the timings a table is printed:
// the plain wheel's count, the optimised count, the best count published for six-number tickets
// ("-" where none is listed here), the goal, and the lower bound (a wheel of that size is smallest).
#include "combination/wheel_optimiser.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

namespace {

struct Kind {
    rz::WheelKind kind;
    const char* name;
    // Best known six-number wheels at 10, 11, 12, 16 and 20 candidates (0: not listed here).
    int best10, best11, best12, best16, best20;
    // The goal for seven-number tickets at 12 candidates.
    int seven12;
};

constexpr Kind k_kinds[] = {
    {rz::WheelKind::six_five, "中六保五", 0, 0, 38, 260, 1055, 18},
    // 50 at ten is known to be smallest; 100 at eleven is the best published (the smallest lies in
    // 96..100).
    {rz::WheelKind::five_five, "中五保五", 50, 100, 132, 808, 2850, 70},
    {rz::WheelKind::five_four, "中五保四", 0, 0, 14, 59, 175, 9},
    {rz::WheelKind::six_four, "中六保四", 0, 0, 6, 28, 84, 4},
    {rz::WheelKind::four_four, "中四保四", 0, 0, 41, 152, 382, 28},
};

struct Row {
    int64_t plain = 0;
    int64_t optimised = 0;
    int64_t ms = 0;
};
std::map<std::tuple<int, int, int>, Row>& rows() {
    static std::map<std::tuple<int, int, int>, Row> r;
    return r;
}

int64_t budget_moves() {
    const char* s = std::getenv("RORIREZ_WHEEL_MOVES");
    return s ? std::atoll(s) : 0;
}

int64_t budget_ms() {
    const char* s = std::getenv("RORIREZ_WHEEL_SECONDS");
    return s ? static_cast<int64_t>(std::atof(s) * 1000) : 10000;
}

void BM_wheel_opt(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const int ticket = static_cast<int>(state.range(1));
    const int v = static_cast<int>(state.range(2));
    std::vector<int32_t> candidates;
    for (int n = 1; n <= v; ++n)
        candidates.push_back(n);
    Row row;
    rz::WheelSearch search;
    search.time_ms = budget_ms();
    search.moves = budget_moves();
    for (auto _ : state) {
        rz::ResultTable out;
        if (!rz::optimise_wheel(k_kinds[kind].kind, candidates, ticket, 30, search, out, &row.plain)) {
            state.SkipWithError("the optimised wheel failed its check");
            return;
        }
        row.optimised = out.count();
    }
    state.counters["plain"] = static_cast<double>(row.plain);
    state.counters["optimised"] = static_cast<double>(row.optimised);
    rows()[{kind, ticket, v}] = row;
}

void cases(benchmark::internal::Benchmark* b) {
    for (int kind = 0; kind < 5; ++kind)
        for (int ticket : {6, 7})
            for (int v = 10; v <= 20; ++v)
                b->Args({kind, ticket, v});
}
BENCHMARK(BM_wheel_opt)->Apply(cases)->Unit(benchmark::kMillisecond)->Iterations(1);

std::string best_known(const Kind& k, int ticket, int v) {
    if (ticket != 6)
        return "-";
    const int best = v == 10   ? k.best10
                     : v == 11 ? k.best11
                     : v == 12 ? k.best12
                     : v == 16 ? k.best16
                     : v == 20 ? k.best20
                               : 0;
    return best ? std::to_string(best) : "-";
}

// The goals set for the optimised wheel: the best known for six numbers up to 11 candidates and
// within 10% of it above; for seven,
// the counts of a direct greedy at 12 and 40% of the plain wheel at 16 and 20.
std::string goal(const Kind& k, int ticket, int v, int64_t plain) {
    if (ticket == 6) {
        const std::string best = best_known(k, ticket, v);
        if (best == "-" || v <= 11)
            return best;
        return std::to_string(std::stoi(best) * 11 / 10);
    }
    if (v == 12)
        return std::to_string(k.seven12);
    if (v == 16 || v == 20)
        return std::to_string(plain * 4 / 10);
    return "-";
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-10s %6s %4s %8s %10s %11s %6s %6s\n", "kind", "ticket", "v", "plain", "optimised", "best known",
                "goal", "bound");
    for (const auto& [key, row] : rows()) {
        const auto [kind, ticket, v] = key;
        const Kind& k = k_kinds[kind];
        std::printf("%-12s %6d %4d %8lld %10lld %11s %6s %6lld\n", k.name, ticket, v, static_cast<long long>(row.plain),
                    static_cast<long long>(row.optimised), best_known(k, ticket, v).c_str(),
                    goal(k, ticket, v, row.plain).c_str(),
                    static_cast<long long>(rz::wheel_lower_bound(k.kind, v, ticket)));
    }
    return 0;
}
