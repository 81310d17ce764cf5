#include "views/main_number_charts.h"

#include "history/record_fields.h"
#include "indicators/number_text.h"
#include "util/num_text.h"
#include "util/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <span>

namespace rz {
namespace {

constexpr t_s_pen k_black_pen{k_black, 1, 0};
constexpr Colour k_purple = rgb(128, 0, 128);
constexpr Colour k_green = rgb(0, 128, 0);

// The last record of a window of n draws starting at first.
int32_t window_end(const t_s_dm& store, int32_t first, int32_t n) {
    return std::min(store.record_count(), first + n - 1);
}

// Whether a plot_point at record rec marks the forecast column: the drawing walks the cursor over
// the window, and the mark shows while it stands on a forecast row that is the last record.
bool forecast_at(const t_s_dm& store, int32_t rec) {
    return rec == store.record_count() && store.record(rec)[0] == k_forecast_issue;
}

void clear_canvas(DrawList& out, ChartSize size) {
    out.fill(Rect{0, 0, size.width, size.height}, k_white);
}

// A value centred over a point, 5 pixels above one text height.
void label_above(DrawList& out, Point p, const std::string& text, const TextMeasure& measure, const t_s_font& font) {
    out.text(Point{p.x - measure.width(text, font) / 2, p.y - measure.height(font) - 5}, text, font);
}

void set_y_labels(tcoordinate& f, int32_t count, int32_t first, int32_t step) {
    for (int32_t k = 1; k <= count && k < static_cast<int32_t>(f.y_labels.size()); ++k)
        f.y_labels[static_cast<size_t>(k)] = std::to_string(first + (k - 1) * step);
    f.y_label_count = static_cast<int16_t>(std::min<int32_t>(count, static_cast<int32_t>(f.y_labels.size()) - 1));
}

void size_y_labels(tcoordinate& f, const std::string& sample, const TextMeasure& measure, const t_s_font& font) {
    f.y_label_width = measure.width(sample, font);
    f.y_label_height = measure.height(font);
}

// A dashed horizontal line across the plot at a (possibly fractional) value.
void value_line(DrawList& out, const tcoordinate& f, double value, Colour colour) {
    const int32_t y = f.origin_y - round_pixel(std::abs(value - f.y_min) * f.y_scale);
    out.line(Point{f.origin_x, y}, Point{f.origin_x + round_pixel(f.plot_width), y},
             t_s_pen{colour, 1, static_cast<uint8_t>(PenStyle::dash)});
}

// The draws first .. last as points joined by black lines, each but the first labelled above;
// point_of gives a record's plotted value and label.
void joined_draw_points(DrawList& out, const tcoordinate& f, const t_s_dm& store, int32_t first, int32_t last,
                        int32_t radius, const std::function<DeviationPoint(int32_t rec)>& point_of,
                        const TextMeasure& measure, const t_s_font& font) {
    Point previous;
    for (int32_t rec = first; rec <= last; ++rec) {
        const DeviationPoint d = point_of(rec);
        const Point p = plot_point(f, out, rec, radius, d.plotted, forecast_at(store, rec));
        if (rec != first) {
            out.line(previous, p, k_black_pen);
            label_above(out, p, d.label, measure, font);
        }
        previous = p;
    }
}

// A window frame whose plot fills the canvas but for 20 pixels above and 40 below.
tcoordinate full_height_window_frame(const t_s_dm& store, int32_t r0, int32_t n, ChartSize size,
                                     const TextMeasure& measure, const t_s_font& font) {
    tcoordinate f = draw_window_frame(store, r0, n, size.width, measure, font);
    f.origin_y = size.height - 40;
    f.plot_height = size.height - 60;
    return f;
}

// The y axis of each deviation mode, in the order of DeviationMode: range, steps, the labels
// (count, first, step) and the dashed red line (none when negative).
struct DeviationAxis {
    int32_t y_min;
    int32_t y_max;
    int32_t minor_step;
    int32_t major_step;
    int32_t label_count;
    int32_t label_first;
    int32_t label_step;
    double red_line;
};
constexpr DeviationAxis k_deviation_axes[] = {
    {4, 32, 1, 4, 7, 8, 4, 17.5},
    {10, 210, 5, 20, 10, 3, 2, -1},
    {0, 100, 2, 10, 10, 10, 10, 50},
};
static_assert(std::size(k_deviation_axes) == static_cast<size_t>(DeviationMode::variation) + 1);

} // namespace

tcoordinate draw_window_frame(const t_s_dm& store, int32_t r0, int32_t n, int32_t canvas_width,
                              const TextMeasure& measure, const t_s_font& font) {
    tcoordinate f;
    f.origin_x = 30;
    f.plot_width = canvas_width - 60;
    f.x_min = r0;
    f.x_max = r0 + n;
    f.x_minor_step = 1;
    f.x_major_step = 3;
    f.minor_tick_length = 5;
    f.major_tick_length = 10;
    int16_t count = 0;
    for (int32_t rec = r0 + 3; rec <= store.record_count() && count + 1 < static_cast<int32_t>(f.x_labels.size());
         rec += 3)
        f.x_labels[static_cast<size_t>(++count)] = std::to_string(store.record(rec)[0]);
    f.x_label_count = count;
    f.x_label_width = measure.width("2006001", font);
    f.x_label_height = measure.height(font);
    return f;
}

DrawList remainder_chart(const t_s_dm& store, const LotteryShape& shape, int32_t r0, int32_t n, int32_t modulus,
                         ChartSize size, const TextMeasure& measure, const t_s_font& font) {
    DrawList out;
    clear_canvas(out, size);
    if (modulus < 2)
        return out;
    const int32_t k = std::min(main_fields(shape), 7);
    const int32_t H = size.height;
    const int32_t last = window_end(store, r0, n);
    for (int32_t i = 1; i <= k; ++i) {
        tcoordinate f = draw_window_frame(store, r0, n, size.width, measure, font);
        f.origin_y = i == 7 ? H - 20 : (H - 20) / k * i;
        f.plot_height = H / k - 50;
        f.y_min = 0;
        f.y_max = modulus - 1;
        f.y_minor_step = f.y_major_step = 1;
        set_y_labels(f, modulus - 1, 1, 1);
        size_y_labels(f, "0", measure, font);
        if (i != 6)
            f.x_label_count = 0;
        draw_axes(f, out, "主号" + std::to_string(i), measure, font);
        joined_draw_points(
            out, f, store, std::max(r0, 1), last, 3,
            [&](int32_t rec) {
                const int32_t value = store.record(rec)[static_cast<size_t>(i)] % modulus;
                return DeviationPoint{value, std::to_string(value)};
            },
            measure, font);
    }
    return out;
}

const std::vector<std::string>& spacing_selection_items() {
    static const std::vector<std::string> items = {"全部显示", "2_1显示", "3_2显示", "4_3显示", "5_4显示", "6_5显示",
                                                   "3_1显示",  "4_2显示", "5_3显示", "6_4显示", "4_1显示", "5_2显示",
                                                   "6_3显示",  "5_1显示", "6_2显示", "6_1显示"};
    return items;
}

SpacingOptions spacing_selection(std::string_view item, bool number_marks) {
    SpacingOptions o;
    o.number_marks = number_marks;
    if (item.size() >= 3 && item[0] >= '1' && item[0] <= '9' && item[1] == '_' && item[2] >= '1' && item[2] <= '9') {
        o.pair_high = item[0] - '0';
        o.pair_low = item[2] - '0';
    }
    return o;
}

Colour spacing_colour(int32_t position) {
    static constexpr std::array<Colour, 7> colours = {k_white, k_red,  rgb(51, 138, 140), k_purple,
                                                      k_green, k_blue, rgb(89, 91, 4)};
    return position >= 1 && position <= 7 ? colours[static_cast<size_t>(position - 1)] : k_black;
}

DrawList spacing_chart(const t_s_dm& store, const LotteryShape& shape, int32_t r0, int32_t n, const SpacingOptions& o,
                       ChartSize size, const TextMeasure& measure, const t_s_font& font) {
    DrawList out;
    clear_canvas(out, size);
    tcoordinate f = full_height_window_frame(store, r0, n, size, measure, font);
    f.y_min = 1;
    f.y_max = shape.main_max;
    f.y_minor_step = 1;
    f.y_major_step = 2;
    set_y_labels(f, 16, 3, 2);
    size_y_labels(f, "33", measure, font);
    update_scales(f);

    const int32_t k = main_fields(shape);
    const int32_t gap_height = measure.height(font); // of "1"
    const t_s_pen white_pen{k_white, 1, 0};
    const int32_t last = std::min(store.record_count(), r0 + n);
    for (int32_t rec = std::max(r0 + 1, 1); rec <= last; ++rec) {
        const DrawRecord& d = store.record(rec);
        const int32_t x = f.origin_x + round_pixel(std::abs(rec - r0) * f.x_scale);
        auto y = [&](int32_t v) { return f.origin_y - round_pixel((v - 1) * f.y_scale); };
        auto bar = [&](int32_t top_field, int32_t bottom_y, Colour fill) {
            out.rectangle(Rect{x - 8, y(d[static_cast<size_t>(top_field)]), x + 8, bottom_y}, white_pen, fill);
        };
        auto gap_text = [&](int32_t high, int32_t low) {
            const int32_t gap = std::abs(d[static_cast<size_t>(high)] - d[static_cast<size_t>(low)]);
            const std::string text = std::to_string(gap);
            t_s_font white = font;
            white.colour = k_white;
            out.text(Point{x - measure.width(text, white) / 2,
                           y(d[static_cast<size_t>(high)]) - gap_height / 2 + round_pixel(gap * f.y_scale / 2)},
                     text, white);
        };
        auto joint = [&](int32_t high, int32_t low, Colour colour) {
            const int32_t yh = y(d[static_cast<size_t>(high)]);
            const int32_t yl = y(d[static_cast<size_t>(low)]);
            out.line(Point{x, yh}, Point{x, yl}, t_s_pen{colour, 2, 0});
            const t_s_pen none{k_blue, 1, static_cast<uint8_t>(PenStyle::clear)};
            out.ellipse(Rect{x - 5, yh - 5, x + 5, yh + 5}, none, k_blue);
            out.ellipse(Rect{x - 5, yl - 5, x + 5, yl + 5}, none, k_blue);
            t_s_font black = font;
            black.colour = k_black;
            out.text(Point{x + 5, yh}, two_digit(d[static_cast<size_t>(high)]), black);
            out.text(Point{x + 5, yl}, two_digit(d[static_cast<size_t>(low)]), black);
        };
        if (o.pair_high == 0) {
            if (!o.number_marks) {
                for (int32_t p = k; p >= 1; --p) {
                    bar(p, f.origin_y, spacing_colour(p));
                    if (p > 1)
                        gap_text(p, p - 1);
                }
            } else {
                for (int32_t p = k; p >= 2; --p)
                    joint(p, p - 1, spacing_colour(p));
            }
        } else if (o.pair_high <= k && o.pair_low <= k) {
            if (!o.number_marks) {
                bar(o.pair_high, y(d[static_cast<size_t>(o.pair_low)]), k_red);
                gap_text(o.pair_high, o.pair_low);
            } else {
                joint(o.pair_high, o.pair_low, k_red);
            }
        }
    }
    draw_axes(f, out, "", measure, font);
    return out;
}

OmissionTrend omission_trend(const t_s_dm& store, const LotteryShape& shape, int32_t number) {
    OmissionTrend t;
    t.number = number;
    const int32_t k = main_fields(shape);
    t.segments = omission_segments(store, [&store, k, number](int32_t rec) {
        const DrawRecord& d = store.record(rec);
        return std::find(d.begin() + 1, d.begin() + 1 + k, number) != d.begin() + 1 + k;
    });
    // The table holds the oldest segments; a longer history is beyond it.
    if (t.segments.size() > static_cast<size_t>(OmissionTrend::k_max_segments))
        t.segments.resize(static_cast<size_t>(OmissionTrend::k_max_segments));
    t.largest = largest_omission(t.segments);
    t.first = first_shown_segment(t.segments.size());
    return t;
}

DrawList omission_trend_chart(const OmissionTrend& t, int32_t first, ChartSize size, const TextMeasure& measure,
                              const t_s_font& font) {
    DrawList out;
    clear_canvas(out, size);
    const int32_t H = size.height;
    const int32_t s = t.largest / 10 + 1;
    const auto segments = static_cast<int32_t>(t.segments.size());
    auto omission = [&](int32_t i) {
        return i >= 1 && i <= segments ? t.segments[static_cast<size_t>(i - 1)].omission : 0;
    };

    for (int half = 0; half < 2; ++half) {
        tcoordinate f;
        f.origin_x = 30;
        f.origin_y = half == 0 ? H / 2 - 35 : H - 35;
        f.plot_width = size.width - 60;
        f.plot_height = H / 2 - 60;
        f.x_min = 1;
        f.x_max = OmissionTrend::k_shown;
        f.x_minor_step = f.x_major_step = 1;
        f.y_min = 0;
        f.y_max = 10 * s;
        f.y_minor_step = f.y_major_step = s;
        set_y_labels(f, 10, s, s);
        size_y_labels(f, "160", measure, font);
        const std::string a = std::to_string(t.number);
        draw_axes(f, out, a + (half == 0 ? "的遗漏走势" : "的遗漏振幅走势"), measure, font);
        value_line(out, f, 5.0 * s, k_purple);

        Point previous;
        for (int32_t k = 1; k <= OmissionTrend::k_shown && first + k - 1 <= segments; ++k) {
            const int32_t i = first + k - 1;
            if (i < 1)
                continue;
            const int32_t value = half == 0 ? omission(i) : std::abs(omission(i) - omission(i - 1));
            const Point p = plot_point(f, out, k, 5, value, false);
            if (k > 1)
                out.line(previous, p, k_black_pen);
            previous = p;
            label_above(out, p, std::to_string(value), measure, font);
            const std::string issue = std::to_string(t.segments[static_cast<size_t>(i - 1)].issue);
            const std::string year = issue.substr(0, 4);
            const std::string serial = issue.size() > 4 ? issue.substr(4, 3) : std::string();
            out.text(Point{p.x - measure.width(year, font) / 2, f.origin_y + 5}, year, font);
            out.text(Point{p.x - measure.width(serial, font) / 2, f.origin_y + 20}, serial, font);
        }
    }
    return out;
}

DeviationPoint deviation_point(const DrawRecord& record, const LotteryShape& shape, DeviationMode mode) {
    const MeanSd m = mean_and_sd(std::span<const int32_t>(record.data() + 1, static_cast<size_t>(main_fields(shape))));
    const double mean = m.mean;
    const double sd = m.sd;
    DeviationPoint p;
    switch (mode) {
    case DeviationMode::mean:
        p.plotted = round_half_even(mean);
        p.label = float_text(round_to_decimals(mean, 1));
        break;
    case DeviationMode::deviation:
        p.plotted = round_half_even(10 * sd);
        p.label = float_text(round_to_decimals(sd, 1));
        break;
    case DeviationMode::variation: {
        // A draw without numbers (mean 0) has no spread to speak of rather than a division by zero.
        const double cv = mean != 0 ? 100 * sd / mean : 0.0;
        p.plotted = round_half_even(cv);
        p.label = float_text(round_to_decimals(cv, 1)) + "%";
        break;
    }
    }
    return p;
}

DrawList deviation_chart(const t_s_dm& store, const LotteryShape& shape, int32_t r0, int32_t n, DeviationMode mode,
                         ChartSize size, const TextMeasure& measure, const t_s_font& font) {
    DrawList out;
    clear_canvas(out, size);
    tcoordinate f = full_height_window_frame(store, r0, n, size, measure, font);
    size_y_labels(f, "160", measure, font);
    const DeviationAxis& axis = k_deviation_axes[static_cast<size_t>(mode)];
    f.y_min = axis.y_min;
    f.y_max = axis.y_max;
    f.y_minor_step = axis.minor_step;
    f.y_major_step = axis.major_step;
    set_y_labels(f, axis.label_count, axis.label_first, axis.label_step);
    draw_axes(f, out, "", measure, font);
    if (axis.red_line >= 0)
        value_line(out, f, axis.red_line, k_red);

    const int32_t last = window_end(store, r0, n);
    joined_draw_points(
        out, f, store, std::max(r0, 1), last, 5,
        [&](int32_t rec) { return deviation_point(store.record(rec), shape, mode); }, measure, font);
    return out;
}

} // namespace rz
