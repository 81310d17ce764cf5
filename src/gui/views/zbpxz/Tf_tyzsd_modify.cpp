/*
 * Builds a dialog of ten labelled line edits, one per row, with an accept and a reject button
 * wired to QDialog::accept and QDialog::reject. A caller loads the edits with set_rows before
 * showing the dialog and reads them back with rows afterwards.
 */
#include "views/zbpxz/Tf_tyzsd_modify.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz {

Tf_tyzsd_modify::Tf_tyzsd_modify(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Tf_tyzsd_modify"));
    setWindowTitle(QStringLiteral("田野走势图修改"));
    // Exactly ten captions, one per element of edits_, so labels[i] stays in range for every i of
    // the loop below.
    static const char* const labels[10] = {"第一行：", "第二行：", "第三行：", "第四行：", "第五行：",
                                           "第六行：", "第七行：", "第八行：", "第九行：", "第十行："};
    auto* form = new QFormLayout;
    for (size_t i = 0; i < edits_.size(); ++i) {
        edits_[i] = new QLineEdit(this);
        // Object names count from 1, so the edits are e_tyd_1 to e_tyd_10.
        edits_[i]->setObjectName(QStringLiteral("e_tyd_%1").arg(i + 1));
        edits_[i]->setMinimumWidth(320);
        form->addRow(QString::fromUtf8(labels[i]), edits_[i]);
    }
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("确认修改"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("b_tyd_ok"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("b_tyd_cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

void Tf_tyzsd_modify::set_rows(const QStringList& rows) {
    for (size_t i = 0; i < edits_.size(); ++i)
        edits_[i]->setText(i < static_cast<size_t>(rows.size()) ? rows[static_cast<qsizetype>(i)] : QString());
}

// Returns ten texts in every case, empty ones included, whatever set_rows was given.
QStringList Tf_tyzsd_modify::rows() const {
    QStringList out;
    for (QLineEdit* e : edits_)
        out << e->text();
    return out;
}

} // namespace rz
