/*
 * Converts the single-special and pair-special filter settings to and from files of 200 condition
 * records. The writers first refuse anything the records cannot hold. They then fill a fresh
 * ConditionRecords through the put_* helpers, keyed by slot and offset, and pass its bytes to a
 * locked atomic file write. The readers load the records and let a Rebuild object turn each slot
 * back into a settings member, building into a fresh settings object so a failure leaves the
 * caller's settings untouched. The label and slot tables must stay in the same order as the
 * accessor arrays (value_sets, choices, pair_conditions), since both sides walk them by one shared
 * index.
 */
#include "combination/special_condition_files.h"

#include "combination/condition_records.h"
#include "util/atomic_file.h"
#include "util/gbk.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace rz {
namespace {

// Items of the flag slots run from offset 213 up to the bounds at 8417.
constexpr int k_max_items_in_record = (k_zh_low - k_zh_items) / 4;

// Pairs a record slot with the Chinese label used in refusal messages.
struct NamedCondition {
    int slot;
    const char* label;
};

// Ordered like value_sets: entry i gives the slot and label of the i-th pointer it returns, so
// mod3 goes to slot k_lzh_mod3 and omission to k_lzh_mod3 + 4.
constexpr NamedCondition k_lzh_value_sets[] = {
    {k_lzh_mod3, "除三余数"},     {k_lzh_mod3 + 1, "除四余数"}, {k_lzh_mod3 + 2, "除五余数"},
    {k_lzh_mod3 + 3, "绝对振幅"}, {k_lzh_mod3 + 4, "遗漏值"},
};
// Indexed like choices() and settings.averages respectively; these labels appear only in refusal
// messages.
constexpr const char* k_choice_labels[] = {"奇偶", "质数合数", "大小区"};
constexpr const char* k_average_labels[] = {"二期均值", "三期均值", "四期均值", "五期均值", "十期均值"};

// Ordered like pair_conditions; slot 4 is skipped, so f_hz lands in slot 5 rather than right after
// f_aver.
constexpr NamedCondition k_fzh_conditions[] = {
    {k_fzh_f_num1, "副号一"}, {k_fzh_f_num2, "副号二"},       {k_fzh_f_aver, "副区平均值"},   {k_fzh_f_hz, "副区和值"},
    {k_fzh_f_cz, "副区差值"}, {k_fzh_f_num1yl, "副号一遗漏"}, {k_fzh_f_num2yl, "副号二遗漏"},
};

// The const and mutable overloads return the same members in the same order, so the writer and
// reader loops can share one index with the label tables.
std::array<const IndicatorCondition*, 5> value_sets(const SpecialNumberSettings& s) {
    return {&s.mod3, &s.mod4, &s.mod5, &s.amplitude, &s.omission};
}
std::array<IndicatorCondition*, 5> value_sets(SpecialNumberSettings& s) {
    return {&s.mod3, &s.mod4, &s.mod5, &s.amplitude, &s.omission};
}
std::array<const SpecialNumberSettings::Choice*, 3> choices(const SpecialNumberSettings& s) {
    return {&s.odd_even, &s.prime, &s.size};
}
std::array<SpecialNumberSettings::Choice*, 3> choices(SpecialNumberSettings& s) {
    return {&s.odd_even, &s.prime, &s.size};
}
std::array<const IndicatorCondition*, 7> pair_conditions(const SpecialPairSettings& s) {
    return {&s.f_num1, &s.f_num2, &s.f_aver, &s.f_hz, &s.f_cz, &s.f_num1yl, &s.f_num2yl};
}
std::array<IndicatorCondition*, 7> pair_conditions(SpecialPairSettings& s) {
    return {&s.f_num1, &s.f_num2, &s.f_aver, &s.f_hz, &s.f_cz, &s.f_num1yl, &s.f_num2yl};
}

std::string num(int64_t v) {
    return std::to_string(v);
}

// --- writing ---------------------------------------------------------------------------------

Status check_values(const IndicatorCondition& c, const char* label) {
    // Only a checked condition is limited, because an unchecked one never has its values written.
    if (c.enabled && c.values.size() > static_cast<size_t>(k_max_values))
        return Status::error(std::string("条件“") + label + "”的取值超过2001个，无法保存");
    return Status::ok();
}

// Custom entries are checked only while the custom box is on, since put_custom writes no entries
// otherwise; the first unstorable formula or oversized value list stops the check.
Status check_custom(bool enabled, const std::vector<CustomCondition>& custom) {
    if (!enabled)
        return Status::ok();
    if (custom.size() > static_cast<size_t>(k_max_special_custom))
        return Status::error("自定义指标超过50个，无法保存");
    for (const CustomCondition& c : custom) {
        if (Status s = check_formula_storable(c.formula); !s)
            return s;
        if (c.values.size() > static_cast<size_t>(k_max_values))
            return Status::error("自定义指标“" + c.formula + "”的取值超过2001个，无法保存");
    }
    return Status::ok();
}

// Stores the count at k_zh_value_count, then each value as a 4-byte integer at k_zh_values + 4k,
// so the third value (k = 2) sits at k_zh_values + 8. Callers must have checked the count against
// k_max_values beforehand.
void put_values(ConditionRecords& r, int slot, const ValueSet& values, bool tolerant) {
    r.set_i32(slot, k_zh_value_count, static_cast<int32_t>(values.size()));
    for (size_t k = 0; k < values.size(); ++k)
        r.set_i32(slot, k_zh_values + 4 * static_cast<int>(k), values[k]);
    r.set_flag(slot, k_zh_tolerance, tolerant);
}

// For an unchecked condition only the enabled flag is written; its values and tolerance flag stay
// zero in the fresh record.
void put_condition(ConditionRecords& r, int slot, const IndicatorCondition& c) {
    r.set_flag(slot, k_zh_enabled, c.enabled);
    if (c.enabled)
        put_values(r, slot, c.values, c.tolerant);
}

void put_total_tolerance(ConditionRecords& r, int slot, bool enabled, int32_t from, int32_t to) {
    r.set_flag(slot, k_zh_enabled, enabled);
    // The two bounds are kept even while the total tolerance is off, like the combos that hold them.
    r.set_i32(slot, k_zh_items, from);
    r.set_i32(slot, k_zh_items + 4, to);
}

// The header keeps the entry count even while the box is off, but entries are written only while
// it is on; entry k goes to slot k_special_custom_header + 1 + k, so the first entry is slot 151.
void put_custom(ConditionRecords& r, bool enabled, const std::vector<CustomCondition>& custom) {
    r.set_flag(k_special_custom_header, k_zh_enabled, enabled);
    r.set_i32(k_special_custom_header, k_zh_entry_count, static_cast<int32_t>(custom.size()));
    if (!enabled)
        return;
    for (size_t k = 0; k < custom.size(); ++k) {
        const CustomCondition& c = custom[k];
        const int slot = k_special_custom_header + 1 + static_cast<int>(k);
        // check_formula_storable passed, so every character converts.
        r.set_text(slot, utf8_to_gbk(c.formula));
        put_values(r, slot, c.values, c.tolerant);
    }
}

// written_path is set only after a successful write, so on failure the caller's string is
// unchanged.
Status save(const std::string& path, const ConditionRecords& r, std::string* written_path) {
    if (Status s = write_file_atomic_locked(path, r.bytes()); !s)
        return s;
    if (written_path)
        *written_path = path;
    return Status::ok();
}

// --- reading ---------------------------------------------------------------------------------

// Rebuilds settings from loaded records; a failure names the damaged record.
class Rebuild {
public:
    explicit Rebuild(const ConditionRecords& r) : r_(r) {}

