#include "views/fxd/fxd_deviation_tab.h"

#include "workspace.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace rz {

FxdDeviationTab::FxdDeviationTab(FxdShared& shared, QWidget* parent)
    : FxdDrawChartTab(shared, "i_average", "cb_averageqs", "sb_average", parent) {
    rb_average_ = option_radio("平均量", "rb_average");
    rb_bzc_ = option_radio("标准差", "rb_bzc");
    rb_lsxs_ = option_radio("离散系数", "rb_lsxs");
    rb_average_->setChecked(true);
}

DeviationMode FxdDeviationTab::mode() const {
    return rb_lsxs_->isChecked()  ? DeviationMode::variation
           : rb_bzc_->isChecked() ? DeviationMode::deviation
                                  : DeviationMode::mean;
}

DrawList FxdDeviationTab::build(int32_t r0, int32_t n, QSize size, const TextMeasure& measure) const {
    return deviation_chart(shared_.ws.hist_dm, shared_.ws.shape, r0, n, mode(), ChartSize{size.width(), size.height()},
                           measure);
}

} // namespace rz
