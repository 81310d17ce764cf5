#pragma once

#include "combination/condition_set.h"

#include <QString>
#include <QWidget>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace rz {

class Tf_fzsr;
class Tf_getchoiceextend_plus;
class Workspace;

// The "自定义指标" conditions of a filter tab: formulas with their allowed values and tolerance,
// entered, changed and removed by the user. The main tab names its controls cb_selfzb, e_selfzb...;
// a special tab puts its prefix in: cb_lhgl_selfzb, e_lhgl_selfzb...
class CustomConditionBox : public QWidget {
    Q_OBJECT
public:
    CustomConditionBox(const QString& prefix, int capacity, Workspace& ws, Tf_getchoiceextend_plus& choice_plus,
                       Tf_fzsr& fzsr, QWidget* parent = nullptr);

    bool checked() const;
    // Checks the group box (running its handler) and so enables the controls.
    void set_checked(bool on);
    const std::vector<CustomCondition>& entries() const { return entries_; }
    void reset();
    // Shows entries as a file read gives them.
    void show_read(bool enabled, const std::vector<CustomCondition>& entries);
    // Appends an entry handed over from elsewhere (checks the box first). False, with the message
    // shown, when the list is full or the formula cannot be stored.
    bool add(const CustomCondition& entry);

private:
    void cb_selfzbClick(bool checked);
    void b_fzsrClick();
    void b_selfzbClick();
    void b_addselfzbClick();
    void b_deleteselfzbClick();
    void b_selfzb_modifyClick();
    bool refuse_entry(const QString& formula);
    void refuse(const QString& text);

    int capacity_;
    Workspace& ws_;
    Tf_getchoiceextend_plus& choice_plus_;
    Tf_fzsr& fzsr_;
    std::vector<CustomCondition> entries_;
    ValueSet working_values_;
    QCheckBox* cb_selfzb_;
    QLineEdit* e_selfzb_;
    QLineEdit* e_selfzbqz_;
    QCheckBox* cb_selfzbrc_;
    QListWidget* lb_selfzb_;
    std::vector<QWidget*> controls_;
};

} // namespace rz
