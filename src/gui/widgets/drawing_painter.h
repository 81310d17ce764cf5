#pragma once

#include "views/coordinate_frame.h"
#include "views/drawing.h"
#include "views/grid_model.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <map>
#include <memory>

class QPaintDevice;
class QPainter;

namespace rz {

class BallPictures;

QColor qt_colour(Colour c);
QFont qt_font(const t_s_font& font);

// Text sizes in the real fonts, as they come out on a paint device (pass the image painted on, so
// its resolution counts).
class QtTextMeasure : public TextMeasure {
public:
    explicit QtTextMeasure(const QPaintDevice* device = nullptr) : device_(device) {}
    int32_t width(const std::string& text, const t_s_font& font) const override;
    int32_t height(const t_s_font& font) const override;

private:
    struct Metrics;
    Metrics& metrics(const t_s_font& font) const;

    const QPaintDevice* device_;
    mutable std::map<std::tuple<std::string, int32_t>, std::shared_ptr<Metrics>> cache_;
};

// Replays a picture of the core onto a painter, in its order.
void paint_drawing(QPainter& painter, const DrawList& drawing, const BallPictures& balls);

// An image of logical size w x h at a device pixel ratio, white.
QImage blank_image(int w, int h, qreal ratio);

// The grid's picture through its off-screen image: drawn once into `offscreen` (kept between paints)
// and brought onto the painter in the two block copies.
void paint_grid(QPainter& painter, t_s_grid& grid, const BallPictures& balls, QImage& offscreen, qreal ratio);

// Draws a number ball: a picture of strip 3 with a two-digit number, optionally ringed in red.
void draw_number_ball(QPainter& painter, const BallPictures& balls, bool plain_digits, bool red_ring, int number,
                      int ball_index, const QColor& text_colour, int left, int top, int size);

// Draws the axes, ticks and labels of a coordinate frame (the core's layout).
void draw_axes(tcoordinate& frame, QPainter& painter, const QString& title);

// Plots a data point; the forecast column is marked when mark_forecast is set. Returns the pixel.
QPoint plot_point(const tcoordinate& frame, QPainter& painter, int x_value, int radius, int y_value,
                  bool mark_forecast);

} // namespace rz