    const ConditionRecords& records() const { return r_; }

    // Resets out first, so an unchecked slot reads back as the default: disabled, not tolerant, no
    // values.
    Status condition(int slot, IndicatorCondition& out) const {
        out = {};
        if (!r_.flag(slot, k_zh_enabled))
            return Status::ok();
        out.enabled = true;
        out.tolerant = r_.flag(slot, k_zh_tolerance);
        return values(slot, out.values);
    }

    // An index outside 0..1 fails with the slot number in the message; the writer refuses the same
    // indices for a checked choice, so files written here pass.
    Status choice(int slot, SpecialNumberSettings::Choice& out) const {
        out = {};
        if (!r_.flag(slot, k_zh_enabled))
            return Status::ok();
        const int32_t index = r_.i32(slot, k_zh_items);
        if (index != 0 && index != 1)
            return Status::error(record(slot) + "选项序号为" + num(index) + "，应为0或1");
        out = {true, index, r_.flag(slot, k_zh_tolerance)};
        return Status::ok();
    }

    // NaN or infinite bounds are refused, matching write_lzh_file's check; from and to are not
    // compared with each other.
    Status average(int slot, SpecialNumberSettings::Average& out) const {
        out = {};
        if (!r_.flag(slot, k_zh_enabled))
            return Status::ok();
        const double from = r_.f64(slot, k_zh_low);
        const double to = r_.f64(slot, k_zh_high);
        if (!std::isfinite(from))
            return Status::error(record(slot) + "下限不是有效的数值");
        if (!std::isfinite(to))
            return Status::error(record(slot) + "上限不是有效的数值");
        out = {true, from, to, r_.flag(slot, k_zh_tolerance)};
        return Status::ok();
    }

