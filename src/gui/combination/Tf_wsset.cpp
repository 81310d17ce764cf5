/*
 * A dialog for editing one tail-digit group condition: ten check items for the digits 0..9, a
 * read-only line showing the allowed counts, and check boxes for tolerance and for counting a
 * repeated digit once. edit runs prepare on the entry, then exec, and on acceptance copies entry()
 * back; entry() rebuilds the condition from the controls and counts_. The counts are picked in the
 * shared Tf_getchoiceextend dialog through choose_counts, bounded by the main_count that prepare
 * stored. "确定" accepts only when at least one digit and one count are chosen, and "过滤助手" hands the
 * controls' current entry to the assist callback set by set_assist.
 */
#include "combination/Tf_wsset.h"

#include "combination/Tf_getchoiceextend.h"
#include "combination/group_condition_lines.h"
#include "services/message_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace rz {
namespace {

constexpr const char* k_title = "rorirez";
// Tail digits 0..9; row d of cb1_ holds digit d, which prepare, entry and b_qxClick index
// directly.
constexpr int k_digits = 10;

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Auto-default is turned off so Enter reaches only the default "确定" button, not whichever button
// last had focus.
QPushButton* button(const char* name, const char* caption, QWidget* parent) {
    auto* b = new QPushButton(text(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

Tf_wsset::Tf_wsset(Tf_getchoiceextend& counts, QWidget* parent)
    : QDialog(parent), counts_dialog_(counts), cb1_(new QListWidget(this)), e_choosegs_(new QLineEdit(this)),
      cb_selfcond_ws_rc_(new QCheckBox(text("容错"), this)),
      cb_onlyone_(new QCheckBox(text("相同尾数仅计算一次"), this)) {
    setObjectName(QStringLiteral("Tf_wsset"));
    setWindowTitle(text("尾数设置"));

    cb1_->setObjectName(QStringLiteral("cb1"));
    cb1_->setSelectionMode(QAbstractItemView::NoSelection);
    for (int d = 0; d < k_digits; ++d) {
        auto* item = new QListWidgetItem(QString::number(d), cb1_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }

    e_choosegs_->setObjectName(QStringLiteral("e_choosegs"));
    // The counts change only through the count dialog, so counts_ and the text shown stay in step.
    e_choosegs_->setReadOnly(true);
    cb_selfcond_ws_rc_->setObjectName(QStringLiteral("cb_selfcond_ws_rc"));
    cb_onlyone_->setObjectName(QStringLiteral("cb_onlyone"));

    auto* b_qx = button("b_qx", "全选", this);
    auto* b_fw = button("b_fw", "复位", this);
    auto* b_glzs = button("b_glzs", "过滤助手", this);
    b_glzs->setEnabled(false);
    b_glzs_ = b_glzs;
    // entry() is read at click time, so the assistant sees unsaved edits in the controls, not the
    // entry prepare received.
    connect(b_glzs, &QPushButton::clicked, this, [this] {
        if (assist_)
            assist_(entry());
    });
    auto* b_choosegs = button("b_choosegs", "出现个数选择", this);
    // Built without the helper because it is the dialog's default button and must keep
    // auto-default behaviour.
    auto* b_ok = new QPushButton(text("确定"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    auto* b_cancel = button("b_cancel", "取消", this);
    connect(b_qx, &QPushButton::clicked, this, &Tf_wsset::b_qxClick);
    connect(b_fw, &QPushButton::clicked, this, &Tf_wsset::b_fwClick);
    connect(b_choosegs, &QPushButton::clicked, this, &Tf_wsset::b_choosegsClick);
    // "确定" goes through b_okClick so the entry is checked before the dialog accepts.
    connect(b_ok, &QPushButton::clicked, this, &Tf_wsset::b_okClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(b_qx);
    side->addWidget(b_fw);
    side->addWidget(b_glzs);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(cb1_);
    top->addLayout(side);

    auto* counts_line = new QHBoxLayout;
    counts_line->addWidget(new QLabel(text("出现个数:"), this));
    counts_line->addWidget(e_choosegs_, 1);
    counts_line->addWidget(b_choosegs);

    auto* flags = new QHBoxLayout;
    flags->addWidget(cb_selfcond_ws_rc_);
    flags->addWidget(cb_onlyone_);
    flags->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(b_ok);
    bottom->addWidget(b_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(counts_line);
    layout->addLayout(flags);
    layout->addLayout(bottom);

    // Starts the controls as a blank entry, so the count-once box is checked before the first
    // edit.
    prepare({}, 7);
}

void Tf_wsset::prepare(const GroupCondition& entry, int main_count) {
    // main_count is cut to the range of the count dialog, since it bounds the counts both kept
    // here and offered there.
    main_count_ = std::clamp(main_count, Tf_getchoiceextend::k_first_value, Tf_getchoiceextend::k_last_value);
    for (int d = 0; d < k_digits; ++d) {
        // Group values that are not digits 0..9 are never matched, so they are dropped.
        const bool in_group = std::find(entry.group.begin(), entry.group.end(), d) != entry.group.end();
        cb1_->item(d)->setCheckState(in_group ? Qt::Checked : Qt::Unchecked);
    }
    counts_.clear();
    // Counts above main_count_ or below 0 are dropped: with main_count 6, counts {2, 7} keep only
    // 2.
    for (int32_t c : make_value_set(entry.counts))
        if (c >= 0 && c <= main_count_)
            counts_.push_back(c);
    show_counts();
    cb_selfcond_ws_rc_->setChecked(entry.tolerant);
    // A blank entry is a new one, and new tail settings count a digit once.
    const bool fresh = entry.group.empty() && entry.counts.empty();
    // An entry being edited keeps its own flag; only a blank one gets the default.
    cb_onlyone_->setChecked(fresh || entry.count_once);
}

// The counts come from counts_, not from the text line, so the order choose_counts or prepare left
// them in is kept.
GroupCondition Tf_wsset::entry() const {
    GroupCondition out;
    for (int d = 0; d < k_digits; ++d)
        if (cb1_->item(d)->checkState() == Qt::Checked)
            out.group.push_back(d);
    out.counts = counts_;
    out.tolerant = cb_selfcond_ws_rc_->isChecked();
    out.count_once = cb_onlyone_->isChecked();
    return out;
}

bool Tf_wsset::edit(GroupCondition& entry, int main_count) {
    prepare(entry, main_count);
    if (exec() != QDialog::Accepted)
        return false;
    // this-> is needed because the parameter named entry hides the member function.
    entry = this->entry();
    return true;
}

void Tf_wsset::show_counts() {
    e_choosegs_->setText(values_text(counts_));
}

void Tf_wsset::b_qxClick() {
    for (int d = 0; d < k_digits; ++d)
        cb1_->item(d)->setCheckState(Qt::Checked);
}

void Tf_wsset::b_fwClick() {
    // Clears digits, counts and tolerance and checks count-once again, keeping the main_count from
    // the last prepare.
    prepare({}, main_count_);
}

void Tf_wsset::b_choosegsClick() {
    // counts_ and its text change only when the count dialog is accepted; on cancel both stay as
    // they were.
    if (choose_counts(counts_dialog_, main_count_, counts_))
        show_counts();
}

void Tf_wsset::b_okClick() {
    // The digits are checked before the counts, so an entry lacking both warns only about the
    // digits.
    if (entry().group.empty()) {
        MessageBox::warning(this, text(k_title), text("未选择号码"));
        return;
    }
    if (counts_.empty()) {
        MessageBox::warning(this, text(k_title), text("未选择尾号组应出现的次数"));
        return;
    }
    accept();
}

void Tf_wsset::set_assist(std::function<void(const GroupCondition&)> assist) {
    assist_ = std::move(assist);
    // The button is enabled exactly when a non-empty callback is held.
    b_glzs_->setEnabled(static_cast<bool>(assist_));
}

} // namespace rz
