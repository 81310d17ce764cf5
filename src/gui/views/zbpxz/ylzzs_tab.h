#pragma once

#include "views/value_series.h"
#include "views/zbpxz/window_chart_tab.h"

class QComboBox;
class QRadioButton;

namespace rz {

// "遗漏值走势": how long the value of each draw had been absent (upper half) and the change of that (lower half).
class YlzzsTab : public WindowChartTab {
    Q_OBJECT
public:
    explicit YlzzsTab(IndicatorPage& page, QWidget* parent = nullptr);

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;

private:
    QComboBox* window_list_;
    QRadioButton* rb_ylzzs_dt_;
    QRadioButton* rb_ylzzs_y_max_;
    QComboBox* cb_ylzzs_y_max_;
    OmissionSeries series_;
};

} // namespace rz
