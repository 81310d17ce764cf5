#pragma once

#include "views/value_stats.h"
#include "views/zbpxz/indicator_tab.h"

class QRadioButton;

namespace rz {

class ChartCanvas;
class RangeBox;

// "出现次数统计图": how often each value of the page range occurred over a range of draws, as bars
// of 35 values at a time that the user pages through and sorts.
class TjtTab : public IndicatorTab {
    Q_OBJECT
public:
    explicit TjtTab(IndicatorPage& page, QWidget* parent = nullptr);

    void analyse() override;
    void tab_shown() override;
    void range_changed() override;

    const ValueTally& tally() const { return tally_; }
    // The position of the first shown pair.
    int32_t first_shown() const { return first_; }
    ChartCanvas* chart() const { return i_tjt_; }

private:
    void recount();
    void page_step(TallyPage step);
    void sort(TallySort order);
    void render(QPainter& painter, const QSize& size) const;

    ValueTally tally_;
    int32_t first_ = 0;
    RangeBox* range_;
    ChartCanvas* i_tjt_;
    QRadioButton* rb_tjt_cs_;
    QRadioButton* rb_tjt_bfb_;
};

} // namespace rz
