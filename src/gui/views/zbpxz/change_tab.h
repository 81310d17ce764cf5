#pragma once

#include "views/value_series.h"
#include "views/zbpxz/window_chart_tab.h"

class QComboBox;
class QRadioButton;

namespace rz {

// "变化量及尾数图": the value, its absolute change and its last digit over a window of draws.
class ChangeTab : public WindowChartTab {
    Q_OBJECT
public:
    explicit ChangeTab(IndicatorPage& page, QWidget* parent = nullptr);

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;

private:
    QComboBox* window_list_;
    std::vector<ChangeRow> rows_;
};

} // namespace rz
