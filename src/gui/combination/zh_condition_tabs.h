#pragma once

#include "combination/condition_slots.h"

#include <QString>
#include <array>

class QCheckBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
class QWidget;

namespace rz {

// The controls of one indicator condition: cb_ + stem, e_ + stem, b_ + stem, cb_ + stem + rc.
struct ConditionRow {
    const ConditionSlot* slot = nullptr;
    QCheckBox* enable = nullptr;
    QLineEdit* values = nullptr;
    QToolButton* choose = nullptr;
    QCheckBox* tolerant = nullptr;
};

// 标准差 and 离散系数: two bound edits in place of the value set.
struct RangeRow {
    QCheckBox* enable = nullptr;
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
    QCheckBox* tolerant = nullptr;
};

// The condition tabs of the main-number filter, generated from the slot table.
struct ZhConditionTabs {
    QTabWidget* page_control = nullptr; // PageControl2
    std::array<ConditionRow, k_max_slot + 1> rows{}; // by slot; 34, 35 and 36 empty
    RangeRow sd;
    RangeRow cv;
    // The list tabs, laid out by the page.
    QWidget* selfcond = nullptr;
    QWidget* wsset = nullptr;
    QWidget* selfzb = nullptr;
};

// Builds PageControl2 with every tab and sub-tab in order; each condition is a row of check box,
// read-only edit, "..." button and tolerance box under the column "容错".
ZhConditionTabs build_condition_tabs(QWidget* parent);

} // namespace rz
