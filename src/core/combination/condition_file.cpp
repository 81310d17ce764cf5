/*
 * Converts a ConditionSet to and from the fixed-size binary image of a condition file. The image
 * is k_zh_file_size bytes of records, each k_zh_record_size long, addressed by a 1-based slot and
 * a byte offset, and holds little-endian 32-bit integers, doubles and GBK text. write validates
 * the set with check_writable, lays it into the image with fill and saves the bytes atomically.
 * read checks the file's size, reads its head and rebuilds a set with Rebuild, adopting the bytes
 * only when the whole rebuild succeeds. fill writes only the fields the set uses, so every other
 * byte keeps what the image held before.
 */
#include "combination/condition_file.h"

#include "util/atomic_file.h"
#include "util/gbk.h"
#include "util/rounding.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

namespace rz {
namespace {

// Items of slots 940/941 run from offset 213 up to the bounds at 8417.
constexpr int k_max_items_in_record = (k_zh_low - k_zh_items) / 4;

// Refuses text containing a NUL byte, because a stored formula ends at its first NUL when read. It
// also refuses any character GBK cannot encode.
bool gbk_of(const std::string& utf8, std::string& gbk) {
    return utf8.find('\0') == std::string::npos && utf8_to_gbk_strict(utf8, gbk);
}

// Writes the low byte first whatever the host's byte order. A negative value goes through
// uint32_t, so -1 becomes four 0xff bytes.
void put_le_i32(char* p, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// Each byte goes through unsigned char, so a byte of 0x80 or more is not sign-extended into the
// higher bits.
int32_t get_le_i32(const char* p) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return static_cast<int32_t>(v);
}

// Stores the double's IEEE bit pattern low byte first, so it reads back bit for bit.
void put_le_double(char* p, double value) {
    const auto v = std::bit_cast<uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

double get_le_double(const char* p) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v |= uint64_t(static_cast<unsigned char>(p[i])) << (8 * i);
    return std::bit_cast<double>(v);
}

// Slots are 1-based: slot 1 offset 0 is byte 0, and slot 2 starts at byte k_zh_record_size.
size_t position(int slot, int offset) {
    return static_cast<size_t>(slot - 1) * k_zh_record_size + static_cast<size_t>(offset);
}

// Reads the first 1402 records only, so a huge file costs no more than a good one. size is the
// file's whole size.
Status read_records(const std::string& path, std::string& bytes, uintmax_t& size) {
    // A size that is not a whole number of records, or is too short, returns success with bytes
    // left empty and nothing read. read then reports the damage from size.
    std::error_code ec;
    size = std::filesystem::file_size(path, ec);
    if (ec)
        return Status::error("无法打开文件 " + path + "：" + ec.message());
    if (size < static_cast<uintmax_t>(k_zh_file_size) || size % k_zh_record_size != 0)
        return Status::ok();
    return read_file_head(path, static_cast<size_t>(k_zh_file_size), bytes);
}

std::string num(int64_t v) {
    return std::to_string(v);
}

// The set's content checked against what the file can hold, so a refused write changes nothing.
Status check_writable(const ConditionSet& set) {
    // SD and CV are stored as two doubles rather than a value list, so their value counts have no
    // limit. Only enabled parts are checked, matching the lists fill writes.
    for (const ConditionSlot& c : condition_slots()) {
        const IndicatorCondition& ic = set.indicators[static_cast<size_t>(c.slot)];
        if (c.slot != k_slot_sd && c.slot != k_slot_cv && ic.enabled && ic.values.size() > k_max_values)
            return Status::error(std::string("条件“") + c.label + "”的取值超过2001个，无法保存");
    }
    if (set.custom_enabled) {
        if (set.custom.size() > k_max_custom)
            return Status::error("自定义指标超过400个，无法保存");
        for (const CustomCondition& c : set.custom) {
            if (Status s = check_formula_storable(c.formula); !s)
                return Status::error(s.message() + "：" + c.formula);
            if (c.values.size() > k_max_values)
                return Status::error("自定义指标“" + c.formula + "”的取值超过2001个，无法保存");
        }
    }
    const auto check_groups = [](const std::vector<GroupCondition>& groups, size_t max, const std::string& what) {
        if (groups.size() > max)
            return Status::error(what + "超过" + num(static_cast<int64_t>(max)) + "个，无法保存");
        for (size_t k = 0; k < groups.size(); ++k) {
            const GroupCondition& g = groups[k];
            const std::string which = "第" + num(static_cast<int64_t>(k + 1)) + "个" + what;
            if (g.group.size() > k_max_group)
                return Status::error(which + "的号码超过49个，无法保存");
            // Members must fit in a byte, because Rebuild keeps only the low 8 bits of each.
            for (int32_t n : g.group)
                if (n < 0 || n > 255)
                    return Status::error(which + "含有无法保存的号码" + num(n));
            if (g.counts.size() > k_max_values)
                return Status::error(which + "的出现个数超过2001个，无法保存");
        }
        return Status::ok();
    };
    if (set.self_enabled)
        if (Status s = check_groups(set.self, k_max_self, "自设条件"); !s)
            return s;
    if (set.tails_enabled)
        if (Status s = check_groups(set.tails, k_max_tails, "尾数设置"); !s)
            return s;
    return Status::ok();
}

// Rebuilds a set from whole image bytes; a failure names what is damaged.
class Rebuild {
public:
    // Holds references to the bytes and the shape, so it must not outlive them; read uses it only
    // as a temporary.
    Rebuild(const std::string& bytes, const LotteryShape& shape) : bytes_(bytes), shape_(shape) {}

