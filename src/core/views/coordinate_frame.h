#pragma once

#include "history/t_s_dm.h"
#include "views/drawing.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rz {

// A coordinate frame of the bar and line charts drawn on images: maps values to pixels and places
// the axes, ticks, labels and data points.
struct tcoordinate {
    int32_t origin_x = 0; // the lower-left corner of the plot
    int32_t origin_y = 0; // the bottom of the plot
    int32_t x_minor_step = 1;
    int32_t x_major_step = 1;
    int32_t y_minor_step = 1;
    int32_t y_major_step = 1;
    double x_minor_px = 0; // computed by update_scales
    double x_major_px = 0;
    double y_minor_px = 0;
    double y_major_px = 0;
    int32_t minor_tick_length = 5;
    int32_t major_tick_length = 10;
    int32_t x_min = 0;
    int32_t x_max = 0;
    int32_t y_min = 0;
    int32_t y_max = 0;
    std::array<std::string, 101> x_labels; // used from index 1
    std::array<std::string, 101> y_labels;
    int16_t x_label_count = 0;
    int16_t y_label_count = 0;
    double plot_width = 0;
    double plot_height = 0;
    double x_scale = 0; // pixels per value unit, computed
    double y_scale = 0;
    int32_t x_minor_count = 0; // computed
    int32_t y_minor_count = 0;
    int32_t x_major_count = 0;
    int32_t y_major_count = 0;
    int32_t x_label_width = 0; // sizes of a typical label, set by the page
    int32_t y_label_width = 0;
    int32_t x_label_height = 0;
    int32_t y_label_height = 0;
};

// Scales, tick distances in pixels and tick counts from the plot size, the value ranges and the
// steps. A range of zero width gives a scale of 0 (everything on the axis) and a step of 0 gives no
// ticks, instead of a division by zero.
void update_scales(tcoordinate& frame);

// A y axis from 0 to top with a tick and a label every step (step, 2 step, ..., 10 step), its label
// size measured on measured_on, the widest label the chart expects.
void set_stepped_y_axis(tcoordinate& frame, int32_t step, int32_t top, const std::string& measured_on,
                        const TextMeasure& measure, const t_s_font& font);

// The frame of the count bar charts on a W x H image: origin (30, H - 40), a plot of W - 60 by
// H - 60, x from x_min to x_max by 1, the stepped y axis of step v = trunc(largest / 10) + 1 up to
// 10 v, and the labels (the first 100 at most) under the x ticks 1, 2, ... sized on label_sample.
// The scales are computed.
tcoordinate count_bar_frame(int32_t W, int32_t H, int32_t x_min, int32_t x_max, int32_t largest,
                            const std::vector<std::string>& labels, const std::string& label_sample,
                            const TextMeasure& measure, const t_s_font& font);

// Appends the axes: update_scales, the title centred over the plot (nothing when empty), the small
// ticks, the labelled ticks with their labels (a label "9999999" reads "预测区"; the ticks stop after
// the last label), then the y and x axes. Lines are black; texts use font.
void draw_axes(tcoordinate& frame, DrawList& out, const std::string& title, const TextMeasure& measure,
               const t_s_font& font);

// The pixel of a data point.
Point point_pixel(const tcoordinate& frame, int32_t x_value, int32_t y_value);

// Appends a data point: a blue disc of the radius with a black outline centred on the point's pixel;
// when mark_forecast is set (the history's last record is the forecast row and is the current one),
// first a red dotted frame over the plot's height marking that column. Returns the pixel.
Point plot_point(const tcoordinate& frame, DrawList& out, int32_t x_value, int32_t radius, int32_t y_value,
                 bool mark_forecast);

// Whether the cursor of the store stands on its last record and that record is the forecast row:
// the condition under which plot_point marks the forecast column.
bool cursor_on_forecast_row(const t_s_dm& store);

} // namespace rz
