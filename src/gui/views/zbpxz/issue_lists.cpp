#include "views/zbpxz/issue_lists.h"

#include "history/t_s_dm.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

namespace rz {

void fill_issue_lists(const t_s_dm& store, QComboBox* from, QComboBox* to, int from_index) {
    const QSignalBlocker b1(from);
    const QSignalBlocker b2(to);
    QStringList issues;
    for (int32_t r = 1; r <= store.record_count(); ++r)
        issues << QString::number(store.record(r)[0]);
    for (QComboBox* c : {from, to}) {
        c->clear();
        c->addItems(issues);
    }
    from->setCurrentIndex(from_index);
    to->setCurrentIndex(static_cast<int>(issues.size()) - 1);
}

} // namespace rz
