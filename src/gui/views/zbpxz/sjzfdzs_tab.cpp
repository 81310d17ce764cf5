#include "views/zbpxz/sjzfdzs_tab.h"

#include "views/indicator_charts.h"
#include "widgets/chart_canvas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace rz {

SjzfdzsTab::SjzfdzsTab(IndicatorPage& page, QWidget* parent)
    : SegmentChartTab(page, "i_sjzfdzs", "sb_sjzfdzs", parent), cb_qdcd_(new QComboBox(this)),
      cb_wztj_(new QComboBox(this)), cb_xslr_(new QComboBox(this)) {
    setObjectName(QStringLiteral("SjzfdzsTab"));
    cb_qdcd_->setObjectName(QStringLiteral("cb_qdcd"));
    cb_wztj_->setObjectName(QStringLiteral("cb_wztj"));
    cb_xslr_->setObjectName(QStringLiteral("cb_xslr"));
    for (int n = 50; n >= 10; n -= 5)
        cb_qdcd_->addItem(QString::number(n));
    for (int n = 9; n >= 2; --n)
        cb_qdcd_->addItem(QString::number(n));
    cb_qdcd_->setCurrentText(QStringLiteral("5"));
    for (int a = 10; a >= -10; --a)
        cb_wztj_->addItem(QString::number(a));
    cb_wztj_->setCurrentText(QStringLiteral("1"));
    cb_xslr_->addItems({QStringLiteral("区段总和"), QStringLiteral("区段平均值"), QStringLiteral("区段最大值"),
                        QStringLiteral("区段最小值"), QStringLiteral("区段平均振幅"), QStringLiteral("相同个数")});
    QHBoxLayout* row = options();
    int at = 0;
    row->insertWidget(at++, new QLabel(QStringLiteral("区段长度："), this));
    row->insertWidget(at++, cb_qdcd_);
    row->insertWidget(at++, new QLabel(QStringLiteral("位置调节："), this));
    row->insertWidget(at++, cb_wztj_);
    row->insertWidget(at++, new QLabel(QStringLiteral("显示内容："), this));
    row->insertWidget(at++, cb_xslr_);
    // A new length (and so a new cut) shows the newest segments again.
    for (QComboBox* c : {cb_qdcd_, cb_wztj_, cb_xslr_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { reset(); });
}

void SjzfdzsTab::rebuild() {
    segments_ = period_segments(page().hist(), cb_qdcd_->currentText().toInt(), cb_wztj_->currentText().toInt(),
                                cb_xslr_->currentText().toStdString());
}

void SjzfdzsTab::set_scroll_range() {
    const int count = static_cast<int>(segments_.size());
    position_ = newest_period_position(count);
    set_segment_bar(count, position_);
}

void SjzfdzsTab::scrolled(int position) {
    position_ = position;
    canvas()->refresh();
}

DrawList SjzfdzsTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    return period_chart(segments_, position_, width, height, measure);
}

} // namespace rz