    Status run(ConditionSet& set) {
        // Starts from the shape's default set, and only enabled records overwrite parts of it, so
        // a disabled part keeps its default.
        set = ConditionSet::reset(shape_);
        for (const ConditionSlot& c : condition_slots()) {
            const int s = c.slot;
            if (!enabled(s))
                continue;
            if (s == k_slot_sd || s == k_slot_cv) {
                // SD and CV keep doubles in the low and high fields, which rounded turns into
                // integers.
                RangeCondition& r = s == k_slot_sd ? set.sd : set.cv;
                r.enabled = true;
                if (Status st = rounded(s, k_zh_low, "下限", r.from); !st)
                    return st;
                if (Status st = rounded(s, k_zh_high, "上限", r.to); !st)
                    return st;
                r.tolerant = tolerant(s);
                continue;
            }
            IndicatorCondition& ic = set.indicators[static_cast<size_t>(s)];
            ic.enabled = true;
            if (Status st = values(s, ic.values); !st)
                return st;
            ic.tolerant = tolerant(s);
        }

        set.custom_enabled = enabled(k_zh_custom_header);
        if (set.custom_enabled) {
            const int32_t count = i32(k_zh_custom_header, k_zh_entry_count);
            // The count bounds the slots read after the header, which keeps the reads inside the
            // 1402 records.
            if (count < 0 || count > k_max_custom)
                return Status::error("自定义指标个数为" + num(count) + "，应在0到400之间");
            for (int k = 1; k <= count; ++k) {
                const int s = k_zh_custom_header + k;
                CustomCondition c;
                if (Status st = formula(s, c.formula); !st)
                    return st;
                c.tolerant = tolerant(s);
                if (Status st = values(s, c.values); !st)
                    return st;
                set.custom.push_back(std::move(c));
            }
        }

        // Only numbers up to 49 and main_max are read back. A 0 item clears that candidate and an
        // item equal to its own number marks a banker; all other entries keep the defaults from
        // reset.
        const int items = std::min(shape_.main_max, k_max_items_in_record);
        for (int d = 1; d <= std::min(items, k_max_group); ++d) {
            if (i32(k_zh_candidates, k_zh_items + 4 * (d - 1)) == 0)
                set.candidate[static_cast<size_t>(d)] = false;
            if (i32(k_zh_bankers, k_zh_items + 4 * (d - 1)) == d)
                set.banker[static_cast<size_t>(d)] = true;
        }

        set.not_history = enabled(k_zh_not_history);
        set.not_equal_distance = enabled(k_zh_not_equal_distance);
        set.no_special_runs = enabled(k_zh_no_special_runs);
        set.total_tolerance = enabled(k_zh_total_tolerance);
        if (set.total_tolerance) {
            // The tolerance bounds are plain integers in the first two item fields.
            set.tolerance_from = i32(k_zh_total_tolerance, k_zh_items);
            set.tolerance_to = i32(k_zh_total_tolerance, k_zh_items + 4);
        }

        set.self_enabled = enabled(k_zh_self_first);
        if (set.self_enabled)
            if (Status st = groups(k_zh_self_first, k_max_self, "自设条件", false, set.self); !st)
                return st;
        set.tails_enabled = enabled(k_zh_tails_first);
        if (set.tails_enabled)
            if (Status st = groups(k_zh_tails_first, k_max_tails, "尾数设置", true, set.tails); !st)
                return st;
        return Status::ok();
    }

private:
    const char* at(int slot, int offset) const { return bytes_.data() + position(slot, offset); }
    int32_t i32(int slot, int offset) const { return get_le_i32(at(slot, offset)); }
    // Any non-zero flag counts as on, although fill writes -1.
    bool enabled(int slot) const { return i32(slot, k_zh_enabled) != 0; }
    bool tolerant(int slot) const { return i32(slot, k_zh_tolerance) != 0; }

