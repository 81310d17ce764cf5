#pragma once

#include "views/value_series.h"
#include "views/zbpxz/segment_chart_tab.h"

class QComboBox;

namespace rz {

// "按期数分段走势": a statistic of the value over consecutive segments of draws counted back from
// the last draw; the scroll bar runs over the segments.
class SjzfdzsTab : public SegmentChartTab {
    Q_OBJECT
public:
    explicit SjzfdzsTab(IndicatorPage& page, QWidget* parent = nullptr);

    const std::vector<PeriodSegment>& segments() const { return segments_; }
    int position() const { return position_; }

protected:
    void rebuild() override;
    DrawList picture(int32_t width, int32_t height, const TextMeasure& measure) const override;
    void set_scroll_range() override;
    void scrolled(int position) override;

private:
    QComboBox* cb_qdcd_;
    QComboBox* cb_wztj_;
    QComboBox* cb_xslr_;
    std::vector<PeriodSegment> segments_;
    int position_ = 1;
};

} // namespace rz
