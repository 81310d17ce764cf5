#pragma once

#include "history/t_s_dm.h"
#include "history/tcpstyle.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rz {

// The six kinds of prediction of the banker and kill page, in tab order.
enum class BankerMember : uint8_t { hmsh, lmsh, hmtd, fqtd, hmsw, selfsh };

// What a member's predictions are held against.
enum class TestedNumbers : uint8_t { main, special, main_tails, indicator };

struct MemberInfo {
    BankerMember member;
    const char* name;    // "hmsh": the suffix of the member's controls and the stem of its plan file
    const char* caption; // the tab's caption
    bool banker;         // a banker member predicts numbers to keep; the others numbers to exclude
    TestedNumbers tested;
    int32_t per_plan;      // formulas of one plan
    int32_t default_count; // formulas in use at start
};

std::span<const MemberInfo> banker_members();
const MemberInfo& member_info(BankerMember member);
// The member of a name ("hmsh" ..), or nothing.
std::optional<BankerMember> member_by_name(std::string_view name);

// Whether a member's predictions are special numbers (its values range over spec_min..spec_max).
inline bool predicts_special(BankerMember m) {
    return member_info(m).tested == TestedNumbers::special;
}

// The numbers a draw is tested against, as the grid shows them: the main (or special) numbers as
// two-digit texts, each followed by a blank ("01 05 12 "). Main-number tails are tested against
// the main numbers' text too.
std::string tested_numbers_text(BankerMember member, const DrawRecord& draw, const LotteryShape& shape);

// The last digits of the main numbers written one after another ("1502307").
std::string main_tails_text(const DrawRecord& draw, const LotteryShape& shape);

// Whether a prediction held on a draw. Kill members hold when the value does not occur among the
// numbers (its two-digit text is no part of tested_numbers_text; for tails, its decimal text is no
// part of main_tails_text); banker members hold when it does. The custom kill holds when the value
// differs from indicator_value, the value of the chosen indicator on the draw.
bool prediction_held(BankerMember member, int32_t value, const DrawRecord& draw, const LotteryShape& shape,
                     int32_t indicator_value = 0);

} // namespace rz
