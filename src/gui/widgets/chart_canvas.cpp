#include "widgets/chart_canvas.h"

#include "widgets/drawing_painter.h"

#include <QMouseEvent>
#include <QPainter>

namespace rz {

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(100, 80);
}

void ChartCanvas::set_renderer(Renderer renderer) {
    renderer_ = std::move(renderer);
    refresh();
}

void ChartCanvas::refresh() {
    picture_ = QImage();
    update();
}

QImage ChartCanvas::render_image(const QSize& size, qreal ratio) const {
    QImage image = blank_image(size.width(), size.height(), ratio);
    if (renderer_) {
        QPainter painter(&image);
        renderer_(painter, size);
    }
    return image;
}

void ChartCanvas::render() {
    picture_ = render_image(size(), devicePixelRatioF());
    cross_shown_ = false;
    ++renders_;
}

void ChartCanvas::paintEvent(QPaintEvent*) {
    if (picture_.isNull() || picture_.deviceIndependentSize().toSize() != size() ||
        picture_.devicePixelRatio() != devicePixelRatioF())
        render();
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void ChartCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    picture_ = QImage();
}

void ChartCanvas::invert_cross(const QPoint& at) {
    QPainter painter(&picture_);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    QPen pen(Qt::black, 0, Qt::DotLine); // one device pixel, so a second pass restores exactly
    painter.setPen(pen);
    const QSize s = picture_.deviceIndependentSize().toSize();
    painter.drawLine(at.x(), 0, at.x(), s.height());
    painter.drawLine(0, at.y(), s.width(), at.y());
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (crosshair_ && !picture_.isNull()) {
        if (cross_shown_)
            invert_cross(cross_at_);
        invert_cross(pos);
        cross_at_ = pos;
        cross_shown_ = true;
        update();
    }
    emit hovered(pos);
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
    emit clicked(event->position().toPoint(), event->button());
    QWidget::mousePressEvent(event);
}

} // namespace rz
