#include "views/settings_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace rz;

namespace {

std::string blanks(size_t n) {
    return std::string(n, ' ');
}

TEST(settings_text, ZoneLinesNameEveryZoneWithItsNumbers) {
    const std::string ten = blanks(10);
    const std::string nine = blanks(9);
    const struct {
        int32_t main_max;
        int k;
        std::string line;
    } cases[] = {
        {30, 2, "小区<1..15>" + ten + "大区<16..30>"},
        {33, 2, "小区<1..16>" + ten + "大区<17..33>"},
        {30, 3, "一区<1..10>" + ten + "二区<11..20>" + ten + "三区<21..30>"},
        {30, 4, "一区<1..7>" + ten + "二区<8..14>" + ten + "三区<15..22>" + ten + "四区<23..30>"},
        {30, 11,
         "一区<1..2>" + ten + "二区<3..4>" + ten + "三区<5..6>" + ten + "四区<7..9>" + ten + "五区<10..12>" + ten +
             "六区<13..15>" + ten + "七区<16..18>" + ten + "八区<19..21>" + ten + "九区<22..24>" + ten +
             "十区<25..27>" + nine + "十一区<28..30>"},
        {30, 15,
         "一区<1..2>" + ten + "二区<3..4>" + ten + "三区<5..6>" + ten + "四区<7..8>" + ten + "五区<9..10>" + ten +
             "六区<11..12>" + ten + "七区<13..14>" + ten + "八区<15..16>" + ten + "九区<17..18>" + ten +
             "十区<19..20>" + nine + "十一区<21..22>" + nine + "十二区<23..24>" + nine + "十三区<25..26>" + nine +
             "十四区<27..28>" + nine + "十五区<29..30>"},
        // Fewer numbers than zones: the first zones are empty and say so by their bounds.
        {3, 5, "一区<1..0>" + ten + "二区<1..0>" + ten + "三区<1..1>" + ten + "四区<2..2>" + ten + "五区<3..3>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.main_max) + " / " + std::to_string(c.k));
        EXPECT_EQ(zone_line(build_zone_tables(c.main_max), c.k), c.line);
    }
}

TEST(settings_text, ZoneLineOutsideTheTablesIsEmpty) {
    const ZoneTables zones = build_zone_tables(30);
    for (int k : {-1, 0, 1, 16})
        EXPECT_EQ(zone_line(zones, k), "") << k;
}

TEST(settings_text, ZoneExplanationHasHeadingLineAndGapPerZoneCount) {
    const ZoneTables zones = build_zone_tables(30);
    const std::vector<std::string> lines = zone_explanation_lines(zones);
    const char* headings[] = {"(二区的分区设定)",   "(三区的分区设定)",   "(四区的分区设定)",   "(五区的分区设定)",
                              "(六区的分区设定)",   "(七区的分区设定)",   "(八区的分区设定)",   "(九区的分区设定)",
                              "(十区的分区设定)",   "(十一区的分区设定)", "(十二区的分区设定)", "(十三区的分区设定)",
                              "(十四区的分区设定)", "(十五区的分区设定)"};
    ASSERT_EQ(lines.size(), 42u);
    for (size_t i = 0; i < 14; ++i) {
        const int k = static_cast<int>(i) + 2;
        EXPECT_EQ(lines[3 * i], headings[i]);
        EXPECT_EQ(lines[3 * i + 1], zone_line(zones, k));
        EXPECT_EQ(lines[3 * i + 2], "");
    }
    EXPECT_EQ(lines[1], "小区<1..15>" + blanks(10) + "大区<16..30>");
}

// The label texts of one table line: the pieces after each "      i=  ".
std::vector<std::string> entries(const std::string& line) {
    std::vector<std::string> out;
    size_t at = 0;
    for (int i = 0;; ++i) {
        const std::string key = blanks(6) + std::to_string(i) + "=  ";
        if (line.compare(at, key.size(), key) != 0)
            break;
        at += key.size();
        const size_t next = line.find(' ', at);
        out.push_back(line.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) {
            at = line.size();
            break;
        }
        at = next;
    }
    EXPECT_EQ(at, line.size()) << "unparsed rest of " << line;
    return out;
}

TEST(settings_text, PatternExplanationListsFourGroupsOfSevenTables) {
    const std::vector<std::string> lines = pattern_explanation_lines();
    ASSERT_EQ(lines.size(), 4u * 8u + 3u);
    const struct {
        size_t at;
        const char* heading;
        size_t sizes[7];
    } groups[] = {
        {0, "两个指标组合的单选形态", {4, 4, 4, 9, 9, 9, 9}},
        {9, "两个指标组合的组选形态", {3, 3, 3, 6, 6, 6, 6}},
        {18, "三个指标组合的单选形态", {8, 8, 8, 27, 27, 27, 27}},
        {27, "三个指标组合的组选形态", {4, 4, 4, 10, 10, 10, 10}},
    };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.heading);
        if (g.at > 0) {
            EXPECT_EQ(lines[g.at - 1], "");
        }
        EXPECT_EQ(lines[g.at], g.heading);
        for (size_t t = 0; t < 7; ++t)
            EXPECT_EQ(entries(lines[g.at + 1 + t]).size(), g.sizes[t]) << "table " << t;
    }

    const std::string six = blanks(6);
    EXPECT_EQ(lines[1], six + "0=  偶偶" + six + "1=  偶奇" + six + "2=  奇偶" + six + "3=  奇奇");
    EXPECT_EQ(lines[3], six + "0=  小小" + six + "1=  小大" + six + "2=  大小" + six + "3=  大大");
    EXPECT_EQ(lines[10], six + "0=  两偶" + six + "1=  一偶一奇" + six + "2=  两奇");
    EXPECT_EQ(lines[14], six + "0=  两0路" + six + "1=  一0路一1路" + six + "2=  一0路一2路" + six + "3=  两1路" + six +
                             "4=  一1路一2路" + six + "5=  两2路");

    const std::vector<std::string> road = entries(lines[5]);
    EXPECT_EQ(road.front(), "零零");
    EXPECT_EQ(road.back(), "贰贰");
    const std::vector<std::string> tails = entries(lines[22]);
    EXPECT_EQ(tails[5], "小中大");
    EXPECT_EQ(tails[26], "大大大");
    const std::vector<std::string> neighbours = entries(lines[34]);
    EXPECT_EQ(neighbours[4], "一邻一孤一传");
    EXPECT_EQ(neighbours[9], "三传");
}

} // namespace
