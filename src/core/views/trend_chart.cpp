/*
 * Implements the t_s_zsd line chart: points sit in a vector whose slot 0 is padding, so index i is
 * point i, and every lookup outside 1..count() yields a zero point. The caller sets y_min and
 * y_max, usually through fit_value_range. paint then runs place_window and layout itself and draws
 * in layers, so later layers cover earlier ones: background, title, grid, axes with labels, frame,
 * connecting line, markers, forecast mark. The run, gap and amplitude helpers read values through
 * value() and feed the statistics and feature charts.
 */
#include "views/trend_chart.h"

#include "history/t_s_dm.h"
#include "util/rounding.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace rz {
namespace {

// The label step and the minor (grid and tick) step for a value span. Each label step is a
// multiple of its minor step.
struct Steps {
    int32_t label;
    int32_t minor;
};

// The first bracket that holds the span wins. For example, d = 75 falls in the ≤ 100 bracket,
// giving labels every 10 and minor lines every 2.
Steps steps_for(int64_t d) {
    if (d <= 20)
        return {1, 1};
    if (d <= 50)
        return {5, 1};
    if (d <= 100)
        return {10, 2};
    if (d <= 200)
        return {20, 4};
    if (d <= 500)
        return {50, 10};
    if (d <= 2000)
        return {100, 50};
    return {500, 250};
}

// Rounds up, for example 61 / 3 gives 21. A non-positive divisor gives 0.
int32_t ceil_div(int64_t a, int64_t b) {
    return b > 0 ? static_cast<int32_t>((a + b - 1) / b) : 0;
}

// The first multiple of step above v.
int64_t next_multiple(int64_t v, int64_t step) {
    // Floor division that is also right for negatives: v = -3, step 2 gives q = -2 and a result of
    // -2. Because the result is strictly above v, v = 4 gives 6, and a y_min that is itself a
    // multiple gets no line.
    const int64_t q = v / step - (v % step < 0 ? 1 : 0); // floor
    return (q + 1) * step;
}

// Clamps to ±1e9 before truncating so the int cast cannot overflow. NaN fails the first test and
// maps to the lower bound.
int32_t trunc_px(double v) {
    if (!(v > -1e9))
        return -1000000000;
    return v > 1e9 ? 1000000000 : static_cast<int32_t>(v);
}

} // namespace

ZsdPoint t_s_zsd::point(int32_t i) const {
    if (i < 1 || i > count())
        return ZsdPoint{};
    return points_[static_cast<size_t>(i)];
}

// Only a first of 0 is moved. For example, 100 points with 61 visible give first = 40 (points
// 40..100), and 10 points give 1.
void t_s_zsd::place_window() {
    if (first == 0)
        first = std::max(count() - visible_count + 1, 1);
}

// Adds in 64 bits so a large first plus visible_count cannot overflow.
int32_t t_s_zsd::last_visible() const {
    return std::min<int64_t>(count(), static_cast<int64_t>(first) + visible_count - 1);
}

// Labelled values get a margin of one either side, so categories 1..n sit inside the plot. In
// compact mode with every visible value equal to 7 and spread 5, the range becomes 7..11.
void t_s_zsd::fit_value_range(int32_t spread) {
    if (labelled_values) {
        y_min = 0;
        y_max = category_count + 1;
        return;
    }
    if (count() == 0) {
        y_min = y_max = 0;
        return;
    }
    if (y_mode == k_compact) {
        const auto [hi, lo] = range_min_max(first, last_visible());
        y_min = lo;
        y_max = hi == lo ? lo + spread - 1 : hi;
        return;
    }
    const auto [hi, lo] = range_min_max(1, count());
    y_min = lo;
    y_max = y_mode == k_limited ? y_limit : hi;
}

