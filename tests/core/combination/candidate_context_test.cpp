/*
 * Checks that CandidateHistory, built once over the real history, gives each candidate combination
 * the same value an IndicatorEngine computes when that combination is written as an extra row
 * after the history. The check covers every code that resolves in any of the four families.
 */
#include "combination/candidate_context.h"
#include "indicators/indicator_engine.h"
#include "indicators/indicator_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace rz;

namespace {

// Every combination's values from the run's tables are those of its row appended to the history:
// for the sums and largest values over the numbers that come from tables of terms, and for values
// computed in full, in every family.
TEST(candidate_history, ValuesOfACandidateAreThoseOfItsRowAfterTheHistory) {
    const t_s_dm& hist = test::real_history();
    const LotteryShape shape = test::k_qlc_shape;
    const ZoneTables zones = build_zone_tables(30);
    const ColdHotSettings cold_hot;
    const NumberMatrix matrix;
    CandidateHistory tables(hist, shape, zones, cold_hot, matrix);

    // The copy gains one appended row. Each pass below rewrites that row with a new combination,
    // so the engine reads the combination as the newest draw.
    t_s_dm appended = hist;
    appended.append();
    const IndicatorEngine values_of(appended, shape, zones, cold_hot);
    // The appended row is the last record, so its number equals the new record count.
    const int32_t row = appended.record_count();

    const char* bases[] = {
        "z_hz",     "z_wh",     "z_jshe",   "z_oshe", "z_zshe", "z_dxqdshe", "z_dzxqdshe", "z_dzxqzshe", "z_dzxqxshe",
        "z_c3yshe", "z_c4yshe", "z_c5yshe", "z_0lhe", "z_1lhe", "z_2lhe",    "z_gwhe",     "z_dsgs",     "z_jsgs",
        "z_zsgs",   "z_cmgs",   "z_nmzs",   "z_gwgs", "z_c3y1", "z_c5y4",    "z_3fq_1qgs", "z_3fq_3qgs", "z_pd",
        "z_sd",     "z_ac",     "z_hw",     "z_aver", "z_num1", "z_hshe",    "z_ylhz",     "z_lmzs"};
    std::vector<std::pair<std::string, CandidateHistory::CompiledCode>> codes;
    for (const char* base : bases)
        for (const char* family : {"", "zf", "yl", "ylzf"}) {
            const std::string code = std::string(base) + family;
            // Codes that do not resolve in a family are skipped, and the floor below makes sure
            // enough of them still resolve for the check to mean something.
            if (const auto ref = resolve_code(code))
                codes.emplace_back(code, tables.prepare(*ref));
        }
    ASSERT_GE(codes.size(), size_t{70});

    // A fixed seed keeps the 300 combinations the same on every run.
    std::mt19937 rng(17);
    std::vector<int32_t> numbers(30);
    for (int i = 0; i < 300; ++i) {
        for (int32_t n = 1; n <= 30; ++n)
            numbers[static_cast<size_t>(n - 1)] = n;
        std::shuffle(numbers.begin(), numbers.end(), rng);
        // Shuffling 1..30 and sorting the first seven gives seven distinct numbers in ascending
        // order, for example 2 5 9 14 20 23 29.
        std::sort(numbers.begin(), numbers.begin() + 7);
        DrawRecord cand{};
        appended.edit();
        for (int j = 1; j <= 7; ++j) {
            // Slot 0 of the candidate stays zero; slots 1..7 carry the numbers, and the same
            // numbers go into fields 1..7 of the appended row.
            cand[static_cast<size_t>(j)] = numbers[static_cast<size_t>(j - 1)];
            ASSERT_TRUE(appended.set_field(j, cand[static_cast<size_t>(j)]));
        }
        for (const auto& [code, compiled] : codes)
            ASSERT_EQ(tables.value(compiled, cand), values_of.value_at(compiled.ref, row))
                << code << " for combination " << i;
    }
}

} // namespace
