#include "widgets/trend_chart_view.h"

#include "views/trend_chart.h"
#include "widgets/ball_pictures.h"
#include "widgets/drawing_painter.h"

#include <QPainter>

namespace rz {

TrendChartView::TrendChartView(QWidget* parent) : ChartCanvas(parent) {
    set_crosshair(true);
    set_renderer([this](QPainter& painter, const QSize&) { paint_charts(painter, charts_); });
}

void TrendChartView::set_charts(std::vector<t_s_zsd*> charts) {
    charts_ = std::move(charts);
    refresh();
}

void TrendChartView::paint_charts(QPainter& painter, const std::vector<t_s_zsd*>& charts) {
    const BallPictures no_balls;
    const qreal ratio = painter.device()->devicePixelRatioF();
    for (t_s_zsd* chart : charts) {
        if (!chart || !chart->shown)
            continue;
        QImage picture = blank_image(std::max(chart->canvas.width(), 1), std::max(chart->canvas.height(), 1), ratio);
        {
            QPainter p(&picture);
            QtTextMeasure measure(&picture);
            paint_drawing(p, chart->paint(measure), no_balls);
        }
        painter.drawImage(QPoint(chart->canvas.left, chart->canvas.top), picture);
    }
}

} // namespace rz
