#pragma once

#include "combination/condition_set.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QListWidget;

namespace rz {

class Tf_getchoiceextend;

// "尾数设置": a group of tail digits and how many tickets' numbers may carry them. The allowed
// counts are chosen through the label grid given to the constructor, which must outlive this
// dialog.
class Tf_wsset : public QDialog {
    Q_OBJECT
public:
    explicit Tf_wsset(Tf_getchoiceextend& counts, QWidget* parent = nullptr);

    // Shows the entry's digits, counts (0..main_count), tolerance and count-once flag. A new entry
    // (no digits and no counts) starts with "相同尾数仅计算一次" checked.
    void prepare(const GroupCondition& entry, int main_count);
    // What the controls hold: checked digits ascending, the counts, the two flags.
    GroupCondition entry() const;
    // prepare + exec(); true on an accepted "确定" with entry replaced, false (entry untouched) else.
    bool edit(GroupCondition& entry, int main_count);

    // "过滤助手": shows the history of the group the controls hold; without one the button is
    // disabled.
    void set_assist(std::function<void(const GroupCondition&)> assist);

private:
    void b_qxClick();
    void b_fwClick();
    void b_choosegsClick();
    void b_okClick();

    void show_counts();

    Tf_getchoiceextend& counts_dialog_;
    QPushButton* b_glzs_ = nullptr;
    std::function<void(const GroupCondition&)> assist_;
    QListWidget* cb1_;
    QLineEdit* e_choosegs_;
    QCheckBox* cb_selfcond_ws_rc_;
    QCheckBox* cb_onlyone_;
    ValueSet counts_;
    int main_count_ = 0;
};

} // namespace rz
