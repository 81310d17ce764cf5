#include "dialogs/Tf_zbzh_set.h"

#include "indicator_pages/Tf_fzsr.h"
#include "services/message_box.h"
#include "views/formula_tables.h"
#include "widgets/controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz {
namespace {

constexpr const char* k_title = "指标组合设置";

} // namespace

Tf_zbzh_set::Tf_zbzh_set(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), e_zbcode_(new QLineEdit(this)), e_zbmm_(new QLineEdit(this)),
      lb_zbzh_set_(new QListWidget(this)) {
    setObjectName(QStringLiteral("Tf_zbzh_set"));
    setWindowTitle(QString::fromUtf8(k_title));
    e_zbcode_->setObjectName(QStringLiteral("e_zbcode"));
    e_zbmm_->setObjectName(QStringLiteral("e_zbmm"));
    lb_zbzh_set_->setObjectName(QStringLiteral("lb_zbzh_set"));

    QPushButton* fzsr = dialog_button(QStringLiteral("b_fzsr"), QStringLiteral("辅助输入"), this);
    auto* edits = new QGridLayout;
    edits->addWidget(new QLabel(QStringLiteral("指标代码："), this), 0, 0);
    edits->addWidget(e_zbcode_, 0, 1);
    edits->addWidget(fzsr, 0, 2);
    edits->addWidget(new QLabel(QStringLiteral("指标命名："), this), 1, 0);
    edits->addWidget(e_zbmm_, 1, 1);

    auto* buttons = new QHBoxLayout;
    add_dialog_buttons(buttons, this,
                       {{"b_add", "添加", [this] { b_addClick(); }},
                        {"b_insert", "插入", [this] { b_insertClick(); }},
                        {"b_modify", "修改", [this] { b_modifyClick(); }},
                        {"b_delete", "删除", [this] { b_deleteClick(); }},
                        {"b_clear", "清空", [this] { lb_zbzh_set_->clear(); }}});
    QPushButton* ok = dialog_button(QStringLiteral("b_ok"), QStringLiteral("确定"), this);
    QPushButton* cancel = dialog_button(QStringLiteral("b_cancel"), QStringLiteral("取消"), this);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(ok);
    closing->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(edits);
    layout->addLayout(buttons);
    layout->addWidget(lb_zbzh_set_, 1);
    layout->addLayout(closing);

    connect(fzsr, &QPushButton::clicked, this, &Tf_zbzh_set::b_fzsrClick);
    connect(lb_zbzh_set_, &QListWidget::itemClicked, this, &Tf_zbzh_set::lb_zbzh_setClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tf_zbzh_set::edit(std::vector<std::string>& lines) {
    set_list_lines(lb_zbzh_set_, lines);
    lb_zbzh_set_->setCurrentRow(lines.empty() ? -1 : 0);
    e_zbcode_->clear();
    e_zbmm_->clear();
    if (exec() != QDialog::Accepted)
        return false;
    lines = list_lines_utf8(lb_zbzh_set_);
    return true;
}

void Tf_zbzh_set::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    e_zbcode_->setFocus();
}

QString Tf_zbzh_set::entry() const {
    return e_zbcode_->text().trimmed() + ' ' + e_zbmm_->text().trimmed();
}

// The mosaic shows at most 50 columns; a longer list could not be loaded back whole.
bool Tf_zbzh_set::has_room() {
    if (static_cast<size_t>(lb_zbzh_set_->count()) < k_mosaic_max_lines)
        return true;
    MessageBox::warning(this, QString::fromUtf8(k_title),
                        QStringLiteral("指标拼图最多只能有%1个指标").arg(static_cast<int>(k_mosaic_max_lines)));
    return false;
}

void Tf_zbzh_set::b_addClick() {
    if (!has_room())
        return;
    lb_zbzh_set_->addItem(entry());
    e_zbcode_->clear();
    e_zbmm_->clear();
}

void Tf_zbzh_set::b_insertClick() {
    if (!has_room())
        return;
    const int at = lb_zbzh_set_->currentRow();
    if (at < 0)
        lb_zbzh_set_->addItem(entry());
    else
        lb_zbzh_set_->insertItem(at, entry());
    e_zbcode_->clear();
    e_zbmm_->clear();
}

void Tf_zbzh_set::b_modifyClick() {
    QListWidgetItem* item = lb_zbzh_set_->currentItem();
    if (!item) {
        MessageBox::information(this, QString::fromUtf8(k_title), QStringLiteral("请先在列表中选中要修改的指标组合"));
        return;
    }
    item->setText(entry());
    e_zbcode_->clear();
    e_zbmm_->clear();
}

void Tf_zbzh_set::b_deleteClick() {
    const int at = lb_zbzh_set_->currentRow();
    if (at < 0)
        return;
    delete lb_zbzh_set_->takeItem(at);
    lb_zbzh_set_->setCurrentRow(lb_zbzh_set_->count() > 0 ? 0 : -1);
}

void Tf_zbzh_set::lb_zbzh_setClick() {
    const QListWidgetItem* item = lb_zbzh_set_->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    const qsizetype blank = text.indexOf(' ');
    e_zbcode_->setText(blank < 0 ? text : text.left(blank));
    e_zbmm_->setText(blank < 0 ? QString() : text.mid(blank + 1));
}

void Tf_zbzh_set::b_fzsrClick() {
    Tf_fzsr assist(ws_, this);
    QString formula;
    if (assist.ask(formula))
        e_zbcode_->setText(formula);
}

} // namespace rz
