#pragma once

#include "views/fxd/fxd_draw_chart_tab.h"
#include "views/main_number_charts.h"

class QRadioButton;

namespace rz {

// "离中量": the mean, standard deviation or coefficient of variation of each draw's main numbers.
class FxdDeviationTab : public FxdDrawChartTab {
    Q_OBJECT
public:
    explicit FxdDeviationTab(FxdShared& shared, QWidget* parent = nullptr);

    DeviationMode mode() const;

protected:
    DrawList build(int32_t r0, int32_t n, QSize size, const TextMeasure& measure) const override;

private:
    QRadioButton* rb_average_ = nullptr;
    QRadioButton* rb_bzc_ = nullptr;
    QRadioButton* rb_lsxs_ = nullptr;
};

} // namespace rz
