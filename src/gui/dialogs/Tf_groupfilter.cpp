#include "dialogs/Tf_groupfilter.h"

#include "services/file_dialog.h"
#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace rz {

Tf_groupfilter::Tf_groupfilter(QString app_dir, QWidget* parent)
    : QDialog(parent), app_dir_(std::move(app_dir)), lb_cond_(new QListWidget(this)) {
    setObjectName(QStringLiteral("Tf_groupfilter"));
    setWindowTitle(QStringLiteral("批量过滤"));
    lb_cond_->setObjectName(QStringLiteral("lb_cond"));

    auto* buttons = new QVBoxLayout;
    add_dialog_buttons(buttons, this,
                       {{"b_add", "添加条件", [this] { add_condition(); }},
                        {"b_delete", "删除条件", [this] { delete_condition(); }},
                        {"b_clear", "清除", [this] { lb_cond_->clear(); }},
                        {"b_start", "开始过滤", [this] { accept(); }},
                        {"b_return", "返回", [this] { reject(); }}});
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(lb_cond_, 1);
    layout->addLayout(buttons);
    resize(560, 320);
}

QStringList Tf_groupfilter::files() const {
    return list_lines(lb_cond_);
}

bool Tf_groupfilter::ask() {
    return exec() == QDialog::Accepted;
}

void Tf_groupfilter::add_condition() {
    const QString name = FileDialog::get_open_file_name(this, QStringLiteral(" 加入过滤条件文件"), app_dir_ + "save/",
                                                        QStringLiteral("过滤条件文件(*.zh)|*.zh"));
    if (!name.isEmpty())
        lb_cond_->addItem(name);
}

void Tf_groupfilter::delete_condition() {
    const int row = lb_cond_->currentRow();
    if (row >= 0 && lb_cond_->currentItem() && lb_cond_->currentItem()->isSelected())
        delete lb_cond_->takeItem(row);
}

} // namespace rz
