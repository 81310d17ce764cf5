#include "widgets/drawing_painter.h"

#include "widgets/ball_pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>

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

// A solid horizontal or vertical line as the band of pixels it covers: w pixels across (centred
// the way centre_shift places it), from its start up to, not including, its end.
std::optional<QRect> solid_band(const DrawOp& op) {
    const Rect& r = op.rect;
    if (static_cast<PenStyle>(op.pen.style) != PenStyle::solid || (r.left != r.right && r.top != r.bottom))
        return std::nullopt;
    const int w = std::max(op.pen.width, 1);
    const int before = w % 2 == 1 ? (w - 1) / 2 : w / 2;
    if (r.left == r.right)
        return QRect(r.left - before, std::min(r.top, r.bottom), w, std::abs(r.bottom - r.top));
    return QRect(std::min(r.left, r.right), r.top - before, std::abs(r.right - r.left), w);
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
    // Grids measure the same few numbers thousands of times.
    std::unordered_map<std::string, int32_t> widths;
};

QtTextMeasure::Metrics& QtTextMeasure::metrics(const t_s_font& font) const {
    auto& slot = cache_[{font.name, font.size}];
    if (!slot) {
        const QFont f = qt_font(font);
        slot = std::make_shared<Metrics>(Metrics{device_ ? QFontMetrics(f, device_) : QFontMetrics(f), {}});
    }
    return *slot;
}

int32_t QtTextMeasure::width(const std::string& text, const t_s_font& font) const {
    Metrics& m = metrics(font);
    const auto it = m.widths.find(text);
    if (it != m.widths.end())
        return it->second;
    const int32_t w = m.fm.horizontalAdvance(QString::fromStdString(text));
    m.widths.emplace(text, w);
    return w;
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

namespace {

// The painter's state as the ops last set it, so that runs of ops in one pen, brush or font do not
// set it again, and the texts already laid out in each font.
class Replay {
public:
    Replay(QPainter& painter, const DrawList& drawing) : painter_(painter), drawing_(drawing) {
        fonts_.reserve(drawing.fonts().size());
        for (const t_s_font& f : drawing.fonts())
            fonts_.push_back(qt_font(f));
        texts_.resize(fonts_.size());
        const QPaintDevice* d = painter.device();
        const qreal r = d->devicePixelRatioF();
        const QRectF device_rect(0, 0, d->width() / r, d->height() / r);
        visible_ = painter.worldTransform().inverted().mapRect(device_rect).toAlignedRect();
    }

    // Pictures use a handful of colours, mostly alternating backgrounds and borders.
    const QColor& colour(Colour c) {
        for (const auto& [key, value] : colours_)
            if (key == c)
                return value;
        colours_.emplace_back(c, qt_colour(c));
        return colours_.back().second;
    }

    void pen(const t_s_pen& p) {
        if (pen_ && *pen_ == p)
            return;
        pen_ = p;
        painter_.setPen(qt_pen(p));
    }

    void brush(bool filled, Colour c) {
        if (brush_ && brush_->first == filled && (!filled || brush_->second == c))
            return;
        brush_ = std::make_pair(filled, c);
        painter_.setBrush(filled ? QBrush(qt_colour(c)) : QBrush(Qt::NoBrush));
    }

    void text(const DrawOp& op) {
        if (font_ != op.font) {
            font_ = op.font;
            painter_.setFont(fonts_[op.font]);
        }
        pen_.reset();
        painter_.setPen(qt_colour(drawing_.font_of(op).colour));
        auto& cache = texts_[op.font];
        auto it = cache.find(op.text);
        if (it == cache.end()) {
            QStaticText t(QString::fromStdString(op.text));
            t.setTextFormat(Qt::PlainText);
            t.prepare(painter_.transform(), fonts_[op.font]);
            it = cache.emplace(op.text, std::move(t)).first;
        }
        painter_.drawStaticText(QPointF(op.rect.left, op.rect.top), it->second);
    }

    // Whether an op can touch the visible part at all; the rest is skipped unpainted.
    bool visible(const DrawOp& op) const {
        const Rect& r = op.rect;
        const int margin = op.kind == DrawKind::text ? 0 : std::max(op.pen.width, 1) + 2;
        int left = std::min(r.left, r.right) - margin;
        int right = std::max(r.left, r.right) + margin;
        int top = std::min(r.top, r.bottom) - margin;
        int bottom = std::max(r.top, r.bottom) + margin;
        if (op.kind == DrawKind::text) {
            // A text extends right and down from its corner; no text here is this large.
            right += 4000;
            bottom += 400;
        }
        return right >= visible_.left() && left <= visible_.right() + 1 && bottom >= visible_.top() &&
               top <= visible_.bottom() + 1;
    }

private:
    QPainter& painter_;
    const DrawList& drawing_;
    std::vector<QFont> fonts_;
    std::vector<std::unordered_map<std::string, QStaticText>> texts_;
    QRect visible_;
    std::optional<t_s_pen> pen_;
    std::optional<std::pair<bool, Colour>> brush_;
    int font_ = -1;
    std::deque<std::pair<Colour, QColor>> colours_; // stable references while it grows
};

} // namespace

void paint_drawing(QPainter& painter, const DrawList& drawing, const BallPictures& balls) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    Replay replay(painter, drawing);
    for (const DrawOp& op : drawing.ops()) {
        if (!replay.visible(op))
            continue;
        switch (op.kind) {
        case DrawKind::fill:
            painter.fillRect(qt_rect(op.rect), replay.colour(op.brush));
            break;
        case DrawKind::line: {
            if (const std::optional<QRect> band = solid_band(op)) {
                // Grid borders and axes: a filled band covers exactly the pixels the line would.
                painter.fillRect(*band, replay.colour(op.pen.colour));
                break;
            }
            replay.pen(op.pen);
            const qreal d = centre_shift(op.pen.width);
            painter.drawLine(QPointF(op.rect.left + d, op.rect.top + d),
                             QPointF(op.rect.right + d, op.rect.bottom + d));
            break;
        }
        case DrawKind::ellipse:
        case DrawKind::rectangle:
            replay.pen(op.pen);
            replay.brush(op.filled, op.brush);
            if (op.kind == DrawKind::ellipse) {
                // Round shapes look ragged without smoothing; their box stays the same.
                painter.setRenderHint(QPainter::Antialiasing, true);
                painter.drawEllipse(outline_rect(op.rect, op.pen.width));
                painter.setRenderHint(QPainter::Antialiasing, false);
            } else {
                painter.drawRect(outline_rect(op.rect, op.pen.width));
            }
            break;
        case DrawKind::text:
            replay.text(op);
            break;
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
