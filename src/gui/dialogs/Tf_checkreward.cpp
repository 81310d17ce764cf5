#include "dialogs/Tf_checkreward.h"

#include "dialogs/Tf_xgzh.h"
#include "history/t_s_dm.h"
#include "services/message_box.h"
#include "workspace.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace rz {
Tf_checkreward::Tf_checkreward(QWidget* parent)
    : QDialog(parent), me_qs_(new QLineEdit(this)), l_zh_(new QLabel(this)), l_spec_(new QLabel(this)),
      e_zh_(new QLineEdit(this)), e_spec_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("Tf_checkreward"));
    setWindowTitle(QStringLiteral("对奖"));
    auto* label = new QLabel(QStringLiteral("对奖期数"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(me_qs_);
    me_qs_->setObjectName(QStringLiteral("me_qs"));
    me_qs_->setInputMask(QStringLiteral("0000000;_"));
    l_zh_->setObjectName(QStringLiteral("l_zh"));
    l_zh_->setBuddy(e_zh_);
    l_spec_->setObjectName(QStringLiteral("l_spec"));
    l_spec_->setBuddy(e_spec_);
    e_zh_->setObjectName(QStringLiteral("e_zh"));
    e_zh_->setMinimumWidth(e_zh_->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00-00-00-00-00")) + 16);
    e_spec_->setObjectName(QStringLiteral("e_spec"));

    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("b_ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("b_cancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(me_qs_, &QLineEdit::textChanged, this, &Tf_checkreward::issue_changed);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(me_qs_, 0, 1);
    grid->addWidget(l_zh_, 1, 0);
    grid->addWidget(e_zh_, 1, 1);
    grid->addWidget(l_spec_, 2, 0);
    grid->addWidget(e_spec_, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void Tf_checkreward::prepare(const LotteryShape& shape, const QString& main_label, const QString& spec_label,
                             const t_s_dm& hist) {
    shape_ = shape;
    hist_ = &hist;
    l_zh_->setText(main_label);
    l_spec_->setText(spec_label);
    e_zh_->setInputMask(number_mask(shape.main_count));
    e_spec_->setInputMask(number_mask(shape.spec_count));
    const bool with_spec = shape.spec_count > 0;
    l_spec_->setVisible(with_spec);
    e_spec_->setVisible(with_spec);
}

void Tf_checkreward::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (QLineEdit* e : {me_qs_, e_zh_, e_spec_})
        e->clear();
    me_qs_->setFocus();
    me_qs_->setCursorPosition(0);
}

void Tf_checkreward::issue_changed(const QString& text) {
    const QString issue_text = text.trimmed();
    if (!hist_ || issue_text.size() <= 6)
        return;
    bool ok = false;
    const int32_t issue = issue_text.toInt(&ok);
    if (!ok)
        return;
    const int32_t rec = hist_->find_issue(issue);
    if (rec == 0)
        return;
    const DrawRecord& draw = hist_->record(rec);
    e_zh_->setText(dash_text(draw, 1, shape_.main_count));
    if (shape_.spec_count > 0)
        e_spec_->setText(dash_text(draw, 1 + shape_.main_count, shape_.spec_count));
}

QString Tf_checkreward::read_numbers(std::vector<int32_t>& main, std::vector<int32_t>& spec) const {
    const auto drawn_main = parse_dash_numbers(e_zh_->text(), shape_.main_count);
    if (!drawn_main)
        return QStringLiteral("请输入%1个%2，号码之间用“-”分隔").arg(shape_.main_count).arg(l_zh_->text());
    std::vector<int32_t> drawn_spec;
    if (shape_.spec_count > 0) {
        const auto parsed = parse_dash_numbers(e_spec_->text(), shape_.spec_count);
        if (!parsed)
            return QStringLiteral("请输入%1个%2，号码之间用“-”分隔").arg(shape_.spec_count).arg(l_spec_->text());
        drawn_spec = *parsed;
    }
    main = *drawn_main;
    spec = std::move(drawn_spec);
    return {};
}

bool Tf_checkreward::ask(const Workspace& ws, std::vector<int32_t>& main, std::vector<int32_t>& spec) {
    prepare(ws.shape, QString::fromStdString(ws.main_label), QString::fromStdString(ws.spec_label), ws.hist_dm);
    if (exec() != QDialog::Accepted)
        return false;
    if (const QString message = read_numbers(main, spec); !message.isEmpty()) {
        MessageBox::warning(parentWidget(), QStringLiteral("对奖"), message);
        return false;
    }
    return true;
}

} // namespace rz
