#pragma once

#include "combination/condition_set.h"

#include <QString>

namespace rz {

// The ticket page as other pages see it: they hand over custom conditions, self conditions and tail
// settings without knowing the page.
class ConditionReceiver {
public:
    virtual ~ConditionReceiver() = default;
    virtual void addforselfzb(const QString& formula, const ValueSet& values, const QString& text) = 0;
    virtual void addforselfcond(const GroupCondition& entry, const QString& text) = 0;
    virtual void addforselfcond_ws(const GroupCondition& entry, const QString& text) = 0;
};

} // namespace rz