void t_s_zsd::layout() {
    // Widens an empty or inverted range: 5..5 becomes 4..6, so d is at least 2 and y_scale never
    // divides by zero.
    if (y_max <= y_min) {
        y_min -= 1;
        y_max = y_min + 2;
    }
    const int64_t d = static_cast<int64_t>(y_max) - y_min;
    const Steps s = steps_for(d);
    y_label_step = s.label;
    y_minor_step = s.minor;
    // Wider windows label fewer issues: every point up to 20, every third up to 150, else every
    // fifth.
    x_label_step = visible_count <= 20 ? 1 : visible_count <= 150 ? 3 : 5;
    x_grid_step = 1;
    // Pixels per value unit. Larger values sit higher because point_y subtracts from plot.bottom.
    y_scale = static_cast<double>(plot.bottom - plot.top) / static_cast<double>(d);
    y_minor_px = y_minor_step * y_scale;
    x_scale = static_cast<double>(plot.right - plot.left) / std::max(visible_count - 1, 1);
    x_cells = ceil_div(visible_count, x_grid_step);
    x_label_count = ceil_div(visible_count, x_label_step);
    // Counts are inclusive of both ends. For example, d = 75 with minor step 2 gives 38 minor
    // lines, and label step 10 gives 8.
    y_minor_lines = ceil_div(d + 1, y_minor_step);
    y_label_count = ceil_div(d + 1, y_label_step);
}

int32_t t_s_zsd::point_x(int32_t index) const {
    // Positions are relative to the window, so point first lands on plot.left.
    return plot.left + trunc_px((static_cast<double>(index) - first) * x_scale);
}

int32_t t_s_zsd::point_y(int32_t v) const {
    return plot.bottom - trunc_px((static_cast<double>(v) - y_min) * y_scale);
}

std::string t_s_zsd::issue_label(int32_t issue, double room_px, const TextMeasure& measure,
                                 const t_s_font& font) const {
    if (issue == k_forecast_issue)
        return "预测区";
    std::string text = std::to_string(issue);
    // Too narrow for a whole issue: the serial part alone ("8001" of "2008001").
    if (room_px - 6 < measure.width("2008001", font) && text.size() > 3)
        text = text.substr(3, 4);
    return text;
}

