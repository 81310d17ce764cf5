#include "dialogs/Tf_fqfw.h"

#include "services/message_box.h"
#include "views/value_stats.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace rz {
namespace {

QLineEdit* range_edit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setInputMask(QStringLiteral("999;_"));
    e->setMaximumWidth(60);
    return e;
}

} // namespace

Tf_fqfw::Tf_fqfw(QWidget* parent)
    : QDialog(parent), m_fqfw_(new QPlainTextEdit(this)), me_zbqzfrom_(range_edit(this, "me_zbqzfrom")),
      me_zbqzto_(range_edit(this, "me_zbqzto")), rb_regu_fq_(new QRadioButton(QStringLiteral("显示常用分区"), this)),
      rb_zd_fq_(new QRadioButton(QStringLiteral("显示指定分区"), this)), cb_zd_fq_(new QComboBox(this)) {
    setObjectName(QStringLiteral("Tf_fqfw"));
    setWindowTitle(QStringLiteral("取值范围及分区"));
    m_fqfw_->setObjectName(QStringLiteral("m_fqfw"));
    m_fqfw_->setReadOnly(true);
    m_fqfw_->setLineWrapMode(QPlainTextEdit::NoWrap);
    rb_regu_fq_->setObjectName(QStringLiteral("rb_regu_fq"));
    rb_zd_fq_->setObjectName(QStringLiteral("rb_zd_fq"));
    cb_zd_fq_->setObjectName(QStringLiteral("cb_zd_fq"));
    for (int k = 2; k <= 1000; ++k)
        cb_zd_fq_->addItem(QString::number(k));
    cb_zd_fq_->setCurrentText(QStringLiteral("20"));
    auto* choices = new QButtonGroup(this);
    choices->addButton(rb_regu_fq_);
    choices->addButton(rb_zd_fq_);
    rb_regu_fq_->setChecked(true);
    auto* b_apply = new QPushButton(QStringLiteral("应用"), this);
    b_apply->setObjectName(QStringLiteral("b_apply"));
    auto* b_close = new QPushButton(QStringLiteral("关闭"), this);
    b_close->setObjectName(QStringLiteral("b_close"));

    auto* range = new QHBoxLayout;
    range->addWidget(me_zbqzfrom_);
    range->addWidget(new QLabel(QStringLiteral("<=指标取值范围<="), this));
    range->addWidget(me_zbqzto_);
    range->addStretch();
    range->addWidget(b_apply);
    auto* choice = new QHBoxLayout;
    choice->addWidget(rb_regu_fq_);
    choice->addWidget(rb_zd_fq_);
    choice->addWidget(cb_zd_fq_);
    choice->addStretch();
    choice->addWidget(b_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fqfw_, 1);
    layout->addLayout(range);
    layout->addLayout(choice);
    resize(640, 480);

    connect(b_apply, &QPushButton::clicked, this, &Tf_fqfw::apply);
    connect(b_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(rb_regu_fq_, &QRadioButton::clicked, this, &Tf_fqfw::apply);
    connect(rb_zd_fq_, &QRadioButton::clicked, this, &Tf_fqfw::apply);
    connect(cb_zd_fq_, &QComboBox::currentIndexChanged, this, &Tf_fqfw::apply);
}

bool Tf_fqfw::apply() {
    bool from_ok = false, to_ok = false;
    const int32_t lo = me_zbqzfrom_->text().trimmed().toInt(&from_ok);
    const int32_t hi = me_zbqzto_->text().trimmed().toInt(&to_ok);
    if (!from_ok || !to_ok) {
        const QString bad = (from_ok ? me_zbqzto_ : me_zbqzfrom_)->text().trimmed();
        MessageBox::warning(this, windowTitle(), QStringLiteral("“%1”不是有效的整数").arg(bad));
        return false;
    }
    low_ = lo;
    high_ = hi;
    const int32_t k_from = rb_zd_fq_->isChecked() ? cb_zd_fq_->currentText().toInt() : 2;
    const int32_t k_to = rb_zd_fq_->isChecked() ? k_from : 16;
    QStringList lines;
    for (const std::string& line : zone_setting_lines(lo, hi, k_from, k_to))
        lines << QString::fromStdString(line);
    m_fqfw_->setPlainText(lines.join('\n'));
    m_fqfw_->moveCursor(QTextCursor::Start);
    return true;
}

void Tf_fqfw::edit(int32_t& low, int32_t& high) {
    low_ = low;
    high_ = high;
    me_zbqzfrom_->setText(QString::number(low));
    me_zbqzto_->setText(QString::number(high));
    rb_regu_fq_->setChecked(true);
    apply();
    exec();
    low = low_;
    high = high_;
}

} // namespace rz
