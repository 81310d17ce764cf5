#pragma once

#include "views/value_omission_stats.h"
#include "views/zbpxz/indicator_tab.h"

class QComboBox;

namespace rz {

class ChartCanvas;

// "遗漏次数统计图": every value of the page range treated like a lottery number over a range of
// draws; the current omissions as bars, the longest, shortest, average and previous under them.
class YlcstjtTab : public IndicatorTab {
    Q_OBJECT
public:
    explicit YlcstjtTab(IndicatorPage& page, QWidget* parent = nullptr);

    void analyse() override;
    void tab_shown() override;
    void range_changed() override;

    const ValueOmissionStats& stats() const { return stats_; }
    int32_t first_shown() const { return first_; }
    ChartCanvas* canvas() const { return i_ylcstjt_; }

    // "重新统计 ".
    void b_ylcstjClick();

private:
    void fill_issues();
    // Runs the statistics for the chosen range, with the busy notice when the user asked for it.
    void recount(bool notice);
    void move(int32_t delta);
    void sort(ValueOrder order);

    QComboBox* me_ylcsfrom_;
    QComboBox* me_ylcsto_;
    ChartCanvas* i_ylcstjt_;
    ValueOmissionStats stats_;
    int32_t first_ = 0;
};

} // namespace rz
