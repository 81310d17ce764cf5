#pragma once

#include "views/value_series.h"
#include "views/zbpxz/window_chart_tab.h"

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace rz {

// "均值走势图": the value and its 2, 3, 4, 5 and 10-draw moving averages over a window of draws.
class JzzsTab : public WindowChartTab {
    Q_OBJECT
public:
    explicit JzzsTab(IndicatorPage& page, QWidget* parent = nullptr);

    const std::vector<AverageRow>& rows() const { return rows_; }

    void b_dczbzClick();

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;

private:
    std::array<QCheckBox*, 6> lines_{};
    QComboBox* cb_jzzsshowqs_;
    QPushButton* b_dczbz_;
    std::vector<AverageRow> rows_;
};

} // namespace rz