    // While the slot is unchecked, from and to keep what the caller passed; under read_special
    // these are the defaults of a fresh settings object, 0 and 3.
    void total_tolerance(int slot, bool& enabled, int32_t& from, int32_t& to) const {
        enabled = r_.flag(slot, k_zh_enabled);
        if (enabled) {
            from = r_.i32(slot, k_zh_items);
            to = r_.i32(slot, k_zh_items + 4);
        }
    }

    // The count is range-checked before any entry is read. Entries are then read in slot order
    // 151, 152, and so on. Each formula must convert from GBK without loss, and the first bad
    // entry ends the read.
    Status custom(bool& enabled, std::vector<CustomCondition>& out) const {
        enabled = r_.flag(k_special_custom_header, k_zh_enabled);
        out.clear();
        if (!enabled)
            return Status::ok();
        const int32_t count = r_.i32(k_special_custom_header, k_zh_entry_count);
        if (count < 0 || count > k_max_special_custom)
            return Status::error("自定义指标个数为" + num(count) + "，应在0到50之间");
        for (int k = 1; k <= count; ++k) {
            const int slot = k_special_custom_header + k;
            CustomCondition c;
            if (!gbk_to_utf8_lossless(r_.text(slot), c.formula))
                return Status::error(record(slot) + "自定义指标公式不是有效的GBK文本");
            c.tolerant = r_.flag(slot, k_zh_tolerance);
            if (Status s = values(slot, c.values); !s)
                return s;
            out.push_back(std::move(c));
        }
        return Status::ok();
    }

private:
    static std::string record(int slot) { return "第" + num(slot) + "条记录的"; }

    // A count outside 0..k_max_values fails before any value is read; otherwise the raw list goes
    // through make_value_set, which orders it for the filters.
    Status values(int slot, ValueSet& out) const {
        const int32_t v = r_.i32(slot, k_zh_value_count);
        if (v < 0 || v > k_max_values)
            return Status::error(record(slot) + "取值个数为" + num(v) + "，应在0到2001之间");
        std::vector<int32_t> list(static_cast<size_t>(v));
        for (int k = 0; k < v; ++k)
            list[static_cast<size_t>(k)] = r_.i32(slot, k_zh_values + 4 * k);
        // The filters look values up by binary search.
        out = make_value_set(std::move(list));
        return Status::ok();
    }

