/*
 * Tests how main-area and special results are joined into tickets, how tickets are checked against
 * a drawn result, and how they are generated, saved and loaded. match_tickets fills a ticket
 * vector in one of three styles and returns a status whose message names the empty side or an
 * oversized product. check_prizes sets each ticket's level, orders the tickets and returns counts
 * that prize_summary turns into text. The file tests write tickets to a temporary directory and
 * compare them with a byte-exact sample.
 */
#include "combination/tickets.h"

#include "temp_dir.h"

#include <gtest/gtest.h>

namespace rz {
namespace {

// Each row must hold at least k bytes, since add reads them from the pointer.
ResultTable rows(int k, std::initializer_list<std::vector<uint8_t>> list) {
    ResultTable t(k);
    for (const auto& r : list)
        t.add(r.data());
    return t;
}

const LotteryShape k_qlc{7, 1, 30, 1, 1, 30, true};

TEST(tickets, InOrderMatchingCyclesTheSpecialResults) {
    const ResultTable main = rows(7, {{1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8, 9},
                                      {4, 5, 6, 7, 8, 9, 10}, {5, 6, 7, 8, 9, 10, 11}});
    const ResultTable spec = rows(1, {{21}, {22}});
    RandomGenerator random(1);
    std::vector<Ticket> t;
    // in_order pairs the i-th main result with special i mod 2, giving 21, 22, 21, 22, 21.
    ASSERT_TRUE(match_tickets(main, spec, MatchStyle::in_order, "特别号", random, t));
    ASSERT_EQ(t.size(), 5u);
    const int32_t expected[] = {21, 22, 21, 22, 21};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(t[i].main.front(), static_cast<int32_t>(i + 1));
        EXPECT_EQ(t[i].spec, std::vector<int32_t>{expected[i]});
    }
    ASSERT_TRUE(match_tickets(main, spec, MatchStyle::all_pairs, "特别号", random, t));
    // all_pairs gives 5 × 2 = 10 tickets. t[1] being main 1 with special 22 shows the specials
    // vary fastest.
    EXPECT_EQ(t.size(), 10u);
    EXPECT_EQ(t[1].main.front(), 1);
    EXPECT_EQ(t[1].spec.front(), 22);
    // random draws each ticket's special only from the given special results.
    ASSERT_TRUE(match_tickets(main, spec, MatchStyle::random, "特别号", random, t));
    for (const Ticket& x : t)
        EXPECT_TRUE(x.spec.front() == 21 || x.spec.front() == 22);
}

TEST(tickets, MatchingRefusals) {
    RandomGenerator random(1);
    std::vector<Ticket> t = {Ticket{{1}, {2}, 0}};
    // Kept so the refusals below can be checked to leave the tickets untouched.
    const std::vector<Ticket> before = t;
    EXPECT_EQ(match_tickets(ResultTable(7), rows(1, {{3}}), MatchStyle::in_order, "特别号", random, t).message(),
              "主区没有过滤结果，请先在主区号码中得出过滤结果");
    // The area name passed in is placed into the message.
    EXPECT_EQ(match_tickets(rows(7, {{1, 2, 3, 4, 5, 6, 7}}), ResultTable(1), MatchStyle::in_order, "蓝号", random, t)
                  .message(),
              "蓝号没有过滤结果，请先得出蓝号过滤结果");
    ResultTable many(1);
    for (int i = 0; i < 50001; ++i) {
        const uint8_t n = 1;
        many.add(&n);
    }
    // 1 × 50001 tickets under all_pairs exceeds the 50000 cap.
    EXPECT_EQ(match_tickets(rows(7, {{1, 2, 3, 4, 5, 6, 7}}), many, MatchStyle::all_pairs, "特别号", random, t)
                  .message(),
              "双区组合后得到的注数不能超过50000条，请缩小过滤范围");
    // in_order yields one ticket per main result, so the large special table is accepted.
    EXPECT_TRUE(match_tickets(rows(7, {{1, 2, 3, 4, 5, 6, 7}}), many, MatchStyle::in_order, "特别号", random, t));
    t = before;
    EXPECT_EQ(import_results(ResultTable(7), t).message(), "请先在主区过滤中得出投注过滤结果,再进行对奖");
    EXPECT_EQ(t, before);
}

TEST(tickets, PrizeCheckLevelsSortAndSummary) {
    // Drawn: 01 02 03 04 05 06 07 + special 08.
    std::vector<Ticket> t = {
        Ticket{{1, 2, 3, 4, 10, 11, 12}, {30}, 0}, // 4 hits: 七等奖
        Ticket{{1, 2, 3, 4, 5, 6, 8}, {30}, 0},    // 6 hits and the special: 二等奖
        Ticket{{1, 2, 3, 8, 10, 11, 12}, {30}, 0}, // 3 hits and the special: 未中奖
        Ticket{{1, 2, 3, 4, 8, 11, 12}, {30}, 0},  // 4 hits and the special: 六等奖
        Ticket{{1, 2, 3, 4, 5, 6, 7}, {9}, 0},     // 一等奖
    };
    const auto counts = check_prizes(t, {1, 2, 3, 4, 5, 6, 7}, {8});
    // The input levels are 7, 2, 0, 6 and 1. After the check the tickets are ordered 1, 2, 6, 7
    // with the non-winner (0) last.
    const int levels[] = {1, 2, 6, 7, 0};
    for (size_t i = 0; i < t.size(); ++i)
        EXPECT_EQ(t[i].level, levels[i]) << i;
    // After the sort, t[0] is the former last ticket, with special 9.
    EXPECT_EQ(t[0].spec, std::vector<int32_t>{9}) << "the special numbers survive the check";
    // Every ticket is counted once.
    EXPECT_EQ(prize_summary(counts),
              "一等奖:1个;二等奖:1个;三等奖:0个;四等奖:0个;五等奖:0个;六等奖:1个;七等奖:1个;未中奖:1个");
}

class ticket_files : public TempDirTest {};

TEST_F(ticket_files, RandomTicketsAndFiles) {
    RandomGenerator random(5);
    const LotteryShape two{5, 1, 35, 2, 1, 12, true};
    for (const Ticket& t : random_complete_tickets(50, two, random)) {
        ASSERT_EQ(t.main.size(), 5u);
        ASSERT_EQ(t.spec.size(), 2u);
        // Two special numbers come back distinct and ascending.
        EXPECT_LT(t.spec[0], t.spec[1]);
        EXPECT_TRUE(std::is_sorted(t.main.begin(), t.main.end()));
    }
    std::vector<Ticket> tickets = random_complete_tickets(20, k_qlc, random);
    (void)check_prizes(tickets, {1, 2, 3, 4, 5, 6, 7}, {8});
    ASSERT_TRUE(save_tickets(tickets, path("tickets.txt")));
    std::vector<Ticket> loaded;
    // The shape tells the loader how many main and special numbers each line holds.
    ASSERT_TRUE(load_tickets(path("tickets.txt"), k_qlc, loaded));
    ASSERT_EQ(loaded.size(), tickets.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].main, tickets[i].main);
        EXPECT_EQ(loaded[i].spec, tickets[i].spec);
    }
}

// tests/data/tickets.txt was written once from the line layout: the main numbers, then the special
// number, each as two digits and a blank, CR LF after each ticket.
TEST_F(ticket_files, SaveGivesTheSampleFileByteForByte) {
    const std::vector<Ticket> tickets = {{{1, 4, 5, 13, 24, 28, 30}, {2}, 0},
                                         {{3, 8, 11, 19, 22, 27, 29}, {15}, 0},
                                         {{2, 4, 6, 8, 10, 12, 14}, {30}, 0}};
    ASSERT_TRUE(save_tickets(tickets, path("saved.txt")));
    const std::string sample = RORIREZ_TEST_DATA "/tickets.txt";
    EXPECT_EQ(read_bytes(path("saved.txt")), read_bytes(sample));
    std::vector<Ticket> loaded;
    ASSERT_TRUE(load_tickets(sample, k_qlc, loaded));
    // Every level here is 0, so whole tickets compare equal after loading.
    EXPECT_EQ(loaded, tickets);
}

} // namespace
} // namespace rz
