#include "widgets/grid_view.h"

#include "widgets/ball_pictures.h"
#include "widgets/drawing_painter.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace rz {

GridView::GridView(int columns, int rows, const BallPictures& balls, QWidget* parent)
    : QWidget(parent), grid_(columns, rows), balls_(balls), image_(new QWidget(this)),
      vertical_(new QScrollBar(Qt::Vertical, this)), horizontal_(new QScrollBar(Qt::Horizontal, this)) {
    image_->setObjectName(QStringLiteral("grid_image"));
    image_->setAttribute(Qt::WA_OpaquePaintEvent);
    image_->setMouseTracking(true);
    image_->installEventFilter(this);
    image_->setMinimumSize(100, 80);
    vertical_->setObjectName(QStringLiteral("grid_vertical"));
    horizontal_->setObjectName(QStringLiteral("grid_horizontal"));
    vertical_->setPageStep(10);
    horizontal_->setSingleStep(10);
    horizontal_->setPageStep(50);
    vertical_->setRange(1, 1);
    horizontal_->setRange(1, 1);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(image_, 0, 0);
    layout->addWidget(vertical_, 0, 1);
    layout->addWidget(horizontal_, 1, 0);

    connect(vertical_, &QScrollBar::valueChanged, this, &GridView::vertical_moved);
    connect(horizontal_, &QScrollBar::valueChanged, this, &GridView::horizontal_moved);
}

GridView::~GridView() = default;

void GridView::set_filler(Filler filler) {
    filler_ = std::move(filler);
    refresh();
}

void GridView::refresh() {
    image_->update();
}

void GridView::fill(const QSize& image_size) {
    if (!filler_)
        return;
    filler_(grid_, Rect{10, 10, image_size.width() - 10, image_size.height() - 10});
    ++fills_;
}

void GridView::update_bars(int image_width) {
    updating_bars_ = true;
    vertical_->setRange(1, std::max(grid_.record_count, 1));
    if (grid_.top_record >= 1)
        vertical_->setValue(grid_.top_record);
    horizontal_->setRange(1, grid_.horizontal_scroll_max(image_width));
    updating_bars_ = false;
}

void GridView::paint_image(QPainter& painter, const QSize& size, qreal ratio) {
    fill(size);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    paint_grid(painter, grid_, balls_, offscreen_, ratio);
}

QImage GridView::render_image(const QSize& size, qreal ratio) {
    QImage image = blank_image(size.width(), size.height(), ratio);
    QPainter painter(&image);
    paint_image(painter, size, ratio);
    return image;
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    if (watched != image_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(image_);
        paint_image(painter, image_->size(), image_->devicePixelRatioF());
        if (crosshair_ && cross_at_.x() >= 0) {
            painter.setCompositionMode(QPainter::CompositionMode_Difference);
            painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
            painter.drawLine(cross_at_.x(), 0, cross_at_.x(), image_->height());
            painter.drawLine(0, cross_at_.y(), image_->width(), cross_at_.y());
        }
        update_bars(image_->width());
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        const auto [column, row] = grid_.hit_test(Point{pos.x(), pos.y()});
        if (column < 0 || row < 0)
            return true; // outside every cell: nothing happens
        if (mouse->button() == Qt::LeftButton) {
            const int32_t record = grid_.record_at_row(row);
            if (record >= 1 && record <= grid_.record_count) {
                grid_.selected_record = record;
                emit record_selected(record);
                refresh();
            }
        }
        emit cell_clicked(column, row, mouse->button(), mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (crosshair_) {
            cross_at_ = pos;
            image_->update();
        }
        const auto [column, row] = grid_.hit_test(Point{pos.x(), pos.y()});
        if (column != hover_column_ || row != hover_row_) {
            hover_column_ = column;
            hover_row_ = row;
            emit cell_hovered(column, row);
        }
        return false;
    }
    case QEvent::Leave:
        if (crosshair_) {
            cross_at_ = QPoint(-1, -1);
            image_->update();
        }
        return false;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void GridView::wheelEvent(QWheelEvent* event) {
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        vertical_->setValue(vertical_->value() - notches);
    event->accept();
}

void GridView::vertical_moved(int value) {
    if (updating_bars_)
        return;
    grid_.top_record = value;
    refresh();
}

void GridView::horizontal_moved(int value) {
    if (updating_bars_)
        return;
    // Position 1 is the unscrolled grid.
    grid_.h_offset = value - 1;
    refresh();
}

} // namespace rz
