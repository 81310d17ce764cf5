#include "views/value_stats.h"

#include "indicators/number_class.h"
#include "util/num_text.h"
#include "util/rounding.h"
#include "views/coordinate_frame.h"

#include <algorithm>

namespace rz {
namespace {

constexpr int32_t k_value_field = 10;

int32_t value_at(const t_s_dm& store, int32_t record) {
    return store.record(record)[k_value_field];
}

struct Bar {
    std::string label;
    int32_t count = 0;
};

// The bar charts of the page share one frame: origin (30, H - 40), x 1 .. slots, y 0 .. 10 v with
// v = trunc(largest / 10) + 1, each bar centred on its tick and labelled above its right edge.
DrawList bar_chart(const std::vector<Bar>& bars, int32_t slots, int32_t largest, int32_t draws, bool percent, int32_t W,
                   int32_t H, const TextMeasure& measure, const t_s_font& font) {
    DrawList out;
    out.fill(Rect{0, 0, W, H}, k_white);
    std::vector<std::string> labels;
    for (const Bar& bar : bars)
        labels.push_back(bar.label);
    tcoordinate f = count_bar_frame(W, H, 1, slots, largest, labels, "33", measure, font);
    const int32_t shown = std::min<int32_t>(static_cast<int32_t>(bars.size()), 100);

    const t_s_pen outline{k_black, 1, 0};
    const int32_t text_height = measure.height(font); // one text height of "100"
    for (int32_t j = 1; j <= shown; ++j) {
        const int32_t count = bars[static_cast<size_t>(j - 1)].count;
        const int32_t left = f.origin_x + round_pixel((j - 1) * f.x_scale + f.x_scale / 2);
        const int32_t right = f.origin_x + round_pixel(j * f.x_scale + f.x_scale / 2);
        const int32_t top = f.origin_y - round_pixel(count * f.y_scale);
        out.rectangle(Rect{left, top, right, f.origin_y}, outline, k_red);
        const std::string text = count_text(count, draws, percent);
        out.text(Point{right - measure.width(text, font), top - text_height}, text, font);
    }
    draw_axes(f, out, "", measure, font);
    return out;
}

} // namespace

Status resolve_span(const t_s_dm& store, const StatsRange& range, RecordSpan& out) {
    RangeEnd end;
    if (Status s = resolve_range(store, range, end); !s)
        return s;
    out.last = end.end_record;
    out.first = end.draws > 0 ? std::max(1, end.end_record - end.draws + 1) : end.end_record + 1;
    return Status::ok();
}

ValueTally tally_values(const t_s_dm& store, const RecordSpan& span) {
    ValueTally t;
    for (int32_t v = 0; v <= k_tally_last_value; ++v)
        t.pairs[static_cast<size_t>(v)] = ValueCount{v, 0};
    for (int32_t r = span.first; r <= span.last; ++r) {
        const int32_t v = value_at(store, r);
        if (v >= 0 && v <= k_tally_last_value)
            ++t.pairs[static_cast<size_t>(v)].count;
        ++t.counted;
    }
    return t;
}

void sort_tally(ValueTally& tally, int32_t low, int32_t high, TallySort sort) {
    auto& p = tally.pairs;
    if (sort == TallySort::by_value) {
        std::sort(p.begin(), p.end(), [](const ValueCount& a, const ValueCount& b) { return a.value < b.value; });
        return;
    }
    const int32_t from = std::clamp(low, 0, k_tally_last_value);
    const int32_t to = std::clamp(high, 0, k_tally_last_value);
    if (from > to)
        return;
    const auto first = p.begin() + from;
    const auto last = p.begin() + to + 1;
    if (sort == TallySort::ascending)
        std::stable_sort(first, last, [](const ValueCount& a, const ValueCount& b) { return a.count < b.count; });
    else
        std::stable_sort(first, last, [](const ValueCount& a, const ValueCount& b) { return a.count > b.count; });
}

int32_t page_tally(int32_t first, int32_t low, int32_t high, TallyPage step) {
    constexpr int32_t page = k_tally_slots - 1;
    switch (step) {
    case TallyPage::previous_page:
        return first - page >= low ? first - page : first;
    case TallyPage::next_page:
        return first + page <= high ? first + page : first;
    case TallyPage::previous_item:
        return first - 1 >= low ? first - 1 : first;
    case TallyPage::next_item:
        return first + 1 <= high ? first + 1 : first;
    }
    return first;
}

std::string count_text(int32_t count, int32_t draws, bool percent) {
    if (!percent)
        return std::to_string(count);
    if (draws <= 0)
        return "0%";
    return float_text(round_to_decimals(static_cast<double>(count) / draws, 3) * 100) + "%";
}

DrawList appearance_chart(const ValueTally& tally, int32_t first, int32_t high, bool percent, int32_t width,
                          int32_t height, const TextMeasure& measure, const t_s_font& font) {
    int32_t largest = 0;
    for (const ValueCount& p : tally.pairs)
        largest = std::max(largest, p.count);
    std::vector<Bar> bars;
    const int32_t last = std::min(high, k_tally_last_value);
    for (int32_t j = 1; j < k_tally_slots && first + j - 1 <= last; ++j) {
        const int32_t at = first + j - 1;
        if (at < 0)
            continue;
        const ValueCount& p = tally.pairs[static_cast<size_t>(at)];
        bars.push_back(Bar{std::to_string(p.value), p.count});
    }
    return bar_chart(bars, k_tally_slots, largest, tally.counted, percent, width, height, measure, font);
}

std::vector<int32_t> zone_bounds(int32_t k, int32_t lo, int32_t hi) {
    std::vector<int32_t> bounds(static_cast<size_t>(std::max(k, 1)) + 1);
    make_zones(std::max(k, 1), lo, hi, bounds.data());
    return bounds;
}

int32_t value_class(ValueItem item, int32_t v, int32_t parameter, int32_t low, int32_t high) {
    switch (item) {
    case ValueItem::odd_even:
        return v % 2 != 0 ? 0 : 1;
    case ValueItem::prime_composite:
        return is_prime(v) ? 0 : 1;
    case ValueItem::zones: {
        if (parameter < 1 || v < low || v > high)
            return -1;
        const std::vector<int32_t> b = zone_bounds(parameter, low, high);
        for (int32_t j = 1; j <= parameter; ++j)
            if (v <= b[static_cast<size_t>(j)])
                return j - 1;
        return -1;
    }
    case ValueItem::remainder:
        if (parameter < 1)
            return -1;
        return v >= 0 ? v % parameter : -1;
    }
    return -1;
}

ItemCounts count_items(const t_s_dm& store, const RecordSpan& span, ValueItem item, int32_t parameter, int32_t low,
                       int32_t high) {
    ItemCounts c;
    switch (item) {
    case ValueItem::odd_even:
        c.labels = {"奇", "偶"};
        break;
    case ValueItem::prime_composite:
        c.labels = {"质", "合"};
        break;
    case ValueItem::zones:
    case ValueItem::remainder:
        for (int32_t i = 0; i < std::max(parameter, 0); ++i)
            c.labels.push_back(item == ValueItem::zones ? "第" + std::to_string(i + 1) + "区" : std::to_string(i));
        break;
    }
    c.counts.assign(c.labels.size(), 0);
    const std::vector<int32_t> bounds =
        item == ValueItem::zones ? zone_bounds(parameter, low, high) : std::vector<int32_t>();
    for (int32_t r = span.first; r <= span.last; ++r) {
        const int32_t v = value_at(store, r);
        ++c.draws;
        int32_t cls = -1;
        if (item == ValueItem::zones) {
            // The bounds once per run rather than per draw.
            if (v >= low && v <= high)
                for (int32_t j = 1; j <= parameter; ++j)
                    if (v <= bounds[static_cast<size_t>(j)]) {
                        cls = j - 1;
                        break;
                    }
        } else {
            cls = value_class(item, v, parameter, low, high);
        }
        if (cls >= 0 && cls < static_cast<int32_t>(c.counts.size()))
            ++c.counts[static_cast<size_t>(cls)];
    }
    return c;
}

DrawList item_chart(const ItemCounts& items, bool percent, int32_t width, int32_t height, const TextMeasure& measure,
                    const t_s_font& font) {
    std::vector<Bar> bars;
    int32_t largest = 0;
    for (size_t i = 0; i < items.labels.size(); ++i) {
        bars.push_back(Bar{items.labels[i], items.counts[i]});
        largest = std::max(largest, items.counts[i]);
    }
    const int32_t slots = static_cast<int32_t>(bars.size()) + 1;
    return bar_chart(bars, slots, largest, items.draws, percent, width, height, measure, font);
}

std::string zone_text(int32_t k, int32_t lo, int32_t hi) {
    const std::vector<int32_t> b = zone_bounds(k, lo, hi);
    std::string text = "第1分区<" + std::to_string(lo) + ".." + std::to_string(b[1]) + ">;  ";
    for (int32_t i = 2; i <= k; ++i)
        text += "第" + std::to_string(i) + "分区<" + std::to_string(b[static_cast<size_t>(i - 1)] + 1) + ".." +
                std::to_string(b[static_cast<size_t>(i)]) + ">;  ";
    return text;
}

std::vector<std::string> zone_setting_lines(int32_t lo, int32_t hi, int32_t k_from, int32_t k_to) {
    std::vector<std::string> lines;
    for (int32_t k = std::max(k_from, 1); k <= k_to; ++k) {
        lines.push_back("(" + std::to_string(k) + "分区的分区设定)");
        lines.push_back(zone_text(k, lo, hi));
        lines.emplace_back();
    }
    return lines;
}

} // namespace rz
