#pragma once

#include "views/field_layout.h"
#include "views/zbpxz/window_chart_tab.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rz {

// "数据分布图": the values of the window on the values min..max interleaved by a step.
class FbdTab : public WindowChartTab {
    Q_OBJECT
public:
    explicit FbdTab(IndicatorPage& page, QWidget* parent = nullptr);

    const DistributionOrder& order() const { return order_; }
    void b_fbd_updateClick();
    void tab_shown() override;

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;

private:
    // Builds the order from the fields; false (message shown, fields reset) when refused.
    bool build_order();

    QLineEdit* e_fbd_max_;
    QLineEdit* e_fbd_min_;
    QComboBox* cb_fbd_style_;
    QComboBox* cb_sysjfbdqs_;
    DistributionOrder order_;
};

} // namespace rz
