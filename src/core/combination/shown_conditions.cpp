/*
 * Lays out a condition set as text lines and, given a draw of the history, judges each setting
 * line against that draw. The build helper is the one place that decides which lines appear and in
 * what order; each line may carry a verdict from a DrawCheck and a caption. shown_conditions keeps
 * only the texts, checked_conditions prefixes and filters the judged lines by mode, and
 * condition_verdicts keeps just the judged ones. Because all three go through build, they agree on
 * order and wording. write_shown_conditions stores such lines as a text file.
 */
#include "combination/shown_conditions.h"

#include "indicators/formula_engine.h"
#include "indicators/indicator_engine.h"
#include "util/atomic_file.h"
#include "util/gbk.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace rz {
namespace {

// Full-width comma placed after every value, the last one included, so {3, 7} reads "3，7，".
constexpr const char* k_comma = "，";

std::string each_followed(const std::vector<int32_t>& values) {
    std::string s;
    for (int32_t v : values)
        s += std::to_string(v) + k_comma;
    return s;
}

struct Line {
    std::string text;
    std::optional<bool> right; // no verdict for headers, empty lines, exclusions and tolerance
    std::string caption;       // settings only: the name of the setting without its values
};

// The verdicts of the settings on one draw of the history.
class DrawCheck {
public:
    // engine_ is declared before formulas_, so it is built first and formulas_ is built over a
    // ready engine.
    DrawCheck(FilterContext& ctx, int32_t rec)
        : rec_(rec), engine_(ctx.hist, ctx.shape, ctx.zones, ctx.cold_hot), formulas_(engine_, ctx.matrix) {
        // Records are 1-based. A rec outside the history leaves valid_ false, and every check then
        // answers wrong.
        valid_ = rec >= 1 && rec <= ctx.hist.record_count();
        if (!valid_)
            return;
        // The clamp keeps fields 1..k below k_field_count when the shape asks for more.
        const int k = std::clamp(ctx.shape.main_count, 0, k_field_count - 1);
        const DrawRecord& draw = ctx.hist.record(rec);
        numbers_.assign(draw.begin() + 1, draw.begin() + 1 + k);
        // Sorted so that bankers can binary_search it.
        std::sort(numbers_.begin(), numbers_.end());
        // With no main numbers, valid_ stays false.
        valid_ = !numbers_.empty();
    }

    bool candidates(const ConditionSet& set) const {
        // Every drawn number must be a ticked candidate; a number beyond the candidate list counts
        // as not ticked.
        return valid_ && std::all_of(numbers_.begin(), numbers_.end(), [&](int32_t n) {
                   return n >= 0 && n < static_cast<int32_t>(set.candidate.size()) &&
                          set.candidate[static_cast<size_t>(n)];
               });
    }

    bool bankers(const ConditionSet& set, int32_t main_max) const {
        if (!valid_)
            return false;
        // Every banker in 1..main_max must be among the drawn numbers: bankers 5 and 9 against a
        // draw holding 5 but not 9 are wrong. A set with no bankers is right.
        for (int32_t n = 1; n <= main_max && n < static_cast<int32_t>(set.banker.size()); ++n)
            if (set.banker[static_cast<size_t>(n)] && !std::binary_search(numbers_.begin(), numbers_.end(), n))
                return false;
        return true;
    }

    bool indicator(const ConditionSlot& slot, const IndicatorCondition& c) const {
        if (!valid_)
            return false;
        // The distinct-gaps slot is computed from the numbers themselves. Other slots read the
        // indicator engine's value at rec, and a code that does not resolve counts as wrong.
        if (slot.slot == k_slot_distinct_gaps)
            return contains(c.values, distinct_gaps(numbers_.data(), count()));
        const std::optional<CodeRef> ref = resolve_code(slot.code);
        return ref && contains(c.values, engine_.value_at(*ref, rec_));
    }

    bool sd(const RangeCondition& c) const {
        if (!valid_)
            return false;
        const float v = combination_sd(numbers_.data(), count());
        return c.from <= v && v <= c.to;
    }

