#include "views/fxd/fxd_remainder_tab.h"

#include "views/main_number_charts.h"
#include "workspace.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace rz {

FxdRemainderTab::FxdRemainderTab(FxdShared& shared, QWidget* parent)
    : FxdDrawChartTab(shared, "i_ysd", "cb_ysdqs", "sb_ysd", parent) {
    rb_ysd3_ = option_radio("除三余数", "rb_ysd3");
    rb_ysd4_ = option_radio("除四余数", "rb_ysd4");
    rb_ysd5_ = option_radio("除五余数", "rb_ysd5");
    rb_ysd3_->setChecked(true);
}

int32_t FxdRemainderTab::modulus() const {
    return rb_ysd5_->isChecked() ? 5 : rb_ysd4_->isChecked() ? 4 : 3;
}

DrawList FxdRemainderTab::build(int32_t r0, int32_t n, QSize size, const TextMeasure& measure) const {
    return remainder_chart(shared_.ws.hist_dm, shared_.ws.shape, r0, n, modulus(),
                           ChartSize{size.width(), size.height()}, measure);
}

} // namespace rz
