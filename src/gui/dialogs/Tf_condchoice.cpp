#include "dialogs/Tf_condchoice.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rz {

Tf_condchoice::Tf_condchoice(QWidget* parent)
    : QDialog(parent), rb_all_(new QRadioButton(QStringLiteral("全部显示"), this)),
      rb_right_(new QRadioButton(QStringLiteral("只显示对"), this)),
      rb_wrong_(new QRadioButton(QStringLiteral("只显示错"), this)) {
    setObjectName(QStringLiteral("Tf_condchoice"));
    setWindowTitle(QStringLiteral("选择"));
    rb_all_->setObjectName(QStringLiteral("rb_all"));
    rb_right_->setObjectName(QStringLiteral("rb_right"));
    rb_wrong_->setObjectName(QStringLiteral("rb_wrong"));
    rb_all_->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rb_all_);
    layout->addWidget(rb_right_);
    layout->addWidget(rb_wrong_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}

int Tf_condchoice::ask() {
    if (exec() != QDialog::Accepted)
        return 0;
    if (rb_right_->isChecked())
        return 2;
    if (rb_wrong_->isChecked())
        return 3;
    return 1;
}

} // namespace rz
