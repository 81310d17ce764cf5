#pragma once

#include "views/moredb/position_chart_tab.h"

class QComboBox;

namespace rz {

// "扩展图表": the count chart, the zone counts and the sum classes.
class ExtendChartTab : public PositionChartTab {
    Q_OBJECT
public:
    explicit ExtendChartTab(MoredbShared& shared, QWidget* parent = nullptr);

protected:
    PositionChartOptions chart_options() const override;

private:
    int choice_ = 0;
    QComboBox* cb_extend_fq_;
};

} // namespace rz
