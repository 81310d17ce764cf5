#pragma once

#include "widgets/chart_canvas.h"

#include <vector>

namespace rz {

class t_s_zsd;

// Trend charts on one image: each shown chart is painted into its own picture the size of its
// canvas rectangle and copied there. The charts belong to the page; the view only reads them, so
// scrolling and resizing repaint from the points the page filled. The crosshair is on.
class TrendChartView : public ChartCanvas {
    Q_OBJECT
public:
    explicit TrendChartView(QWidget* parent = nullptr);

    void set_charts(std::vector<t_s_zsd*> charts);
    const std::vector<t_s_zsd*>& charts() const { return charts_; }

    // The charts as painted onto an image (the widget's renderer).
    static void paint_charts(QPainter& painter, const std::vector<t_s_zsd*>& charts);

private:
    std::vector<t_s_zsd*> charts_;
};

} // namespace rz