DrawList t_s_zsd::paint(const TextMeasure& measure, const t_s_font& base_font) {
    DrawList out;
    if (!shown)
        return out;
    place_window();
    layout();
    out.fill(Rect{0, 0, canvas.width(), canvas.height()}, k_white);
    const int32_t th = measure.height(base_font);
    auto font_in = [&base_font](Colour c) {
        t_s_font f = base_font;
        f.colour = c;
        return f;
    };

    if (!title.empty()) {
        const t_s_font f = font_in(k_black);
        const int32_t x = (plot.left + plot.right) / 2 - measure.width(title, f) / 2;
        // When issue labels go above the plot (place 2), the title rises by one more text line to
        // clear them.
        const int32_t y = x_label_place == 2 ? plot.top - 2 * th - 10 : plot.top - th - 5;
        out.text(Point{x, y}, title, f);
    }

    // Shared by the grid and the y ticks, so both start on the same line.
    const int64_t first_multiple = next_multiple(y_min, y_minor_step);
    if (grid_on) {
        const t_s_pen pen{grid_colour, 1, 0};
        // With x_grid_step 1, x_cells equals visible_count, so a line goes at each interior point.
        // The two edges are left to the frame.
        for (int64_t i = static_cast<int64_t>(first) + 1; i <= static_cast<int64_t>(first) + x_cells - 1; ++i) {
            const int32_t x = point_x(static_cast<int32_t>(i));
            out.line({x, plot.top}, {x, plot.bottom}, pen);
        }
        for (int64_t v = first_multiple; v <= y_max; v += y_minor_step) {
            const int32_t y = point_y(static_cast<int32_t>(v));
            out.line({plot.left, y}, {plot.right, y}, pen);
        }
    }

    if (axes_on) {
        const t_s_pen pen{axis_colour, 2, 0};
        out.line({plot.left, plot.bottom}, {plot.right, plot.bottom}, pen);
        out.line({plot.left, plot.top}, {plot.left, plot.bottom}, pen);
        for (int64_t i = static_cast<int64_t>(first) + 1; i <= static_cast<int64_t>(first) + x_cells - 1; ++i) {
            const int32_t x = point_x(static_cast<int32_t>(i));
            out.line({x, plot.bottom}, {x, plot.bottom - 5}, pen);
        }
        const t_s_font x_font = font_in(x_label_colour);
        // The pixel distance between labelled ticks. It is also the room issue_label judges
        // shortening by.
        const double room = x_label_step * x_scale;
        // The first point never carries a label: labelled ticks start at the second step.
        for (int32_t u = 2; u <= x_label_count; ++u) {
            // Tick u marks point first + (u - 1) × x_label_step. For example, first 40 and step 3
            // put tick 2 on point 43. Ticks past the last point keep their line but get no text.
            const int32_t x = plot.left + trunc_px((u - 1) * room);
            out.line({x, plot.bottom}, {x, plot.bottom - 10}, pen);
            const int64_t p = static_cast<int64_t>(u - 1) * x_label_step + first;
            if (p > count())
                continue;
            const std::string text = issue_label(point(static_cast<int32_t>(p)).issue, room, measure, x_font);
            const int32_t y = x_label_place == 2 ? plot.top - th - 5 : plot.bottom + 5;
            out.text(Point{x - measure.width(text, x_font) / 2, y}, text, x_font);
        }
        const t_s_font y_font = font_in(y_label_colour);
        for (int64_t v = first_multiple; v <= y_max; v += y_minor_step) {
            const int32_t y = point_y(static_cast<int32_t>(v));
            // Labels fall on multiples of the label step; labelled ticks are 10 px long and the
            // others 5.
            const bool labelled = v % y_label_step == 0;
            out.line({plot.left, y}, {plot.left + (labelled ? 10 : 5), y}, pen);
            if (!labelled)
                continue;
            std::string text;
            // Labelled charts take text from value_labels only for 1..100; any other value leaves
            // the text empty.
            if (!labelled_values)
                text = std::to_string(v);
            else if (v >= 1 && v <= 100)
                text = value_labels[static_cast<size_t>(v)];
            out.text(Point{plot.left - 5 - measure.width(text, y_font), y - th / 2}, text, y_font);
        }
    }

    // The frame is drawn even with axes off.
    const t_s_pen frame_pen{axis_colour, 2, 0};
    out.line({plot.left, plot.top}, {plot.right, plot.top}, frame_pen);
    out.line({plot.right, plot.top}, {plot.right, plot.bottom}, frame_pen);
    out.line({plot.right, plot.bottom}, {plot.left, plot.bottom}, frame_pen);
    out.line({plot.left, plot.bottom}, {plot.left, plot.top}, frame_pen);

    const int32_t last = last_visible();
    const t_s_pen line_pen{line_colour, 1, 0};
    // One segment joins each visible point to the next, so a window of one point draws no line.
    for (int32_t i = std::max(first, 1); i < last; ++i)
        out.line({point_x(i), point_y(value(i))}, {point_x(i + 1), point_y(value(i + 1))}, line_pen);

    const t_s_font value_font = font_in(value_label_colour);
    const int32_t r = point_radius;
    for (int32_t i = std::max(first, 1); i <= last; ++i) {
        const int32_t x = point_x(i);
        const int32_t y = point_y(value(i));
        const Rect box{x - r, y - r, x + r, y + r};
        // Shapes 3 and 4 are outlined: a white fill and a 2 px pen. Shapes 2 and 4 are squares;
        // any other shape value draws a circle.
        const bool outlined = point_shape == 3 || point_shape == 4;
        const t_s_pen pen{point_colour, outlined ? 2 : 1, 0};
        const Colour brush = outlined ? k_white : point_colour;
        if (point_shape == 2 || point_shape == 4)
            out.rectangle(box, pen, brush);
        else
            out.ellipse(box, pen, brush);
        if (!value_labels_on)
            continue;
        std::string text;
        if (!labelled_values)
            text = std::to_string(value(i));
        else if (value(i) >= 1 && value(i) <= 100)
            text = value_labels[static_cast<size_t>(value(i))];
        // Centred over the marker, one text height plus 2 px above its top edge.
        out.text(Point{x - measure.width(text, value_font) / 2, y - r - 2 - th}, text, value_font);
    }

    // Marked only when the last point is the forecast row and it lies inside the window. The mark
    // is an unfilled box half a step wide each side of it.
    if (count() >= 1 && count() < static_cast<int64_t>(first) + visible_count &&
        point(count()).issue == k_forecast_issue) {
        const int32_t x = point_x(count());
        const int32_t half = trunc_px(x_scale / 2);
        out.rectangle(Rect{x - half, plot.top, x + half, plot.bottom}, t_s_pen{k_red, 1, 2}, std::nullopt);
    }
    return out;
}

