#include "dialogs/Tf_regularzbzhset.h"

#include "dialogs/Tf_regularzbzh.h"
#include "services/message_box.h"
#include "views/formula_charts.h"
#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace rz {
namespace {

constexpr const char* k_title = "常用指标组合设置";

} // namespace

Tf_regularzbzhset::Tf_regularzbzhset(Tf_fzsr* fzsr, QWidget* parent)
    : QDialog(parent), fzsr_(fzsr), list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("Tf_regularzbzhset"));
    setWindowTitle(QString::fromUtf8(k_title));
    list_->setObjectName(QStringLiteral("lb_zbzhfx_style"));
    list_->setMinimumSize(480, 260);
    QPushButton* add = button(QStringLiteral("b_add"), QStringLiteral("添加"), this);
    QPushButton* remove = button(QStringLiteral("b_delete"), QStringLiteral("删除"), this);
    QPushButton* modify = button(QStringLiteral("b_modify"), QStringLiteral("修改"), this);
    QPushButton* ok = button(QStringLiteral("b_ok"), QStringLiteral("确定"), this);
    QPushButton* cancel = button(QStringLiteral("b_cancel"), QStringLiteral("取消"), this);
    connect(add, &QPushButton::clicked, this, &Tf_regularzbzhset::b_addClick);
    connect(remove, &QPushButton::clicked, this, &Tf_regularzbzhset::b_deleteClick);
    connect(modify, &QPushButton::clicked, this, &Tf_regularzbzhset::b_modifyClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add, remove, modify})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
}

bool Tf_regularzbzhset::edit(std::vector<std::string>& entries) {
    set_list_lines(list_, entries);
    if (exec() != QDialog::Accepted)
        return false;
    entries = list_lines_utf8(list_);
    return true;
}

void Tf_regularzbzhset::b_addClick() {
    Tf_regularzbzh entry(fzsr_, this);
    QString name, formulas;
    if (entry.edit(QStringLiteral("添加常用指标组合"), name, formulas))
        list_->addItem(QString::fromStdString(favourite_entry(name.toStdString(), formulas.toStdString())));
}

void Tf_regularzbzhset::b_deleteClick() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) {
        MessageBox::warning(this, QString::fromUtf8(k_title), QStringLiteral("请先选择你要删除的指标组合"));
        return;
    }
    delete list_->takeItem(list_->row(item));
}

void Tf_regularzbzhset::b_modifyClick() {
    QListWidgetItem* item = list_->currentItem();
    if (!item) {
        MessageBox::warning(this, QString::fromUtf8(k_title), QStringLiteral("请先选择你要修改的指标组合"));
        return;
    }
    const std::array<std::string, 2> parts = favourite_parts(item->text().toStdString());
    QString name = QString::fromStdString(parts[0]);
    QString formulas = QString::fromStdString(parts[1]);
    Tf_regularzbzh entry(fzsr_, this);
    if (entry.edit(QStringLiteral("修改常用指标组合"), name, formulas))
        item->setText(QString::fromStdString(favourite_entry(name.toStdString(), formulas.toStdString())));
}

} // namespace rz