    bool cv(const RangeCondition& c) const { return valid_ && cv_within(c, numbers_.data(), count()); }

    bool custom(const CustomCondition& c) const {
        if (!valid_)
            return false;
        // A formula that fails to evaluate at rec is wrong, whatever its values.
        const EvalOutcome v = formulas_.evaluate_at(c.formula, rec_);
        return v.ok && contains(c.values, v.value);
    }

    bool self(const GroupCondition& c) const {
        // Right when the count self_hits gives is one of the allowed counts; tail below works the
        // same way with tail_count.
        return valid_ && contains(c.counts, self_hits(c, numbers_.data(), count()));
    }

    bool tail(const GroupCondition& c) const {
        return valid_ && contains(c.counts, tail_count(c, numbers_.data(), count()));
    }

private:
    int count() const { return static_cast<int>(numbers_.size()); }

    int32_t rec_;
    bool valid_ = false;
    std::vector<int32_t> numbers_; // the draw's main numbers, ascending
    IndicatorEngine engine_;
    FormulaEngine formulas_;
};

// With check null, no line carries a verdict. The verdict lambdas dereference check, and setting
// calls them only when check is given.
std::vector<Line> build(const ConditionSet& set, const LotteryShape& shape, const DrawCheck* check) {
    std::vector<Line> lines;
    const auto header = [&](const std::string& text) { lines.push_back({text, std::nullopt, {}}); };
    const auto setting = [&](std::string caption, std::string text, const std::function<bool()>& verdict) {
        // verdict runs here, before setting returns, so lambdas that capture loop locals by
        // reference read them while those locals still exist.
        lines.push_back({std::move(text), check ? std::optional<bool>(verdict()) : std::nullopt, std::move(caption)});
    };
    // Capped so that candidate[n] stays inside the list when the shape has more numbers than the
    // list holds.
    const int32_t main_max = std::min<int32_t>(shape.main_max, static_cast<int32_t>(set.candidate.size()) - 1);

    std::string candidates = "可选红号：";
    std::string bankers = "胆码：";
    for (int32_t n = 1; n <= main_max; ++n) {
        if (set.candidate[static_cast<size_t>(n)])
            candidates += std::to_string(n) + k_comma;
        if (set.banker[static_cast<size_t>(n)])
            bankers += std::to_string(n) + k_comma;
    }
    // Both lines appear even when nothing is ticked, then as the bare caption.
    setting("可选红号", candidates, [&] { return check->candidates(set); });
    setting("胆码", bankers, [&] { return check->bankers(set, main_max); });

    header("");
    header("指标过滤设置：");
    header("");
    for (const ConditionSlot& s : condition_slots()) {
        const std::string label = std::string(s.label) + "：";
        // The sd and cv slots hold a RangeCondition instead of a value list and are judged by
        // their inclusive range.
        if (s.slot == k_slot_sd || s.slot == k_slot_cv) {
            const RangeCondition& r = s.slot == k_slot_sd ? set.sd : set.cv;
            if (!r.enabled)
                continue;
            std::string text = label + std::to_string(r.from) + "<=取值范围<=" + std::to_string(r.to);
            if (r.tolerant)
                text += "（容错）";
            setting(s.caption, text, [&] { return s.slot == k_slot_sd ? check->sd(r) : check->cv(r); });
            continue;
        }
        // Other slots index set.indicators by slot number; disabled ones print nothing.
        const IndicatorCondition& c = set.indicators[static_cast<size_t>(s.slot)];
        if (!c.enabled)
            continue;
        setting(s.caption, label + each_followed(c.values) + (c.tolerant ? "（容错）" : ""),
                [&] { return check->indicator(s, c); });
    }

    // The block header shows whenever the list holds conditions, even with the block switched off,
    // and then the header stands alone.
    if (!set.custom.empty()) {
        header("");
        header("自定义指标过滤设置：");
        header("");
        if (set.custom_enabled)
            for (size_t i = 0; i < set.custom.size(); ++i) {
                const CustomCondition& c = set.custom[i];
                setting("自定义指标" + std::to_string(i + 1),
                        "自定义指标" + std::to_string(i + 1) + "（" + c.formula + "）：" + each_followed(c.values) +
                            (c.tolerant ? "（容错）" : ""),
                        [&] { return check->custom(c); });
            }
    }

    // Same rule as the custom block: the header depends on the list, the lines on the enabled
    // flag.
    if (!set.self.empty()) {
        header("");
        header("自设条件过滤设置：");
        header("");
        if (set.self_enabled)
            for (size_t i = 0; i < set.self.size(); ++i) {
                const GroupCondition& c = set.self[i];
                setting("自设条件" + std::to_string(i + 1),
                        "自设条件" + std::to_string(i + 1) + "：（号码组：" + each_followed(c.group) + "出号个数：" +
                            each_followed(c.counts) + "）" + (c.tolerant ? "容错" : ""),
                        [&] { return check->self(c); });
            }
    }

    if (!set.tails.empty()) {
        header("");
        header("尾数过滤设置：");
        header("");
        if (set.tails_enabled)
            for (size_t i = 0; i < set.tails.size(); ++i) {
                const GroupCondition& c = set.tails[i];
                setting("尾数设置" + std::to_string(i + 1),
                        "尾数设置" + std::to_string(i + 1) + "：（尾号组：" + each_followed(c.group) + "出号个数：" +
                            each_followed(c.counts) + "）" + (c.tolerant ? "容错" : "") +
                            (c.count_once ? "(相同尾数仅计算一次)" : ""),
                        [&] { return check->tail(c); });
            }
    }

    // Exclusions and the total tolerance are headers, so they carry no verdict and
    // checked_conditions keeps them in every mode.
    header("");
    if (set.not_history)
        header("不允许和历史数据相同");
    if (set.not_equal_distance)
        header("去除等间距组合");
    if (set.no_special_runs)
        header("去除特殊连号");
    if (set.total_tolerance) {
        header("已设定了容错个数");
        header(std::to_string(set.tolerance_from) + "<=总容错<=" + std::to_string(set.tolerance_to));
    }
    return lines;
}

} // namespace

