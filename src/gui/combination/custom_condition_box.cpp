/*
 * Builds the custom-indicator condition box: a check box that enables a formula edit, a read-only
 * value field, a tolerance box, add, delete and modify buttons, and a list of entries. entries_
 * and the list widget are kept in step: every add appends to both and every delete erases the same
 * index from both, so a list row indexes entries_. Values picked through choice_plus_ wait in
 * working_values_ until an add takes them. Unchecking the box clears the list, the entries and the
 * working values; reset and show_read go through that path, so what they show replaces what was
 * there. add, used by hand-overs from other pages, turns the box on and applies the same checks as
 * the add button.
 */
#include "combination/custom_condition_box.h"

#include "combination/Tf_getchoiceextend.h"
#include "combination/Tf_getchoiceextend_plus.h"
#include "combination/condition_file.h"
#include "combination/group_condition_lines.h"
#include "indicator_pages/Tf_fzsr.h"
#include "indicators/formula_engine.h"
#include "indicators/formula_program.h"
#include "indicators/indicator_engine.h"
#include "services/message_box.h"
#include "shell/filter_assistant.h"
#include "workspace.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace rz {
namespace {

// Caption of every warning and question this box shows.
const QString k_title = QStringLiteral("超强组号");

QString u8(const std::string& s) {
    return QString::fromStdString(s);
}

// The line of an entry added through the tab.
QString added_line(const CustomCondition& c) {
    // For example, formula "A" with tolerance gives "A  容错  取值: " followed by the value text.
    return u8(c.formula) + (c.tolerant ? QStringLiteral("  容错") : QString()) + QStringLiteral("  取值: ") +
           values_text(c.values);
}

// The value choice for a formula: 0..1000 with the helpers.
ChoiceRequest formula_values(const ValueSet& selected) {
    // selected preloads the dialog with the current choice, so it opens on what was picked before.
    ChoiceRequest request;
    request.start = 0;
    request.end = 1000;
    request.helpers = true;
    request.selected = selected;
    return request;
}

} // namespace

CustomConditionBox::CustomConditionBox(const QString& prefix, int capacity, Workspace& ws,
                                       Tf_getchoiceextend_plus& choice_plus, Tf_fzsr& fzsr, QWidget* parent)
    : QWidget(parent), capacity_(capacity), ws_(ws), choice_plus_(choice_plus), fzsr_(fzsr) {
    // Object names join kind, prefix and stem: prefix "zh" with stem "fzsr" gives "b_zh_fzsr"; an
    // empty prefix gives "b_fzsr".
    const auto name = [&prefix](const char* kind, const char* stem) {
        return QString::fromLatin1(kind) + (prefix.isEmpty() ? QString() : prefix + '_') + QString::fromLatin1(stem);
    };
    const auto make_button = [this, &name](const char* stem, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name("b_", stem));
        return b;
    };
    cb_selfzb_ = new QCheckBox(QStringLiteral("使用自定义指标条件"), this);
    cb_selfzb_->setObjectName(name("cb_", "selfzb"));
    e_selfzb_ = new QLineEdit(this);
    e_selfzb_->setObjectName(name("e_", "selfzb"));
    e_selfzbqz_ = new QLineEdit(this);
    e_selfzbqz_->setObjectName(name("e_", "selfzbqz"));
    e_selfzbqz_->setReadOnly(true);
    cb_selfzbrc_ = new QCheckBox(QStringLiteral("容错"), this);
    cb_selfzbrc_->setObjectName(name("cb_", "selfzbrc"));
    QPushButton* b_fzsr = make_button("fzsr", QStringLiteral("辅助输入"));
    QPushButton* b_selfzb = make_button("selfzb", QStringLiteral("取值"));
    QPushButton* b_add = make_button("addselfzb", QStringLiteral("添加"));
    QPushButton* b_delete = make_button("deleteselfzb", QStringLiteral("删除"));
    QPushButton* b_modify = make_button("selfzb_modify", QStringLiteral("修改"));
    b_add->setToolTip(QStringLiteral("最多可添加%1注自定义指标条件").arg(capacity_));
    lb_selfzb_ = new QListWidget(this);
    lb_selfzb_->setObjectName(name("lb_", "selfzb"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(cb_selfzb_, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("公式："), this), 1, 0);
    grid->addWidget(e_selfzb_, 1, 1);
    grid->addWidget(b_fzsr, 1, 2);
    grid->addWidget(b_selfzb, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("取值："), this), 2, 0);
    grid->addWidget(e_selfzbqz_, 2, 1);
    grid->addWidget(cb_selfzbrc_, 2, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_add);
    buttons->addWidget(b_delete);
    buttons->addWidget(b_modify);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0, 1, 4);
    grid->addWidget(lb_selfzb_, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    // Everything the check box switches on and off; the check box itself is left out so it stays
    // usable.
    controls_ = {b_fzsr, b_selfzb, e_selfzb_, e_selfzbqz_, cb_selfzbrc_, b_add, b_delete, b_modify, lb_selfzb_};
    connect(cb_selfzb_, &QCheckBox::toggled, this, &CustomConditionBox::cb_selfzbClick);
    connect(b_fzsr, &QPushButton::clicked, this, &CustomConditionBox::b_fzsrClick);
    connect(b_selfzb, &QPushButton::clicked, this, &CustomConditionBox::b_selfzbClick);
    connect(b_add, &QPushButton::clicked, this, &CustomConditionBox::b_addselfzbClick);
    connect(b_delete, &QPushButton::clicked, this, &CustomConditionBox::b_deleteselfzbClick);
    connect(b_modify, &QPushButton::clicked, this, &CustomConditionBox::b_selfzb_modifyClick);
    // The check box starts unchecked, so setChecked(false) would emit nothing; reset calls the
    // handler directly so the controls start disabled.
    reset();
}

