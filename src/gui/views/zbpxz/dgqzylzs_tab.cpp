/*
 * Offers each value of the analysed low..high range in a combo and charts the successive gap
 * segments of the chosen value across the history. A new choice, a new analysis or a new range all
 * recompute through reset. Scrolling only moves trend_.first_shown and repaints, with no
 * recomputation.
 */
#include "views/zbpxz/dgqzylzs_tab.h"

#include "views/indicator_charts.h"
#include "widgets/chart_canvas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace rz {

DgqzylzsTab::DgqzylzsTab(IndicatorPage& page, QWidget* parent)
    : SegmentChartTab(page, "i_dgqzylzs", "sb_dgqzylzs", parent), cb_dgqzylzs_(new QComboBox(this)) {
    setObjectName(QStringLiteral("DgqzylzsTab"));
    cb_dgqzylzs_->setObjectName(QStringLiteral("cb_dgqzylzs"));
    options()->insertWidget(0, new QLabel(QStringLiteral("取值选择"), this));
    options()->insertWidget(1, cb_dgqzylzs_);
    connect(cb_dgqzylzs_, &QComboBox::currentIndexChanged, this, [this] { reset(); });
}

void DgqzylzsTab::fill_values() {
    // Without the blocker, clearing and refilling would fire currentIndexChanged and reset once
    // per item; analyse calls reset once after the fill.
    const QSignalBlocker block(cb_dgqzylzs_);
    cb_dgqzylzs_->clear();
    const IndicatorAnalysis& a = page().analysis();
    // Only the analysed range is offered.
    for (int64_t v = a.low; v <= a.high && cb_dgqzylzs_->count() < 100000; ++v)
        cb_dgqzylzs_->addItem(QString::number(v));
    cb_dgqzylzs_->setCurrentIndex(0);
}

void DgqzylzsTab::analyse() {
    fill_values();
    reset();
}

void DgqzylzsTab::range_changed() {
    analyse();
}

int32_t DgqzylzsTab::chosen() const {
    // toInt gives 0 for empty or non-numeric text, so an empty combo charts the value 0.
    return cb_dgqzylzs_->currentText().toInt();
}

void DgqzylzsTab::rebuild() {
    trend_ = value_omission_segments(page().hist(), chosen());
}

void DgqzylzsTab::set_scroll_range() {
    set_segment_bar(static_cast<int>(trend_.segments.size()), trend_.first_shown);
}

void DgqzylzsTab::scrolled(int position) {
    // The bar position is the index of the first segment shown.
    trend_.first_shown = position;
    canvas()->refresh();
}

DrawList DgqzylzsTab::picture(int32_t width, int32_t height, const TextMeasure& measure) const {
    return segment_trend_chart(trend_, chosen(), width, height, measure);
}

} // namespace rz
