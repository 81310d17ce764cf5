/*
 * Describes the six banker and kill members in one constant table and judges their predictions
 * against a draw. The table's rows follow the enum's order, so a member's value indexes its row
 * directly, while a name maps back to its member by a linear search. prediction_held picks its
 * test from the member's tested numbers: tails and the custom kill compare directly, and the main
 * and special numbers are matched against the draw's two-digit text.
 */
#include "banker/banker_members.h"

#include "util/num_text.h"

namespace rz {
namespace {

constexpr MemberInfo k_members[] = {
    {BankerMember::hmsh, "hmsh", "主区杀号", false, TestedNumbers::main, 60, 10},
    {BankerMember::lmsh, "lmsh", "特别码杀号", false, TestedNumbers::special, 60, 10},
    {BankerMember::hmtd, "hmtd", "主区定胆", true, TestedNumbers::main, 15, 5},
    {BankerMember::fqtd, "fqtd", "副区定胆", true, TestedNumbers::special, 10, 2},
    {BankerMember::hmsw, "hmsw", "主区杀尾", false, TestedNumbers::main_tails, 30, 5},
    {BankerMember::selfsh, "selfsh", "自定义杀号", false, TestedNumbers::indicator, 100, 10},
};

} // namespace

std::span<const MemberInfo> banker_members() {
    return k_members;
}

const MemberInfo& member_info(BankerMember member) {
    // Correct only while k_members lists the members in the enum's order.
    return k_members[static_cast<size_t>(member)];
}

std::optional<BankerMember> member_by_name(std::string_view name) {
    for (const MemberInfo& m : k_members)
        if (name == m.name)
            return m.member;
    return std::nullopt;
}

std::string tested_numbers_text(BankerMember member, const DrawRecord& draw, const LotteryShape& shape) {
    const bool special = predicts_special(member);
    // Fields 1..main_count hold the main numbers and the special numbers follow them: with
    // main_count 5 and spec_count 2, a special member reads fields 6 and 7.
    const int first = special ? 1 + shape.main_count : 1;
    const int count = special ? shape.spec_count : shape.main_count;
    std::string text;
    for (int f = first; f < first + count && f < k_field_count; ++f)
        text += two_digit(draw[static_cast<size_t>(f)]) + ' ';
    return text;
}

std::string main_tails_text(const DrawRecord& draw, const LotteryShape& shape) {
    std::string text;
    for (int f = 1; f <= shape.main_count && f < k_field_count; ++f)
        text += std::to_string(draw[static_cast<size_t>(f)] % 10);
    return text;
}

bool prediction_held(BankerMember member, int32_t value, const DrawRecord& draw, const LotteryShape& shape,
                     int32_t indicator_value) {
    switch (member_info(member).tested) {
    case TestedNumbers::main_tails:
        return main_tails_text(draw, shape).find(std::to_string(value)) == std::string::npos;
    case TestedNumbers::indicator:
        return value != indicator_value;
    case TestedNumbers::main:
    case TestedNumbers::special:
        break;
    }
    const bool occurs = tested_numbers_text(member, draw, shape).find(two_digit(value)) != std::string::npos;
    return member_info(member).banker ? occurs : !occurs;
}

} // namespace rz
