/*
 * Builds the page-size dialog as an editable combo of 1..500 preset to 60, with the ok_cancel_row
 * buttons below it, and parses whatever the user typed back into a number.
 */
#include "shell/Tf_largerset.h"

#include "widgets/controls.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace rz {

Tf_largerset::Tf_largerset(QWidget* parent) : QDialog(parent), combo_(new QComboBox(this)) {
    setObjectName(QStringLiteral("Tf_largerset"));
    setWindowTitle(QStringLiteral("设置"));
    combo_->setObjectName(QStringLiteral("ComboBox1"));
    combo_->setEditable(true);
    for (int i = 1; i <= 500; ++i)
        combo_->addItem(QString::number(i));
    combo_->setCurrentText(QStringLiteral("60"));

    auto* label = new QLabel(QStringLiteral("一页最多显示的记录数："), this);
    QHBoxLayout* buttons = ok_cancel_row(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(combo_, 0, 1);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

int Tf_largerset::page_size() const {
    bool ok = false;
    int n = combo_->currentText().trimmed().toInt(&ok);
    // Text that toInt rejects, or a number outside 1..500, yields 0: " 120 " gives 120 after
    // trimming, while "600" and "abc" give 0.
    return ok && n >= 1 && n <= 500 ? n : 0;
}

} // namespace rz