    static std::string record_name(int slot) { return "第" + num(slot) + "条记录的"; }

    // Rounds to an integer before the range check, so the check applies to the value kept. NaN,
    // infinities and values outside int32 are refused. For example, 2.6 gives 3.
    Status rounded(int slot, int offset, const char* what, int32_t& out) const {
        const double r = std::nearbyint(get_le_double(at(slot, offset)));
        if (!std::isfinite(r) || r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
            return Status::error(record_name(slot) + what + "不是有效的数值");
        out = round_half_even(r);
        return Status::ok();
    }

    Status values(int slot, ValueSet& out) const {
        // The count is checked before any value is read, so a damaged count cannot make the reads
        // run past the record.
        const int32_t v = i32(slot, k_zh_value_count);
        if (v < 0 || v > k_max_values)
            return Status::error(record_name(slot) + "取值个数为" + num(v) + "，应在0到2001之间");
        std::vector<int32_t> list(static_cast<size_t>(v));
        for (int k = 0; k < v; ++k)
            list[static_cast<size_t>(k)] = i32(slot, k_zh_values + 4 * k);
        // The filter looks values up by binary search.
        out = make_value_set(std::move(list));
        return Status::ok();
    }

    Status formula(int slot, std::string& out) const {
        const char* text = at(slot, k_zh_text);
        // The text ends at the first NUL within the field, or fills the whole field when there is
        // none. It must decode to UTF-8 with nothing lost.
        const void* end = std::memchr(text, 0, k_zh_text_size);
        const size_t length = end ? static_cast<size_t>(static_cast<const char*>(end) - text) : k_zh_text_size;
        const std::string_view gbk(text, length);
        if (!gbk_to_utf8_lossless(gbk, out))
            return Status::error(record_name(slot) + "自定义指标公式不是有效的GBK文本");
        return Status::ok();
    }

    Status groups(int first, int max, const std::string& what, bool tails, std::vector<GroupCondition>& out) const {
        int32_t count = 0;
        // The count sits as a double in the first slot's low field. Entry k lives in slot first -
        // 1 + k.
        if (Status st = rounded(first, k_zh_low, (what + "个数").c_str(), count); !st)
            return st;
        if (count < 0 || count > max)
            return Status::error(what + "个数为" + num(count) + "，应在0到" + num(max) + "之间");
        for (int k = 1; k <= count; ++k) {
            const int s = first - 1 + k;
            GroupCondition g;
            const int32_t n = i32(s, k_zh_item_count);
            if (n < 0 || n > k_max_group)
                return Status::error(record_name(s) + "号码个数为" + num(n) + "，应在0到49之间");
            // Group members are bytes.
            for (int i = 0; i < n; ++i)
                g.group.push_back(i32(s, k_zh_items + 4 * i) & 0xff);
            if (Status st = values(s, g.counts); !st)
                return st;
            g.tolerant = tolerant(s);
            if (tails) {
                int32_t once = 0;
                if (Status st = rounded(s, k_zh_high, "相同尾数仅计算一次标志", once); !st)
                    return st;
                // Only 1 is shown as "(相同尾数仅计算一次)", so only 1 counts.
                g.count_once = once == 1;
            }
            out.push_back(std::move(g));
        }
        return Status::ok();
    }

    const std::string& bytes_;
    const LotteryShape& shape_;
};

} // namespace

bool formula_fits(const std::string& utf8) {
    // Measures with the non-strict conversion. check_formula_storable additionally refuses NUL
    // bytes and characters GBK cannot encode.
    return utf8_to_gbk(utf8).size() <= static_cast<size_t>(k_zh_text_size);
}

// The conversion is checked before the length, so an unencodable formula reports that rather than
// its size.
Status check_formula_storable(const std::string& utf8) {
    std::string gbk;
    if (!gbk_of(utf8, gbk))
        return Status::error("自定义指标公式含有无法保存的字符");
    if (gbk.size() > static_cast<size_t>(k_zh_text_size))
        return Status::error(k_msg_formula_too_long);
    return Status::ok();
}

std::string zh_file_name(const std::string& name) {
    // Appends ".zh" only when the name contains ".zh" nowhere: "set" becomes "set.zh", while
    // "a.zh.bak" stays as it is.
    return name.find(".zh") == std::string::npos ? name + ".zh" : name;
}

// A new image is all zeros, so every field fill leaves untouched reads as off or 0.
ConditionFileImage::ConditionFileImage() : bytes_(static_cast<size_t>(k_zh_file_size), '\0') {}

char* ConditionFileImage::at(int slot, int offset) {
    return bytes_.data() + position(slot, offset);
}

const char* ConditionFileImage::at(int slot, int offset) const {
    return bytes_.data() + position(slot, offset);
}

int32_t ConditionFileImage::get_i32(int slot, int offset) const {
    return get_le_i32(at(slot, offset));
}

double ConditionFileImage::get_double(int slot, int offset) const {
    return get_le_double(at(slot, offset));
}

void ConditionFileImage::set_i32(int slot, int offset, int32_t value) {
    put_le_i32(at(slot, offset), value);
}

void ConditionFileImage::set_double(int slot, int offset, double value) {
    put_le_double(at(slot, offset), value);
}

std::string_view ConditionFileImage::record(int slot) const {
    return std::string_view(at(slot, 0), static_cast<size_t>(k_zh_record_size));
}

void ConditionFileImage::fill(const ConditionSet& set, const LotteryShape& shape) {
    // On is stored as -1 and off as 0.
    const auto flag = [this](int slot, int offset, bool on) { set_i32(slot, offset, on ? -1 : 0); };
    const auto put_values = [this](int slot, const std::vector<int32_t>& values) {
        set_i32(slot, k_zh_value_count, static_cast<int32_t>(values.size()));
        for (size_t k = 0; k < values.size(); ++k)
            set_i32(slot, k_zh_values + 4 * static_cast<int>(k), values[k]);
    };
    const auto put_group = [&](int slot, const GroupCondition& g) {
        set_i32(slot, k_zh_item_count, static_cast<int32_t>(g.group.size()));
        for (size_t i = 0; i < g.group.size(); ++i)
            set_i32(slot, k_zh_items + 4 * static_cast<int>(i), g.group[i]);
        put_values(slot, g.counts);
        flag(slot, k_zh_tolerance, g.tolerant);
    };

    for (const ConditionSlot& c : condition_slots()) {
        const int s = c.slot;
        if (s == k_slot_sd || s == k_slot_cv) {
            const RangeCondition& r = s == k_slot_sd ? set.sd : set.cv;
            flag(s, k_zh_enabled, r.enabled);
            if (r.enabled) {
                set_double(s, k_zh_low, r.from);
                set_double(s, k_zh_high, r.to);
                flag(s, k_zh_tolerance, r.tolerant);
            }
            continue;
        }
        const IndicatorCondition& ic = set.indicators[static_cast<size_t>(s)];
        flag(s, k_zh_enabled, ic.enabled);
        if (ic.enabled) {
            put_values(s, ic.values);
            flag(s, k_zh_tolerance, ic.tolerant);
        }
    }

    flag(k_zh_custom_header, k_zh_enabled, set.custom_enabled);
    // The custom count is written even while custom indicators are off; the entries are written
    // only when they are on.
    set_i32(k_zh_custom_header, k_zh_entry_count, static_cast<int32_t>(set.custom.size()));
    if (set.custom_enabled) {
        for (size_t k = 0; k < set.custom.size(); ++k) {
            const CustomCondition& c = set.custom[k];
            const int s = k_zh_custom_header + 1 + static_cast<int>(k);
            std::string gbk;
            // The result is not checked here. store runs check_writable first, which refuses
            // formulas gbk_of cannot convert or that exceed the field.
            gbk_of(c.formula, gbk);
            // Clearing the field first drops the tail of a longer formula left from an earlier
            // image, and ends a shorter text with NUL.
            std::memset(at(s, k_zh_text), 0, k_zh_text_size);
            std::memcpy(at(s, k_zh_text), gbk.data(), gbk.size());
            put_values(s, c.values);
            flag(s, k_zh_tolerance, c.tolerant);
        }
    }

    // Past item 49 the items run on over the value count and values, which these slots leave unused.
    // The set knows numbers up to 49 only; any beyond are written as neither candidate nor banker.
    const int items = std::min(shape.main_max, k_max_items_in_record);
    for (int d = 1; d <= items; ++d) {
        const bool known = d <= k_max_group;
        // A candidate or banker is stored as its own number and anything else as 0, which is what
        // Rebuild tests for.
        set_i32(k_zh_candidates, k_zh_items + 4 * (d - 1), known && set.candidate[static_cast<size_t>(d)] ? d : 0);
        set_i32(k_zh_bankers, k_zh_items + 4 * (d - 1), known && set.banker[static_cast<size_t>(d)] ? d : 0);
    }

    flag(k_zh_not_history, k_zh_enabled, set.not_history);
    flag(k_zh_not_equal_distance, k_zh_enabled, set.not_equal_distance);
    flag(k_zh_no_special_runs, k_zh_enabled, set.no_special_runs);
    flag(k_zh_total_tolerance, k_zh_enabled, set.total_tolerance);
    // The two bounds are kept even while the total tolerance is off.
    set_i32(k_zh_total_tolerance, k_zh_items, set.tolerance_from);
    set_i32(k_zh_total_tolerance, k_zh_items + 4, set.tolerance_to);

    // The header fields (enabled, count) share the first slot with entry 1, whose fields differ.
    flag(k_zh_self_first, k_zh_enabled, set.self_enabled);
    // The count is stored as a double, which Rebuild's rounded reads back.
    set_double(k_zh_self_first, k_zh_low, static_cast<double>(set.self.size()));
    if (set.self_enabled)
        for (size_t k = 0; k < set.self.size(); ++k)
            put_group(k_zh_self_first + static_cast<int>(k), set.self[k]);

    flag(k_zh_tails_first, k_zh_enabled, set.tails_enabled);
    set_double(k_zh_tails_first, k_zh_low, static_cast<double>(set.tails.size()));
    if (set.tails_enabled) {
        for (size_t k = 0; k < set.tails.size(); ++k) {
            const int s = k_zh_tails_first + static_cast<int>(k);
            put_group(s, set.tails[k]);
            // Stored as 1.0 or 0.0; Rebuild treats only 1 as set.
            set_double(s, k_zh_high, set.tails[k].count_once ? 1.0 : 0.0);
        }
    }
}

Status ConditionFileImage::store(const ConditionSet& set, const LotteryShape& shape) {
    // Checking before fill means a refused set leaves the image untouched.
    if (Status s = check_writable(set); !s)
        return s;
    fill(set, shape);
    return Status::ok();
}

Status ConditionFileImage::write(const std::string& name, const ConditionSet& set, const LotteryShape& shape,
                                 std::string* written_path) {
    if (Status s = store(set, shape); !s)
        return s;
    const std::string path = zh_file_name(name);
    if (Status s = write_file_atomic_locked(path, bytes_); !s)
        return s;
    // written_path changes only after a successful write.
    if (written_path)
        *written_path = path;
    return Status::ok();
}

Status ConditionFileImage::read(const std::string& path, const LotteryShape& shape, ConditionSet& set) {
    if (!file_exists(path))
        return Status::error("过滤条件文件不存在：" + path);
    std::string bytes;
    uintmax_t size = 0;
    if (Status s = read_records(path, bytes, size); !s)
        return s;
    const auto damaged = [&path](const std::string& why) {
        return Status::error("过滤条件文件已损坏：" + path + "（" + why + "）");
    };
    // A file that is not a whole number of records, or has too few, is reported as damaged without
    // being read.
    if (size % k_zh_record_size != 0)
        return damaged("文件大小为" + num(static_cast<int64_t>(size)) + "字节，不是8437字节的整数倍");
    if (size < static_cast<uintmax_t>(k_zh_file_size))
        return damaged("只有" + num(static_cast<int64_t>(size / k_zh_record_size)) + "条记录，应为1402条");

    ConditionSet rebuilt;
    // Rebuilding into a local set means a damaged file changes neither the image nor the caller's
    // set.
    if (Status s = Rebuild(bytes, shape).run(rebuilt); !s)
        return damaged(s.message());
    bytes_.swap(bytes);
    set = std::move(rebuilt);
    return Status::ok();
}

} // namespace rz
