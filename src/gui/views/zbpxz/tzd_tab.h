#pragma once

#include "views/value_series.h"
#include "views/zbpxz/window_chart_tab.h"

class QComboBox;
class QRadioButton;

namespace rz {

// "特征图": odd/even, prime/composite and big/small of the value over a window of draws.
class TzdTab : public WindowChartTab {
    Q_OBJECT
public:
    explicit TzdTab(IndicatorPage& page, QWidget* parent = nullptr);

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;

private:
    QComboBox* window_list_;
};

} // namespace rz
