/*
 * A modal dialog with two read-only memos, one in number order and one in count order, and a 返回
 * button that accepts it. Callers fill both texts and the caption with set_result, or fill and run
 * the dialog in one step with show_result.
 */
#include "banker/Tf_resultjq.h"

#include "widgets/controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz {

Tf_resultjq::Tf_resultjq(QWidget* parent)
    : QDialog(parent), Memo1_(read_only_memo(QStringLiteral("Memo1"), this)),
      Memo2_(read_only_memo(QStringLiteral("Memo2"), this)) {
    setObjectName(QStringLiteral("Tf_resultjq"));
    setModal(true);

    auto* label1 = new QLabel(QStringLiteral("按数字序："), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setBuddy(Memo1_);
    auto* label2 = new QLabel(QStringLiteral("按公式序："), this);
    label2->setObjectName(QStringLiteral("Label2"));
    label2->setBuddy(Memo2_);
    auto* back = new QPushButton(QStringLiteral("返回"), this);
    back->setObjectName(QStringLiteral("Button1"));
    back->setDefault(true);
    // Accepting makes exec, and so show_result, return QDialog::Accepted.
    connect(back, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1);
    layout->addWidget(Memo1_, 1);
    layout->addWidget(label2);
    layout->addWidget(Memo2_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back);
    layout->addLayout(buttons);
    resize(560, 360);
}

void Tf_resultjq::set_result(const QString& caption, const QString& by_number, const QString& by_count) {
    Memo1_->clear();
    Memo2_->clear();
    Memo1_->setPlainText(by_number);
    Memo2_->setPlainText(by_count);
    setWindowTitle(caption);
}

int Tf_resultjq::show_result(const QString& caption, const QString& by_number, const QString& by_count) {
    set_result(caption, by_number, by_count);
    // exec blocks until the window closes. It gives Accepted from 返回 and Rejected when the window
    // is closed any other way.
    return exec();
}

} // namespace rz