bool CustomConditionBox::checked() const {
    return cb_selfzb_->isChecked();
}

void CustomConditionBox::set_checked(bool on) {
    // setChecked emits toggled only on a change, so when the state already matches, the handler is
    // called by hand; either way the controls follow the flag, and false also drops the entries.
    if (cb_selfzb_->isChecked() != on)
        cb_selfzb_->setChecked(on);
    else
        cb_selfzbClick(on);
}

void CustomConditionBox::refuse(const QString& text) {
    MessageBox::warning(this, k_title, text);
}

void CustomConditionBox::reset() {
    cb_selfzb_->setChecked(false);
    cb_selfzbClick(false);
}

void CustomConditionBox::show_read(bool enabled, const std::vector<CustomCondition>& entries) {
    // Clearing first keeps entries that are read from being appended to those already listed; with
    // enabled false the box stays cleared and off.
    reset();
    cb_selfzb_->setChecked(enabled);
    if (!enabled)
        return;
    // Entries from a read skip refuse_entry, so neither the capacity nor the formula checks apply
    // to them.
    for (const CustomCondition& c : entries) {
        entries_.push_back(c);
        lb_selfzb_->addItem(u8(c.formula) + (c.tolerant ? QStringLiteral("  容错") : QString()) +
                            QStringLiteral("  取值：") + values_text(c.values));
    }
}

bool CustomConditionBox::refuse_entry(const QString& formula) {
    // The capacity is checked before the formula: with a capacity of 10 and 10 entries, an 11th is
    // refused whatever its formula.
    if (static_cast<int>(entries_.size()) >= capacity_) {
        refuse(QStringLiteral("最多可添加%1注自定义指标条件").arg(capacity_));
        return true;
    }
    if (const Status s = check_formula_storable(formula.toStdString()); !s) {
        refuse(u8(s.message()));
        return true;
    }
    // A faulty formula would fail on every combination and be passed over by the run.
    if (const std::optional<std::string> fault = formula_fault(formula.toStdString())) {
        refuse(QStringLiteral("指标输入有误:") + u8(*fault));
        return true;
    }
    return false;
}

bool CustomConditionBox::add(const CustomCondition& entry) {
    if (refuse_entry(u8(entry.formula)))
        return false;
    // A hand-over turns the box on; the toggle only enables the controls, so nothing listed is
    // cleared.
    if (!cb_selfzb_->isChecked())
        cb_selfzb_->setChecked(true);
    entries_.push_back(entry);
    lb_selfzb_->addItem(added_line(entry));
    return true;
}

