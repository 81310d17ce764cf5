#include "shell/Tf_zj1.h"

#include "widgets/controls.h"
#include "workspace.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz {
namespace {

void select_first(QListWidget* list) {
    if (list->count() > 0)
        list->setCurrentRow(0);
}

} // namespace

Tf_zj1::Tf_zj1(Workspace& ws, QWidget* parent)
    : QDialog(parent), ws_(ws), lb_using_(new QListWidget(this)), lb_usable_(new QListWidget(this)) {
    setObjectName(QStringLiteral("Tf_zj1"));
    setWindowTitle(QStringLiteral("组件"));
    lb_using_->setObjectName(QStringLiteral("lb_using"));
    lb_usable_->setObjectName(QStringLiteral("lb_usable"));
    set_list_lines(lb_using_, ws_.component_table.names());
    set_list_lines(lb_usable_, ComponentTable::initial_usable());

    QPushButton* left = button(QStringLiteral("b_left"), QStringLiteral("<<"), this);
    QPushButton* right = button(QStringLiteral("b_right"), QStringLiteral(">>"), this);
    QPushButton* close = button(QStringLiteral("b_close"), QStringLiteral("关闭"), this);
    connect(left, &QPushButton::clicked, this, &Tf_zj1::b_leftClick);
    connect(right, &QPushButton::clicked, this, &Tf_zj1::b_rightClick);
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("当前使用组件:"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("可使用组件:"), this), 0, 2);
    grid->addWidget(lb_using_, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(left);
    middle->addWidget(right);
    middle->addStretch();
    grid->addLayout(middle, 1, 1);
    grid->addWidget(lb_usable_, 1, 2);
    grid->addWidget(close, 2, 2, Qt::AlignRight);
}

void Tf_zj1::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    select_first(lb_using_);
    select_first(lb_usable_);
}

void Tf_zj1::b_leftClick() {
    QListWidgetItem* item = lb_usable_->currentItem();
    if (!item)
        return;
    lb_using_->addItem(lb_usable_->takeItem(lb_usable_->row(item)));
    select_first(lb_usable_);
}

void Tf_zj1::b_rightClick() {
    QListWidgetItem* item = lb_using_->currentItem();
    // At least one partition stays in use.
    if (!item || lb_using_->count() <= 1)
        return;
    lb_usable_->addItem(lb_using_->takeItem(lb_using_->row(item)));
    select_first(lb_using_);
}

void Tf_zj1::done(int) {
    ws_.component_table = ComponentTable::from_names(list_lines_utf8(lb_using_));
    QDialog::done(QDialog::Accepted);
}

} // namespace rz
