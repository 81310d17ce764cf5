#include "views/signal_chart.h"

#include "indicators/number_class.h"
#include "indicators/series_ops.h"
#include "util/rounding.h"
#include "views/coordinate_frame.h"

#include <algorithm>

namespace rz {
namespace {

constexpr int32_t k_value_field = 10;
constexpr Colour k_purple = rgb(128, 0, 128);
constexpr Colour k_grey = rgb(128, 128, 128);

// A remainder as the value's own sign gives it (truncating division); a divisor of 0 gives 0.
int32_t remainder_of(int32_t v, int32_t n) {
    return n != 0 ? v % n : 0;
}

} // namespace

std::vector<int32_t> signal_series(const t_s_dm& store, SeriesKind kind, int32_t divisor) {
    std::vector<int32_t> values(static_cast<size_t>(store.record_count()));
    for (int32_t r = 1; r <= store.record_count(); ++r)
        values[static_cast<size_t>(r - 1)] = store.record(r)[k_value_field];
    switch (kind) {
    case SeriesKind::regular:
        return values;
    case SeriesKind::tail:
        for (int32_t& v : values)
            v = remainder_of(v, 10);
        return values;
    case SeriesKind::remainder:
        for (int32_t& v : values)
            v = remainder_of(v, divisor);
        return values;
    case SeriesKind::amplitude:
        return series_amplitudes(values);
    case SeriesKind::omission:
        return series_omissions(values);
    case SeriesKind::omission_amplitude:
        return series_amplitudes(series_omissions(values));
    }
    return values;
}

SeriesRange series_range(const std::vector<int32_t>& series, int32_t main_count) {
    SeriesRange r{99999, -99999};
    for (int32_t v : series) {
        r.smallest = std::min(r.smallest, v);
        r.largest = std::max(r.largest, v);
    }
    if (r.smallest == r.largest)
        r.largest = r.smallest + main_count - 1;
    return r;
}

SeriesRange series_axis(SeriesKind kind, int32_t divisor, int32_t low, int32_t high, const SeriesRange& range) {
    switch (kind) {
    case SeriesKind::tail:
        return {0, 9};
    case SeriesKind::remainder:
        return {0, divisor - 1};
    case SeriesKind::regular:
        return {low, high};
    default:
        return range;
    }
}

std::string series_title(const std::string& name, SeriesKind kind, int32_t divisor) {
    switch (kind) {
    case SeriesKind::regular:
        return name + "常规图";
    case SeriesKind::tail:
        return name + "尾数图";
    case SeriesKind::remainder:
        return name + "除" + std::to_string(divisor) + "余数图";
    case SeriesKind::amplitude:
        return name + "振幅图";
    case SeriesKind::omission:
        return name + "遗漏图";
    case SeriesKind::omission_amplitude:
        return name + "遗漏振幅图";
    }
    return name;
}

int32_t default_threshold(SeriesKind kind, int32_t divisor, int32_t low, int32_t high) {
    // The middle, rounded up.
    auto middle = [](int32_t sum) { return sum / 2 + (sum % 2 != 0 ? 1 : 0); };
    switch (kind) {
    case SeriesKind::regular:
        return middle(low + high);
    case SeriesKind::tail:
        return 5;
    case SeriesKind::remainder:
        return middle(divisor - 1);
    case SeriesKind::amplitude:
        return middle(high - low);
    case SeriesKind::omission:
    case SeriesKind::omission_amplitude:
        return 20;
    }
    return 0;
}

std::string series_formula(const std::string& f, SeriesKind kind, int32_t divisor) {
    switch (kind) {
    case SeriesKind::regular:
        return f;
    case SeriesKind::tail:
        return f + "%10";
    case SeriesKind::remainder:
        return f + "%" + std::to_string(divisor);
    case SeriesKind::amplitude:
        return "getzf(" + f + ")";
    case SeriesKind::omission:
        return "getylz(" + f + ")";
    case SeriesKind::omission_amplitude:
        return "getylzzf(" + f + ")";
    }
    return f;
}

DrawList value_line_chart(const t_s_dm& store, const std::vector<int32_t>& series, const LineChartSpec& spec, int32_t W,
                          int32_t H, const TextMeasure& measure, const t_s_font& font) {
    DrawList out;
    tcoordinate f;
    f.origin_x = 30;
    f.plot_width = W - 60;
    switch (spec.layout) {
    case 1:
        f.origin_y = H / 2 - 30;
        f.plot_height = H / 2 - 50;
        break;
    case 2:
        f.origin_y = H - 30;
        f.plot_height = H / 2 - 50;
        break;
    case 3:
        f.origin_y = H / 3 - 30;
        f.plot_height = H / 3 - 50;
        break;
    case 4:
        f.origin_y = 2 * H / 3 - 30;
        f.plot_height = H / 3 - 50;
        break;
    case 5:
        f.origin_y = H - 30;
        f.plot_height = H / 3 - 50;
        break;
    default:
        f.origin_y = H - 40;
        f.plot_height = H - 60;
        break;
    }
    if (spec.layout == 0 || spec.layout == 1 || spec.layout == 3)
        out.fill(Rect{0, 0, W, H}, k_white);

    const int32_t first = spec.first_record;
    f.x_min = first;
    f.x_max = first + spec.shown;
    f.x_minor_step = 1;
    f.x_major_step = 3;
    int16_t x_labels = 0;
    for (int32_t k = 1; k < static_cast<int32_t>(f.x_labels.size()); ++k) {
        const int32_t r = first + 3 * k;
        if (r > first + spec.shown)
            break;
        f.x_labels[static_cast<size_t>(k)] =
            r >= 1 && r <= store.record_count() ? std::to_string(store.record(r)[0]) : std::string();
        x_labels = static_cast<int16_t>(k);
    }
    f.x_label_count = x_labels;

    // The axis works in tenths.
    const int32_t d = spec.maximum - spec.minimum;
    const int32_t s = d >= 10 ? d / 10 + 1 : 1;
    const int32_t label_count = d >= 10 ? 10 : std::max(d, 0);
    f.y_min = spec.minimum * 10;
    f.y_max = (d >= 10 ? spec.minimum + 10 * s : spec.maximum) * 10;
    f.y_major_step = 10 * s;
    f.y_minor_step = d <= 100 ? 10 : 10 * s;
    for (int32_t i = 1; i <= label_count; ++i) {
        const int32_t value = spec.minimum + i * s;
        f.y_labels[static_cast<size_t>(i)] = !spec.names.empty()
                                                 ? (value >= 0 && value < static_cast<int32_t>(spec.names.size())
                                                        ? spec.names[static_cast<size_t>(value)]
                                                        : std::string())
                                                 : std::to_string(value);
    }
    f.y_label_count = static_cast<int16_t>(label_count);
    f.minor_tick_length = 5;
    f.major_tick_length = 10;
    f.x_label_width = measure.width("2006001", font);
    f.x_label_height = measure.height(font);
    f.y_label_width = measure.width(f.y_labels[1], font);
    f.y_label_height = measure.height(font);
    draw_axes(f, out, spec.title, measure, font);

    const int32_t right = f.origin_x + round_pixel(f.plot_width);
    if (!spec.names.empty()) {
        const t_s_pen dotted{k_grey, 1, static_cast<uint8_t>(PenStyle::dot)};
        for (int32_t half = 1; half <= 2 * label_count; ++half) {
            const int32_t y = f.origin_y - round_pixel(half * f.y_major_px / 2);
            out.line({f.origin_x, y}, {right, y}, dotted);
        }
    } else {
        const t_s_pen dashed{k_purple, 1, static_cast<uint8_t>(PenStyle::dash)};
        const double middle = (spec.maximum + spec.minimum) / 2.0 * 10;
        const int32_t y = f.origin_y - round_pixel((middle - f.y_min) * f.y_scale);
        out.line({f.origin_x, y}, {right, y}, dashed);
    }

    const t_s_pen joint{k_black, 1, 0};
    const int32_t text_height = measure.height(font);
    Point previous;
    const int32_t last = std::min({first + spec.shown - 1, store.record_count(), static_cast<int32_t>(series.size())});
    for (int32_t r = std::max(first, 1); r <= last; ++r) {
        const int32_t v = series[static_cast<size_t>(r - 1)];
        const bool forecast = r == store.record_count() && store.record(r)[0] == k_forecast_issue;
        const Point p = point_pixel(f, r, v * 10);
        if (r > std::max(first, 1))
            out.line(previous, p, joint);
        plot_point(f, out, r, spec.radius, v * 10, forecast);
        const std::string label = !spec.names.empty() ? (v >= 0 && v < static_cast<int32_t>(spec.names.size())
                                                             ? spec.names[static_cast<size_t>(v)]
                                                             : std::string())
                                                      : std::to_string(v);
        out.text(Point{p.x - measure.width(label, font) / 2, p.y - 5 - text_height}, label, font);
        previous = p;
    }
    return out;
}

bool signal_is_o(SignalKind kind, int32_t value, int32_t previous, int32_t threshold) {
    switch (kind) {
    case SignalKind::up_down:
        return !(previous < value);
    case SignalKind::odd_even:
        return value % 2 != 0;
    case SignalKind::prime_composite:
        return is_prime(value);
    case SignalKind::big_small:
        return value >= threshold;
    }
    return true;
}

std::string signal_text(SignalKind kind, bool o, bool words) {
    if (!words)
        return o ? "O" : "X";
    switch (kind) {
    case SignalKind::up_down:
        return o ? "降" : "升";
    case SignalKind::odd_even:
        return o ? "奇" : "偶";
    case SignalKind::prime_composite:
        return o ? "质" : "合";
    case SignalKind::big_small:
        return o ? "大" : "小";
    }
    return {};
}

SignalTable signal_table(const t_s_dm& store, const std::vector<int32_t>& series, SignalKind kind, int32_t threshold) {
    SignalTable t;
    t.columns.emplace_back();
    bool previous_o = true;
    size_t column = 0;
    int32_t row = 0;
    const size_t n = std::min(series.size(), static_cast<size_t>(store.record_count()));
    for (size_t i = 0; i < n; ++i) {
        const int32_t v = series[i];
        const int32_t p = i > 0 ? series[i - 1] : v;
        const bool o = signal_is_o(kind, v, p, threshold);
        if (o == previous_o && row < 5) {
            ++row;
        } else {
            t.columns.emplace_back();
            ++column;
            row = 1;
            previous_o = o;
        }
        SignalColumn& c = t.columns[column];
        c.rows[static_cast<size_t>(row)] = o ? 1 : 2;
        if (row == 1)
            c.issue = store.record(static_cast<int32_t>(i) + 1)[0];
    }
    return t;
}

std::vector<int32_t> admitted_values(int32_t from, int32_t to, int32_t last, const SignalFilter& filter) {
    std::vector<int32_t> out;
    for (int64_t wide = from; wide <= to; ++wide) {
        const auto x = static_cast<int32_t>(wide);
        if (filter.trend && (x > last) != filter.up)
            continue;
        if (filter.parity && (x % 2 != 0) != filter.odd)
            continue;
        if (filter.prime && is_prime(x) != filter.primes)
            continue;
        out.push_back(x);
    }
    return out;
}

} // namespace rz
