#include "dialogs/draw_entry_dialog.h"

#include "widgets/controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <algorithm>

namespace rz {

QString number_mask(int count) {
    if (count < 1)
        return {};
    QStringList groups;
    for (int i = 0; i < count; ++i)
        groups << QStringLiteral("00");
    return groups.join('-') + QStringLiteral(";_");
}

std::optional<std::vector<int32_t>> parse_dash_numbers(const QString& text, int count) {
    const QStringList parts = text.split('-');
    if (count < 1 || parts.size() != count)
        return std::nullopt;
    std::vector<int32_t> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        const int32_t n = part.trimmed().toInt(&ok, 10);
        if (!ok)
            return std::nullopt;
        numbers.push_back(n);
    }
    return numbers;
}

bool fit_in_bytes(const std::vector<int32_t>& numbers) {
    return std::all_of(numbers.begin(), numbers.end(), [](int32_t n) { return n >= 0 && n <= 255; });
}

QString dash_text(const DrawRecord& record, int first_field, int count) {
    QStringList parts;
    for (int f = first_field; f < first_field + count && f >= 0 && f < k_field_count; ++f) {
        const int32_t n = record[static_cast<size_t>(f)];
        parts << (n >= 0 && n < 10 ? QStringLiteral("0%1").arg(n) : QString::number(n));
    }
    return parts.join('-');
}

DrawEntryDialog::DrawEntryDialog(const QString& issue_label_name, const QString& issue_caption,
                                 const QString& issue_edit_name, QWidget* parent)
    : QDialog(parent), l_qs_(new QLabel(issue_caption, this)), l_zh_(new QLabel(this)), l_spec_(new QLabel(this)),
      e_qs_(new QLineEdit(this)), e_zh_(new QLineEdit(this)), e_spec_(new QLineEdit(this)) {
    l_qs_->setObjectName(issue_label_name);
    l_qs_->setBuddy(e_qs_);
    l_zh_->setObjectName(QStringLiteral("l_zh"));
    l_zh_->setBuddy(e_zh_);
    l_spec_->setObjectName(QStringLiteral("l_spec"));
    l_spec_->setBuddy(e_spec_);
    e_qs_->setObjectName(issue_edit_name);
    e_qs_->setInputMask(QStringLiteral("0000000;_"));
    e_zh_->setObjectName(QStringLiteral("e_zh"));
    e_spec_->setObjectName(QStringLiteral("e_spec"));

    QHBoxLayout* buttons = ok_cancel_row(this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(l_qs_, 0, 0);
    grid->addWidget(e_qs_, 0, 1);
    grid->addWidget(l_zh_, 1, 0);
    grid->addWidget(e_zh_, 1, 1);
    grid->addWidget(l_spec_, 2, 0);
    grid->addWidget(e_spec_, 2, 1);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void DrawEntryDialog::set_shape(const LotteryShape& shape, const QString& main_label, const QString& spec_label) {
    l_zh_->setText(main_label);
    l_spec_->setText(spec_label);
    e_zh_->setInputMask(number_mask(shape.main_count));
    e_spec_->setInputMask(number_mask(shape.spec_count));
}

void DrawEntryDialog::clear_edits() {
    for (QLineEdit* e : {e_qs_, e_zh_, e_spec_})
        e->clear();
}

} // namespace rz
