#pragma once

#include "views/moredb/position_chart_tab.h"

namespace rz {

// "特性分布": tail, odd/even and prime class of each position.
class TraitChartTab : public PositionChartTab {
    Q_OBJECT
public:
    explicit TraitChartTab(MoredbShared& shared, QWidget* parent = nullptr);

protected:
    PositionChartOptions chart_options() const override;

private:
    int choice_ = 0;
};

} // namespace rz
