#include "indicator_pages/Tf_addselfzb.h"

#include "indicator_pages/Tf_fzsr.h"
#include "indicator_pages/saved_formula_lists.h"
#include "indicators/custom_indicators.h"
#include "services/message_box.h"
#include "widgets/controls.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz {
namespace {

QListWidgetItem* selected_item(const QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void tell(QWidget* parent, const char* text) {
    MessageBox::warning(parent, QString::fromLatin1(k_custom_indicator_box_title), QString::fromUtf8(text));
}

} // namespace

Tf_addselfzb::Tf_addselfzb(Workspace& ws, Tf_fzsr& fzsr, QWidget* parent)
    : QDialog(parent), ws_(ws), fzsr_(fzsr), edit1_(new QLineEdit(this)), edit2_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Tf_addselfzb"));
    setWindowTitle(QStringLiteral("添加自定义指标"));
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit1_->setMinimumWidth(360);

    QPushButton* assist = button(QStringLiteral("b_fzsr"), QStringLiteral("辅助输入"), this);
    QPushButton* ok = button(QStringLiteral("b_ok"), QStringLiteral("确定"), this);
    QPushButton* cancel = button(QStringLiteral("b_cancel"), QStringLiteral("取消"), this);
    ok->setDefault(true);
    connect(assist, &QPushButton::clicked, this, &Tf_addselfzb::b_fzsrClick);
    connect(ok, &QPushButton::clicked, this, &Tf_addselfzb::b_okClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("自定义指标公式："), edit1_);
    form->addRow(QStringLiteral("自定义指标命名："), edit2_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(assist);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addStretch();
    layout->addLayout(buttons);
}

void Tf_addselfzb::b_fzsrClick() {
    QString formula;
    if (fzsr_.ask(formula))
        edit1_->setText(formula.trimmed());
}

void Tf_addselfzb::b_okClick() {
    edit1_->setText(edit1_->text().trimmed());
    if (check_custom_formula(this, edit1_->text()))
        accept();
}

QString Tf_addselfzb::run(const QString& caption, const QString& formula, const QString& name) {
    setWindowTitle(caption);
    edit1_->setText(formula);
    edit2_->setText(name);
    edit1_->setFocus();
    if (exec() != QDialog::Accepted)
        return {};
    const tselfzb item{edit1_->text().toStdString(), edit2_->text().trimmed().toStdString()};
    return QString::fromStdString(selfzb_line(item));
}

bool Tf_addselfzb::save_or_restore(QListWidget* list, const QStringList& before, int before_row) {
    if (save_saved_formulas(ws_, list, this))
        return true;
    list->clear();
    list->addItems(before);
    list->setCurrentRow(before_row);
    return false;
}

bool Tf_addselfzb::add_selfzb(QListWidget* list) {
    const QString line = run(QStringLiteral("添加自定义指标"), {}, {});
    if (line.isEmpty())
        return false;
    const QStringList before = list_lines(list);
    const int before_row = list->currentRow();
    list->addItem(line);
    list->setCurrentRow(list->count() - 1);
    return save_or_restore(list, before, before_row);
}

bool Tf_addselfzb::modify_selfzb(QListWidget* list) {
    QListWidgetItem* item = selected_item(list);
    if (!item) {
        tell(this, "请先选择你要修改的指标");
        return false;
    }
    const tselfzb old = parse_selfzb_line(item->text().toStdString());
    const QString line =
        run(QStringLiteral("修改自定义指标"), QString::fromStdString(old.formula), QString::fromStdString(old.name));
    if (line.isEmpty())
        return false;
    const QStringList before = list_lines(list);
    const int row = list->row(item);
    item->setText(line);
    return save_or_restore(list, before, row);
}

bool Tf_addselfzb::delete_selfzb(QListWidget* list) {
    QListWidgetItem* item = selected_item(list);
    if (!item) {
        tell(this, "请先选择你要删除的指标");
        return false;
    }
    const QStringList before = list_lines(list);
    const int row = list->row(item);
    delete list->takeItem(row);
    return save_or_restore(list, before, row);
}

} // namespace rz