std::pair<int32_t, int32_t> t_s_zsd::range_min_max(int32_t from, int32_t to) const {
    // The sentinels come back unchanged when the clamped range holds no point.
    int32_t hi = -9999999;
    int32_t lo = 9999999;
    for (int32_t i = std::max(from, 1); i <= std::min(to, count()); ++i) {
        hi = std::max(hi, value(i));
        lo = std::min(lo, value(i));
    }
    return {hi, lo};
}

// Counts steps, not points: values 3,3,3,5 under run_same give longest 2 and current 0. shortest
// also takes the final current, so here it is 0. An empty or one-point range gives all zeros.
template <typename Extends> RunStats t_s_zsd::run(int32_t from, int32_t to, Extends extends) const {
    RunStats s{0, 0, 99999};
    from = std::max(from, 1);
    to = std::min(to, count());
    for (int32_t i = from + 1; i <= to; ++i) {
        if (extends(value(i - 1), value(i))) {
            ++s.current;
        } else {
            s.longest = std::max(s.longest, s.current);
            s.shortest = std::min(s.shortest, s.current);
            s.current = 0;
        }
    }
    s.longest = std::max(s.longest, s.current);
    s.shortest = std::min(s.shortest, s.current);
    return s;
}

RunStats t_s_zsd::run_same(int32_t from, int32_t to) const {
    return run(from, to, [](int32_t before, int32_t now) { return now == before; });
}

RunStats t_s_zsd::run_up(int32_t from, int32_t to) const {
    return run(from, to, [](int32_t before, int32_t now) { return now > before; });
}

RunStats t_s_zsd::run_down(int32_t from, int32_t to) const {
    // An equal step counts as going down.
    return run(from, to, [](int32_t before, int32_t now) { return now <= before; });
}

// Example: values 4,7,9,4 at i = 4 match j = 1, giving 2. With no earlier match, the gap covers
// all i - 1 earlier points; i out of range gives 0.
int32_t t_s_zsd::value_gap(int32_t i) const {
    if (i < 1 || i > count())
        return 0;
    const int32_t v = value(i);
    for (int32_t j = i - 1; j >= 1; --j)
        if (value(j) == v)
            return i - j - 1;
    return i - 1;
}

int32_t t_s_zsd::gap_amplitude(int32_t i) const {
    // At i = 1, value_gap(0) is 0, so the result is the gap of point 1 itself.
    return std::abs(value_gap(i) - value_gap(i - 1));
}

int32_t t_s_zsd::amplitude(int32_t i) const {
    // For i below 1 this returns value(i), which is 0 outside the points.
    if (i <= 1)
        return value(i);
    // Subtracts in 64 bits and caps at INT32_MAX so extreme values cannot overflow.
    const int64_t d = std::llabs(static_cast<int64_t>(value(i - 1)) - value(i));
    return static_cast<int32_t>(std::min<int64_t>(d, INT32_MAX));
}

} // namespace rz
