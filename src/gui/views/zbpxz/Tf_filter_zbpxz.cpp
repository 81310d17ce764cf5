#include "views/zbpxz/Tf_filter_zbpxz.h"

#include "services/message_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rz {
namespace {

template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLineEdit* range_edit(QWidget* parent, const char* name) {
    auto* e = named(new QLineEdit(parent), name);
    e->setInputMask(QStringLiteral("9999;_"));
    e->setMaximumWidth(70);
    return e;
}

} // namespace

Tf_filter_zbpxz::Tf_filter_zbpxz(QWidget* parent)
    : QDialog(parent), me_qzfwfrom_(range_edit(this, "me_qzfwfrom")), me_qzfwto_(range_edit(this, "me_qzfwto")),
      cb_jo_(named(new QCheckBox(QStringLiteral("奇偶"), this), "cb_jo")),
      rb_js_(named(new QRadioButton(QStringLiteral("奇数"), this), "rb_js")),
      rb_os_(named(new QRadioButton(QStringLiteral("偶数"), this), "rb_os")),
      cb_zh_(named(new QCheckBox(QStringLiteral("质合"), this), "cb_zh")),
      rb_zs_(named(new QRadioButton(QStringLiteral("质数"), this), "rb_zs")),
      rb_hs_(named(new QRadioButton(QStringLiteral("合数"), this), "rb_hs")),
      cb_updown_(named(new QCheckBox(QStringLiteral("升降"), this), "cb_updown")),
      rb_up_(named(new QRadioButton(QStringLiteral("升"), this), "rb_up")),
      rb_down_(named(new QRadioButton(QStringLiteral("降"), this), "rb_down")),
      cb_rc_(named(new QCheckBox(QStringLiteral("是否容错"), this), "cb_rc")),
      b_main_(named(new QPushButton(this), "b_main")), b_spec_(named(new QPushButton(this), "b_spec")) {
    setObjectName(QStringLiteral("Tf_filter_zbpxz"));
    setWindowTitle(QStringLiteral("过滤设置"));
    auto* b_cancel = named(new QPushButton(QStringLiteral("取消"), this), "b_cancel");

    auto* range = new QHBoxLayout;
    range->addWidget(me_qzfwfrom_);
    range->addWidget(new QLabel(QStringLiteral("<=取值范围<="), this));
    range->addWidget(me_qzfwto_);
    range->addStretch();
    auto* options = new QGridLayout;
    const struct {
        QCheckBox* box;
        QRadioButton* first;
        QRadioButton* second;
    } pairs[] = {{cb_jo_, rb_js_, rb_os_}, {cb_zh_, rb_zs_, rb_hs_}, {cb_updown_, rb_up_, rb_down_}};
    int row = 0;
    for (const auto& p : pairs) {
        auto* group = new QButtonGroup(this);
        group->addButton(p.first);
        group->addButton(p.second);
        options->addWidget(p.box, row, 0);
        options->addWidget(p.first, row, 1);
        options->addWidget(p.second, row, 2);
        QRadioButton* first = p.first;
        QRadioButton* second = p.second;
        connect(p.box, &QCheckBox::toggled, this, [first, second](bool on) {
            first->setEnabled(on);
            second->setEnabled(on);
        });
        ++row;
    }
    options->addWidget(cb_rc_, row, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b_main_);
    buttons->addWidget(b_spec_);
    buttons->addStretch();
    buttons->addWidget(b_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(range);
    layout->addLayout(options);
    layout->addLayout(buttons);

    set_labels(QStringLiteral("主号"), QStringLiteral("特别号"), true);
    connect(b_main_, &QPushButton::clicked, this, [this] { export_click(Target::main); });
    connect(b_spec_, &QPushButton::clicked, this, [this] { export_click(Target::special); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_filter_zbpxz::set_labels(const QString& main_label, const QString& spec_label, bool has_spec) {
    b_main_->setText(QStringLiteral("导出到") + main_label + QStringLiteral("过滤"));
    b_spec_->setText(QStringLiteral("导出到") + spec_label + QStringLiteral("过滤"));
    b_spec_->setEnabled(has_spec);
}

Tf_filter_zbpxz::Target Tf_filter_zbpxz::choose(int32_t smallest, int32_t largest, int32_t last,
                                                std::vector<int32_t>& values, bool& tolerant) {
    me_qzfwfrom_->setText(QString::number(smallest));
    me_qzfwto_->setText(QString::number(largest));
    for (QCheckBox* b : {cb_jo_, cb_zh_, cb_updown_, cb_rc_})
        b->setChecked(false);
    for (QRadioButton* rb : {rb_js_, rb_zs_, rb_up_})
        rb->setChecked(true);
    for (QRadioButton* rb : {rb_js_, rb_os_, rb_zs_, rb_hs_, rb_up_, rb_down_})
        rb->setEnabled(false);
    target_ = Target::none;
    last_ = last;
    if (exec() != QDialog::Accepted)
        return Target::none;
    values = values_;
    tolerant = cb_rc_->isChecked();
    return target_;
}

void Tf_filter_zbpxz::export_click(Target target) {
    const QString from = me_qzfwfrom_->text().trimmed();
    const QString to = me_qzfwto_->text().trimmed();
    if (from.isEmpty() || to.isEmpty()) {
        MessageBox::warning(this, windowTitle(), QStringLiteral("取值范围不能为空"));
        return;
    }
    const int32_t lo = from.toInt();
    const int32_t hi = to.toInt();
    if (lo > hi) {
        MessageBox::warning(this, windowTitle(), QStringLiteral("取值最小值不能大于最大值"));
        return;
    }
    SignalFilter f;
    f.parity = cb_jo_->isChecked();
    f.odd = rb_js_->isChecked();
    f.prime = cb_zh_->isChecked();
    f.primes = rb_zs_->isChecked();
    f.trend = cb_updown_->isChecked();
    f.up = rb_up_->isChecked();
    values_ = admitted_values(lo, hi, last_, f);
    target_ = target;
    accept();
}

} // namespace rz
