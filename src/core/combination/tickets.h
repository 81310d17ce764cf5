#pragma once

#include "combination/result_table.h"
#include "history/t_s_dm.h"
#include "history/tcpstyle.h"
#include "util/random.h"
#include "util/status.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// A complete ticket: main and special numbers, and the prize level of the last check (kept beside
// the special numbers, so a save after a check loses nothing).
struct Ticket {
    std::vector<int32_t> main;
    std::vector<int32_t> spec;
    int level = 0;
    bool operator==(const Ticket&) const = default;
};

inline constexpr int64_t k_max_tickets = 50000;

enum class MatchStyle { in_order, random, all_pairs }; // 顺序匹配, 随机匹配, 全组合匹配

// Joins main results with special results into tickets. Fails with the messages of the ticket tab:
// too many tickets, no main results, no special results (named by spec_label).
Status match_tickets(const ResultTable& main, const ResultTable& spec, MatchStyle style, const std::string& spec_label,
                     RandomGenerator& random, std::vector<Ticket>& tickets);

// "导入过滤结果": the main results as tickets without special numbers.
Status import_results(const ResultTable& main, std::vector<Ticket>& tickets);

// "机选组号": random complete tickets; two special numbers are distinct and stored smaller first.
std::vector<Ticket> random_complete_tickets(int64_t count, const LotteryShape& shape, RandomGenerator& random);

// The prize check against drawn numbers: fills each ticket's level, sorts by level (1 first, 0
// last, equal levels keeping their order) and returns the count per level 0..7.
std::array<int64_t, 8> check_prizes(std::vector<Ticket>& tickets, const std::vector<int32_t>& drawn_main,
                                    const std::vector<int32_t>& drawn_spec);

// "一等奖:n个;二等奖:n个;..." over levels 1..6 and 0.
std::string prize_summary(const std::array<int64_t, 8>& counts);

// Ticket text files: the result line format with main_count + spec_count numbers.
Status save_tickets(const std::vector<Ticket>& tickets, const std::string& path);
Status load_tickets(const std::string& path, const LotteryShape& shape, std::vector<Ticket>& tickets);

} // namespace rz
