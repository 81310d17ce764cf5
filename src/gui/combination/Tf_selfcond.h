#pragma once

#include "combination/condition_set.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QListWidget;

namespace rz {

class Tf_getchoiceextend;

// "自设条件": a group of main numbers and how many of them a ticket may hold. The allowed counts
// are chosen through the label grid given to the constructor, which must outlive this dialog.
class Tf_selfcond : public QDialog {
    Q_OBJECT
public:
    explicit Tf_selfcond(Tf_getchoiceextend& counts, QWidget* parent = nullptr);

    // Shows the numbers 1..main_max (at most 49) with the entry's group checked, its counts and
    // tolerance; an empty entry for "增加". Numbers and counts outside the ranges are dropped.
    void prepare(const GroupCondition& entry, int main_max, int main_count);
    // What the controls hold: checked numbers ascending, the counts, the tolerance.
    GroupCondition entry() const;
    // prepare + exec(); true on an accepted "确定" with entry replaced, false (entry untouched) else.
    bool edit(GroupCondition& entry, int main_max, int main_count);

    // "过滤助手": shows the history of the group the controls hold; without one the button is
    // disabled.
    void set_assist(std::function<void(const GroupCondition&)> assist);

private:
    void b_qxClick();
    void b_qbxClick();
    void b_fwClick();
    void b_choosegsClick();
    void b_okClick();
    void cb_quickchooseSelect(int index);

    void show_counts();

    Tf_getchoiceextend& counts_dialog_;
    QPushButton* b_glzs_ = nullptr;
    std::function<void(const GroupCondition&)> assist_;
    QListWidget* clb_selfcond_;
    QComboBox* cb_quickchoose_;
    QLineEdit* e_choosegs_;
    QCheckBox* cb_selfcondrc_;
    ValueSet counts_;
    int main_max_ = 0;
    int main_count_ = 0;
};

} // namespace rz
