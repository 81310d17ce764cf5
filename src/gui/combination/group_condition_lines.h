#pragma once

#include "combination/condition_set.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace rz {

// How the combination page lists value sets, self conditions and tail settings.

// Each value followed by two blanks: "0  2  5  ".
inline QString values_text(const std::vector<int32_t>& values) {
    QString out;
    for (int32_t v : values)
        out += QString::number(v) + QStringLiteral("  ");
    return out;
}

// "号码组: 1  5  ;出现个数: 0  1  容错"
inline QString self_condition_line(const GroupCondition& c) {
    return QStringLiteral("号码组: ") + values_text(c.group) + QStringLiteral(";出现个数: ") + values_text(c.counts) +
           (c.tolerant ? QStringLiteral("容错") : QString());
}

// "尾号组: 1  3  ;出现个数: 2  容错(相同尾数仅计算一次)"
inline QString tail_setting_line(const GroupCondition& c) {
    return QStringLiteral("尾号组: ") + values_text(c.group) + QStringLiteral(";出现个数: ") + values_text(c.counts) +
           (c.tolerant ? QStringLiteral("容错") : QString()) +
           (c.count_once ? QStringLiteral("(相同尾数仅计算一次)") : QString());
}

} // namespace rz