    // Held by reference, so a Rebuild must not outlive its records; read_special creates both
    // within one call.
    const ConditionRecords& r_;
};

// Loads the records and rebuilds into a copy, so a damaged file leaves the caller's settings as
// they were.
template <typename Settings, typename Build>
Status read_special(const std::string& path, Settings& settings, Build&& build) {
    // Sized to k_special_records, so only that many records are taken from the file.
    ConditionRecords records(k_special_records);
    if (Status s = records.load(path); !s)
        return s;
    Settings rebuilt{};
    // Only a build failure is wrapped with the path; a load failure is returned exactly as load
    // reports it.
    if (Status s = build(Rebuild(records), rebuilt); !s)
        return Status::error("过滤条件文件已损坏：" + path + "（" + s.message() + "）");
    settings = std::move(rebuilt);
    return Status::ok();
}

} // namespace

// Looks for ".lzh" anywhere and is case-sensitive: "a.lzh.bak" is kept as is, while "a.LZH"
// becomes "a.LZH.lzh".
std::string lzh_file_name(const std::string& name) {
    return name.find(".lzh") == std::string::npos ? name + ".lzh" : name;
}

std::string fzh_file_name(const std::string& name) {
    return name.find(".fzh") == std::string::npos ? name + ".fzh" : name;
}

// All checks run before the record buffer exists, so a refused setting writes nothing; the order
// is choices, value sets, averages, then custom entries.
Status write_lzh_file(const std::string& name, const SpecialNumberSettings& settings, std::string* written_path) {
    const auto chosen = choices(settings);
    for (size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i]->enabled && chosen[i]->index != 0 && chosen[i]->index != 1)
            return Status::error(std::string("条件“") + k_choice_labels[i] + "”的选项序号为" + num(chosen[i]->index) +
                                 "，无法保存");
    const auto sets = value_sets(settings);
    for (size_t i = 0; i < sets.size(); ++i)
        if (Status s = check_values(*sets[i], k_lzh_value_sets[i].label); !s)
            return s;
    for (size_t i = 0; i < settings.averages.size(); ++i) {
        const SpecialNumberSettings::Average& a = settings.averages[i];
        if (a.enabled && (!std::isfinite(a.from) || !std::isfinite(a.to)))
            return Status::error(std::string("条件“") + k_average_labels[i] + "”的上下限不是有效的数值，无法保存");
    }
    if (Status s = check_custom(settings.custom_enabled, settings.custom); !s)
        return s;

    ConditionRecords r(k_special_records);
    for (size_t i = 0; i < chosen.size(); ++i) {
        // The three choices occupy consecutive slots from k_lzh_odd_even: odd_even in slot 1,
        // prime in slot 2, size in slot 3.
        const int slot = k_lzh_odd_even + static_cast<int>(i);
        r.set_flag(slot, k_zh_enabled, chosen[i]->enabled);
        if (chosen[i]->enabled) {
            r.set_i32(slot, k_zh_items, chosen[i]->index);
            r.set_flag(slot, k_zh_tolerance, chosen[i]->tolerant);
        }
    }
    for (size_t i = 0; i < sets.size(); ++i)
        put_condition(r, k_lzh_value_sets[i].slot, *sets[i]);
    for (size_t i = 0; i < settings.averages.size(); ++i) {
        const SpecialNumberSettings::Average& a = settings.averages[i];
        // Averages take slots 9..13 in span order; their bounds are stored as 8-byte doubles at
        // k_zh_low and k_zh_high.
        const int slot = k_lzh_first_average + static_cast<int>(i);
        r.set_flag(slot, k_zh_enabled, a.enabled);
        if (a.enabled) {
            r.set_f64(slot, k_zh_low, a.from);
            r.set_f64(slot, k_zh_high, a.to);
            r.set_flag(slot, k_zh_tolerance, a.tolerant);
        }
    }
    put_total_tolerance(r, k_lzh_total_tolerance, settings.total_tolerance, settings.tolerance_from,
                        settings.tolerance_to);
    put_custom(r, settings.custom_enabled, settings.custom);
    return save(lzh_file_name(name), r, written_path);
}

