#include "views/zbpxz/ylzzs_tab.h"

#include "views/indicator_charts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace rz {

YlzzsTab::YlzzsTab(IndicatorPage& page, QWidget* parent)
    : WindowChartTab(page, "i_ylzzs", "sb_ylzzs", parent),
      rb_ylzzs_dt_(new QRadioButton(QStringLiteral("动态坐标"), this)),
      rb_ylzzs_y_max_(new QRadioButton(QStringLiteral("限制y轴最大值"), this)), cb_ylzzs_y_max_(new QComboBox(this)) {
    setObjectName(QStringLiteral("YlzzsTab"));
    rb_ylzzs_dt_->setObjectName(QStringLiteral("rb_ylzzs_dt"));
    rb_ylzzs_y_max_->setObjectName(QStringLiteral("rb_ylzzs_y_max"));
    cb_ylzzs_y_max_->setObjectName(QStringLiteral("cb_ylzzs_y_max"));
    auto* group = new QButtonGroup(this);
    group->addButton(rb_ylzzs_dt_);
    group->addButton(rb_ylzzs_y_max_);
    rb_ylzzs_dt_->setChecked(true);
    for (int m : {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 150, 200, 300, 400, 500, 1000})
        cb_ylzzs_y_max_->addItem(QString::number(m));
    cb_ylzzs_y_max_->setCurrentText(QStringLiteral("100"));
    cb_ylzzs_y_max_->setEnabled(false);
    QHBoxLayout* row = options();
    row->insertWidget(0, rb_ylzzs_dt_);
    row->insertWidget(1, rb_ylzzs_y_max_);
    row->insertWidget(2, cb_ylzzs_y_max_);
    window_list_ = add_window_combo("cb_ylzzs");
    for (QRadioButton* rb : {rb_ylzzs_dt_, rb_ylzzs_y_max_})
        connect(rb, &QRadioButton::clicked, this, [this] {
            cb_ylzzs_y_max_->setEnabled(rb_ylzzs_y_max_->isChecked());
            redraw();
        });
    connect(cb_ylzzs_y_max_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
}

void YlzzsTab::rebuild() {
    series_ = value_omission_series(page().hist());
}

DrawList YlzzsTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    const int32_t y_max = rb_ylzzs_y_max_->isChecked() ? cb_ylzzs_y_max_->currentText().toInt() : 0;
    return omission_value_chart(window_, series_, y_max, width, height, measure);
}

} // namespace rz