std::vector<std::string> shown_conditions(const ConditionSet& set, const LotteryShape& shape) {
    std::vector<std::string> out;
    for (Line& l : build(set, shape, nullptr))
        out.push_back(std::move(l.text));
    return out;
}

std::vector<std::string> checked_conditions(const ConditionSet& set, FilterContext& ctx, int32_t rec, int mode) {
    // One DrawCheck serves every line, so its indicator and formula engines are built once per
    // call.
    const DrawCheck check(ctx, rec);
    std::vector<std::string> out;
    for (Line& l : build(set, ctx.shape, &check)) {
        if (!l.right) {
            out.push_back(std::move(l.text));
            continue;
        }
        const bool right = *l.right;
        // With mode 2 a wrong line is dropped; with mode 0 a wrong line falls to the last case and
        // is kept.
        if (mode == 1 || (mode == 2 && right) || (mode != 1 && mode != 2 && !right))
            out.push_back((right ? "正确 " : "错误 ") + l.text);
    }
    return out;
}

std::vector<ConditionVerdict> condition_verdicts(const ConditionSet& set, FilterContext& ctx, int32_t rec) {
    const DrawCheck check(ctx, rec);
    std::vector<ConditionVerdict> out;
    for (Line& l : build(set, ctx.shape, &check))
        if (l.right)
            out.push_back({std::move(l.caption), std::move(l.text), *l.right});
    return out;
}

Status write_shown_conditions(const std::string& app_dir, const std::vector<std::string>& lines, std::string* path) {
    const std::string name = app_dir + "database/showcond.txt";
    // The name is set before writing, so the caller gets it even when the write fails.
    if (path)
        *path = name;
    std::string text;
    for (const std::string& l : lines)
        text += l + "\n";
    return write_file_atomic(name, to_gbk_text_file(text));
}

} // namespace rz
