#include "views/stats_tally.h"

#include "util/num_text.h"
#include "util/rounding.h"
#include "views/coordinate_frame.h"

#include <algorithm>
#include <cstdlib>

namespace rz {
namespace {

// Fields of one draw: main numbers first..first+count-1.
struct Fields {
    int first = 1;
    int count = 0;
};

// Stable ascending bubble sort that swaps only when the later entry is strictly smaller.
template <typename Key> std::vector<NumberTally> sorted(std::vector<NumberTally> v, Key key) {
    for (size_t pass = 0; pass + 1 < v.size(); ++pass)
        for (size_t i = 0; i + 1 < v.size() - pass; ++i)
            if (key(v[i + 1]) < key(v[i]))
                std::swap(v[i], v[i + 1]);
    return v;
}

// Appearances over the scanned draws and omissions as of the end draw for numbers 1..max found in
// the given fields.
TallyTable tally(const t_s_dm& store, int32_t end, int32_t draws, Fields fields, int32_t max) {
    TallyTable t;
    max = std::max(max, 0);
    t.by_number.resize(static_cast<size_t>(max));
    for (int32_t n = 1; n <= max; ++n)
        t.by_number[static_cast<size_t>(n - 1)].number = n;
    for (int32_t i = 0, r = end; i < draws && r >= 1; ++i, --r) {
        const DrawRecord& draw = store.record(r);
        for (int f = fields.first; f < fields.first + fields.count; ++f)
            if (draw[f] >= 1 && draw[f] <= max)
                ++t.by_number[static_cast<size_t>(draw[f] - 1)].appearances;
    }
    // Omissions look back past the range, up to the first draw of the history.
    std::vector<bool> met(static_cast<size_t>(max) + 1, false);
    int32_t left = max;
    for (int32_t r = end; r >= 1 && left > 0; --r) {
        const DrawRecord& draw = store.record(r);
        for (int f = fields.first; f < fields.first + fields.count; ++f) {
            const int32_t n = draw[f];
            if (n < 1 || n > max || met[static_cast<size_t>(n)])
                continue;
            met[static_cast<size_t>(n)] = true;
            t.by_number[static_cast<size_t>(n - 1)].omission = end - r;
            --left;
        }
    }
    t.by_appearances = sorted(t.by_number, [](const NumberTally& e) { return e.appearances; });
    t.by_omission = sorted(t.by_number, [](const NumberTally& e) { return e.omission; });
    return t;
}

int32_t nearest_distance(int32_t n, const int32_t* others, int count, int skip) {
    int32_t best = -1;
    for (int k = 0; k < count; ++k) {
        if (k == skip)
            continue;
        const int32_t d = std::abs(n - others[k]);
        if (best < 0 || d < best)
            best = d;
    }
    return std::max(best, 0);
}

void add_main_items(const DrawRecord& draw, const DrawRecord* previous, int mc, const LotteryShape& shape,
                    const ZoneTables& zones, int32_t divisor, MainItems& m) {
    const int32_t* f = draw.data() + 1;
    int32_t primes = 0, repeats = 0, consecutive = 0, sum = 0, skew = 0, spread = 0;
    bool tails[10] = {};
    for (int j = 0; j < mc; ++j) {
        const int32_t n = f[j];
        sum += n;
        if (is_odd(n))
            ++m.odd;
        if (is_big(n, shape))
            ++m.big;
        if (const int32_t z = zone_of(zones, n, 3); z >= 1)
            ++m.zone3[static_cast<size_t>(z - 1)];
        if (const int32_t z = zone_of(zones, n, 7); z >= 1)
            ++m.zone7[static_cast<size_t>(z - 1)];
        if (n >= 0)
            tails[n % 10] = true;
        if (is_prime(n))
            ++primes;
        if (divisor > 0 && n >= 0)
            ++m.remainders[static_cast<size_t>(n % divisor)];
        if (previous) {
            const int32_t* p = previous->data() + 1;
            if (std::find(p, p + mc, n) != p + mc)
                ++repeats;
            skew = std::max(skew, nearest_distance(n, p, mc, -1));
        }
        if (mc > 1)
            spread = std::max(spread, nearest_distance(n, f, mc, j));
        if (j > 0) {
            const int32_t gap = std::abs(n - f[j - 1]);
            if (gap == 1)
                ++consecutive;
            m.gap_sum += gap;
            m.gap_max = std::max(m.gap_max, gap);
            m.gap_min = std::min(m.gap_min, gap);
        }
    }
    const int32_t distinct = static_cast<int32_t>(std::count(std::begin(tails), std::end(tails), true));
    ++m.distinct_tails[static_cast<size_t>(distinct)];
    m.distinct_tails_sum += distinct;
    ++m.primes[static_cast<size_t>(primes)];
    m.primes_sum += primes;
    ++m.repeats[static_cast<size_t>(repeats)];
    m.repeats_sum += repeats;
    ++m.consecutive[static_cast<size_t>(consecutive)];
    m.consecutive_sum += consecutive;
    m.skew_sum += skew;
    m.skew_max = std::max(m.skew_max, skew);
    m.skew_min = std::min(m.skew_min, skew);
    m.spread_sum += spread;
    m.spread_max = std::max(m.spread_max, spread);
    m.spread_min = std::min(m.spread_min, spread);
    m.sum_sum += sum;
    m.sum_max = std::max(m.sum_max, sum);
    m.sum_min = std::min(m.sum_min, sum);
}

void add_spec_items(const DrawRecord& draw, Fields fields, const LotteryShape& shape, int32_t divisor, SpecItems& s) {
    for (int f = fields.first; f < fields.first + fields.count; ++f) {
        const int32_t n = draw[f];
        if (is_odd(n))
            ++s.odd;
        if (n > shape.spec_max / 2)
            ++s.big;
        if (is_prime(n))
            ++s.primes;
        if (divisor > 0 && n >= 0)
            ++s.remainders[static_cast<size_t>(n % divisor)];
    }
}

int32_t divisor_of(int32_t d) {
    return std::clamp(d, 3, 5);
}

std::string count_text(int64_t v) {
    return std::to_string(v);
}

int32_t bar_width(int64_t count, double total) {
    return total > 0 ? round_pixel(70.0 * static_cast<double>(count) / total) : 0;
}

std::string percent(int64_t count, double total) {
    if (total <= 0)
        return "0%";
    return float_text(round_to_decimals(static_cast<double>(count) / total * 100.0, 1)) + "%";
}

std::string average(int64_t sum, double divisor, int decimals) {
    if (divisor <= 0)
        return "0";
    return float_text(round_to_decimals(static_cast<double>(sum) / divisor, decimals));
}

// A line with a bar and a share of the total.
StatLine share_line(std::string text, int64_t count, double total) {
    return StatLine{std::move(text), bar_width(count, total), percent(count, total)};
}

StatLine text_line(std::string text) {
    return StatLine{std::move(text), -1, {}};
}

// "奇数个数:" / "偶数个数:" / "个数差:" style: the first share's bar and the rest of 70 for the second.
StatGroup pair_group(const char* title, const char* yes, const char* no, int64_t count, int64_t total) {
    StatGroup g{title, {}};
    const int32_t bar = bar_width(count, static_cast<double>(total));
    const int64_t rest = total - count;
    g.lines.push_back(StatLine{yes + count_text(count), bar, percent(count, static_cast<double>(total))});
    g.lines.push_back(
        StatLine{no + count_text(rest), total > 0 ? 70 - bar : 0, percent(rest, static_cast<double>(total))});
    g.lines.push_back(text_line("个数差:" + count_text(std::llabs(total - 2 * count))));
    return g;
}

// Rows "<k><unit>:" + draws + "期" for k = lo..hi, then the average line.
StatGroup distribution_group(const char* title, const int64_t* dist, int lo, int hi, const char* unit,
                             const char* average_caption, int64_t sum, int32_t draws, const char* average_unit) {
    StatGroup g{title, {}};
    for (int k = lo; k <= hi; ++k)
        g.lines.push_back(share_line(std::to_string(k) + unit + count_text(dist[k]) + "期", dist[k], draws));
    g.lines.push_back(text_line(average_caption + average(sum, draws, 1) + average_unit));
    return g;
}

StatGroup range_group(const char* title, const char* average_caption, const std::string& average_text,
                      const char* max_caption, int32_t max, const char* min_caption, int32_t min, int32_t draws) {
    // Without a scanned draw the trackers keep their start values, which mean nothing.
    if (draws == 0)
        max = min = 0;
    return StatGroup{title,
                     {text_line(average_caption + average_text), text_line(max_caption + std::to_string(max)),
                      text_line(min_caption + std::to_string(min))}};
}

const char* const k_divisor_names[] = {"", "", "", "三", "四", "五"};
const char* const k_digit_names[] = {"零", "一", "二", "三", "四"};

std::string remainder_caption(int32_t divisor, int r) {
    return std::string("除") + k_divisor_names[divisor] + "余" + k_digit_names[r] + "数:";
}

} // namespace

const std::vector<NumberTally>& TallyTable::in_order(TallyOrder order) const {
    switch (order) {
    case TallyOrder::by_appearances:
        return by_appearances;
    case TallyOrder::by_omission:
        return by_omission;
    case TallyOrder::by_number:
        break;
    }
    return by_number;
}

Status resolve_range(const t_s_dm& store, const StatsRange& range, RangeEnd& out) {
    if (store.is_empty())
        return Status::error("没有开奖数据");
    if (!range.custom) {
        out.end_record = store.record_count();
        out.draws = range.all ? store.record_count() : range.last_n;
        return Status::ok();
    }
    const int32_t from = store.find_issue(range.from_issue);
    if (from == 0)
        return Status::error("没有第 " + std::to_string(range.from_issue) + " 期的开奖数据");
    const int32_t to = store.find_issue(range.to_issue);
    if (to == 0)
        return Status::error("没有第 " + std::to_string(range.to_issue) + " 期的开奖数据");
    out.end_record = to;
    out.draws = to - from + 1;
    return Status::ok();
}

Status compute_stats(const t_s_dm& store, const LotteryShape& shape, const ZoneTables& zones, const StatsRange& range,
                     const StatsOptions& options, StatsTally& out) {
    RangeEnd end;
    if (Status s = resolve_range(store, range, end); !s)
        return s;
    StatsTally t;
    t.end_record = end.end_record;
    t.end_issue = store.record(end.end_record)[0];
    t.main_count = std::clamp(shape.main_count, 0, k_field_count - 1);
    t.spec_count = std::clamp(shape.spec_count, 0, k_field_count - 1 - t.main_count);
    t.options = StatsOptions{divisor_of(options.main_divisor), divisor_of(options.spec_divisor)};
    const Fields main_fields{1, t.main_count};
    const Fields spec_fields{1 + t.main_count, t.spec_count};
    const int32_t draws = std::max(end.draws, 0);
    t.main = tally(store, t.end_record, draws, main_fields, std::clamp(shape.main_max, 0, 255));
    t.spec = tally(store, t.end_record, draws, spec_fields, std::clamp(shape.spec_max, 0, 255));
    for (int32_t i = 0, r = t.end_record; i < draws && r >= 1; ++i, --r) {
        const DrawRecord& draw = store.record(r);
        add_main_items(draw, r > 1 ? &store.record(r - 1) : nullptr, t.main_count, shape, zones, t.options.main_divisor,
                       t.main_items);
        add_spec_items(draw, spec_fields, shape, t.options.spec_divisor, t.spec_items);
        ++t.scanned;
    }
    out = std::move(t);
    return Status::ok();
}

std::vector<StatGroup> main_stat_groups(const StatsTally& t) {
    const MainItems& m = t.main_items;
    const int32_t d = t.scanned;
    const int64_t total = static_cast<int64_t>(d) * t.main_count;
    const double M = static_cast<double>(total);
    std::vector<StatGroup> groups;
    groups.push_back(pair_group("奇偶", "奇数个数:", "偶数个数:", m.odd, total));
    groups.push_back(pair_group("大小", "大数个数:", "小数个数:", m.big, total));
    groups.push_back(StatGroup{"三区",
                               {share_line("一区球数:" + count_text(m.zone3[0]), m.zone3[0], M),
                                share_line("二区球数:" + count_text(m.zone3[1]), m.zone3[1], M),
                                share_line("三区球数:" + count_text(m.zone3[2]), m.zone3[2], M)}});
    groups.push_back(distribution_group("尾数", m.distinct_tails.data(), 2, 6,
                                        "个尾数:", "平均每期尾数个数:", m.distinct_tails_sum, d, "个"));
    groups.push_back(
        distribution_group("质数", m.primes.data(), 0, 6, "个质数:", "平均每期质数个数:", m.primes_sum, d, "个"));
    groups.push_back(
        distribution_group("重号", m.repeats.data(), 0, 6, "个重号:", "平均每期重号个数:", m.repeats_sum, d, "个"));
    groups.push_back(distribution_group("连号", m.consecutive.data(), 0, 5,
                                        "组连号:", "平均每期连号组数:", m.consecutive_sum, d, "组"));
    groups.push_back(range_group("偏度", "平均偏度值:", average(m.skew_sum, d, 2), "最大偏度值:", m.skew_max,
                                 "最小偏度值:", m.skew_min, d));
    groups.push_back(range_group("散度", "平均散度值:", average(m.spread_sum, d, 2), "最大散度值:", m.spread_max,
                                 "最小散度值:", m.spread_min, d));
    StatGroup remainders{"余数", {}};
    for (int r = 0; r < t.options.main_divisor; ++r)
        remainders.lines.push_back(
            share_line(remainder_caption(t.options.main_divisor, r) + count_text(m.remainders[static_cast<size_t>(r)]),
                       m.remainders[static_cast<size_t>(r)], M));
    groups.push_back(std::move(remainders));
    const double gaps = static_cast<double>(d) * (t.main_count - 1);
    groups.push_back(range_group("间距", "间距平均值:", average(m.gap_sum, gaps, 2), "最大间距:", m.gap_max,
                                 "最小间距:", m.gap_min, gaps > 0 ? d : 0));
    groups.push_back(range_group("和值", "和值平均值:", average(m.sum_sum, d, 2), "最大和值:", m.sum_max,
                                 "最小和值:", m.sum_min, d));
    StatGroup zone7{"七区", {}};
    for (int64_t c : m.zone7)
        zone7.lines.push_back(text_line(count_text(c)));
    groups.push_back(std::move(zone7));
    return groups;
}

std::vector<StatGroup> spec_stat_groups(const StatsTally& t) {
    const SpecItems& s = t.spec_items;
    const int32_t d = t.scanned;
    const int64_t total = static_cast<int64_t>(d) * t.spec_count;
    std::vector<StatGroup> groups;
    groups.push_back(pair_group("奇偶", "奇数个数:", "偶数个数:", s.odd, total));
    groups.push_back(pair_group("大小", "大数个数:", "小数个数:", s.big, total));
    groups.push_back(pair_group("质合", "质数个数:", "合数个数:", s.primes, total));
    StatGroup remainders{"余数", {}};
    for (int r = 0; r < t.options.spec_divisor; ++r) {
        const int64_t c = s.remainders[static_cast<size_t>(r)];
        // The bar is measured against twice the draws, the share against the draws.
        remainders.lines.push_back(StatLine{remainder_caption(t.options.spec_divisor, r) + count_text(c),
                                            bar_width(c, 2.0 * d), percent(c, d)});
    }
    groups.push_back(std::move(remainders));
    return groups;
}

std::string cold_hot_text(const ColdHotLists& lists, bool special) {
    const char* const captions[2][3] = {{"主号冷号:", ";  主号温号:", ";  主号热号:"},
                                        {"特别码冷号:", ";  特别码温号:", ";  特别码热号:"}};
    const tseqlist* kinds[2][3] = {{&lists.cold_main, &lists.warm_main, &lists.hot_main},
                                   {&lists.cold_spec, &lists.warm_spec, &lists.hot_spec}};
    const int k = special ? 1 : 0;
    std::string out;
    for (int c = 0; c < 3; ++c) {
        out += captions[k][c];
        for (int32_t n : kinds[k][c]->items())
            out += std::to_string(n) + "  ";
    }
    return out;
}

DrawList tally_chart(const StatsTally& t, const TallyChartOptions& o, int32_t W, int32_t H, const TextMeasure& measure,
                     const t_s_font& font) {
    DrawList out;
    out.fill(Rect{0, 0, W, H}, k_white);
    const t_s_pen outline{k_black, 1, 0};
    out.rectangle(Rect{10, H - 20, 20, H - 10}, outline, k_red);
    out.text(Point{20, H - 20}, "出现次数", font);
    // The second item moves right only as far as a wide font makes the first caption reach.
    const int32_t blue = std::max(60, 20 + measure.width("出现次数", font) + 8);
    out.rectangle(Rect{blue, H - 20, blue + 20, H - 10}, outline, k_blue);
    out.text(Point{blue + 20, H - 20}, "遗漏次数", font);

    const TallyTable& table = o.special ? t.spec : t.main;
    const std::vector<NumberTally>& entries = table.in_order(o.order);
    const int32_t K = static_cast<int32_t>(std::min<size_t>(entries.size(), 100));
    int32_t m = 0;
    for (const NumberTally& e : table.by_number)
        m = std::max({m, e.appearances, e.omission});
    std::vector<std::string> labels;
    for (int32_t k = 0; k < K; ++k)
        labels.push_back(std::to_string(entries[static_cast<size_t>(k)].number));
    tcoordinate f = count_bar_frame(W, H, 0, K, m, labels, "35", measure, font);

    const int32_t number_height = measure.height(font); // one text height of "100"
    for (int32_t k = 1; k <= K; ++k) {
        const NumberTally& e = entries[static_cast<size_t>(k - 1)];
        if (o.appearances) {
            const int32_t left = f.origin_x + round_pixel((k - 1.0 / 3.0) * f.x_scale);
            const int32_t right = f.origin_x + round_pixel(k * f.x_scale);
            const int32_t top = f.origin_y - round_pixel(e.appearances * f.y_scale);
            out.rectangle(Rect{left, top, right, f.origin_y}, outline, k_red);
            const std::string text = std::to_string(e.appearances);
            out.text(Point{right - measure.width(text, font), top - number_height}, text, font);
        }
        if (o.omissions) {
            const int32_t left = f.origin_x + round_pixel(k * f.x_scale);
            const int32_t right = left + round_pixel(f.x_scale / 3);
            const int32_t top = f.origin_y - round_pixel(e.omission * f.y_scale);
            out.rectangle(Rect{left, top, right, f.origin_y}, outline, k_blue);
            out.text(Point{left, top - number_height}, std::to_string(e.omission), font);
        }
    }
    draw_axes(f, out, "", measure, font);
    return out;
}

} // namespace rz
