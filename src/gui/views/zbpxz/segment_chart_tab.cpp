#include "views/zbpxz/segment_chart_tab.h"

#include "widgets/chart_canvas.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace rz {

void SegmentChartTab::reset() {
    rebuild();
    set_scroll_range();
    canvas()->refresh();
}

void SegmentChartTab::set_segment_bar(int count, int position) {
    const QSignalBlocker block(scroll());
    scroll()->setRange(1, std::max(1, count));
    scroll()->setValue(position);
}

} // namespace rz
