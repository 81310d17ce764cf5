#include "dialogs/Tf_qh.h"

#include "history/t_s_dm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rz {

Tf_qh::Tf_qh(QWidget* parent) : QDialog(parent), cb_qh_(new QComboBox(this)) {
    setObjectName(QStringLiteral("Tf_qh"));
    setWindowTitle(QStringLiteral("选择期号"));
    auto* label = new QLabel(QStringLiteral("期号"), this);
    label->setObjectName(QStringLiteral("Label1"));
    cb_qh_->setObjectName(QStringLiteral("cb_qh"));
    cb_qh_->setMinimumContentsLength(9);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(cb_qh_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

void Tf_qh::fill(const t_s_dm& hist) {
    cb_qh_->clear();
    for (int32_t r = 1; r <= hist.record_count(); ++r)
        cb_qh_->addItem(QString::number(hist.record(r)[0]));
    cb_qh_->setCurrentIndex(cb_qh_->count() - 1);
}

std::optional<int32_t> Tf_qh::selected_issue() const {
    bool ok = false;
    const int32_t issue = cb_qh_->currentText().trimmed().toInt(&ok);
    if (cb_qh_->currentIndex() < 0 || !ok)
        return std::nullopt;
    return issue;
}

std::optional<int32_t> Tf_qh::choose(const t_s_dm& hist) {
    fill(hist);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return selected_issue();
}

} // namespace rz
