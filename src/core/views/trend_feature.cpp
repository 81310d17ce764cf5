/*
 * Builds the two charts of the trend view and their statistics. fill_indicator_chart evaluates a
 * formula over the whole store, giving one point per draw in the upper chart. fill_feature_chart
 * maps each upper point, index for index, to a feature value in the lower chart; labelled features
 * become categories from 1. trend_statistics then applies one index range, chosen by the upper
 * chart's range mode, to both charts. Each fill reports failure through Status and leaves its
 * chart untouched when it fails.
 */
#include "views/trend_feature.h"

#include "indicators/dissection.h"
#include "indicators/formula_engine.h"
#include "indicators/number_class.h"

#include <algorithm>
#include <cstdlib>

namespace rz {
namespace {

// Appended after a formula error, on its own line.
constexpr const char* k_unsupported = "该指标或它的指标特征在本软件中暂不支持，请选择其他指标或其他指标特征进行分析。";

// Labelled features return categories from 1 to match value_labels: odd gives 2 ("奇") and even
// gives 1. road maps f % 3 = 0..2 to 1..3. Tail, remainder, gap and amplitude stay plain numbers.
// An enum value outside the cases gives 0.
int32_t feature_value(const t_s_zsd& upper, int32_t i, const TrendFeatureChoice& choice) {
    const int32_t f = upper.value(i);
    switch (choice.feature) {
    case TrendFeature::parity:
        return f % 2 != 0 ? 2 : 1;
    case TrendFeature::prime:
        return is_prime(f) ? 2 : 1;
    case TrendFeature::road:
        return f % 3 + 1;
    case TrendFeature::tail:
        return f % 10;
    case TrendFeature::amplitude:
        return upper.amplitude(i);
    case TrendFeature::gap:
        return upper.value_gap(i);
    case TrendFeature::gap_amplitude:
        return upper.gap_amplitude(i);
    case TrendFeature::big_small:
        return f < choice.middle ? 1 : 2;
    case TrendFeature::remainder:
        return f % choice.divisor;
    }
    return 0;
}

// The category labels of the labelled features, from value 1; empty for plain numbers.
std::vector<std::string> labels_of(TrendFeature feature) {
    // Label k - 1 names category k. Features not listed are plain numbers, and their charts are
    // not labelled.
    switch (feature) {
    case TrendFeature::parity:
        return {"偶", "奇"};
    case TrendFeature::prime:
        return {"合", "质"};
    case TrendFeature::road:
        return {"0", "1", "2"};
    case TrendFeature::big_small:
        return {"小", "大"};
    default:
        return {};
    }
}

std::string statistics_line(const t_s_zsd& chart, int32_t from, int32_t to) {
    const auto [largest, smallest] = chart.range_min_max(from, to);
    const RunStats same = chart.run_same(from, to);
    const RunStats up = chart.run_up(from, to);
    const RunStats down = chart.run_down(from, to);
    const auto s = [](int32_t v) { return std::to_string(v); };
    // The middle value uses integer division: smallest 3 and largest 8 give 5. An empty range
    // prints the range_min_max sentinels.
    return chart.title + "统计结果：" + "（最小值：" + s(smallest) + "；最大值：" + s(largest) + "；中间值：" +
           s((smallest + largest) / 2) + "）；" + "（最小遗传：" + s(same.shortest) + "；最大遗传：" + s(same.longest) +
           "；当前遗传：" + s(same.current) + "）；" + "（最小升序：" + s(up.shortest) + "；最大升序：" +
           s(up.longest) + "；当前升序：" + s(up.current) + "）；" + "（最小降序：" + s(down.shortest) +
           "；最大降序：" + s(down.longest) + "；当前降序：" + s(down.current) + "）；";
}

} // namespace

std::string trend_feature_name(const TrendFeatureChoice& choice) {
    switch (choice.feature) {
    case TrendFeature::big_small:
        return "大小";
    case TrendFeature::remainder:
        return "除" + std::to_string(choice.divisor) + "余数";
    default:
        // The two parameterised features get a built name; the others come from the catalogue by
        // their enum position.
        return k_trend_feature_items[static_cast<size_t>(choice.feature)];
    }
}

Status fill_indicator_chart(const FormulaEngine& formulas, const t_s_dm& store, std::string_view text,
                            const std::string& name, t_s_zsd& upper) {
    // An empty store fails before any formula is evaluated.
    if (store.is_empty())
        return Status::error(k_msg_dissection_no_draws);
    const std::vector<EvalOutcome> values = formulas.series(text);
    // Any failed evaluation returns before clear_points, so the chart keeps its previous points.
    for (const EvalOutcome& v : values)
        if (!v.ok)
            return Status::error(std::string(k_msg_dissection_formula) + v.error + "\n" + k_unsupported);
    upper.clear_points();
    // Record rec pairs with values[rec - 1]; filling stops at the shorter of the two. Each point's
    // issue is the record's first field and its value is the absolute result.
    for (int32_t rec = 1; rec <= store.record_count() && rec <= static_cast<int32_t>(values.size()); ++rec)
        upper.add_point(store.record(rec)[0], std::abs(values[static_cast<size_t>(rec - 1)].value));
    upper.title = name;
    return Status::ok();
}

Status fill_feature_chart(const t_s_zsd& upper, const TrendFeatureChoice& choice, t_s_zsd& lower) {
    // Checked before clearing the chart: a bad divisor leaves it intact, and the % in
    // feature_value never sees 0.
    if (choice.feature == TrendFeature::remainder && choice.divisor <= 0)
        return Status::error("除数应大于0");
    lower.clear_points();
    for (int32_t i = 1; i <= upper.count(); ++i)
        lower.add_point(upper.point(i).issue, feature_value(upper, i, choice));
    const std::vector<std::string> labels = labels_of(choice.feature);
    lower.labelled_values = !labels.empty();
    lower.category_count = static_cast<int32_t>(labels.size());
    // Cleared first so labels from a previously chosen feature cannot linger.
    lower.value_labels = {};
    for (size_t v = 0; v < labels.size(); ++v)
        lower.value_labels[v + 1] = labels[v];
    lower.title = upper.title + "的" + trend_feature_name(choice);
    return Status::ok();
}

// The lower chart is read over the same indices as the upper chart, since fill_feature_chart
// builds it one to one. Range issue labels use point(), so an index outside the chart shows issue
// 0.
std::vector<std::string> trend_statistics(const t_s_zsd& upper, const t_s_zsd* lower) {
    int32_t from = 1;
    int32_t to = upper.count();
    if (upper.range_mode == 1) {
        from = std::max(upper.first, 1);
        to = std::min<int64_t>(upper.count(), static_cast<int64_t>(from) + upper.visible_count - 1);
    } else if (upper.range_mode == 2) {
        from = std::max(upper.range_from, 1);
        to = std::min(upper.range_to, upper.count());
    }
    std::vector<std::string> lines;
    lines.push_back(statistics_line(upper, from, to));
    // Three lines are always returned, the second empty when there is no lower chart.
    lines.push_back(lower ? statistics_line(*lower, from, to) : std::string());
    lines.push_back("（统计范围：从" + std::to_string(upper.point(from).issue) + "至" +
                    std::to_string(upper.point(to).issue) + "）");
    return lines;
}

} // namespace rz
