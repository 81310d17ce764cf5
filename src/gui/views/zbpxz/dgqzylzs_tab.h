#pragma once

#include "views/value_series.h"
#include "views/zbpxz/segment_chart_tab.h"

class QComboBox;

namespace rz {

// "单个取值遗漏走势": the successive gaps of one chosen value; the scroll bar runs over the segments.
class DgqzylzsTab : public SegmentChartTab {
    Q_OBJECT
public:
    explicit DgqzylzsTab(IndicatorPage& page, QWidget* parent = nullptr);

    void analyse() override;
    void range_changed() override;
    const SegmentTrend& trend() const { return trend_; }

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;
    void set_scroll_range() override;
    void scrolled(int position) override;

private:
    void fill_values();
    int32_t chosen() const;

    QComboBox* cb_dgqzylzs_;
    SegmentTrend trend_;
};

} // namespace rz
