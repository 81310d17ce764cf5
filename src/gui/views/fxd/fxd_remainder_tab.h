#pragma once

#include "views/fxd/fxd_draw_chart_tab.h"

class QRadioButton;

namespace rz {

// "主号余数图": the remainder of each main number by 3, 4 or 5, one strip per position.
class FxdRemainderTab : public FxdDrawChartTab {
    Q_OBJECT
public:
    explicit FxdRemainderTab(FxdShared& shared, QWidget* parent = nullptr);

    int32_t modulus() const;

protected:
    DrawList build(int32_t r0, int32_t n, QSize size, const TextMeasure& measure) const override;

private:
    QRadioButton* rb_ysd3_ = nullptr;
    QRadioButton* rb_ysd4_ = nullptr;
    QRadioButton* rb_ysd5_ = nullptr;
};

} // namespace rz
