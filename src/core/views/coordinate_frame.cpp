#include "views/coordinate_frame.h"

#include "util/rounding.h"

#include <algorithm>
#include <cstdlib>

namespace rz {
namespace {

constexpr t_s_pen k_axis_pen{k_black, 1, 0};

int32_t range_count(int32_t span, int32_t step) {
    return step != 0 ? span / step : 0;
}

} // namespace

void set_stepped_y_axis(tcoordinate& f, int32_t step, int32_t top, const std::string& measured_on,
                        const TextMeasure& measure, const t_s_font& font) {
    f.y_min = 0;
    f.y_max = top;
    f.y_minor_step = step;
    f.y_major_step = step;
    f.y_label_count = 10;
    for (size_t k = 1; k <= 10; ++k)
        f.y_labels[k] = std::to_string(static_cast<int64_t>(k) * step);
    f.y_label_width = measure.width(measured_on, font);
    f.y_label_height = measure.height(font);
}

void update_scales(tcoordinate& f) {
    const int32_t x_span = std::abs(f.x_max - f.x_min);
    const int32_t y_span = std::abs(f.y_max - f.y_min);
    f.x_scale = x_span != 0 ? f.plot_width / x_span : 0.0;
    f.y_scale = y_span != 0 ? f.plot_height / y_span : 0.0;
    f.x_minor_px = f.x_minor_step * f.x_scale;
    f.y_minor_px = f.y_minor_step * f.y_scale;
    f.x_major_px = f.x_major_step * f.x_scale;
    f.y_major_px = f.y_major_step * f.y_scale;
    f.x_minor_count = range_count(x_span, f.x_minor_step);
    f.y_minor_count = range_count(y_span, f.y_minor_step);
    f.x_major_count = range_count(x_span, f.x_major_step);
    f.y_major_count = range_count(y_span, f.y_major_step);
}

tcoordinate count_bar_frame(int32_t W, int32_t H, int32_t x_min, int32_t x_max, int32_t largest,
                            const std::vector<std::string>& labels, const std::string& label_sample,
                            const TextMeasure& measure, const t_s_font& font) {
    const int32_t v = largest / 10 + 1;
    tcoordinate f;
    f.origin_x = 30;
    f.origin_y = H - 40;
    f.plot_width = W - 60;
    f.plot_height = H - 60;
    f.x_min = x_min;
    f.x_max = x_max;
    f.x_minor_step = f.x_major_step = 1;
    set_stepped_y_axis(f, v, 10 * v, std::to_string(10 * v), measure, font);
    f.minor_tick_length = 5;
    f.major_tick_length = 10;
    const size_t shown = std::min<size_t>(labels.size(), 100);
    for (size_t k = 1; k <= shown; ++k)
        f.x_labels[k] = labels[k - 1];
    f.x_label_count = static_cast<int16_t>(shown);
    f.x_label_width = measure.width(label_sample, font);
    f.x_label_height = measure.height(font);
    update_scales(f);
    return f;
}

void draw_axes(tcoordinate& f, DrawList& out, const std::string& title, const TextMeasure& measure,
               const t_s_font& font) {
    update_scales(f);
    const int32_t ox = f.origin_x;
    const int32_t oy = f.origin_y;
    if (!title.empty()) {
        const int32_t x = round_pixel(ox + f.plot_width / 2) - measure.width(title, font) / 2;
        const int32_t y = round_pixel(oy - f.plot_height) - 20;
        out.text(Point{x, y}, title, font);
    }
    for (int32_t i = 1; i <= f.x_minor_count; ++i) {
        const int32_t x = ox + round_pixel(i * f.x_minor_px);
        out.line({x, oy}, {x, oy - f.minor_tick_length}, k_axis_pen);
    }
    for (int32_t j = 1; j <= f.y_minor_count; ++j) {
        const int32_t y = oy - round_pixel(j * f.y_minor_px);
        out.line({ox, y}, {ox + f.minor_tick_length, y}, k_axis_pen);
    }
    for (int32_t k = 1; k <= f.x_major_count; ++k) {
        const int32_t x = ox + round_pixel(k * f.x_major_px);
        out.line({x, oy}, {x, oy - f.major_tick_length}, k_axis_pen);
        if (k > f.x_label_count || k >= static_cast<int32_t>(f.x_labels.size()))
            break;
        const std::string& label = f.x_labels[static_cast<size_t>(k)];
        out.text(Point{x - f.x_label_width / 2, oy + 5}, label == "9999999" ? "预测区" : label, font);
    }
    for (int32_t k = 1; k <= f.y_major_count; ++k) {
        const int32_t y = oy - round_pixel(k * f.y_major_px);
        out.line({ox, y}, {ox + f.major_tick_length, y}, k_axis_pen);
        if (k > f.y_label_count || k >= static_cast<int32_t>(f.y_labels.size()))
            break;
        out.text(Point{ox - f.y_label_width - 7, y - f.y_label_height / 2}, f.y_labels[static_cast<size_t>(k)], font);
    }
    out.line({ox, oy}, {ox, oy - round_pixel(f.plot_height)}, k_axis_pen);
    out.line({ox, oy}, {ox + round_pixel(f.plot_width), oy}, k_axis_pen);
}

Point point_pixel(const tcoordinate& f, int32_t x_value, int32_t y_value) {
    const int32_t px = f.origin_x + round_pixel(std::abs(static_cast<double>(x_value) - f.x_min) * f.x_scale);
    const int32_t py = f.origin_y - round_pixel(std::abs(static_cast<double>(y_value) - f.y_min) * f.y_scale);
    return Point{px, py};
}

Point plot_point(const tcoordinate& f, DrawList& out, int32_t x_value, int32_t radius, int32_t y_value,
                 bool mark_forecast) {
    const Point p = point_pixel(f, x_value, y_value);
    if (mark_forecast) {
        const int32_t half = round_pixel(f.x_minor_px / 2);
        out.rectangle(Rect{p.x - half, f.origin_y - round_pixel(f.plot_height), p.x + half, f.origin_y},
                      t_s_pen{k_red, 1, static_cast<uint8_t>(PenStyle::dot)}, std::nullopt);
    }
    out.ellipse(Rect{p.x - radius, p.y - radius, p.x + radius, p.y + radius}, k_axis_pen, k_blue);
    return p;
}

bool cursor_on_forecast_row(const t_s_dm& store) {
    return !store.is_empty() && store.rec_no() == store.record_count() && store.field(0) == k_forecast_issue;
}

} // namespace rz
