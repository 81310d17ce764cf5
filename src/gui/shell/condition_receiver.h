#pragma once

#include "combination/condition_set.h"

#include <QString>

namespace rz {

// The ticket page as other pages see it: they hand it a custom formula condition, a self condition
// or a tail condition through this, so that no page depends on the ticket page itself. The main
// window hands it out.
class ConditionReceiver {
public:
    virtual ~ConditionReceiver() = default;

    // A formula with its allowed values, shown as text in the custom condition list.
    virtual void addforselfzb(const QString& formula, const ValueSet& values, const QString& text) = 0;
    // An entry for the self-condition list.
    virtual void addforselfcond(const GroupCondition& entry, const QString& text) = 0;
    // An entry for the tail-setting list.
    virtual void addforselfcond_ws(const GroupCondition& entry, const QString& text) = 0;

protected:
    ConditionReceiver() = default;
    ConditionReceiver(const ConditionReceiver&) = default;
    ConditionReceiver& operator=(const ConditionReceiver&) = default;
};

} // namespace rz