Status write_fzh_file(const std::string& name, const SpecialPairSettings& settings, const LotteryShape& shape,
                      std::string* written_path) {
    const auto conditions = pair_conditions(settings);
    for (size_t i = 0; i < conditions.size(); ++i)
        if (Status s = check_values(*conditions[i], k_fzh_conditions[i].label); !s)
            return s;
    if (Status s = check_custom(settings.custom_enabled, settings.custom); !s)
        return s;

    ConditionRecords r(k_special_records);
    for (size_t i = 0; i < conditions.size(); ++i)
        put_condition(r, k_fzh_conditions[i].slot, *conditions[i]);
    put_total_tolerance(r, k_fzh_total_tolerance, settings.total_tolerance, settings.tolerance_from,
                        settings.tolerance_to);
    // The settings know numbers up to 49 only; any beyond are written as neither candidate nor banker.
    const int items = std::min(shape.spec_max, k_max_items_in_record);
    for (int d = 1; d <= items; ++d) {
        // candidate has 50 entries, so d up to 49 can be looked up; with spec_max 60, items 50..60
        // are written as 0.
        const bool known = d < static_cast<int>(settings.candidate.size());
        const auto at = static_cast<size_t>(d);
        // Item d stores d itself when its flag is set and 0 otherwise, so item 7 holds 7 when 7 is
        // a candidate.
        r.set_i32(k_fzh_candidates, k_zh_items + 4 * (d - 1), known && settings.candidate[at] ? d : 0);
        r.set_i32(k_fzh_bankers, k_zh_items + 4 * (d - 1), known && settings.banker[at] ? d : 0);
    }
    put_custom(r, settings.custom_enabled, settings.custom);
    return save(fzh_file_name(name), r, written_path);
}

Status read_lzh_file(const std::string& path, SpecialNumberSettings& settings) {
    // Reads the same slots in the same order as the writer; the first failing slot ends the build,
    // and its status is returned.
    return read_special(path, settings, [](const Rebuild& r, SpecialNumberSettings& s) {
        const auto chosen = choices(s);
        for (size_t i = 0; i < chosen.size(); ++i)
            if (Status st = r.choice(k_lzh_odd_even + static_cast<int>(i), *chosen[i]); !st)
                return st;
        const auto sets = value_sets(s);
        for (size_t i = 0; i < sets.size(); ++i)
            if (Status st = r.condition(k_lzh_value_sets[i].slot, *sets[i]); !st)
                return st;
        for (size_t i = 0; i < s.averages.size(); ++i)
            if (Status st = r.average(k_lzh_first_average + static_cast<int>(i), s.averages[i]); !st)
                return st;
        r.total_tolerance(k_lzh_total_tolerance, s.total_tolerance, s.tolerance_from, s.tolerance_to);
        return r.custom(s.custom_enabled, s.custom);
    });
}

Status read_fzh_file(const std::string& path, const LotteryShape& shape, SpecialPairSettings& settings) {
    return read_special(path, settings, [&shape](const Rebuild& r, SpecialPairSettings& s) {
        const auto conditions = pair_conditions(s);
        for (size_t i = 0; i < conditions.size(); ++i)
            if (Status st = r.condition(k_fzh_conditions[i].slot, *conditions[i]); !st)
                return st;
        r.total_tolerance(k_fzh_total_tolerance, s.total_tolerance, s.tolerance_from, s.tolerance_to);
        // Any non-zero item keeps a candidate; a banker's item must be its own number.
        const int items = std::min({shape.spec_max, k_max_items_in_record, static_cast<int>(s.candidate.size()) - 1});
        for (int d = 1; d <= items; ++d) {
            const auto at = static_cast<size_t>(d);
            s.candidate[at] = r.records().i32(k_fzh_candidates, k_zh_items + 4 * (d - 1)) != 0;
            // A banker item holding any other value, for example item 5 holding 7, reads back as
            // not a banker.
            s.banker[at] = r.records().i32(k_fzh_bankers, k_zh_items + 4 * (d - 1)) == d;
        }
        return r.custom(s.custom_enabled, s.custom);
    });
}

} // namespace rz
