#pragma once

#include "views/zbpxz/window_chart_tab.h"

namespace rz {

// The window chart tabs whose scroll bar runs over segments of the history rather than its records:
// a reset builds the segments first, then sets the bar over them.
class SegmentChartTab : public WindowChartTab {
    Q_OBJECT
public:
    using WindowChartTab::WindowChartTab;

protected:
    void reset() override;
    // The bar over count segments (at least one position) standing at position, without a call of
    // scrolled().
    void set_segment_bar(int count, int position);
};

} // namespace rz
