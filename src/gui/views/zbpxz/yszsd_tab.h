#pragma once

#include "views/value_series.h"
#include "views/zbpxz/window_chart_tab.h"

class QComboBox;
class QRadioButton;

namespace rz {

// "余数走势图": the remainders of the value by the moduli of the chosen option.
class YszsdTab : public WindowChartTab {
    Q_OBJECT
public:
    explicit YszsdTab(IndicatorPage& page, QWidget* parent = nullptr);

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;

private:
    QComboBox* window_list_;
    QComboBox* cb_ysstyle_;
};

} // namespace rz
