#include "dialogs/Tf_zsdset.h"

#include "services/message_box.h"
#include "views/trend_chart.h"
#include "widgets/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace rz {
namespace {

template <typename W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

Tf_zsdset::Tf_zsdset(QWidget* parent)
    : QDialog(parent), cb_grid_(named(new QCheckBox(QStringLiteral("网格"), this), "cb_grid")),
      cb_bs_(named(new QCheckBox(QStringLiteral("标识"), this), "cb_bs")),
      cb_mouse_(named(new QCheckBox(QStringLiteral("鼠标跟踪"), this), "cb_mouse")),
      rb_all_(named(new QRadioButton(QStringLiteral("全部记录"), this), "rb_all")),
      rb_show_(named(new QRadioButton(QStringLiteral("当前显示的记录"), this), "rb_show")),
      rb_range_(named(new QRadioButton(QStringLiteral("设定范围"), this), "rb_range")),
      cb_from_(named(new QComboBox(this), "cb_from")), cb_to_(named(new QComboBox(this), "cb_to")),
      rb_regular_(named(new QRadioButton(QStringLiteral("常规显示"), this), "rb_regular")),
      rb_compact_(named(new QRadioButton(QStringLiteral("紧凑显示"), this), "rb_compact")),
      rb_limit_(named(new QRadioButton(QStringLiteral("限制y轴最大值"), this), "rb_limit")),
      cb_y_max_(named(new QComboBox(this), "cb_y_max")) {
    setObjectName(QStringLiteral("Tf_zsdset"));
    setWindowTitle(QStringLiteral("图表属性设置"));
    cb_mouse_->hide();
    cb_y_max_->setEditable(true);
    for (int v : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000})
        cb_y_max_->addItem(QString::number(v));
    cb_from_->setMinimumContentsLength(8);
    cb_to_->setMinimumContentsLength(8);

    auto* switches = new QHBoxLayout;
    switches->addWidget(cb_grid_);
    switches->addWidget(cb_bs_);
    switches->addWidget(cb_mouse_);
    switches->addStretch();

    auto* range = new QGroupBox(QStringLiteral("统计范围"), this);
    auto* range_layout = new QGridLayout(range);
    range_layout->addWidget(rb_all_, 0, 0, 1, 4);
    range_layout->addWidget(rb_show_, 1, 0, 1, 4);
    range_layout->addWidget(rb_range_, 2, 0);
    range_layout->addWidget(cb_from_, 2, 1);
    range_layout->addWidget(new QLabel(QStringLiteral("至"), range), 2, 2);
    range_layout->addWidget(cb_to_, 2, 3);

    auto* mode = new QGroupBox(QStringLiteral("显示模式"), this);
    auto* mode_layout = new QGridLayout(mode);
    mode_layout->addWidget(rb_regular_, 0, 0, 1, 2);
    mode_layout->addWidget(rb_compact_, 1, 0, 1, 2);
    mode_layout->addWidget(rb_limit_, 2, 0);
    mode_layout->addWidget(cb_y_max_, 2, 1);

    QHBoxLayout* buttons = ok_cancel_row(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(switches);
    layout->addWidget(range);
    layout->addWidget(mode);
    layout->addLayout(buttons);

    for (QRadioButton* rb : {rb_all_, rb_show_, rb_range_, rb_regular_, rb_compact_, rb_limit_})
        connect(rb, &QRadioButton::toggled, this, &Tf_zsdset::update_enabled);
}

void Tf_zsdset::update_enabled() {
    cb_y_max_->setEnabled(rb_limit_->isChecked());
    cb_from_->setEnabled(rb_range_->isChecked());
    cb_to_->setEnabled(rb_range_->isChecked());
}

bool Tf_zsdset::edit(t_s_zsd& upper, t_s_zsd& lower) {
    upper_ = &upper;
    lower_ = &lower;
    cb_grid_->setChecked(upper.grid_on);
    cb_bs_->setChecked(upper.value_labels_on);
    cb_mouse_->setChecked(upper.mouse_tracking);

    QStringList issues;
    for (int32_t i = 1; i <= upper.count(); ++i)
        issues << QString::number(upper.point(i).issue);
    cb_from_->clear();
    cb_to_->clear();
    cb_from_->addItems(issues);
    cb_to_->addItems(issues);
    const int n = static_cast<int>(issues.size());
    if (upper.range_mode == 2) {
        cb_from_->setCurrentIndex(std::clamp(upper.range_from, 1, std::max(n, 1)) - 1);
        cb_to_->setCurrentIndex(std::clamp(upper.range_to, 1, std::max(n, 1)) - 1);
    } else {
        cb_from_->setCurrentIndex(n > 100 ? n - 100 : 0);
        cb_to_->setCurrentIndex(n - 1);
    }
    (upper.range_mode == 1 ? rb_show_ : upper.range_mode == 2 ? rb_range_ : rb_all_)->setChecked(true);
    (upper.y_mode == t_s_zsd::k_compact   ? rb_compact_
     : upper.y_mode == t_s_zsd::k_limited ? rb_limit_
                                          : rb_regular_)
        ->setChecked(true);
    if (upper.y_mode == t_s_zsd::k_limited)
        cb_y_max_->setCurrentText(QString::number(upper.y_limit));
    update_enabled();
    return exec() == QDialog::Accepted;
}

void Tf_zsdset::accept() {
    if (!upper_ || !lower_)
        return QDialog::reject();
    const uint8_t y_mode = rb_compact_->isChecked() ? t_s_zsd::k_compact
                           : rb_limit_->isChecked() ? t_s_zsd::k_limited
                                                    : t_s_zsd::k_regular;
    int32_t limit = upper_->y_limit;
    if (y_mode == t_s_zsd::k_limited) {
        bool ok = false;
        limit = cb_y_max_->currentText().trimmed().toInt(&ok);
        if (!ok) {
            MessageBox::warning(this, windowTitle(),
                                QStringLiteral("“%1”不是有效的整数").arg(cb_y_max_->currentText().trimmed()));
            return;
        }
    }
    for (t_s_zsd* chart : {upper_, lower_}) {
        chart->grid_on = cb_grid_->isChecked();
        chart->value_labels_on = cb_bs_->isChecked();
        chart->mouse_tracking = cb_mouse_->isChecked();
        chart->y_mode = y_mode;
        chart->y_limit = limit;
    }
    upper_->range_mode = rb_show_->isChecked() ? 1 : rb_range_->isChecked() ? 2 : 0;
    upper_->range_from = cb_from_->currentIndex() + 1;
    upper_->range_to = cb_to_->currentIndex() + 1;
    QDialog::accept();
}

} // namespace rz
