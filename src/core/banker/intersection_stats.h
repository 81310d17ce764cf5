#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rz {

// The texts of the result window of the banker page's intersection statistics: how many formulas
// produced each number of one draw.
struct IntersectionTexts {
    std::string by_number; // ascending numbers
    std::string by_count;  // descending counts; equal counts keep the smaller number first
};

// counts[i] is the count of the number first_value + i. Each number is written as number + "（" +
// count + "）；", all on one line. At most 2001 numbers; further ones are left out.
IntersectionTexts intersection_texts(int32_t first_value, std::span<const int32_t> counts);

// "第" + issue + "期　　　　多公式运算结果交集统计".
std::string intersection_caption(std::string_view issue);

} // namespace rz
