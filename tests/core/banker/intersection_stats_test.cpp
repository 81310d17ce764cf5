/*
 * Checks the texts built from per-number counts of an intersection. Entry i of the counts belongs
 * to number first + i. One list runs in number order, and the other runs by count from high to low
 * with ties in number order. The caption puts the issue text, whatever it is, between fixed words.
 */
#include "banker/intersection_stats.h"

#include <gtest/gtest.h>

#include <vector>

using namespace rz;

namespace {

TEST(intersection_stats, ListsByNumberAndByDescendingCount) {
    const std::vector<int32_t> counts = {2, 0, 3, 2, 1};
    const IntersectionTexts t = intersection_texts(1, counts);
    EXPECT_EQ(t.by_number, "1（2）；2（0）；3（3）；4（2）；5（1）；");
    // 1 and 4 share a count: the smaller number stays first.
    EXPECT_EQ(t.by_count, "3（3）；1（2）；4（2）；5（1）；2（0）；");
}

TEST(intersection_stats, NumbersStartAtTheFirstValue) {
    const std::vector<int32_t> counts = {0, 1, 0, 12};
    const IntersectionTexts t = intersection_texts(7, counts);
    EXPECT_EQ(t.by_number, "7（0）；8（1）；9（0）；10（12）；");
    EXPECT_EQ(t.by_count, "10（12）；8（1）；7（0）；9（0）；");
}

TEST(intersection_stats, NoNumbersNoText) {
    const IntersectionTexts t = intersection_texts(1, {});
    EXPECT_EQ(t.by_number, "");
    EXPECT_EQ(t.by_count, "");
}

TEST(intersection_stats, CaptionNamesTheIssue) {
    EXPECT_EQ(intersection_caption("2026115"), "第2026115期　　　　多公式运算结果交集统计");
    EXPECT_EQ(intersection_caption("预测期"), "第预测期期　　　　多公式运算结果交集统计");
}

} // namespace
