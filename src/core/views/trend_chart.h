#pragma once

#include "views/drawing.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace rz {

struct ZsdPoint {
    int32_t issue = 0;
    int32_t value = 0;
    bool operator==(const ZsdPoint&) const = default;
};

// A run statistic over a range of points: the run at its end, the longest and the shortest run.
struct RunStats {
    int32_t current = 0;
    int32_t longest = 0;
    int32_t shortest = 0;
    bool operator==(const RunStats&) const = default;
};

// A line chart of one value per draw: a scrollable window of its points with grid, axes, issue and
// value labels and point markers, a mark on the forecast row, and run statistics over its points.
// Points are numbered from 1. Indexes outside 1..count() are skipped by every operation.
class t_s_zsd {
public:
    // y modes
    static constexpr uint8_t k_regular = 0;
    static constexpr uint8_t k_compact = 1;
    static constexpr uint8_t k_limited = 2;

    void clear_points() { points_.assign(1, ZsdPoint{}); }
    void add_point(int32_t issue, int32_t value) { points_.push_back(ZsdPoint{issue, value}); }
    int32_t count() const { return static_cast<int32_t>(points_.size()) - 1; }
    // Point i (1-based); a zero point outside 1..count().
    ZsdPoint point(int32_t i) const;
    int32_t value(int32_t i) const { return point(i).value; }

    // First 0 means "at the end": the window then ends at the last point (first at least 1).
    void place_window();
    // The value range by y mode: regular, all points; compact, the visible points, and when they are
    // all equal the maximum becomes minimum + spread - 1; limited, all points with the maximum at the
    // y limit. With labelled values the range is 0 .. category count + 1.
    void fit_value_range(int32_t spread);
    // The steps by the value range, the scales and the derived counts. A range of zero width is
    // widened to one value either side, and a window of one point spans the whole plot, so that no
    // scale divides by zero.
    void layout();
    // The picture of the chart, the size of the canvas rectangle, in its own pixels (place_window and
    // layout first). Empty when the chart is not shown.
    DrawList paint(const TextMeasure& measure, const t_s_font& font = t_s_font());

    int32_t point_x(int32_t index) const;
    int32_t point_y(int32_t value) const;

    // {largest, smallest} of points from..to; -9999999 and 9999999 when the range holds no point.
    std::pair<int32_t, int32_t> range_min_max(int32_t from, int32_t to) const;
    RunStats run_same(int32_t from, int32_t to) const;
    RunStats run_up(int32_t from, int32_t to) const;
    RunStats run_down(int32_t from, int32_t to) const;
    // Points between point i and the previous point of the same value; i - 1 when there is none.
    int32_t value_gap(int32_t i) const;
    int32_t gap_amplitude(int32_t i) const;
    // abs(value(i - 1) - value(i)); the value itself for the first point.
    int32_t amplitude(int32_t i) const;

    // The text of an issue label under a tick that is room_px wide.
    std::string issue_label(int32_t issue, double room_px, const TextMeasure& measure, const t_s_font& font) const;

    int32_t first = 0;
    bool labelled_values = false;
    int32_t category_count = 0;
    std::array<std::string, 101> value_labels; // text of value v, used from 1
    Rect plot;                                 // plot area, relative to the canvas rectangle
    Rect canvas;                               // where the chart goes on the target
    int32_t point_radius = 4;
    int32_t x_label_step = 1;
    int32_t y_label_step = 1;
    int32_t x_grid_step = 1;
    int32_t y_minor_step = 1;
    int32_t x_cells = 0;
    int32_t y_minor_lines = 0;
    int32_t x_label_count = 0;
    int32_t y_label_count = 0;
    double y_minor_px = 0;
    double y_scale = 0;
    double x_scale = 0;
    int32_t y_max = 0;
    int32_t y_min = 0;
    int32_t range_from = 0;
    int32_t range_to = 0;
    uint8_t range_mode = 0; // 0 all points, 1 visible points, 2 range_from..range_to
    int32_t visible_count = 61;
    bool axes_on = true;
    bool grid_on = true;
    bool mouse_tracking = true;
    bool value_labels_on = true;
    bool shown = true;
    Colour y_label_colour = k_black;
    Colour x_label_colour = k_black;
    Colour value_label_colour = k_black;
    Colour line_colour = k_black;
    Colour axis_colour = k_black;
    Colour point_colour = k_blue;
    Colour grid_colour = rgb(230, 230, 230);
    uint8_t point_shape = 3;   // 1 filled circle, 2 filled square, 3 white circle, 4 white square
    uint8_t x_label_place = 1; // 1 issue labels under the plot, 2 over it
    std::string title;
    uint8_t y_mode = k_regular;
    int32_t y_limit = 0;

private:
    template <typename Extends> RunStats run(int32_t from, int32_t to, Extends extends) const;
    int32_t last_visible() const;

    std::vector<ZsdPoint> points_ = std::vector<ZsdPoint>(1); // points_[0] is never a point
};

} // namespace rz
