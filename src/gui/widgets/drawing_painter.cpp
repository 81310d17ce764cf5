#include "widgets/drawing_painter.h"

#include "widgets/ball_pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace rz {
namespace {

Qt::PenStyle qt_pen_style(uint8_t style) {
    switch (static_cast<PenStyle>(style)) {
    case PenStyle::dash:
        return Qt::DashLine;
    case PenStyle::dot:
        return Qt::DotLine;
    case PenStyle::dash_dot:
        return Qt::DashDotLine;
    case PenStyle::dash_dot_dot:
        return Qt::DashDotDotLine;
    case PenStyle::clear:
        return Qt::NoPen;
    case PenStyle::solid:
        break;
    }
    return Qt::SolidLine;
}

QPen qt_pen(const t_s_pen& p) {
    // Width 0 is the thinnest line; it scales with the device pixel ratio like any other.
    QPen pen(qt_colour(p.colour), std::max(p.width, 1), qt_pen_style(p.style));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Where a line of that width is centred so that it covers whole pixels at any pixel ratio: an odd
// width covers the pixel right of (below) the coordinate, as it does at ratio 1.
qreal centre_shift(int width) {
    return std::max(width, 1) % 2 == 1 ? 0.5 : 0.0;
}

// The rectangle whose outline covers left .. right - 1 and top .. bottom - 1.
QRectF outline_rect(const Rect& r, int pen_width) {
    const qreal d = centre_shift(pen_width);
    return QRectF(r.left + d, r.top + d, std::max(r.width() - 1, 0), std::max(r.height() - 1, 0));
}

QRect qt_rect(const Rect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

// Copies source (in the picture's logical pixels) to target; parts outside the picture stay as
// they are on the target (white).
void copy_block(QPainter& painter, const QImage& picture, const Rect& source, const Rect& target) {
    const QRect src = qt_rect(source);
    const QRect inside = src.intersected(QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize()));
    if (inside.isEmpty())
        return;
    const QPoint shift = inside.topLeft() - src.topLeft();
    const QRect dst(QPoint(target.left, target.top) + shift, inside.size());
    const qreal r = picture.devicePixelRatio();
    const QRectF device_src(inside.x() * r, inside.y() * r, inside.width() * r, inside.height() * r);
    painter.drawImage(QRectF(dst), picture, device_src);
}

} // namespace

QColor qt_colour(Colour c) {
    return QColor(c.r, c.g, c.b);
}

QFont qt_font(const t_s_font& f) {
    QFont font(QString::fromStdString(f.name));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(std::max(f.size, 1));
    return font;
}

struct QtTextMeasure::Metrics {
    QFontMetrics fm;
};

const QtTextMeasure::Metrics& QtTextMeasure::metrics(const t_s_font& font) const {
    auto& slot = cache_[{font.name, font.size}];
    if (!slot) {
        const QFont f = qt_font(font);
        slot = std::make_shared<Metrics>(Metrics{device_ ? QFontMetrics(f, device_) : QFontMetrics(f)});
    }
    return *slot;
}

int32_t QtTextMeasure::width(const std::string& text, const t_s_font& font) const {
    return metrics(font).fm.horizontalAdvance(QString::fromStdString(text));
}

int32_t QtTextMeasure::height(const t_s_font& font) const {
    return metrics(font).fm.height();
}

QImage blank_image(int w, int h, qreal ratio) {
    QImage image(std::max(1, qRound(w * ratio)), std::max(1, qRound(h * ratio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

void paint_drawing(QPainter& painter, const DrawList& drawing, const BallPictures& balls) {
    std::vector<QFont> fonts;
    std::vector<int> ascents;
    fonts.reserve(drawing.fonts().size());
    for (const t_s_font& f : drawing.fonts()) {
        fonts.push_back(qt_font(f));
        ascents.push_back(QFontMetrics(fonts.back(), painter.device()).ascent());
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const DrawOp& op : drawing.ops()) {
        switch (op.kind) {
        case DrawKind::fill:
            painter.fillRect(qt_rect(op.rect), qt_colour(op.brush));
            break;
        case DrawKind::line: {
            painter.setPen(qt_pen(op.pen));
            const qreal d = centre_shift(op.pen.width);
            painter.drawLine(QPointF(op.rect.left + d, op.rect.top + d),
                             QPointF(op.rect.right + d, op.rect.bottom + d));
            break;
        }
        case DrawKind::ellipse:
        case DrawKind::rectangle:
            painter.setPen(qt_pen(op.pen));
            painter.setBrush(op.filled ? QBrush(qt_colour(op.brush)) : QBrush(Qt::NoBrush));
            if (op.kind == DrawKind::ellipse) {
                // Round shapes look ragged without smoothing; their box stays the same.
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.drawEllipse(outline_rect(op.rect, op.pen.width));
                painter.setRenderHint(QPainter::Antialiasing, false);
            } else {
                painter.drawRect(outline_rect(op.rect, op.pen.width));
            }
            break;
        case DrawKind::text: {
            painter.setFont(fonts[op.font]);
            painter.setPen(qt_colour(drawing.font_of(op).colour));
            painter.drawText(QPoint(op.rect.left, op.rect.top + ascents[op.font]), QString::fromStdString(op.text));
            break;
        }
        case DrawKind::ball:
            draw_ball_picture(painter, qt_rect(op.rect), op.strip, op.index, balls);
            break;
        }
    }
    painter.restore();
}

void paint_grid(QPainter& painter, t_s_grid& grid, const BallPictures& balls, QImage& offscreen, qreal ratio) {
    QtTextMeasure measure(painter.device());
    const GridPicture picture = grid.paint(measure);
    const QSize size(std::max(picture.picture_width, 1), std::max(picture.picture_height, 1));
    if (offscreen.isNull() || offscreen.deviceIndependentSize().toSize() != size ||
        offscreen.devicePixelRatio() != ratio)
        offscreen = blank_image(size.width(), size.height(), ratio);
    else
        offscreen.fill(Qt::white);
    {
        QPainter p(&offscreen);
        paint_drawing(p, picture.drawing, balls);
    }
    copy_block(painter, offscreen, picture.fixed.source, picture.fixed.target);
    copy_block(painter, offscreen, picture.scrolling.source, picture.scrolling.target);
}

void draw_number_ball(QPainter& painter, const BallPictures& balls, bool plain_digits, bool red_ring, int number,
                      int ball_index, const QColor& text_colour, int left, int top, int size) {
    DrawList list;
    QtTextMeasure measure(painter.device());
    const Colour colour = rgb(text_colour.red(), text_colour.green(), text_colour.blue());
    rz::draw_number_ball(list, measure, plain_digits, red_ring, number, ball_index, colour, left, top, size);
    paint_drawing(painter, list, balls);
}

void draw_axes(tcoordinate& frame, QPainter& painter, const QString& title) {
    DrawList list;
    QtTextMeasure measure(painter.device());
    rz::draw_axes(frame, list, title.toStdString(), measure, t_s_font());
    paint_drawing(painter, list, BallPictures());
}

QPoint plot_point(const tcoordinate& frame, QPainter& painter, int x_value, int radius, int y_value,
                  bool mark_forecast) {
    DrawList list;
    const Point p = rz::plot_point(frame, list, x_value, radius, y_value, mark_forecast);
    paint_drawing(painter, list, BallPictures());
    return QPoint(p.x, p.y);
}

} // namespace rz
