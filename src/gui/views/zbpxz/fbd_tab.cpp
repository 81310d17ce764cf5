/*
 * Draws the values of a window of draws against an order of the values min..max that
 * distribution_order builds with a step taken from the style combo. The two edits and the style
 * combo feed build_order. The update button and a style change both rebuild the order and redraw.
 * rebuild builds an order only when none exists yet, so the first drawing has one.
 */
#include "views/zbpxz/fbd_tab.h"

#include "services/message_box.h"
#include "views/indicator_charts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rz {

FbdTab::FbdTab(IndicatorPage& page, QWidget* parent)
    : WindowChartTab(page, "i_mlsjfbd", "sb_mlsjfbd", parent), e_fbd_max_(new QLineEdit(QStringLiteral("35"), this)),
      e_fbd_min_(new QLineEdit(QStringLiteral("0"), this)), cb_fbd_style_(new QComboBox(this)) {
    setObjectName(QStringLiteral("FbdTab"));
    e_fbd_max_->setObjectName(QStringLiteral("e_fbd_max"));
    e_fbd_min_->setObjectName(QStringLiteral("e_fbd_min"));
    cb_fbd_style_->setObjectName(QStringLiteral("cb_fbd_style"));
    static const char* const numerals[] = {"一", "二", "三",   "四",   "五",   "六",   "七",  "八",
                                           "九", "十", "十一", "十二", "十三", "十四", "十五"};
    for (const char* n : numerals)
        cb_fbd_style_->addItem(QStringLiteral("图") + QString::fromUtf8(n));
    // The step passed on is the combo index plus 2, so the preset 图二 gives 3 and 图一 gives 2.
    cb_fbd_style_->setCurrentIndex(1);
    for (QLineEdit* e : {e_fbd_max_, e_fbd_min_})
        e->setMaximumWidth(60);
    auto* update = new QPushButton(QStringLiteral("更新"), this);
    update->setObjectName(QStringLiteral("b_fbd_update"));
    QHBoxLayout* row = options();
    // Each widget is inserted at the next front position, so these keep their order ahead of what
    // options() already holds.
    int at = 0;
    row->insertWidget(at++, new QLabel(QStringLiteral("最大值："), this));
    row->insertWidget(at++, e_fbd_max_);
    row->insertWidget(at++, new QLabel(QStringLiteral("最小值："), this));
    row->insertWidget(at++, e_fbd_min_);
    row->insertWidget(at++, cb_fbd_style_);
    row->insertWidget(at++, update);
    cb_sysjfbdqs_ = add_window_combo("cb_sysjfbdqs");
    connect(update, &QPushButton::clicked, this, &FbdTab::b_fbd_updateClick);
    connect(cb_fbd_style_, &QComboBox::currentIndexChanged, this, &FbdTab::b_fbd_updateClick);
}

bool FbdTab::build_order() {
    bool ok_max = false;
    bool ok_min = false;
    // Surrounding spaces are accepted. Empty or non-integer text such as "3.5" fails, and then the
    // order is not touched.
    const int max = e_fbd_max_->text().trimmed().toInt(&ok_max);
    const int min = e_fbd_min_->text().trimmed().toInt(&ok_min);
    if (!ok_max || !ok_min) {
        MessageBox::error(this, QStringLiteral("数据分布图"), QStringLiteral("最大值和最小值应为整数。"));
        return false;
    }
    if (const Status st = distribution_order(min, max, cb_fbd_style_->currentIndex() + 2, order_); !st) {
        MessageBox::information(this, QStringLiteral("数据分布图"), QString::fromStdString(st.message()));
        // The edits go back to the defaults, but the order is built from them only on the next
        // update.
        e_fbd_max_->setText(QStringLiteral("35"));
        e_fbd_min_->setText(QStringLiteral("0"));
        return false;
    }
    return true;
}

void FbdTab::b_fbd_updateClick() {
    // A refused range keeps the previous order.
    build_order();
    redraw();
}

void FbdTab::tab_shown() {
    // The base runs first, then the order is rebuilt from the current fields, so each showing
    // reflects the edits.
    WindowChartTab::tab_shown();
    b_fbd_updateClick();
}

void FbdTab::rebuild() {
    // A failed build here leaves order_ empty, and the chart is drawn with it.
    if (order_.values.empty())
        build_order();
}

DrawList FbdTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    return distribution_chart(window_, order_, width, height, measure);
}

} // namespace rz