void CustomConditionBox::cb_selfzbClick(bool checked) {
    for (QWidget* w : controls_)
        w->setEnabled(checked);
    if (checked)
        return;
    // Turning the box off discards everything, so an unchecked box never holds entries or a
    // pending choice.
    e_selfzb_->clear();
    e_selfzbqz_->clear();
    cb_selfzbrc_->setChecked(false);
    lb_selfzb_->clear();
    entries_.clear();
    working_values_.clear();
}

void CustomConditionBox::b_fzsrClick() {
    QString formula;
    // The edit changes only when the input dialog is confirmed.
    if (fzsr_.ask(formula))
        e_selfzb_->setText(formula);
}

void CustomConditionBox::b_selfzbClick() {
    ChoiceRequest request = formula_values(working_values_);
    // The value on the latest draw only serves the helpers that measure from it, but a formula that
    // does not evaluate is reported before any value is chosen for it.
    const std::string formula = e_selfzb_->text().trimmed().toStdString();
    // Without history, nothing is evaluated: the dialog opens with no latest value and no
    // assistant.
    if (!ws_.hist_dm.is_empty()) {
        const IndicatorEngine engine = ws_.indicators();
        const FormulaEngine formulas(engine, ws_.number_matrix);
        // The formula is evaluated at the history's record count; an error stops here, before the
        // value dialog opens.
        const EvalOutcome v = formulas.evaluate_at(formula, ws_.hist_dm.record_count());
        if (!v.ok) {
            refuse(QStringLiteral("指标输入有误:") + u8(v.error));
            return;
        }
        request.last_value = v.value;
        if (FilterAssistant::available())
            request.assist = [this, formula] { FilterAssistant::show_indicator(ws_, formula); };
    }
    ValueSet chosen;
    // A cancelled choice leaves working_values_ and the value field as they were.
    if (!choice_plus_.choose(request, chosen))
        return;
    working_values_ = chosen;
    e_selfzbqz_->setText(values_text(chosen));
}

void CustomConditionBox::b_addselfzbClick() {
    const QString formula = e_selfzb_->text().trimmed();
    if (formula.isEmpty()) {
        refuse(QStringLiteral("请先输入自定义指标公式"));
        return;
    }
    if (refuse_entry(formula))
        return;
    // The entry takes whatever working_values_ holds, which may be an empty set if no values were
    // chosen.
    const CustomCondition entry{formula.toStdString(), cb_selfzbrc_->isChecked(), working_values_};
    entries_.push_back(entry);
    lb_selfzb_->addItem(added_line(entry));
    // The inputs are cleared so the next entry starts fresh.
    e_selfzb_->clear();
    e_selfzbqz_->clear();
    cb_selfzbrc_->setChecked(false);
    working_values_.clear();
}

void CustomConditionBox::b_deleteselfzbClick() {
    const int at = lb_selfzb_->currentRow();
    // currentRow is -1 when nothing is selected, which is refused the same way as an out-of-range
    // row.
    if (at < 0 || at >= static_cast<int>(entries_.size())) {
        refuse(QStringLiteral("请先在自定义指标列表框中选择一项要删除的条件"));
        return;
    }
    entries_.erase(entries_.begin() + at);
    // takeItem only detaches the item from the list, so it is deleted here.
    delete lb_selfzb_->takeItem(at);
}

void CustomConditionBox::b_selfzb_modifyClick() {
    const int at = lb_selfzb_->currentRow();
    if (at < 0 || at >= static_cast<int>(entries_.size())) {
        refuse(QStringLiteral("请先在自定义指标列表框中选择一项要修改的条件"));
        return;
    }
    CustomCondition& entry = entries_[static_cast<size_t>(at)];
    ValueSet chosen;
    // Only the values and the tolerance change; the formula stays. Cancelling the value dialog
    // leaves the entry untouched, and the tolerance question comes only after values are chosen.
    if (!choice_plus_.choose(formula_values(entry.values), chosen))
        return;
    entry.values = chosen;
    entry.tolerant =
        MessageBox::question(this, k_title, QStringLiteral("是否容错？如果容错，请选yes;如果不容错，请选no"));
    lb_selfzb_->item(at)->setText(u8(entry.formula) +
                                  (entry.tolerant ? QStringLiteral(" 容错 取值:") : QStringLiteral(" 取值:")) +
                                  values_text(entry.values));
}

} // namespace rz
