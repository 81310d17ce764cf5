#pragma once

#include "views/fxd/fxd_draw_chart_tab.h"

class QComboBox;
class QRadioButton;

namespace rz {

// "间隔分析": the sorted main numbers of each draw as stacked bars labelled with their gaps, or as
// joined points labelled with the numbers; all neighbouring pairs or one chosen pair.
class FxdSpacingTab : public FxdDrawChartTab {
    Q_OBJECT
public:
    explicit FxdSpacingTab(FxdShared& shared, QWidget* parent = nullptr);

protected:
    DrawList build(int32_t r0, int32_t n, QSize size, const TextMeasure& measure) const override;

private:
    QRadioButton* rb_hmjgd_ = nullptr;
    QRadioButton* rb_zhflag_ = nullptr;
    QComboBox* cb_jjfx_showstyle_ = nullptr;
};

} // namespace rz
